// GraphProperties: TfmGraphProperties, the plot's properties dialog with its change tracking and tabs.
#pragma once

#include "graph/GraphValidates.h"
#include "plot/ControlBinding.h"
#include "plot/GraphTicksProp.h"

#include <QDialog>
#include <QHash>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QToolButton;
class QPushButton;
class TAxis;
class TContour;
class TGraph;
class TLayer;
class QListWidget;
class TPlot;
class TPlotAxis;
class TPlotLegendBase;
class TPlotTitles;
class TSeries;
struct TPlotProperties;
struct TRealRect;
namespace Ui {
class TfmGraphProperties;
}

// The pages of the dialog in page order; the plot remembers the last one by
// this number.
enum TPropertiesPage : int {
    ppAxis,
    ppTitles,
    ppSeries,
    ppLegends,
    ppColorMap,
    ppOperations,
    ppSettings,
    ppContour,
    ppAxis2,
    ppInfo,
    ppCount
};

// There is no Cancel: every edit is written to the plot at once; the dialog
// only decides when the graph is painted again ("Live update", "Apply",
// "Close").
class TfmGraphProperties : public QDialog, public TTicksDialogCaller
{
public:
    explicit TfmGraphProperties(QWidget *parent = nullptr);
    ~TfmGraphProperties() override;

    // Fills every tab from the plot and its graph and shows the dialog
    // modally.
    void Execute(TPlot &plot, TGraph &graph);
    // The plot's restrictions: controls disabled, tabs hidden, the series
    // order locked.
    void ApplyRestrictions(const TPlotProperties &restrictions);

    void MarkChanged() override;
    void ApplyIfLive() override;
    void btApplyClick() override;
    bool LiveUpdate() const override;
    void RefreshRanges();
    // The series' entry in the series legend takes its name, colour and style.
    void RefreshLegendEntry(TLayer *series);
    // Paints the graph at once, whatever "Live update" says.
    void RedrawNow();
    // Keeps the number of contours and their interval in step.
    void UpdateContourLevels();
    void DrawPaletteBar();
    // The text of a contour interval with `decimals` decimals.
    static QString FormatInterval(int decimals, double x);

    int ActivePage() const;
    // A hidden page gives way to the first page shown.
    void SetActivePage(int page);
    bool PageShown(int page) const;

    Ui::TfmGraphProperties *Controls() const { return ui_.get(); }

    TPlot *Plot = nullptr;
    TGraph *Graph = nullptr;
    bool Loading = false;
    bool Changed = false;
    int SeriesCount = 0;
    bool SeriesOrderLocked = false;
    TSeries *FirstSeries = nullptr;
    TSeries *SecondSeries = nullptr;
    TContour *Contour = nullptr;
    double LastManualLevel = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The controls of one axis group and the axis they edit.
    struct AxisGroup
    {
        std::unique_ptr<TPlotAxis> TPlot::*plotAxis = nullptr;
        QLineEdit *name = nullptr;
        QCheckBox *autoMin = nullptr;
        QCheckBox *autoMax = nullptr;
        QLineEdit *min = nullptr;
        QLineEdit *max = nullptr;
        QCheckBox *visible = nullptr;
        QCheckBox *log = nullptr;
        QCheckBox *invert = nullptr;
        QCheckBox *grid = nullptr;
        QCheckBox *insidePosition = nullptr;
        QLineEdit *position = nullptr;
        QPushButton *nameFont = nullptr;
        QPushButton *labelFont = nullptr;
        QPushButton *color = nullptr;
        QPushButton *ticks = nullptr;
        QLineEdit *frequency = nullptr;
        QToolButton *frequencyUp = nullptr;
        QToolButton *frequencyDown = nullptr;
        bool isX = true;
        bool secondary = false;
    };
    // What a field does on Enter and when it is left; F1 opens the help.
    struct FieldKeys
    {
        std::function<void()> enter;
        std::function<void()> exit;
        bool helpKey = false;
        // Enter goes on to the field (a memo's new line).
        bool enterPassesOn = false;
    };

    template <typename T>
    using NumberField = GraphValidates::TNumberField<T>;
    using RealField = GraphValidates::TRealField;
    using IntField = GraphValidates::TIntField;
    // What an accepted value of a field does.
    template <typename T>
    using Write = std::function<void(std::type_identity_t<T>)>;

    // The rules by which a change reaches the plot. None takes anything
    // while the form fills its controls, unless said otherwise.
    //
    // The write, then `record` (what else the change needs).
    ControlBinding::TEditRule Taking(std::function<void()> record);
    // Edit: the write, then marked and painted while live (the check box,
    // combo box and button rule, and the dialog's own).
    bool Edit(const std::function<void()> &write);
    // The write, then marked; something else paints it.
    ControlBinding::TEditRule Marking();
    // The write alone.
    ControlBinding::TEditRule Writing();
    // The write, also while the form fills its controls.
    ControlBinding::TEditRule Always();

    // The rules by which a typed field reaches the plot: its validator
    // filters every change, and a value is written only when it passes the
    // silent range test (a beep and the focus on the field when it does
    // not).
    //
    // Written, marked and painted on every change.
    template <typename T>
    void RepaintOnEachChange(const NumberField<T> &field, Write<T> write);
    // Written and marked on every change; painted on Enter or when the field
    // is left. F1 opens the help.
    template <typename T>
    void RepaintOnEnterOrExit(const NumberField<T> &field, Write<T> write);
    void RepaintOnEnterOrExit(QLineEdit *field, std::function<void(const QString &)> write);
    // Written and marked on every change; something else paints it.
    template <typename T>
    void MarkOnly(const NumberField<T> &field, Write<T> write);

    // What the named exceptions are made of.
    //
    // Written on every change, and not even marked.
    template <typename T>
    void WriteOnly(const NumberField<T> &field, Write<T> write);
    // As RepaintOnEachChange, but without the range test's beep: a text that
    // is no number in range is left for the user to finish.
    template <typename T>
    void RepaintOnEachChangeQuietly(const NumberField<T> &field, Write<T> write);
    // The character filter alone: the value is read elsewhere, or never.
    template <typename T>
    ControlBinding::TBoundField &FilterOnly(const NumberField<T> &field);
    // Every change raises Changed, valid or not, without offering "Apply".
    template <typename Field>
    void FlagEachChange(Field *field);
    // The painting of RepaintOnEnterOrExit, for a field that writes its own way.
    void PaintOnEnterOrExit(QWidget *field);

    // The setting a field only writes. Nothing reaches the graph from the
    // Contour page while there is no contour layer to edit.
    template <typename T>
    ControlBinding::TSetting<T> Writes(const QWidget *field, Write<T> write);
    std::function<bool()> Editable(const QWidget *control);
    // A property object of the plot; null until the form is filled.
    template <typename T>
    std::function<T *()> Of(std::unique_ptr<T> TPlot::*part)
    {
        return [this, part]() -> T * { return Plot ? (Plot->*part).get() : nullptr; };
    }

    void ConnectFrame();
    void ConnectSettings();
    void ConnectAxisGroups();
    void ConnectAxisGroup(AxisGroup &group);
    void ConnectTitles();
    void ConnectLegends();
    void Keys(QWidget *field, FieldKeys keys);

    void ConnectSeries();
    void ConnectOperations();
    void ConnectColorMap();
    void ConnectContour();
    void ConnectInfo();
    void FillSeriesLists();
    void FillSeriesList();
    void FillColorMap();
    void FillContour();
    void FillInfo();

    // The series of an entry of clSeries or tbSeries.
    static TSeries *SeriesOf(const class QListWidgetItem *item);
    std::vector<TSeries *> SelectedSeries() const;
    TSeries *CaretSeries() const;
    void clSeriesClick();
    void clSeriesClickCheck(class QListWidgetItem *item);
    void ShowStyleControls(int style);
    void MoveSeries(int button);
    void DeleteSelectedSeries();
    void SeriesStyleChanged(int index);
    void StepLineWidth(int step);
    void SymbolsClick();
    void EditDataClick();
    void AddDataClick();
    // Appends a new line series with its legend entry, in the next free colour.
    TSeries *NewResultSeries(const QString &name, bool atFront);
    void Combine(QChar sign);
    void DerivativeClick();
    void FitClick(GraphValidates::TIntValidate &degree);
    void FixedRangeClick(bool minimum, bool on);
    void ApplyManualLevels();

    void FillSettings();
    void FillAxisGroup(AxisGroup &group);
    void FillTitles();
    void FillLegendBox();
    void FillBarStyle();
    void ShowPages();
    void FitTabs();

    TPlotAxis &PlotAxisOf(const AxisGroup &group) const;
    TAxis &AxisOf(const AxisGroup &group) const;
    TRealRect &WorldOf(const AxisGroup &group) const;
    void RangeChanged(AxisGroup &group, bool minimum, ControlBinding::TBoundField &field);
    // AutoMin or AutoMax switched: the field shows the fixed bound it has.
    void AutoChanged(AxisGroup &group, bool minimum, bool on);
    void StepFrequency(AxisGroup &group, int step);
    void OpenTicks(AxisGroup &group);

    void TitleExit(TPlotTitles &title, class QPlainTextEdit *memo);
    TPlotLegendBase &LegendBox() const;
    void StepLegendThickness(QLineEdit *field, bool shadow, int step);

    void PictureChosen(const QString &fileName);
    void StepFrameWidth(int step);

    // The general number format with `digits` significant digits.
    static QString FloatText(double value, int digits);

    std::unique_ptr<Ui::TfmGraphProperties> ui_;
    // Every change reaches the plot as it is made, a number at every
    // keystroke.
    ControlBinding::TBinder binder_;
    std::array<AxisGroup, 4> axes_;
    QHash<QObject *, FieldKeys> keys_;
    // The dialog's width as designed; it widens where its tabs need more.
    int designWidth_ = 0;
    // A field left by a press on another control paints what it changed
    // only once the press has arrived there (see eventFilter).
    bool deferLivePaint_ = false;
    bool livePaintPosted_ = false;
    QButtonGroup *legendType_ = nullptr;
    QButtonGroup *legendPosition_ = nullptr;
    // Pages hidden by the plot's restrictions.
    std::array<bool, ppCount> restricted_{};
    int requestedPage_ = -1;
    QButtonGroup *quality_ = nullptr;
    QButtonGroup *palette_ = nullptr;
};
