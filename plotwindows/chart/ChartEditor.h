#pragma once
// ChartEditor: TfmChartEditor, the chart's modal editor with its Series, Chart, 3D and Axes pages.

#include "platform/Color.h"
#include "plotwindows/chart/Chart.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QAction;
class QLineEdit;
class QPushButton;
class QScrollBar;
struct TCanvasFont;
namespace GraphValidates {
class TIntValidate;
class TRealValidate;
} // namespace GraphValidates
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
    // A numeric field: its validator, how it reads its value from the chart
    // and how it writes a value it accepts.
    struct NumberField
    {
        QLineEdit *Edit = nullptr;
        QString Name;
        double Min = 0;
        double Max = 0;
        bool Integer = true;
        std::function<double()> Read;
        std::function<void(double)> Write;
        // Why a value within the range still cannot be taken with the
        // chart's other settings; empty when it can. Null: always taken.
        std::function<QString(double)> Conflict;
        // The text the field was last given: a text left as it was writes
        // nothing, so a rounded display never changes the chart.
        QString Shown;
        std::unique_ptr<GraphValidates::TIntValidate> IntValidate;
        std::unique_ptr<GraphValidates::TRealValidate> RealValidate;
    };

    // ---- Frame (ChartEditor.cpp) ----
    NumberField &AddField(QLineEdit *edit, const QString &name, double min, double max, bool integer,
                          std::function<double()> read, std::function<void(double)> write);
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
    void Keep();
    void Restore();
    // The write, then the chart and the window told, unless filling.
    void Edit(const std::function<void()> &write);
    void Changed();
    void Fill();
    // Fills controls without their handlers writing.
    void Refill(void (TfmChartEditor::*fill)());
    void PageChanged(int page);
    // Runs a command of the window, then shows what it changed.
    void Trigger(QAction *command);
    bool PickColor(TColor &color);
    bool PickFont(TCanvasFont &font);
    // The button picks the font `font` gives and writes it there.
    void ConnectFont(QPushButton *button, std::function<TCanvasFont &()> font);
    void ShowColor(QPushButton *button, TColor color);

    // ---- Series page (ChartEditorSeries.cpp) ----
    void ConnectSeries();
    void FillSeriesList();
    void FillSeries();
    void SeriesRowChanged(int row);
    void DeleteSeries();
    void SetPenVisible(bool on);
    void SetColorMode(QAction *command, int mode);

    // ---- Chart page (ChartEditorChart.cpp) ----
    void ConnectChart();
    void FillChart();
    TChartTitle &CurrentTitle() const;
    TChartWall &CurrentWall() const;

    // ---- 3D and Axes pages (ChartEditorView.cpp) ----
    void ConnectView();
    void FillView();
    // The view fields with a bar in the window take the bar's range.
    void TakeBarRanges();
    void SetView(int TChartView3D::*setting, int value);
    void ConnectAxes();
    void FillAxes();
    TChartAxis &CurrentAxis() const;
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
