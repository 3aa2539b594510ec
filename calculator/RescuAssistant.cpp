// The assistant strip and the hints of the speed buttons.

#include "calculator/Rescu.h"

#include "ui_Rescu.h"

#include <QFontMetrics>
#include <QToolButton>

#include "calculator/AssistantHints.h"
#include "engine/NlxMain.h"
#include "platform/Text.h"

namespace {

// A name character is a lowercase ASCII letter, an underscore, or one of the six uppercase letters
// C, I, J, K, S and Y; any other uppercase letter, and every digit, ends a name.
bool IsNameChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || u == '_' || u == 'C' || u == 'I' || u == 'J' || u == 'K' || u == 'S' ||
           u == 'Y';
}

// The opening parenthesis counts here so that a name and the "(" after it are taken as one piece.
bool IsNameOrParen(QChar c)
{
    return IsNameChar(c) || c == QLatin1Char('(');
}

} // namespace

void TfmCalc::ShowAssistantText(const QString &text)
{
    QLabel *panel = ui->pnAssistant;
    // The strip measures its texts in Arial 8, the font of its caption.
    const QFontMetrics metrics(QFont(QStringLiteral("Arial"), 8));
    // The width is the text's advance plus five spaces, a margin for the single space padded on
    // each side below; the height is kept.
    panel->resize(metrics.horizontalAdvance(text + QStringLiteral("     ")), panel->height());
    panel->setText(QLatin1Char(' ') + text + QLatin1Char(' '));
}

QString TfmCalc::NameAtCaret(const QString &t, int caret)
{
    if (t.isEmpty())
        return QString();
    const int length = static_cast<int>(t.size());
    // p is 1-based: the character left of the caret.
    int p = caret;
    auto at = [&](int i) { return i >= 1 && i <= length ? t[i - 1] : QChar(); };
    // Up to three places are tried in turn: left of the caret, right of it, then two back from
    // there; with caret 5 in a 10-character text, positions 5, 6 and 4 are tried.
    if (!IsNameOrParen(at(p))) {
        if (p < length)
            ++p;
        if (!IsNameOrParen(at(p))) {
            if (p > 2)
                p -= 2;
            if (!IsNameOrParen(at(p)))
                return QString();
        }
    }
    int first = p, last = p;
    // The end moves right over name characters and stops on the first "(", which is included; if p
    // already stands on "(" it stays there.
    while (at(last) != QLatin1Char('(') && last + 1 <= length && IsNameOrParen(at(last + 1)))
        ++last;
    // The start moves left over name characters only. For example, "2+sin(x)" with caret 5 starts
    // on "n", the end reaches the "(" at 6, the start reaches the "s" at 3, and the result is
    // "sin(".
    while (first - 1 >= 1 && IsNameChar(at(first - 1)))
        --first;
    // first and last are 1-based, so first - 1 is the 0-based index for mid.
    return t.mid(first - 1, last - first + 1);
}

int TfmCalc::HintCode(const QString &name) const
{
    if (name.isEmpty())
        return -1;
    // Codes are tried in ascending order, and a code matches when its table name occurs anywhere
    // inside the converted text, so the lowest matching code wins.
    const std::string w = Text::toExpression(name);
    const TFunctionNameTable &table = FComplexMode ? ComplexFunctionNameTable : FunctionNameTable;
    for (int code = 0; code < AssistantHintCount; ++code) {
        if (code == 30)
            continue;
        // Only the first table entry carrying the code is checked; an entry with an empty name
        // never matches.
        for (const TFunctionName &entry : table)
            if (entry.Code == code) {
                if (!entry.Name.empty() && w.find(entry.Name) != std::string::npos)
                    return code;
                break;
            }
    }
    return -1;
}

void TfmCalc::ShowFunctionHint(int code)
{
    // With an empty input line the strip is cleared and shrunk to zero width, whatever the code.
    if (ui->Edit1->text().isEmpty()) {
        ui->pnAssistant->resize(0, ui->pnAssistant->height());
        ui->pnAssistant->clear();
        return;
    }
    // -1 comes from HintCode finding nothing; code 30 is passed over here as in HintCode, and both
    // leave the strip's current text in place.
    if (code == -1 || code == 30)
        return;
    QString text = Text::fromAnsi(AssistantHint(code, FComplexMode));
    // Only the first "%A" is replaced: by "radian" when AngleUnit is 0, otherwise by "degree".
    const qsizetype at = text.indexOf(QStringLiteral("%A"));
    if (at >= 0)
        text.replace(at, 2, EngineState.CalcSettings.AngleUnit == 0 ? QStringLiteral("radian")
                                                                     : QStringLiteral("degree"));
    ShowAssistantText(text);
}

void TfmCalc::chAssistantClick()
{
    auto &c = *ui;
    c.pnAssistant->setVisible(c.chAssistant->isChecked());
    // The code is reset before the hint is requested, so the call below gets -1 and at most
    // shrinks the strip when the input line is empty.
    FAssistantCode = -1;
    c.pnAssistant->clear();
    if (c.chAssistant->isChecked())
        ShowFunctionHint(FAssistantCode);
    if (isVisible())
        c.Edit1->setFocus();
}

void TfmCalc::chHintClick()
{
    const bool on = ui->chHint->isChecked();
    for (QToolButton *button : findChildren<QToolButton *>()) {
        // Buttons whose parent widget is a TUpDown are skipped, so the spin arrows keep their own
        // tool tips.
        if (button->parent() && qobject_cast<QWidget *>(button->parent()) &&
            qobject_cast<TUpDown *>(button->parentWidget()))
            continue;
        // The first pass saves each tool tip in the "Hint" property; later passes restore it from
        // there, so switching hints off and on again keeps the text.
        if (!button->property("Hint").isValid())
            button->setProperty("Hint", button->toolTip());
        button->setToolTip(on ? button->property("Hint").toString() : QString());
    }
    if (isVisible())
        ui->Edit1->setFocus();
}
