#pragma once
// TChartView3D and TChartProjection: the chart's 3D view settings and the map from box coordinates to pixels.

#include <QPointF>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// A pixel coordinate: std::lround's (halves away from zero), without a
// library call for each of a large surface's points.
inline int RoundToPixel(double v)
{
    if (!(std::fabs(v) < 1e9))
        return int(std::lround(v));
    const auto whole = int64_t(v);
    // Exact: v and its whole part differ only in the bits below the point.
    const double fraction = v - double(whole);
    return int(whole + (fraction >= 0.5) - (fraction <= -0.5));
}

// What the user turns with the windows' scroll bars. Rotation and elevation
// are degrees; 360 and 360 look at the box from the front.
struct TChartView3D
{
    bool View3D = true;
    int Chart3DPercent = 15; // depth of the box against its width
    int Rotation = 345;
    int Elevation = 345;
    int Perspective = 15;
    bool Orthogonal = false;
    int Zoom = 100;
    int HorizOffset = 0;
    int VertOffset = 0;
    int Tilt = 0;
};

// A point of the box in view space: pixels on screen and its depth (larger
// is farther from the eye).
struct TProjected
{
    QPointF Screen;
    double Depth = 0;
};

// The box spans x and y in [-1, 1] and z in [-d, d] with d the depth
// percent / 100. The view turns it by (360 - rotation) degrees about the
// vertical axis, then by (360 - elevation) about the horizontal axis, then by
// the tilt about the line of sight; with a perspective p (not orthogonal) the
// eye stands 100 / p box units in front of the centre. The box, with
// whatever sticks out of it (`extent`), is fitted into the rectangle
// (stretched to fill it, or keeping its proportions when `keepAspect`),
// scaled by zoom / 100 about the rectangle's centre and moved by the offsets
// in pixels.
class TChartProjection
{
public:
    TChartProjection(const TChartView3D &view, const QRect &rect, double extent = 0, bool keepAspect = true);

    double Depth() const { return depth_; }
    // Inline: a large surface projects every point of its grid at each paint.
    TProjected Project(double x, double y, double z) const
    {
        TProjected p = Turn(x, y, z);
        const QPointF d = p.Screen - centre_;
        p.Screen = QPointF(d.x() * scaleX_, d.y() * scaleY_) + shift_;
        return p;
    }
    QPoint ToPixel(double x, double y, double z) const;

private:
    // Turned and perspective-divided, before the fit.
    TProjected Turn(double x, double y, double z) const
    {
        const double tx = m_[0][0] * x + m_[0][1] * y + m_[0][2] * z;
        const double ty = m_[1][0] * x + m_[1][1] * y + m_[1][2] * z;
        const double tz = m_[2][0] * x + m_[2][1] * y + m_[2][2] * z;
        double f = 1;
        if (eye_ > 0)
            // A point at or behind the eye is held just in front of it.
            f = eye_ / std::max(eye_ + tz, eye_ * 0.05);
        // Screen y grows downward.
        return {QPointF(tx * f, -ty * f), tz};
    }

    double depth_;
    double m_[3][3];
    double eye_ = 0; // 0: no perspective
    double scaleX_ = 1;
    double scaleY_ = 1;
    QPointF centre_;
    QPointF shift_;
};
