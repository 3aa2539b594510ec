/*
 * Checks and reads the text of number edit fields. Free functions find the first character that
 * cannot belong to an integer or real being typed, read a whole text as a number, and cut an
 * integer text down until it reads. TRangeValidate keeps the edit, a closed range and the last
 * read Value, and picks the integer or real reader through the ReadNumber overloads. TIntValidate
 * and TRealValidate add CheckChars, which puts the last valid text back when a typed character is
 * refused. They also add Validate, which reports an unreadable or out-of-range value and moves
 * focus to the edit.
 */
#include "graph/GraphValidates.h"

#include "graph/GraphUtils.h"
#include "platform/MessageDlg.h"
#include "platform/NumberText.h"

#include <QLineEdit>
#include <QWidget>

#include <algorithm>
#include <limits>
#include <optional>

namespace GraphValidates {
namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isSign(QChar c)
{
    return c == u'+' || c == u'-';
}

void showMessage(const QString &text)
{
    MessageDlg(text, mtError, {mbOK});
}

// Range ends in messages are written eight wide in mode 1 of FormatFloatText.
QString realText(double x)
{
    QString text;
    FormatFloatText(8, 1, text, x);
    return text;
}

} // namespace

// Any character other than a digit or sign is reported at once. Otherwise the last sign's position
// is reported unless it is the first character: "12-3" gives 3, "+-5" gives 2 and "-12" gives 0. A
// stray sign before a bad character is passed over, so "1-a" gives 3.
int FirstBadIntChar(const QString &text)
{
    int lastSign = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isSign(c))
            lastSign = int(i) + 1;
        else if (!isDigit(c))
            return int(i) + 1;
    }
    return lastSign >= 2 ? lastSign : 0;
}

int FirstBadRealChar(const QString &text)
{
    if (text.isEmpty())
        return 0;
    int result = 0;
    // take keeps the smallest positive position any of the checks finds.
    auto take = [&result](int position) {
        if (position > 0 && (result == 0 || position < result))
            result = position;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!(isDigit(c) || isSign(c) || c == u'.' || c == u'e' || c == u'E')) {
            take(int(i) + 1);
            break;
        }
    }
    // 1-based positions of the first point and the first exponent letter.
    const int dot = int(text.indexOf(QLatin1Char('.'))) + 1;
    int letter = 0;
    for (qsizetype i = 0; i < text.size() && letter == 0; ++i)
        if (text.at(i) == u'e' || text.at(i) == u'E')
            letter = int(i) + 1;

    // The integer part ends at the first point, else at the first exponent letter, else at the
    // text's end. It starts at 0, so its positions match the text's.
    const int integerEnd = dot > 0 ? dot - 1 : (letter > 0 ? letter - 1 : int(text.size()));
    take(FirstBadIntChar(text.left(integerEnd)));
    if (dot > 0) {
        const int fractionEnd = letter > dot ? letter - 1 : int(text.size());
        // The fraction runs from the point to the exponent letter. Turning the point into a sign
        // makes any later sign or second point bad: in "1.2.3" the fraction "-2.3" fails at 3,
        // which maps back to position 4.
        QString fraction = text.mid(dot - 1, fractionEnd - dot + 1);
        fraction[0] = u'-'; // the point counts as a leading sign
        const int hit = FirstBadIntChar(fraction);
        if (hit > 0)
            take(dot + hit - 1);
    }
    if (letter > 0) {
        // The exponent is read from behind the letter, so its positions shift by letter: in "1e5e"
        // the rest "5e" fails at 2, giving 4.
        const int hit = FirstBadIntChar(text.mid(letter));
        if (hit > 0)
            take(letter + hit);
    }
    return result;
}

int ReadInt(const QString &text, int32_t &value)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && isSign(text.at(i))) {
        negative = text.at(i) == u'-';
        ++i;
    }
    // Empty text or a lone sign stops at length + 1: "" gives 1 and "-" gives 2.
    if (i >= text.size())
        return int(i) + 1;
    int64_t magnitude = 0;
    // The limit is 2147483648 for a minus, so "-2147483648" reads, while "2147483648" stops at its
    // tenth digit and returns 10. value is written only on success.
    const int64_t limit = negative ? int64_t(std::numeric_limits<int32_t>::max()) + 1
                                   : std::numeric_limits<int32_t>::max();
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!isDigit(c))
            return int(i) + 1;
        magnitude = magnitude * 10 + (c.unicode() - u'0');
        if (magnitude > limit)
            return int(i) + 1;
    }
    value = static_cast<int32_t>(negative ? -magnitude : magnitude);
    return 0;
}

bool ReadReal(const QString &text, double &value)
{
    // The shared reader also skips tabs, and blanks behind the number; an
    // edit's text may only have blanks in front.
    if (text.endsWith(QLatin1Char(' ')) || text.contains(QLatin1Char('\t')))
        return false;
    const std::optional<double> read = NumberText::textToReal(text);
    if (!read)
        return false;
    value = *read;
    return true;
}

// Each pass removes one character, so the loop ends: "1a2" loses the "a" and reads as "12", while
// "-" is chopped to "".
QString DropUnreadableIntChars(QString text)
{
    while (!text.isEmpty()) {
        int32_t v = 0;
        const int stop = ReadInt(text, v);
        if (stop == 0)
            break;
        if (stop > text.size())
            text.chop(1);
        else
            text.remove(stop - 1, 1);
    }
    return text;
}

// ---- TRangeValidate -----------------------------------------------------------

namespace {

// Reads a whole text as the kind of number `value` is.
bool ReadNumber(const QString &text, int32_t &value)
{
    return ReadInt(text, value) == 0;
}

bool ReadNumber(const QString &text, double &value)
{
    return ReadReal(text, value);
}

} // namespace

std::unique_ptr<TRealValidate> MakeValidate(const TRealField &field, QWidget *form)
{
    // The two constructors take the edit and the range in different orders.
    return std::make_unique<TRealValidate>(field.edit, field.min, field.max, form, QLatin1String(field.name));
}

std::unique_ptr<TIntValidate> MakeValidate(const TIntField &field, QWidget *form)
{
    return std::make_unique<TIntValidate>(field.min, field.max, field.edit, form, QLatin1String(field.name));
}

// An empty name falls back to the edit's object name.
template <typename T>
TRangeValidate<T>::TRangeValidate(QLineEdit *edit, QWidget *form, const QString &name)
    : FieldName(name.isEmpty() && edit ? edit->objectName() : name), FEdit(edit), FForm(form)
{
}

template <typename T>
void TRangeValidate<T>::SetMin(T value)
{
    // Moving one end past the other drags it along, so the later call wins: SetMin(10) then
    // SetMax(2) gives [2, 2].
    FMin = value;
    if (FMin > FMax)
        FMax = FMin;
}

template <typename T>
void TRangeValidate<T>::SetMax(T value)
{
    FMax = value;
    if (FMin > FMax)
        FMin = FMax;
}

template <typename T>
T TRangeValidate<T>::GetValue()
{
    // The range is not checked, and an unreadable text leaves the previous Value.
    T v = 0;
    if (FEdit && ReadNumber(FEdit->text(), v))
        Value = v;
    return Value;
}

template <typename T>
std::optional<T> TRangeValidate<T>::ValueInRange() const
{
    T v = 0;
    if (FEdit && ReadNumber(FEdit->text(), v) && FMin <= v && v <= FMax)
        return v;
    return std::nullopt;
}

template <typename T>
bool TRangeValidate<T>::inRange(bool &empty)
{
    // empty is true for a missing edit or an empty text; the real validator uses it to fail
    // without a message. Value is updated for any readable text, even one out of range.
    empty = !FEdit || FEdit->text().isEmpty();
    T v = 0;
    if (!FEdit || !ReadNumber(FEdit->text(), v))
        return false;
    Value = v;
    return FMin <= v && v <= FMax;
}

template <typename T>
void TRangeValidate<T>::restoreLastValidText(int badPosition)
{
    // A copy: setting the text runs the owner's change handler, which may
    // store a new last valid text.
    const QString restored = LastValidText;
    FEdit->setText(restored);
    FEdit->setCursorPosition(badPosition - 1);
}

template <typename T>
void TRangeValidate<T>::focusEdit()
{
    // The window's focused control already stays as it is, caret and all;
    // entered afresh, the field shows its whole text selected, ready to be
    // typed over.
    if (!FEdit || !FEdit->isEnabled() || FEdit->window()->focusWidget() == FEdit)
        return;
    FEdit->setFocus();
    FEdit->selectAll();
}

template <typename T>
bool TRangeValidate<T>::ValidateSilent()
{
    bool empty = false;
    if (inRange(empty))
        return true;
    // A failure here shows no message, only the beep and the focus.
    DoubleBeep();
    focusEdit();
    return false;
}

// The members are defined only in this file; the header's extern declarations let other files use
// these two instantiations without compiling their own.
template class TRangeValidate<int32_t>;
template class TRangeValidate<double>;

// ---- TIntValidate -------------------------------------------------------------

TIntValidate::TIntValidate(int32_t min, int32_t max, QLineEdit *edit, QWidget *form, const QString &name)
    : TRangeValidate(edit, form, name)
{
    SetMin(min);
    SetMax(max);
    // LastValidText starts from the edit's text cut down until it reads, while the edit keeps its
    // own text. StartValue reads the edit itself, so it stays 0 when that text does not read.
    LastValidText = DropUnreadableIntChars(edit ? edit->text() : QString());
    StartValue = GetValue();
}

void TIntValidate::SetRange(int32_t min, int32_t max)
{
    SetMin(min);
    SetMax(max);
}

int TIntValidate::FirstBadIntChar(const QString &text) const
{
    return GraphValidates::FirstBadIntChar(text);
}

void TIntValidate::CheckChars()
{
    if (!FEdit)
        return;
    const QString text = FEdit->text();
    const int pos = FirstBadIntChar(text);
    // A refused character puts the last accepted text back; an accepted text becomes the new last
    // one, without updating Value.
    if (pos > 0)
        restoreLastValidText(pos);
    else
        LastValidText = text;
}

bool TIntValidate::Validate()
{
    bool empty = false;
    if (inRange(empty))
        return true;
    // An empty text gets the message too.
    showMessage(FieldName + QStringLiteral(" must be in the range [") + QString::number(FMin)
                           + QStringLiteral("..") + QString::number(FMax) + QStringLiteral("]"));
    focusEdit();
    return false;
}

// ---- TRealValidate ------------------------------------------------------------

TRealValidate::TRealValidate(QLineEdit *edit, double min, double max, QWidget *form, const QString &name)
    : TRangeValidate(edit, form, name)
{
    SetMin(min);
    SetMax(max);
    // A text that does not read is cleared from the edit, so Value and StartValue stay 0 and the
    // last valid text is empty.
    if (edit) {
        double v = 0;
        if (ReadReal(edit->text(), v))
            Value = v;
        else
            edit->clear();
        LastValidText = edit->text();
    }
    StartValue = Value;
}

namespace {

// `text` is `before` with one run of characters taken out.
bool IsDeletionOf(const QString &text, const QString &before)
{
    // A deletion is shorter than before, and what follows the shared prefix is before's tail.
    // "1e5" to "e5" or to "15" counts as a deletion; "12345" to "1x5" does not.
    if (text.size() >= before.size())
        return false;
    qsizetype common = 0;
    while (common < text.size() && text[common] == before[common])
        ++common;
    return before.endsWith(QStringView(text).mid(common));
}

} // namespace

int TRealValidate::FirstBadChar(const QString &text)
{
    return FirstBadRealChar(text);
}

void TRealValidate::CheckChars()
{
    if (!FEdit)
        return;
    const QString text = FEdit->text();
    // Deleting is never refused, though it may leave a text no one would
    // type ("e5" of "1e5"); anything else typed is checked, also a
    // selection replaced by something shorter.
    if (!IsDeletionOf(text, LastValidText)) {
        const int pos = FirstBadChar(text);
        if (pos > 0)
            restoreLastValidText(pos);
        else
            LastValidText = text;
    } else {
        LastValidText = text;
    }
    // Value follows every readable text as it is typed.
    GetValue();
}

bool TRealValidate::Validate()
{
    bool empty = false;
    if (inRange(empty))
        return true;
    // An empty field fails without a message.
    if (!empty)
        showMessage(RangeMessage());
    focusEdit();
    return false;
}

QString TRealValidate::RangeMessage() const
{
    return FieldName + QStringLiteral(" must be in the range [") + realText(FMin) + QStringLiteral(" ... ") +
           realText(FMax) + QStringLiteral("]");
}

} // namespace GraphValidates
