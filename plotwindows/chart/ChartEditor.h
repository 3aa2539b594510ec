#pragma once
// ChartEditor: TfmChartEditor, the chart's modal editor with its Series, Chart, 3D and Axes pages.

#include "graph/GraphValidates.h"
#include "platform/Canvas.h"
#include "platform/Color.h"
#include "plotwindows/chart/Chart.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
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
    // Where a control's value lives: Read gives it, or nothing when there is
    // nothing to edit (no series of the kind the controls are for); Write
    // puts a new one there.
    template <typename V>
    struct Setting
    {
        std::function<std::optional<V>()> Read;
        std::function<void(const V &)> Write;
    };
    // What a group of controls edits now (the series, title, wall or axis
    // chosen); null when there is none.
    template <typename T>
    using Part = T *(TfmChartEditor::*)() const;
    // A page's fill, run after a change that other controls of the page show.
    using PageFill = void (TfmChartEditor::*)();
    // Why a value within a number field's range still cannot be taken with
    // the chart's other settings; empty when it can.
    using Conflict = std::function<QString(double)>;

    // The setting `at` points to; null: nothing to edit.
    template <typename V>
    static Setting<V> At(std::function<V *()> at)
    {
        return {[at]() -> std::optional<V> {
                    if (const V *value = at())
                        return *value;
                    return std::nullopt;
                },
                [at](const V &value) {
                    if (V *to = at())
                        *to = value;
                }};
    }
    // The settings of a part, each named by its member:
    // On(&TfmChartEditor::Legend)(&TChartLegend::Visible).
    template <typename T>
    auto On(Part<T> part)
    {
        return [this, part]<typename V, typename Owner>(V Owner::*member) {
            return At<V>([this, part, member]() -> V * {
                T *owner = (this->*part)();
                return owner ? &(owner->*member) : nullptr;
            });
        };
    }

    // A numeric field: its validator, where its value lives, and the text it
    // was last given.
    struct NumberField
    {
        QLineEdit *Edit = nullptr;
        Setting<double> Value;
        // Null: every value in range is taken.
        Conflict Refuse;
        // The text the field was last given: a text left as it was writes
        // nothing, so a rounded display never changes the chart.
        QString Shown;
        std::unique_ptr<GraphValidates::TIntValidate> IntValidate;
        std::unique_ptr<GraphValidates::TRealValidate> RealValidate;

        double Min() const;
        double Max() const;
    };

    // ---- Field rules (ChartEditorFields.cpp) ----
    // One statement binds a control to its setting. Every change shows on
    // the chart at once and the window follows (Edit); nothing is written
    // while the editor fills its controls or when the setting has nothing to
    // edit. `then` fills again the controls that show what the change moved.
    void BindCheck(QCheckBox *box, Setting<bool> setting, PageFill then = nullptr);
    // A check box for a setting the window keeps with a command of its own
    // (`links_.*command`), or a radio button that chooses one: the window's
    // command runs when it has one, so that its items and what it keeps
    // follow; otherwise the setting is written.
    void BindCommand(QCheckBox *box, QAction *TChartEditorLinks::*command, Setting<bool> setting,
                     PageFill then = nullptr);
    void BindCommand(QRadioButton *button, QAction *TChartEditorLinks::*command, Setting<bool> chosen);
    // A button that picks a colour and shows it.
    void BindColor(QPushButton *button, Setting<TColor> setting, PageFill then = nullptr);
    void BindFont(QPushButton *button, Setting<TCanvasFont> setting);
    // A list whose index is the setting's enumeration value.
    template <typename E>
    void BindChoice(QComboBox *box, Setting<E> setting, PageFill then = nullptr)
    {
        BindIndex(box, {[setting]() -> std::optional<int> {
                            const std::optional<E> value = setting.Read();
                            return value ? std::optional<int>(int(*value)) : std::nullopt;
                        },
                        [setting](const int &index) { setting.Write(E(index)); }},
                  then);
    }
    void BindIndex(QComboBox *box, Setting<int> setting, PageFill then);
    void BindText(QLineEdit *edit, Setting<QString> setting, PageFill then = nullptr);
    // A memo's lines.
    void BindLines(QPlainTextEdit *memo, Setting<QStringList> setting);
    // A number field: its characters filtered as they are typed; its value,
    // once complete (Enter, leaving the field, OK, another page), checked
    // against the field's range and `refuse`, then written.
    NumberField &BindNumber(const GraphValidates::TIntField &field, Setting<int> setting,
                            Conflict refuse = {});
    NumberField &BindNumber(const GraphValidates::TRealField &field, Setting<double> setting,
                            Conflict refuse = {});
    NumberField &AddField(QLineEdit *edit, Setting<double> value, Conflict refuse);

    // ---- Number fields (ChartEditorFields.cpp) ----
    NumberField *FieldOf(const QObject *edit);
    // The range the field and its message take.
    void SetRange(NumberField &field, double min, double max);
    void FieldChanged(NumberField &field);
    // The field's value when it lies in the field's range.
    std::optional<double> InRange(const NumberField &field) const;
    // The field's value when the chart can take it.
    std::optional<double> Accepted(const NumberField &field) const;
    // The message for a refused value, the focus kept in its field; false then.
    bool Check(NumberField &field);
    // A complete value (Enter, leaving the field) is checked and, when it
    // was typed, written; false when refused.
    bool Commit(NumberField &field);
    // The field shows the chart's own value: nothing to check or write.
    bool Untouched(const NumberField &field) const;
    // Writes an accepted value, when its text is not the one shown, and
    // shows what the chart took.
    void Apply(NumberField &field, double value);
    // Every typed value in an enabled numeric field inside `within` checked
    // in order and written; the first refused one is shown on its page.
    bool CheckFields(QWidget *within);
    // The field shows the chart's value.
    void ShowField(NumberField &field);
    void ShowField(QLineEdit *edit);

    // ---- Frame (ChartEditor.cpp) ----
    void Keep();
    void Restore();
    // The write, then the chart and the window told, unless filling.
    void Edit(const std::function<void()> &write);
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
    bool PickColor(TColor &color);
    bool PickFont(TCanvasFont &font);
    void ShowColor(QPushButton *button, TColor color);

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
    void AutomaticChanged(bool minimum, bool on);
    // Whether the axis, as set, runs from a lower to a higher value.
    bool InOrder(const TChartAxis &axis) const;
    QString OrderMessage() const;

    std::unique_ptr<Ui::TfmChartEditor> ui_;
    TChart *chart_ = nullptr;
    TChartEditorLinks links_;
    std::vector<std::unique_ptr<NumberField>> fields_;
    std::vector<std::pair<int TChartView3D::*, NumberField *>> viewFields_;
    bool Loading = false;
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
