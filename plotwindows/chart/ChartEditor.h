#pragma once
// ChartEditor: TfmChartEditor, the chart's modal editor with its Series, Chart, 3D and Axes pages.

#include "graph/GraphValidates.h"
#include "platform/Canvas.h"
#include "plot/ControlBinding.h"
#include "plotwindows/chart/Chart.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QScrollBar;
class TPolarSeries;
class TSurfaceSeries;
struct TPolarSettings;
namespace Ui {
class TfmChartEditor;
}

// What the window around the chart lends the editor.
struct TChartEditorLinks
{
    // The window's commands that hold the same state as some of the editor's
    // controls. The editor triggers them, so that their check marks, their
    // buttons and whatever the window keeps with them follow; null where the
    // window has none.
    QAction *WireFrame = nullptr;
    QAction *ViewFrame = nullptr; // the surface's pen over its cells
    QAction *ColorRange = nullptr;
    QAction *ColorPalette = nullptr;
    QAction *SingleColor = nullptr;
    QAction *View3D = nullptr;
    // The window's view bars: a view value goes through its bar, clamped to
    // the bar's range, so that bar and view never disagree.
    std::vector<std::pair<int TChartView3D::*, QScrollBar *>> ViewBars;
    bool CanDeleteSeries = false;
    // Called after each change, so that the window's items follow the chart.
    std::function<void()> ChartChanged;
    // Keeps what the window holds besides its chart; calling the result puts
    // it back.
    std::function<std::function<void()>()> KeepWindowState;
};

// Every change shows on the chart at once, a number once it is complete
// (Enter, leaving its field, OK); OK keeps the changes, Cancel,
// Escape and the close box put back every setting the chart, its series and
// the window had when the editor opened, and any series deleted.
class TfmChartEditor : public QDialog
{
    Q_OBJECT
public:
    explicit TfmChartEditor(QWidget *parent = nullptr);
    ~TfmChartEditor() override;

    // Edits the chart modally; true when the changes were kept.
    bool Execute(TChart &chart, const TChartEditorLinks &links = {});

    Ui::TfmChartEditor *Controls() const { return ui_.get(); }
    // The series the Series page shows; null when the chart has none.
    TChartSeries *SelectedSeries() const;

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    template <typename V>
    using Setting = ControlBinding::TSetting<V>;
    // What a group of controls edits now (the series, title, wall or axis
    // chosen); null when there is none.
    template <typename T>
    using Part = T *(TfmChartEditor::*)() const;
    // A page's fill, run after a change that other controls of the page show.
    using PageFill = void (TfmChartEditor::*)();

    // ---- Bindings (ChartEditorFields.cpp) ----
    // The settings of a part, each named by its member:
    // On(&TfmChartEditor::Legend)(&TChartLegend::Visible).
    template <typename T>
    auto On(Part<T> part)
    {
        return ControlBinding::Members<T>([this, part] { return (this->*part)(); });
    }
    // Fills the page again, without its handlers writing.
    ControlBinding::TThen Refilling(PageFill fill);
    // A setting the window keeps with a command of its own
    // (`links_.*command`): written by the command when the window has one,
    // so that its items and what it keeps follow. A check box's command
    // toggles its check mark, a radio button's is chosen.
    Setting<bool> Command(QAction *TChartEditorLinks::*command, Setting<bool> setting, bool toggles);
    // The rule of a command: taken as it comes, the command telling the
    // chart and the window itself.
    ControlBinding::TEditRule Commanded();

    // Every typed value in an enabled numeric field inside `within` checked
    // in order and written; the first refused one is shown on its page.
    bool CheckFields(QWidget *within);

    // ---- Frame (ChartEditor.cpp) ----
    void Keep();
    void Restore();
    // The write, then the chart and the window told, unless filling; true
    // when written.
    bool Edit(const std::function<void()> &write);
    void Changed();
    void Fill();
    // Fills controls without their handlers writing.
    void Refill(PageFill fill);
    void PageChanged(int page);
    // Runs a command of the window, then shows what it changed.
    void Trigger(QAction *command);
    // A command of the window when it has one, else the setting written as
    // the command would write it.
    void RunCommand(QAction *command, const Setting<bool> &setting, bool on);

    // ---- Series page (ChartEditorSeries.cpp) ----
    void ConnectSeries();
    void FillSeriesList();
    void FillSeries();
    void FillSeriesPage();
    // The list shows the series' title as it is typed.
    void ShowSeriesTitle();
    void SeriesRowChanged(int row);
    void DeleteSeries();
    // The series the page shows, as its kind; null when it is another kind.
    TSurfaceSeries *SelectedSurface() const;
    TPolarSeries *SelectedPolar() const;
    // The selected series' line and whether it is drawn; null for none.
    TCanvasPen *SelectedPen() const;
    bool *SelectedPenVisible() const;
    // Whether the selected surface draws with the colour mode `mode`; set
    // on, the surface draws with it.
    Setting<bool> SurfaceColorMode(int mode);
    // A setting the first polar curve draws for all of them: set on every one.
    Setting<bool> EveryPolar(bool TPolarSettings::*member);

    // ---- Chart page (ChartEditorChart.cpp) ----
    void ConnectChart();
    void FillChart();
    TChartSettings *Chart() const;
    TChartLegend *Legend() const;
    TChartGradient *Gradient() const;
    // The title and the wall the page shows.
    TChartTitle *CurrentTitle() const;
    TChartWall *CurrentWall() const;
    TCanvasFont *CurrentTitleFont() const;
    TCanvasPen *CurrentWallPen() const;

    // ---- 3D and Axes pages (ChartEditorView.cpp) ----
    void ConnectView();
    // A view value's field, kept within the window's bar for it.
    void BindView(const GraphValidates::TIntField &field, int TChartView3D::*setting);
    void FillView();
    TChartView3D *View() const;
    // The view fields with a bar in the window take the bar's range.
    void TakeBarRanges();
    void SetView(int TChartView3D::*setting, int value);
    void ConnectAxes();
    void FillAxes();
    TChartAxis *CurrentAxis() const;
    // The bound the axis shown runs to (minimum or maximum), fixed or the
    // data's; a value written is its fixed bound.
    Setting<double> AxisBound(bool minimum);
    // A bound made automatic or fixed; refused, with a message, when the
    // axis would no longer run upwards.
    void AutomaticChanged(bool minimum, bool on);
    // Whether the axis, as set, runs from a lower to a higher value.
    bool InOrder(const TChartAxis &axis) const;
    QString OrderMessage() const;

    std::unique_ptr<Ui::TfmChartEditor> ui_;
    TChart *chart_ = nullptr;
    TChartEditorLinks links_;
    bool Loading = false;
    // Every change shows on the chart at once, a number once it is complete.
    ControlBinding::TBinder binder_;
    std::vector<std::pair<int TChartView3D::*, ControlBinding::TBoundField *>> viewFields_;
    // What Cancel puts back.
    TChartSettings keptChart_;
    std::vector<std::function<void()>> keptSeries_;
    std::function<void()> keptWindow_;
    // Series deleted, with the place each had, last deleted last.
    std::vector<std::pair<int, std::unique_ptr<TChartSeries>>> deleted_;
    // The choices that pick what a group of controls edits.
    int seriesRow_ = -1;
    int titleIndex_ = 0;
    int wallIndex_ = 0;
    int axisIndex_ = 0;
    int page_ = 0;
};
