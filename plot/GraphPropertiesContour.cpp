// GraphProperties (Contour tab): number, interval and range of levels, colouring, labels and manual levels.
#include "plot/GraphProperties.h"

#include "ui_GraphProperties.h"

#include "graph/Graph.h"
#include "graph/GraphContours.h"
#include "graph/GraphLimits.h"
#include "graph/GraphUtils.h"
#include "platform/HandlerEdge.h"
#include "platform/MessageDlg.h"
#include "platform/NumberText.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopedValueRollback>

#include <cmath>

// Magnitudes below 1e-5 or above 100000, zero included, take the float format with 12 digits.
// Others get fixed decimals with trailing zeros cut, keeping one digit after the point: with 3
// decimals, 2.5 gives "2.500" and then "2.5"; with 2 decimals, 3 gives "3.0".
QString TfmGraphProperties::FormatInterval(int decimals, double x)
{
    QString text;
    if (std::fabs(x) < 1e-5 || std::fabs(x) > 100000) {
        FormatFloatText(12, 1, text, x);
        return text;
    }
    text = QString::number(x, 'f', decimals).trimmed();
    if (text.contains(QLatin1Char('.')))
        while (text.endsWith(QLatin1Char('0')) && text.at(text.size() - 2) != QLatin1Char('.'))
            text.chop(1);
    return text;
}

// Reads the range, interval and count texts; if any does not convert, nothing changes. In count
// mode the interval is span / count, so 0 to 10 with 4 gives 2.5; a count of 1 gives twice the
// span. In interval mode the count is trunc(span / interval) + 1, so 0 to 10 by 3 gives 4.
void TfmGraphProperties::UpdateContourLevels()
{
    if (!Contour)
        return;
    auto &c = *ui_;
    double min = 0;
    double max = 0;
    double interval = 0;
    int32_t count = 0;
    try {
        min = NumberText::StrToFloat(c.edMin->text());
        max = NumberText::StrToFloat(c.edMax->text());
        interval = NumberText::StrToFloat(c.edInt->text());
        count = NumberText::StrToInt(c.edNum->text());
    } catch (const NumberText::EConvertError &) {
        return;
    }
    // Writing the derived field fills a control: its own change handler
    // must not start this again.
    const QScopedValueRollback<bool> filling(Loading, true);
    if (c.rbNum->isChecked()) {
        // An invalid decimals text reads as 0.
        const int decimals = c.edPos->text().toInt();
        if (count == 1)
            c.edInt->setText(FormatInterval(decimals, (max - min) * 2));
        else if (count == 0)
            c.edInt->setText(QStringLiteral("0"));
        else
            c.edInt->setText(FormatInterval(decimals, (max - min) / count));
        Contour->LevelCount = count;
        Contour->UseInterval = false;
    } else {
        if (interval != 0)
            c.edNum->setText(QString::number(int32_t(std::trunc((max - min) / interval)) + 1));
        else
            c.edNum->setText(QStringLiteral("0"));
        Contour->UseInterval = true;
        Contour->LevelInterval = interval;
        // The count is read back from the text just written, so the layer and the field agree.
        Contour->LevelCount = c.edNum->text().toInt();
    }
}

// Needs a contour layer. Each range field is enabled only while its end is cut, and only the field
// of the chosen mode, count or interval, is enabled.
void TfmGraphProperties::FillContour()
{
    auto &c = *ui_;
    TContour &layer = *Contour;
    c.edRMin->setText(FloatText(double(layer.ZMin()), 7));
    c.edRMax->setText(FloatText(double(layer.ZMax()), 7));
    c.edMin->setText(FloatText(layer.CutOffLow, 7));
    c.edMax->setText(FloatText(layer.CutOffHigh, 7));
    c.chLowLab->setChecked(layer.CutBelow);
    c.chUpLab->setChecked(layer.CutAbove);
    c.edMin->setEnabled(layer.CutBelow);
    c.edMax->setEnabled(layer.CutAbove);
    (layer.UseInterval ? c.rbInt : c.rbNum)->setChecked(true);
    c.edNum->setEnabled(!layer.UseInterval);
    c.edInt->setEnabled(layer.UseInterval);
    c.cbColorStyle->setCurrentIndex(layer.ColorByLevel ? 0 : 1);
    c.btConColor->setEnabled(!layer.ColorByLevel);
    c.chkAuto->setChecked(layer.AutoLevels);
    c.chkManual->setChecked(layer.LevelListVisible);
    c.chLabVisible->setChecked(layer.LabelsVisible);
    c.edNum->setText(QString::number(layer.LevelCount));
    c.edLblInt->setText(QString::number(layer.LabelStep));
    c.edPos->setText(QString::number(layer.LabelDecimals));
    if (layer.UseInterval) {
        c.edInt->setText(FloatText(layer.LevelInterval, 7));
    } else {
        // In count mode the shown interval is the span over LevelCount + 1, so 0 to 10 with 4
        // levels shows 2.
        const double low = layer.CutBelow ? layer.CutOffLow : layer.GetZLow();
        const double high = layer.CutAbove ? layer.CutOffHigh : layer.GetZHigh();
        c.edInt->setText(FloatText((high - low) / (layer.LevelCount + 1), 7));
    }
    // Manual levels are edited one per line.
    c.mmManual->setPlainText(layer.LevelList.join(QLatin1Char('\n')));
}

// Stores whether the end is cut. Turning it on also reads that end's field and brings the count
// and interval in step; StrToFloat may throw, and Loading is lowered again before the exception
// leaves.
void TfmGraphProperties::FixedRangeClick(bool minimum, bool on)
{
    QLineEdit *field = minimum ? ui_->edMin : ui_->edMax;
    field->setEnabled(on);
    (minimum ? Contour->CutBelow : Contour->CutAbove) = on;
    if (!on)
        return;
    Loading = true;
    try {
        (minimum ? Contour->CutOffLow : Contour->CutOffHigh) = NumberText::StrToFloat(field->text());
    } catch (...) {
        Loading = false;
        throw;
    }
    // UpdateContourLevels raises Loading itself and restores it to true on return, so Loading is
    // lowered only after this call.
    UpdateContourLevels();
    Changed = true;
    Loading = false;
}

// Rebuilds the level list from the memo, building levels and placing labels after each line. A bad
// line shows its 1-based number and stops: lines before it stay in the list. "1\n2\n" splits into
// "1", "2" and an empty last line, and gives two levels.
void TfmGraphProperties::ApplyManualLevels()
{
    if (!Contour)
        return;
    Contour->LevelList.clear();
    QStringList lines = ui_->mmManual->toPlainText().split(QLatin1Char('\n'));
    // The new line that ends the last level starts no level of its own.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        try {
            LastManualLevel = NumberText::StrToFloat(lines[i]);
        } catch (const NumberText::EConvertError &) {
            MessageDlg(QStringLiteral("Line %1 error.").arg(i + 1), mtError, {mbOK});
            ui_->mmManual->setFocus();
            return;
        }
        Contour->LevelList.append(lines[i]);
        Contour->BuildLevels();
        Contour->PlaceLabels();
    }
    MarkChanged();
    ApplyIfLive();
}

void TfmGraphProperties::ConnectContour()
{
    auto &c = *ui_;
    // A member of the current contour layer, or nothing while there is none.
    const auto contour = ControlBinding::Members<TContour>([this] { return Contour; });
    const ControlBinding::TThen rebuild = [this] {
        Contour->BuildLevels();
        Contour->PlaceLabels();
    };
    // The levels follow at once: built before the change is marked.
    const auto rebuilt = [rebuild](ControlBinding::TSetting<bool> setting) {
        return ControlBinding::TSetting<bool>{setting.Read, [setting, rebuild](const bool &on) {
                                                  setting.Write(on);
                                                  rebuild();
                                              }};
    };
    binder_.Check(c.chkAuto, rebuilt(contour(&TContour::AutoLevels)));
    binder_.Check(c.chkManual, rebuilt(contour(&TContour::LevelListVisible)));
    binder_.Color(c.btConColor, contour(&TContour::LineColor));
    // Index 0 colours by level; index 1 uses the single line colour, whose button is enabled only
    // then.
    binder_.Index(c.cbColorStyle, {[this]() -> std::optional<int> {
                                       if (!Contour)
                                           return std::nullopt;
                                       return Contour->ColorByLevel ? 0 : 1;
                                   },
                                   [this](const int &index) {
                                       Contour->ColorByLevel = index == 0;
                                       ui_->btConColor->setEnabled(!Contour->ColorByLevel);
                                   }});
    // The radio buttons enable the field of their mode and bring the other value in step.
    const auto countOrInterval = [this] {
        ui_->edNum->setEnabled(ui_->rbNum->isChecked());
        ui_->edInt->setEnabled(ui_->rbInt->isChecked());
        UpdateContourLevels();
    };
    connect(c.rbNum, &QRadioButton::clicked, this, Guarded(countOrInterval));
    connect(c.rbInt, &QRadioButton::clicked, this, Guarded(countOrInterval));
    constexpr double Huge = GraphLimits::MaxAxisValue;
    // The count and the interval keep each other in step as they are typed;
    // the levels are built and painted on Enter, and when the count is left.
    MarkOnly(IntField{c.edNum, "The number of Contours", 1, 100}, [this](int32_t) { UpdateContourLevels(); });
    // "Integval" is intended as it stands, the message's own word.
    MarkOnly(RealField{c.edInt, "Contour Integval", 0, 1e31}, [this](double) { UpdateContourLevels(); });
    // Does nothing while the form fills its controls or without a contour layer.
    const auto levelsDone = [this, rebuild] {
        if (Loading || !Contour)
            return;
        rebuild();
        ApplyIfLive();
    };
    Keys(c.edNum, {.enter = levelsDone, .exit = levelsDone});
    // The interval is rebuilt only on Enter, not when it is left.
    Keys(c.edInt, {.enter = levelsDone, .exit = {}});
    // Both cut boxes go through FixedRangeClick with the write alone; that method raises Changed
    // itself, and only when the box is switched on.
    for (const bool minimum : {true, false})
        binder_.Check(minimum ? c.chLowLab : c.chUpLab,
                      {[this, minimum]() -> std::optional<bool> {
                           if (!Contour)
                               return std::nullopt;
                           return minimum ? Contour->CutBelow : Contour->CutAbove;
                       },
                       [this, minimum](const bool &on) { FixedRangeClick(minimum, on); }},
                      {}, Writing());
    // The fixed ends of the range are painted by "Apply"; the layer's own
    // range is only shown.
    MarkOnly(RealField{c.edMin, "Min", -Huge, Huge}, [this](double low) {
        // UpdateContourLevels reads the field's text, so the count and interval follow before the
        // end is stored.
        UpdateContourLevels();
        Contour->CutOffLow = low;
    });
    MarkOnly(RealField{c.edMax, "Max", -Huge, Huge}, [this](double high) {
        UpdateContourLevels();
        Contour->CutOffHigh = high;
    });
    // The layer's own range is shown, not written; its fields only filter characters.
    FilterOnly(RealField{c.edRMin, "Min", -Huge, Huge});
    FilterOnly(RealField{c.edRMax, "Max", -Huge, Huge});
    // "Apply" builds the levels from what the fields have written and paints them while live.
    connect(c.Button1, &QPushButton::clicked, this, Guarded([this, rebuild] {
                if (!Contour)
                    return;
                rebuild();
                ApplyIfLive();
            }));
    binder_.Check(c.chLabVisible, contour(&TContour::LabelsVisible));
    binder_.Font(c.btConLabelFont, contour(&TContour::LabelFont));
    // Changing the decimals moves the labels, so they are placed again before painting.
    RepaintOnEachChange(IntField{c.edPos, "Decimal position", 0, 10}, [this](int32_t decimals) {
        Contour->LabelDecimals = decimals;
        Contour->PlaceLabels();
    });
    // "Intervel" is intended as it stands, the message's own word.
    RepaintOnEachChange(IntField{c.edLblInt, "Labeling Contour Intervel", 1, 100},
                        [this](int32_t step) { Contour->LabelStep = step; });
    // Manual levels reach the layer only through this button.
    connect(c.btApplyManual, &QPushButton::clicked, this, Guarded([this] { ApplyManualLevels(); }));
}
