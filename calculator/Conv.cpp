/*
 * Converts a value typed into one unit's edit into every other unit of the chosen category and
 * writes the results into the other edits. FormCreate collects the category actions, edits, labels
 * and validators into arrays indexed from 1. UnitsClick resets labels, ranges and visible edits
 * for a category. Each validator's change callback runs edSChange, and FUpdating stops the results
 * it writes from starting further conversions. Focus changes between edits only rewrite the "to"
 * caption.
 */
#include "calculator/Conv.h"

#include "ui_Conv.h"

#include "engine/NlxFormat.h"
#include "engine/NlxMain.h"
#include "platform/HandlerEdge.h"
#include "platform/Help.h"
#include "platform/RunModal.h"
#include "platform/Text.h"

#include <QActionGroup>
#include <QEvent>
#include <QKeyEvent>

// setupUi must run before FormCreate, which finds the edits and labels among the children it
// creates.
TfmConv::TfmConv(QWidget *parent, int resultDigits)
    : QDialog(parent), ui(std::make_unique<Ui::fmConv>()), FResultDigits(resultDigits)
{
    ui->setupUi(this);
    FormCreate();
}

TfmConv::~TfmConv() = default;

void TfmConv::ShowConverter(QWidget *parent, int resultDigits)
{
    // The dialog lives on the stack and is destroyed when RunModal returns, so nothing is kept
    // between uses.
    TfmConv converter(parent, resultDigits);
    RunModal(converter);
}

QLineEdit *TfmConv::Edit(int tag) const
{
    // Tags run from 1 to MaxUnits with slot 0 unused; any other tag gives nullptr.
    return tag >= 1 && tag <= ConvUnits::MaxUnits ? FEdits[size_t(tag)] : nullptr;
}

QLabel *TfmConv::UnitLabel(int tag) const
{
    return tag >= 1 && tag <= ConvUnits::MaxUnits ? FLabels[size_t(tag)] : nullptr;
}

QAction *TfmConv::CategoryAction(int category) const
{
    return category >= 1 && category <= ConvUnits::CategoryCount ? FActions[size_t(category)] : nullptr;
}

void TfmConv::FormCreate()
{
    // Kept set for the whole setup so that edSChange returns at once while edits are filled or
    // cleared.
    FUpdating = true;
    FCategory = 1;
    // Slot 0 is empty so that each action sits at its category number, in the order of the
    // ConvUnits enum (1 Length to 9 Energy).
    const std::array<QAction *, 10> actions = {nullptr,        ui->Length1, ui->Temperature1, ui->Volume1,
                                               ui->Area1,      ui->Time1,   ui->Mass1,        ui->Force1,
                                               ui->Acceleration1, ui->Energy1};
    FActions = actions;
    auto *group = new QActionGroup(this);
    group->setExclusive(true);
    for (int c = 1; c <= ConvUnits::CategoryCount; ++c) {
        QAction *item = FActions[size_t(c)];
        // UnitsClick reads this number back to select the category.
        item->setData(c);
        group->addAction(item);
        connect(item, &QAction::triggered, this, Guarded([this, item] { UnitsClick(item); }));
    }
    for (int k = 1; k <= ConvUnits::MaxUnits; ++k) {
        // Edits are found as edS1..edS20 and labels as Label1..Label20, so tag k pairs edit k with
        // label k.
        FEdits[size_t(k)] = findChild<QLineEdit *>(QStringLiteral("edS%1").arg(k));
        FLabels[size_t(k)] = findChild<QLabel *>(QStringLiteral("Label%1").arg(k));
        QLineEdit *edit = FEdits[size_t(k)];
        // The range starts at 0..0 and UnitsClick replaces it for each category.
        FValidators[size_t(k)] = std::make_unique<Validates::TRealValidate>(
            edit, edit->objectName(), this, 0, 0, [this, k] { RunHandler([this, k] { edSChange(k); }); });
        edit->installEventFilter(this);
    }
    // The converter always opens on lengths.
    UnitsClick(ui->Length1);
    FUpdating = false;
}

void TfmConv::keyPressEvent(QKeyEvent *event)
{
    // The converter has no help button: F1 opens its page.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        RunHandler([] { Help(HelpFile::Calculator, HelpTopic); });
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TfmConv::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only observed; the base filter's result is returned, so focus still moves as
    // usual.
    if (event->type() == QEvent::FocusIn)
        for (int k = 1; k <= ConvUnits::MaxUnits; ++k)
            if (watched == FEdits[size_t(k)])
                RunHandler([this, k] { edSEnter(k); });
    return QDialog::eventFilter(watched, event);
}

void TfmConv::UnitsClick(QAction *item)
{
    const int c = item->data().toInt();
    if (c < 1 || c > ConvUnits::CategoryCount)
        return;
    item->setChecked(true);
    FCategory = c;
    // The accelerator shows as an underlined letter, as in the menu.
    QString caption = item->text().toHtmlEscaped();
    // toHtmlEscaped turns "&" into "&amp;", so the character after it (amp + 5) is the one
    // underlined. For example, "&Length" becomes "&amp;Length", then "<u>L</u>ength". The bound
    // check requires a character after the mark.
    const qsizetype amp = caption.indexOf(QLatin1String("&amp;"));
    if (amp >= 0 && amp + 5 < caption.size())
        caption = caption.left(amp) + QStringLiteral("<u>") + caption.at(amp + 5) + QStringLiteral("</u>")
                  + caption.mid(amp + 6);
    ui->lbUnit->setText(caption + QStringLiteral(": "));
    const int count = ConvUnits::UnitCount(c);
    for (int k = 1; k <= ConvUnits::MaxUnits; ++k) {
        // Every row is set, but rows past the category's count are hidden. UnitName gives them an
        // empty name.
        FValidators[size_t(k)]->SetRange(ConvUnits::UnitMinimum(c, k), ConvUnits::UnitMaximum(c, k));
        FLabels[size_t(k)]->setText(ConvUnits::UnitName(c, k));
        FLabels[size_t(k)]->setVisible(k <= count);
        FEdits[size_t(k)]->setText(QString());
        FEdits[size_t(k)]->setVisible(k <= count);
    }
    ui->lbTo->clear();
    // An edit that already has focus gets no new focus-in, so its caption is refreshed here.
    for (int k = 1; k <= ConvUnits::MaxUnits; ++k)
        if (FEdits[size_t(k)]->hasFocus())
            edSEnter(k);
}

void TfmConv::edSEnter(int tag)
{
    // For example, "Meter to ..." while the Meter edit has focus.
    ui->lbTo->setText(ConvUnits::UnitName(FCategory, tag) + QStringLiteral(" to ..."));
}

QString TfmConv::ResultText(long double value) const
{
    // Sexagesimal is shown as scientific. The base is always decimal, and the failure flag is not
    // read.
    int notation = EngineState.CalcSettings.Notation;
    if (notation == NlxFormat::Sxg)
        notation = NlxFormat::Scn;
    bool failed = false;
    return Text::fromAnsi(RealToText(value, FResultDigits, notation, NlxFormat::Decimal, 0, failed));
}

void TfmConv::ShowResult(int tag, long double value)
{
    QLineEdit *edit = FEdits[size_t(tag)];
    edit->setText(ResultText(value));
    // A value longer than its edit shows from its first digit on.
    edit->setCursorPosition(0);
}

void TfmConv::edSChange(int tag)
{
    // Writing results into the other edits fires their validators, which would re-enter this
    // method without this guard.
    if (FUpdating)
        return;
    Validates::TRealValidate *validator = FValidators[size_t(tag)].get();
    if (!validator)
        return;
    FUpdating = true;
    const int count = ConvUnits::UnitCount(FCategory);
    // Other edits are cleared; the edited one keeps its text.
    if (!validator->IsValid()) {
        // An entry that converts nothing leaves no earlier answer beside it.
        for (int k = 1; k <= count; ++k)
            if (k != tag)
                FEdits[size_t(k)]->clear();
        FUpdating = false;
        return;
    }
    const long double v = validator->GetValue();
    // Temperature scales have offsets, so no single factor applies. For example, 100 Celsius gives
    // 212 Fahrenheit.
    if (FCategory == ConvUnits::Temperature) {
        const ConvUnits::TTemperatures t = ConvUnits::ConvertTemperature(tag, v);
        for (int k = 1; k <= count; ++k)
            if (k != tag)
                ShowResult(k, t.Scale[k]);
    } else {
        for (int k = 1; k <= count; ++k)
            if (k != tag)
                ShowResult(k, v * ConvUnits::ConversionFactor(FCategory, tag, k));
    }
    FUpdating = false;
}
