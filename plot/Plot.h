// Plot: TPlot, the plot component: a graph in a panel with its image and status bar, its commands, settings and cursors.
#pragma once

#include "graph/Graph.h"
#include "graph/GraphHost.h"
#include "plot/PlotProperties.h"
#include "platform/ShiftState.h"

#include <QAction>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QMenu;
class QStatusBar;
class TContour;
class TCustomGraphIniFile;
class TPlot;
struct TPlotLink;

// The commands whose dialogs belong to other parts of the plot library; a
// caller asks Available before offering them.
enum class TPlotCommand : uint8_t { Print, ImportFromClipboard, ShowExport, ShowProperties, ShowAnnotateTools };

using TNotifyEvent = std::function<void(QObject *sender)>;
using TPlotMouseEvent = std::function<void(TMouseButton button, TShiftState shift, int32_t x, int32_t y)>;
using TPlotMouseMoveEvent = std::function<void(TShiftState shift, int32_t x, int32_t y)>;

// The image the graph paints into: the widget only shows the picture, it
// never paints the graph itself, and hands the mouse to its plot.
class TPlotImage : public QWidget
{
public:
    explicit TPlotImage(TPlot *plot);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    TPlot *plot_;
    // The left button went down on the image: its release inside is a click.
    bool clicked_ = false;
};

// There is no design mode: setters never repaint unless their property
// objects say so, and the caller repaints with Redraw.
class TPlot : public QWidget
{
public:
    explicit TPlot(QWidget *parent = nullptr);
    ~TPlot() override;

    TGraph *Graph() const { return graph_.get(); }
    TPlotImage *Image() const { return image_; }
    QStatusBar *StatusBar() const { return statusBar_; }
    QLabel *StatusPanel(int index) const { return panels_.at(size_t(index)); }
    // The image's picture, which the graph paints into: in the screen's
    // pixels, more than the image's on a screen of more than 96 dpi (files
    // and the clipboard take the graph's OutputPicture).
    QImage &PictureImage() const { return *picture_; }

    // ---- Commands ----
    void Redraw();
    // The repaint of the control: an update, then the resize routine.
    void Repaint();
    bool Available(TPlotCommand command) const;
    void Print();
    void ZoomIn();
    void ZoomAnimated();
    bool ZoomPrevious();
    void ZoomReset();
    void SaveImageAs();
    // Both raise std::runtime_error with the file error when the file
    // cannot be written.
    void SaveBitmap(const QString &fileName);
    void SaveMetafile(const QString &fileName);
    void CopyToClipboard();
    void ImportFromClipboard();
    void ShowExport();
    void ShowProperties();
    void ShowAnnotateTools();
    void ClearAll();
    // Appends the contour layer (the graph owns it from now on) and returns
    // its index: no legend entry, no repaint.
    int32_t AddContour(TContour *contour);
    TColor NextFreeColor() const;
    void SetTicksInside();
    void SetTicksOutside();
    void SaveSettings();
    void LoadSettings();

    // ---- Published properties ----
    QString IniFileName() const;
    void SetIniFileName(const QString &value);
    TColor Color() const;
    void SetColor(TColor value);
    TColor BackColor() const;
    void SetBackColor(TColor value);
    double Exaggerate() const;
    void SetExaggerate(double value);
    bool ClipMarkers() const;
    void SetClipMarkers(bool value);
    bool StatusBarVisible() const;
    void SetStatusBarVisible(bool value);
    double View3D() const;
    void SetView3D(double value);
    bool StatusBarGrip() const;
    void SetStatusBarGrip(bool value);
    TBarStyle BarStyle() const;
    void SetBarStyle(TBarStyle value);
    double MinimumLogValue() const;
    void SetMinimumLogValue(double value);
    TPopupMenuItems PopupMenuItems() const;
    void SetPopupMenuItems(TPopupMenuItems value);
    // The plot's own popup menu (not owned); none by default.
    QMenu *PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(QMenu *menu) { popupMenu_ = menu; }
    int32_t PopupMergeCount() const { return popupMergeCount_; }

    void SetOnBeforeDraw(TGraphEvent event);
    void SetOnAfterDraw(TGraphEvent event);
    void SetOnDeleteSeries(TGraphDeleteEvent event);

    TNotifyEvent OnChange;
    // A click and a double click on the image.
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TGraphEvent OnAfterChangeProperties;
    TPlotMouseMoveEvent OnMouseMove;
    TPlotMouseEvent OnMouseDown;
    TPlotMouseEvent OnMouseUp;

    // ---- Property objects (owned) ----
    std::unique_ptr<TPlotAxis> XAxis;
    std::unique_ptr<TPlotAxis> YAxis;
    std::unique_ptr<TPlotAxis> XAxis2;
    std::unique_ptr<TPlotAxis> YAxis2;
    std::unique_ptr<TPlotTitles> Title;
    std::unique_ptr<TPlotTitles> Foot;
    std::unique_ptr<TPlotGradient> Gradient;
    std::unique_ptr<TPlotZoom> Zoom;
    std::unique_ptr<TPlotLegend> Legend;
    std::unique_ptr<TPlotColorLegend> ColorLegend;
    std::unique_ptr<TPlotPicture> Picture;
    std::unique_ptr<TPlotFrame> Frame;
    std::unique_ptr<TPlotInfo> Info;
    std::unique_ptr<TPlotProperties> PropertiesControl;
    // Page of the properties dialog shown last, 0 to 9.
    int32_t PropertiesTab = 0;
    bool Constructing() const { return constructing_; }

    // The name of the form the plot sits on.
    QString OwnerName() const;
    // The settings section: the owner's name followed by the plot's.
    QString PlotSettingsSection() const;

    // ---- What the graph asks of its plot ----
    bool Offers(GraphHostCommand command) const;
    // The owner's name, ".", the plot's name.
    QString OwnerAndName() const;
    void SetStatusFontSize(int size);
    void SetStatusText(int panel, const QString &text);

    // The mouse on the image, in the image's pixels.
    void ImageMouseMove(TShiftState shift, int32_t x, int32_t y);
    void ImageMouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y);
    void ImageMouseUp(TMouseButton button, TShiftState shift, int32_t x, int32_t y);

    // A paint of the graph ended, or returned at once because one runs: a
    // resize or redraw that came meanwhile is carried out when the running
    // paint ends.
    void PaintEnded();
    // The title painted at once over the picture, outside a paint of the
    // whole graph, so that a new look shows before it is applied; nothing
    // while a paint runs or before the first.
    void DrawTitleNow();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The status bar as high as its panels' font needs, never less than its
    // designed height; the caller repaints, as after hiding it.
    void FitStatusBarToFont();
    // The resize routine: a new picture of the image's size, a paint, the
    // default cursor, and the popup merge.
    void ResizeRoutine();
    // The picture at the image's current size; false while a paint runs.
    bool ReplacePicture();
    void MergePopup();
    void WriteSettings(TCustomGraphIniFile &file);
    void ReadSettings(TCustomGraphIniFile &file);

    std::shared_ptr<TPlotLink> link_;
    std::unique_ptr<TGraph, TGraph::Deleter> graph_;
    QImage *picture_ = nullptr;
    TPlotImage *image_ = nullptr;
    QStatusBar *statusBar_ = nullptr;
    std::array<QLabel *, 3> panels_{};
    QMenu *popupMenu_ = nullptr;
    // The graph's items the merge moved into the plot's menu (the menu owns them).
    std::vector<QPointer<QAction>> mergedItems_;
    QString iniFileName_;
    int32_t popupMergeCount_ = 0;
    bool constructing_ = false;
    bool statusBarVisible_ = true;
    bool paintPending_ = false;
};

// The kind of metafile SaveMetafile writes: the save dialog's choice.
enum class TMetafileFormat : uint8_t;
extern TMetafileFormat SharedMetafileFormat;

// Registers the plot library's seventeen cursors under their numbers, in
// the library's order; each plot does it again at its construction.
void RegisterPlotCursors();
