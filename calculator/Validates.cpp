/*
 * Reads whole field texts as integers or reals and runs the validators that guard the calculator's
 * edits. Each constructor sets the range and the last valid text first, then connects the edit's
 * textChanged to TextChanged. TextChanged filters the text, recolours the field and only then
 * calls the window's handler. When a bad character is typed, Filter puts back the last valid text;
 * RestoreText raises FRestoring so that this change is not filtered a second time.
 */
#include "calculator/Validates.h"

#include "graph/GraphValidates.h"
#include "platform/NumberText.h"

#include <QLineEdit>
#include <QPalette>

namespace Validates {

std::optional<int32_t> ReadInt(const QString &text)
{
    int32_t value = 0;
    // A nonzero result from the graph engine's reader counts as failure, so a value is returned
    // only when that call reports 0.
    if (GraphValidates::ReadInt(text, value) != 0)
        return std::nullopt;
    return value;
}

std::optional<long double> ReadReal(const QString &text)
{
    // A field takes no blanks, not even around the number; otherwise it reads
    // exactly as a number in a file does.
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    if (!text.isEmpty() && (blank(text.front()) || blank(text.back())))
        return std::nullopt;
    return NumberText::textToExtended(text);
}

QColor OutOfRangeColor()
{
    return QColor(255, 0, 0);
}

// ---- TValidateBase -------------------------------------------------------------

TValidateBase::TValidateBase(QLineEdit *edit, const QString &name, QWidget *form, TChangeHandler onChange)
    : FEdit(edit), FForm(form), FOnChange(std::move(onChange))
{
    FName = name.isEmpty() && edit ? edit->objectName() : name;
    // The base colour is taken once, before any filtering, so that the red shown while out of
    // range can later be undone to it.
    if (edit)
        FNormalColor = edit->palette().color(QPalette::Base);
}

TValidateBase::~TValidateBase()
{
    // Disconnecting first keeps a later textChanged from the edit, which may outlive this object,
    // from calling into a destroyed validator.
    QObject::disconnect(FConnection);
}

void TValidateBase::Attach()
{
    if (FEdit)
        FConnection = QObject::connect(FEdit, &QLineEdit::textChanged, FEdit, [this] { TextChanged(); });
}

void TValidateBase::TextChanged()
{
    // The text this validator puts back itself has passed the filter already.
    if (FRestoring)
        return;
    Filter();
    if (FOnChange)
        FOnChange();
}

void TValidateBase::RestoreText(const QString &text, int caret)
{
    if (!FEdit)
        return;
    // FRestoring is raised only around setText, which emits textChanged synchronously; moving the
    // caret afterwards changes no text.
    FRestoring = true;
    FEdit->setText(text);
    FRestoring = false;
    if (caret >= 0)
        FEdit->setCursorPosition(caret);
}

void TValidateBase::SetInRangeColor(bool inRange)
{
    if (!FEdit)
        return;
    QPalette palette = FEdit->palette();
    palette.setColor(QPalette::Base, inRange ? FNormalColor : OutOfRangeColor());
    FEdit->setPalette(palette);
}

// ---- TIntValidate ------------------------------------------------------------

TIntValidate::TIntValidate(int32_t min, const QString &name, QWidget *form, QLineEdit *edit, int32_t max,
                           TChangeHandler onChange)
    : TValidateBase(edit, name, form, std::move(onChange))
{
    SetMin(min);
    SetMax(max);
    // The edit itself keeps its text.
    FLastValidText = GraphValidates::DropUnreadableIntChars(edit ? edit->text() : QString());
    Attach();
}

void TIntValidate::SetMin(int32_t value)
{
    FMin = value;
    // The range never inverts: a minimum above the maximum drags the maximum up with it, and
    // SetMax does the opposite.
    if (FMax < FMin)
        FMax = FMin;
}

void TIntValidate::SetMax(int32_t value)
{
    FMax = value;
    if (FMax < FMin)
        FMin = FMax;
}

int32_t TIntValidate::GetValue()
{
    // An empty or unreadable text leaves the stored value as it is, so the last good number is
    // returned.
    if (FEdit && !FEdit->text().isEmpty())
        if (const auto v = ReadInt(FEdit->text()))
            FValue = *v;
    return FValue;
}

void TIntValidate::SetValue(int32_t n)
{
    FValue = n;
    // The edit is rewritten only for an in-range value, and an empty field set to 0 stays empty,
    // as when Filter calls SetValue(0) on a cleared field.
    if (FEdit && n >= FMin && n <= FMax && (!FEdit->text().isEmpty() || n != 0)) {
        const QString text = QString::number(n);
        FLastValidText = text;
        RestoreText(text, -1);
    }
}

bool TIntValidate::IsValid() const
{
    if (!FEdit)
        return false;
    const auto v = ReadInt(FEdit->text());
    return v && FMin <= *v && *v <= FMax;
}

void TIntValidate::Filter()
{
    if (!FEdit)
        return;
    QString text = FEdit->text();
    const int bad = GraphValidates::FirstBadIntChar(text);
    // The bad position is 1-based, so bad - 1 puts the caret just before where the rejected
    // character was typed.
    if (bad > 0) {
        RestoreText(FLastValidText, bad - 1);
    } else {
        // A lone character that reads as no integer is wiped, except "-", which may begin a
        // negative number.
        if (text.size() == 1 && !ReadInt(text) && text != QStringLiteral("-")) {
            text.clear();
            RestoreText(text, -1);
        }
        FLastValidText = text;
    }
    if (const auto v = ReadInt(FEdit->text()))
        SetInRangeColor(*v >= FMin && *v <= FMax);
    else
        SetValue(0);
}

// ---- TRealValidate -----------------------------------------------------------

TRealValidate::TRealValidate(QLineEdit *edit, const QString &name, QWidget *form, long double max,
                             long double min, TChangeHandler onChange)
    : TValidateBase(edit, name, form, std::move(onChange))
{
    SetMin(min);
    SetMax(max);
    if (edit) {
        if (const auto v = ReadReal(edit->text()))
            FValue = *v;
        else
            edit->clear(); // not filtered yet: nothing is attached
        FLastValidText = edit->text();
    }
    Attach();
}

void TRealValidate::SetMin(long double value)
{
    FMin = value;
    if (!(FMin <= FMax))
        FMax = FMin;
}

void TRealValidate::SetMax(long double value)
{
    FMax = value;
    if (!(FMin <= FMax))
        FMin = FMax;
}

void TRealValidate::SetRange(long double min, long double max)
{
    SetMin(min);
    SetMax(max);
}

long double TRealValidate::GetValue()
{
    if (FEdit && !FEdit->text().isEmpty())
        if (const auto v = ReadReal(FEdit->text()))
            FValue = *v;
    return FValue;
}

bool TRealValidate::IsValid() const
{
    if (!FEdit)
        return false;
    const auto v = ReadReal(FEdit->text());
    return v && FMin <= *v && *v <= FMax;
}

int TRealValidate::FirstBadChar(const QString &text) const
{
    return GraphValidates::FirstBadRealChar(text);
}

void TRealValidate::Filter()
{
    if (!FEdit)
        return;
    QString text = FEdit->text();
    // Only a growing text is checked for bad characters; a shorter or equal text is taken as it
    // is, apart from a lone unreadable character other than ".".
    if (text.size() > FLastValidText.size()) {
        const int bad = FirstBadChar(text);
        if (bad > 0)
            RestoreText(FLastValidText, bad - 1);
        else
            FLastValidText = text;
    } else {
        if (text.size() == 1 && !ReadReal(text) && text != QStringLiteral(".")) {
            text.clear();
            RestoreText(text, -1);
        }
        FLastValidText = text;
    }
    const auto v = ReadReal(FEdit->text());
    // Unlike the integer validator, an unreadable text stores 0 here and leaves the colour as it
    // was.
    FValue = v ? *v : 0;
    if (v)
        SetInRangeColor(*v >= FMin && *v <= FMax);
}

} // namespace Validates
