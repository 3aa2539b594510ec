// TChartProjection: the turn, perspective and fit of the chart's box.
#include "plotwindows/chart/ChartView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Used for the view's three angles, which the constructor takes in degrees.
double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

using Matrix = double[3][3];

void Multiply(const Matrix &a, const Matrix &b, Matrix &out)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            out[r][c] = a[r][0] * b[0][c] + a[r][1] * b[1][c] + a[r][2] * b[2][c];
}

} // namespace

// A negative depth percent is held at 0, so a flat box is the least there is; the default 15 gives
// a depth of 0.15 against the half width of 1.
TChartProjection::TChartProjection(const TChartView3D &view, const QRect &rect, double extent, bool keepAspect)
    : depth_(std::max(0, view.Chart3DPercent) / 100.0)
{
    const bool turned = view.View3D;
    // With View3D off, all three angles are 0 and the matrix is the identity, so the box is seen
    // face on; the perspective, zoom and offsets are left out too.
    const double a = turned ? Radians(360 - view.Rotation) : 0;
    const double b = turned ? Radians(360 - view.Elevation) : 0;
    const double c = turned ? Radians(view.Tilt) : 0;
    // About the vertical axis: a point behind the centre moves right.
    const Matrix ry = {{std::cos(a), 0, std::sin(a)}, {0, 1, 0}, {-std::sin(a), 0, std::cos(a)}};
    // About the horizontal axis: the top comes nearer, so the box is seen from above.
    const Matrix rx = {{1, 0, 0}, {0, std::cos(b), std::sin(b)}, {0, -std::sin(b), std::cos(b)}};
    const Matrix rz = {{std::cos(c), -std::sin(c), 0}, {std::sin(c), std::cos(c), 0}, {0, 0, 1}};
    Matrix xy;
    Multiply(rx, ry, xy);
    // m_ = rz · (rx · ry), so a point is turned about the vertical axis first, then the horizontal
    // one, then the line of sight.
    Multiply(rz, xy, m_);
    // The default perspective of 15 puts the eye 100 / 15 ≈ 6.67 box units from the centre.
    if (turned && !view.Orthogonal && view.Perspective > 0)
        eye_ = 100.0 / view.Perspective;

    // Fit the corners of the box grown by `extent` on every side.
    const double e = std::max(0.0, extent);
    double left = 1e300, right = -1e300, top = 1e300, bottom = -1e300;
    // Bits 0, 1 and 2 of `corner` choose the sign of x, y and z, which gives each of the eight
    // corners once.
    for (int corner = 0; corner < 8; ++corner) {
        const TProjected p = Turn((corner & 1) ? 1 + e : -1 - e, (corner & 2) ? 1 + e : -1 - e,
                                  (corner & 4) ? depth_ + e : -depth_ - e);
        left = std::min(left, p.Screen.x());
        right = std::max(right, p.Screen.x());
        top = std::min(top, p.Screen.y());
        bottom = std::max(bottom, p.Screen.y());
    }
    // The floor of 1e-9 keeps the scale finite when the turned box has no width or no height on
    // screen.
    const double w = std::max(1e-9, right - left);
    const double h = std::max(1e-9, bottom - top);
    const double zoom = turned ? std::max(1, view.Zoom) / 100.0 : 1.0;
    scaleX_ = rect.width() / w * zoom;
    scaleY_ = rect.height() / h * zoom;
    if (keepAspect)
        scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
    // The middle of the projected corners lands on the middle of the rectangle.
    centre_ = QPointF((left + right) / 2, (top + bottom) / 2);
    shift_ = QPointF(rect.left() + rect.width() / 2.0, rect.top() + rect.height() / 2.0);
    if (turned)
        shift_ += QPointF(view.HorizOffset, view.VertOffset);
}

QPoint TChartProjection::ToPixel(double x, double y, double z) const
{
    const QPointF s = Project(x, y, z).Screen;
    return QPoint(RoundToPixel(s.x()), RoundToPixel(s.y()));
}
