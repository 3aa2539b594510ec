// GraphLayer: TLayer, the base of everything a graph keeps in its layer list and paints in list order.
#pragma once

#include "graph/GraphTypes.h"
#include "platform/ShiftState.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class QMenu;
class QObject;
class TGraph;
class TLayerTextFile;

// The defaults here are those of a layer that no subclass extends: one item,
// an empty extent, nothing painted, a two-item popup menu.
class TLayer
{
public:
    explicit TLayer(TGraph *graph);
    virtual ~TLayer();

    TLayer(const TLayer &) = delete;
    TLayer &operator=(const TLayer &) = delete;

    virtual TColor GetColor();
    virtual bool UsesX2();
    virtual void SetUsesX2(bool value);
    virtual bool UsesY2();
    virtual void SetUsesY2(bool value);
    virtual void SetColor(TColor value);
    virtual long double ZMin();
    virtual long double ZMax();
    // The layer's record: its class name, the layer line, its class name.
    virtual void SaveToText(TLayerTextFile &file);
    virtual void SetVisible(bool value);
    virtual bool GetVisible();
    virtual bool GetSelected();
    virtual void ClearSelected();
    virtual void SaveSettings();
    virtual void Clear();
    virtual void Paint();
    // The empty extent: minima 1e38, maxima -1e38.
    virtual void GetExtent(double &xMin, double &xMax, double &yMin, double &yMax);
    virtual int32_t ItemCount();
    // Builds the layer's popup menu, replacing the one it has. The base
    // constructor builds the base menu; a subclass with its own menu calls its
    // override from its own constructor.
    virtual void CreatePopupMenu();
    virtual void OnDeleteClick(QObject *sender);
    virtual void OnPropertiesClick(QObject *sender);
    virtual void SetShaded(bool value);
    virtual void SetSaveFlag(bool value);
    virtual bool GetSaveFlag();
    virtual void HitTest(TShiftState shift, int32_t x, int32_t y);
    virtual void MouseMove(TShiftState shift, int32_t x, int32_t y);
    virtual void MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int32_t x, int32_t y);

    // What the graph asks of a series, answered here for a layer that is no
    // series: style 0, marker style 0, bar width 0, and a style change
    // ignored. The series overrides them.
    virtual uint8_t SeriesStyle() const { return 0; }
    virtual void SetSeriesStyle(uint8_t style) { (void)style; }
    virtual uint8_t SeriesMarkerStyle() const { return 0; }
    virtual int32_t SeriesBarPixelWidth() { return 0; }
    // The y of item k as the bar stacking sums it (a series with fewer
    // items gives its last), and bar k of a bar series painted with the
    // others of its category; nothing for a layer that is no series.
    virtual double SeriesStackValue(int32_t k) { (void)k; return 0; }
    virtual void DrawBar(int32_t k, bool stacked) { (void)k; (void)stacked; }
    // The drawing tool of an annotation layer; 0 (none) for every other.
    virtual int32_t AnnotationTool() const { return 0; }

    // A change set to true is reported to the graph as well.
    void SetModified(bool value);

    // The colour of a palette index: -2 and -3 the two missing-value marks,
    // white outside 0 to 255 and for 0 under SkipZero.
    TColor PaletteColor(int32_t index) const;
    // The palette index of a value: -1 left uncoloured, -2 and -3 the
    // missing-value marks.
    int32_t LevelIndex(double value) const;
    // The palette index of a value clamped to the eight levels, interpolated
    // between the two levels around it.
    int32_t LevelInterpolation(double value) const;
    // Eight levels evenly from high (level 1) down to low (level 8).
    void SetLevels(double low, double high);

    // ---- Settings: what the layer stores and its dialogs set ----
    // Read and set through UsesX2, SetUsesX2, UsesY2 and SetUsesY2.
    bool FUsesX2 = false;
    bool FUsesY2 = false;
    double HitTolerance = 0;
    bool Shaded = false;
    TColor Color = 0;
    bool Visible = true;
    int32_t UserValue = -1;
    QString Name;
    bool SaveFlag = false;
    bool Selected = false;
    int32_t Palette = 0;
    int32_t Quality = 3;
    // The coloured value range; SetLevels writes it too.
    double CutOffHigh = 0;
    double CutOffLow = 0;
    bool CutAbove = false;
    bool CutBelow = false;
    bool SkipZero = false;

    // ---- Mouse and change state ----
    // Set through SetModified, which tells the graph.
    bool Modified = false;
    // 1 while a legend box is dragged.
    int32_t Dragging = 0;
    int32_t HitPoint = 0;

    // ---- Paint state: read accessors (the layer's own code writes it) ----
    // The value range that ZMin and ZMax found last (a contour layer's).
    double GetZLow() const { return ZLow; }
    double GetZHigh() const { return ZHigh; }
    // The colour levels of SetLevels, 1 to 8, level 1 the highest, and the
    // palette index of each.
    double GetLevelValue(int32_t level) const { return LevelValue[size_t(level)]; }
    int32_t GetLevelColorIndex(int32_t level) const { return LevelColorIndex[size_t(level)]; }

    // ---- Owned parts, and the graph that owns the layer ----
    TGraph *Graph = nullptr;
    std::unique_ptr<QMenu> PopupMenu;

protected:
    double ZLow = 0;
    double ZHigh = 0;

private:
    // Indexed 1 to 8; element 0 is not used.
    std::array<double, 9> LevelValue{};
    std::array<int32_t, 9> LevelColorIndex{};
};
