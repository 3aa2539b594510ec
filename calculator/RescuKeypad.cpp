// The keypad's function and literal buttons, copy and paste, the font size
// of the input and result lines, "Clear All", the help buttons and the
// About & Mail page.

#include "calculator/Rescu.h"

#include "ui_Rescu.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>
#include <iterator>
#include <string>

#include "calculator/InputText.h"
#include "engine/NlxMain.h"
#include "platform/HandlerEdge.h"
#include "platform/Help.h"
#include "platform/MessageDlg.h"
#include "platform/Shell.h"
#include "platform/Text.h"
#include "platform/UpDown.h"

// This is the single address that both mail buttons open and that NoMailProgram shows when no mail
// program opens.
const QString TfmCalc::SupportAddress = QStringLiteral("support@nolix.example");

namespace {

// The buttons that insert a fixed text, in the program's character set.
struct TLiteralButton
{
    const char *Button;
    const char *Text;
};

// Each listed button is connected to insert its text through SetFunc; findChild's result is
// connected unchecked, so every name listed must exist in the form.
const TLiteralButton LiteralButtons[] = {
    {"sb0", "0"},     {"sb1", "1"},      {"sb2", "2"},         {"sb3", "3"},     {"sb4", "4"},
    {"sb5", "5"},     {"sb6", "6"},      {"sb7", "7"},         {"sb8", "8"},     {"sb9", "9"},
    {"sbPoint", "."}, {"sbPrev", "?"},   {"sbPlus", "+"},      {"sbMinus", "-"}, {"sbMult", "*"},
    {"sbDel", "/"},   {"sbPower", "^"},  {"sbPersent", "%"},   {"sbAnd", "&"},   {"sbOr", "|"},
    {"sbXOR", "\\"},  {"sb_2", "\xB2"},  {"sb_3", "\xB3"},     {"SpeedButton3", "\xBD"},
    {"sbLoop", "for J to K step M do(?)"},
};

// What follows a name by its argument count: the closing parenthesis and a
// comma between each two arguments.
const char *const ArgumentSuffix[] = {"", ")", ",)", ",,)"};

// The widgets the font-size button makes larger or smaller, and whether
// each moves down as the result line above it grows.
struct TSizedLine
{
    QWidget *Widget;
    bool Moves;
};

} // namespace

void TfmCalc::WireKeypad()
{
    auto &c = *ui;
    // Only keypad buttons carrying a "Tag" property are routed through Clicker; these, paste and
    // clear-memory use GuardedUnlessBusy, the rest Guarded.
    for (QToolButton *button : c.tsCalc->findChildren<QToolButton *>())
        if (button->property("Tag").isValid())
            connect(button, &QToolButton::clicked, this, GuardedUnlessBusy([this, button] { Clicker(button); }));
    for (const TLiteralButton &literal : LiteralButtons) {
        auto *button = findChild<QToolButton *>(QLatin1String(literal.Button));
        const QString text = Text::fromAnsi(std::string_view(literal.Text));
        connect(button, &QToolButton::clicked, this, Guarded([this, text] { SetFunc(text); }));
    }
    connect(c.cbHistory, &QComboBox::activated, this, Guarded([this](int index) { cbHistoryChange(index); }));
    connect(c.cbResults, &QComboBox::activated, this, Guarded([this](int index) { cbResultsChange(index); }));
    connect(c.sbCopy, &QToolButton::clicked, this, Guarded([this] { sbCopyClick(); }));
    connect(c.sbPaste, &QToolButton::clicked, this, GuardedUnlessBusy([this] { sbPasteClick(); }));
    connect(c.sbClMem, &QToolButton::clicked, this, GuardedUnlessBusy([this] { sbClMemClick(); }));
    connect(c.SpinButton1, &TUpDown::Click, this, Guarded([this](bool up) {
        if (up)
            SpinButton1UpClick();
        else
            SpinButton1DownClick();
    }));
    connect(c.SpeedButton1, &QToolButton::clicked, this, Guarded([this] { SpeedButton1Click(); }));
    connect(c.btTapeHelp, &QPushButton::clicked, this, Guarded([this] { btTapeHelpClick(); }));
    connect(c.bbConstHelp, &QPushButton::clicked, this, Guarded([this] { bbConstHelpClick(); }));
    connect(c.BitBtn4, &QPushButton::clicked, this, Guarded([this] { BitBtn4Click(); }));
    connect(c.bbGraphHelp, &QPushButton::clicked, this, Guarded([this] { bbGraphHelpClick(); }));
    connect(c.btMail, &QPushButton::clicked, this, Guarded([this] { btMailClick(); }));
    connect(c.btTechSupport, &QPushButton::clicked, this, Guarded([this] { btTechSupportClick(); }));
    // Real-only buttons are enabled only when the window is not in complex mode.
    EnableRealOnlyButtons(!FComplexMode);
}

void TfmCalc::Clicker(QToolButton *sender)
{
    if (!sender)
        return;
    // The Tag holds the function code; the first entry of the current mode's table with that code
    // is used, and a code absent from the table does nothing.
    const int code = sender->property("Tag").toInt();
    const TFunctionNameTable &table = FComplexMode ? ComplexFunctionNameTable : FunctionNameTable;
    for (const TFunctionName &entry : table) {
        if (entry.Code != code)
            continue;
        // FAssistantCode records the code of the last function inserted from the keypad.
        FAssistantCode = code;
        // The argument count is clamped to 0 to 3 to index ArgumentSuffix: an entry with 2
        // arguments gets ",)" appended, and a count of 5 is treated as 3.
        const int count = std::clamp(static_cast<int>(entry.ArgumentCount), 0, 3);
        SetFunc(Text::fromAnsi(std::string(entry.Name) + ArgumentSuffix[count]));
        if (ui->chAssistant->isChecked())
            ShowFunctionHint(code);
        return;
    }
}

void TfmCalc::sbCopyClick()
{
    // As the line's own copy: nothing selected leaves the clipboard alone.
    ui->Edit1->copy();
}

void TfmCalc::sbPasteClick()
{
    PasteIntoEdit1(QApplication::clipboard()->text());
}

void TfmCalc::PasteIntoEdit1(const QString &text)
{
    // As the line's own paste: nothing while a calculation runs.
    if (ui->Edit1->isReadOnly())
        return;
    // FirstLineWithText picks the first line holding text, and LinesLeftOut counts the lines
    // dropped after it.
    const TOneLine one = FirstLineWithText(text);
    ui->Edit1->insert(one.Line);
    // Said once the pasted line stands in the edit.
    if (one.LinesLeftOut > 0)
        QTimer::singleShot(0, this, Guarded([this, count = one.LinesLeftOut] { Edit1LinesCut(count); }));
}

bool TfmCalc::Edit1PasteEvent(QEvent &event)
{
    QLineEdit &edit = *ui->Edit1;
    switch (event.type()) {
    case QEvent::KeyPress:
        // Only the platform's Paste key sequence is taken over; returning true stops the edit from
        // pasting a second time.
        if (!static_cast<QKeyEvent &>(event).matches(QKeySequence::Paste))
            return false;
        RunHandler([&] { PasteIntoEdit1(QApplication::clipboard()->text()); });
        return true;
    case QEvent::MouseButtonRelease: {
        // The desktop's middle click pastes the text selected anywhere at
        // the place clicked, replacing nothing.
        const auto &click = static_cast<QMouseEvent &>(event);
        if (click.button() != Qt::MiddleButton || !QApplication::clipboard()->supportsSelection())
            return false;
        RunHandler([&] {
            edit.deselect();
            PasteIntoEdit1(QApplication::clipboard()->text(QClipboard::Selection));
        });
        return true;
    }
    case QEvent::Drop: {
        // The line drops its one line as its own drop does, at the place
        // the text is let go.
        auto &drop = static_cast<QDropEvent &>(event);
        const QString text = drop.mimeData() ? drop.mimeData()->text() : QString();
        // Text without a line break is left to the edit's own drop handling; only multi-line text
        // is cut down.
        if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
            return false;
        const TOneLine one = FirstLineWithText(text);
        QMimeData line;
        line.setText(one.Line);
        // A copy of the drop carrying only the first line goes to the edit, and its action and
        // acceptance are copied back so the original event reports what the edit did.
        QDropEvent lineDrop(drop.position(), drop.possibleActions(), &line, drop.buttons(), drop.modifiers());
        lineDrop.setDropAction(drop.dropAction());
        QApplication::sendEvent(&edit, &lineDrop);
        drop.setDropAction(lineDrop.dropAction());
        drop.setAccepted(lineDrop.isAccepted());
        // The warning about cut lines follows only when the edit accepted the drop.
        if (lineDrop.isAccepted() && one.LinesLeftOut > 0)
            QTimer::singleShot(0, this, Guarded([this, count = one.LinesLeftOut] { Edit1LinesCut(count); }));
        return true;
    }
    default:
        return false;
    }
}

void TfmCalc::Edit1LinesCut(int count)
{
    // A count of 1 uses the singular sentence; any other count is filled into %1.
    MessageDlg(count == 1 ? QStringLiteral("The input line holds one line: only the first line with text was "
                                           "pasted, the line after it was left out.")
                          : QStringLiteral("The input line holds one line: only the first line with text was "
                                           "pasted, the %1 lines after it were left out.")
                                .arg(count),
               mtWarning, {mbOK});
}

namespace {

void ResizeLines(Ui_TfmCalc &c, QWidget &window, int delta)
{
    // All four lines grow by delta and change their font by delta points; the history drop-down
    // and the input line also move down by delta, for example 1 for one step up.
    const TSizedLine lines[] = {{c.cbResults, false}, {c.Edit2, false}, {c.cbHistory, true}, {c.Edit1, true}};
    for (const TSizedLine &line : lines) {
        QRect g = line.Widget->geometry();
        g.setHeight(g.height() + delta);
        if (line.Moves)
            g.translate(0, delta);
        line.Widget->setGeometry(g);
        QFont font = line.Widget->font();
        font.setPointSize(font.pointSize() + delta);
        line.Widget->setFont(font);
    }
    // The window height changes by twice delta, so one step down takes 2 from it.
    window.setFixedSize(window.width(), window.height() + 2 * delta);
    // The pages keep to the window's bottom edge.
    c.pcCalc->move(c.pcCalc->x(), c.pcCalc->y() + 2 * delta);
    // The assistant strip, its label and its check box are placed 2 below the history drop-down's
    // new bottom edge.
    const int top = c.cbHistory->y() + c.cbHistory->height() + 2;
    for (QWidget *w : {static_cast<QWidget *>(c.pnAssistant), static_cast<QWidget *>(c.lbAssistant),
                       static_cast<QWidget *>(c.chAssistant)})
        w->move(w->x(), top);
}

} // namespace

void TfmCalc::SpinButton1UpClick()
{
    // The input line's point size stands for all four lines; at MaxLineFontSize the click does
    // nothing, and at MinLineFontSize the down click does nothing.
    if (ui->Edit1->font().pointSize() >= MaxLineFontSize)
        return;
    ResizeLines(*ui, *this, +1);
}

void TfmCalc::SpinButton1DownClick()
{
    if (ui->Edit1->font().pointSize() <= MinLineFontSize)
        return;
    ResizeLines(*ui, *this, -1);
}

void TfmCalc::sbClMemClick()
{
    ui->cbHistory->clear();
    ui->cbResults->clear();
    // Slots 1 to PredefinedSlotCount lose both value and expression, and both remembered bounds
    // are reset; user variables are left alone.
    for (int slot = 1; slot <= PredefinedSlotCount; ++slot) {
        EngineState.PredefinedVariables[slot].Value = UndefinedValue;
        EngineState.PredefinedVariables[slot].Expression.clear();
    }
    EngineState.RememberedLow = UndefinedValue;
    EngineState.RememberedUp = UndefinedValue;
    ui->Edit1->clear();
}

void TfmCalc::SpeedButton1Click()
{
    // Each help button opens a fixed topic number of the calculator help file.
    Help(HelpFile::Calculator, 0);
}

void TfmCalc::btTapeHelpClick()
{
    Help(HelpFile::Calculator, 21);
}

void TfmCalc::bbConstHelpClick()
{
    Help(HelpFile::Calculator, 8);
}

void TfmCalc::BitBtn4Click()
{
    Help(HelpFile::Calculator, 3);
}

void TfmCalc::bbGraphHelpClick()
{
    // By plot kind.
    static const int Topics[] = {10, 18, 19, 20, 44};
    // Topics is indexed by plot kind 0 to 4; any other index opens no help.
    const int kind = ui->rgPlot->ItemIndex();
    if (kind >= 0 && kind < int(std::size(Topics)))
        Help(HelpFile::Calculator, Topics[kind]);
}

namespace {

// Without a mail program the user still learns where to write.
void NoMailProgram(const QString &address, const QString &subject)
{
    QString text = QStringLiteral("No mail program was found. Write to ") + address;
    if (!subject.isEmpty())
        text += QStringLiteral(" with the subject \"") + subject + QLatin1Char('"');
    MessageDlg(text + QStringLiteral(" from the mail program you use."), mtError, {mbOK});
}

} // namespace

void TfmCalc::btMailClick()
{
    // This button opens the address alone, while tech support adds a subject; when OpenMailTo
    // fails, the user is shown the address and any subject.
    if (!Shell::OpenMailTo(SupportAddress))
        NoMailProgram(SupportAddress, QString());
}

void TfmCalc::btTechSupportClick()
{
    const QString subject = QStringLiteral("Techsupport");
    if (!Shell::OpenMailTo(SupportAddress, subject))
        NoMailProgram(SupportAddress, subject);
}
