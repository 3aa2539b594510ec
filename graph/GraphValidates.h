#pragma once

// Edit-field validators of the plotting library and the Graphics page: they
// keep typed text to what can become a number, read the value and check it
// against a closed range, with a message naming the field or silently with
// two beeps. The owner calls CheckChars from the edit's text-changed signal.

#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>

class QLineEdit;
class QWidget;

namespace GraphValidates {

// The 1-based position of the first character that makes the text
// unacceptable as an integer being typed; 0 when acceptable (empty text, a
// lone sign, a sign followed by digits, digits).
int FirstBadIntChar(const QString &text);
// The same for a real being typed ("12.5e-3", "-.5", "1e", "3." pass).
int FirstBadRealChar(const QString &text);

// Reads a whole text as an optionally signed decimal integer. On failure
// returns the 1-based position where reading stopped (the text's length + 1
// when it ended too early); 0 on success.
int ReadInt(const QString &text, int32_t &value);
// Reads a whole text as a real with "." as the decimal separator and an
// optional exponent; false for an empty text or anything else.
bool ReadReal(const QString &text, double &value);

// Drops the characters where ReadInt stops until the rest reads (or nothing
// is left). When reading stops behind the end (a lone sign) the last
// character goes, so every text comes to an end.
QString DropUnreadableIntChars(QString text);

// What both validators share: the edit and its owner, the closed range and
// the reading and checking of the value. Int reads with ReadInt, double with
// ReadReal.
template <typename T>
class TRangeValidate
{
public:
    void SetMin(T value);
    void SetMax(T value);
    T Min() const { return FMin; }
    T Max() const { return FMax; }

    T GetValue();
    bool ValidateSilent();
    // The edit's number when its whole text reads and lies in the range;
    // nothing otherwise. Quiet: no beep, no focus, Value left as it is.
    std::optional<T> ValueInRange() const;

    T Value = 0;
    T StartValue = 0;
    QString LastValidText;
    QString FieldName;

protected:
    TRangeValidate(QLineEdit *edit, QWidget *form, const QString &name);
    ~TRangeValidate() = default;

    bool inRange(bool &empty);
    void focusEdit();
    // Puts the last valid text back, the caret before the 1-based position
    // of the character that was refused.
    void restoreLastValidText(int badPosition);

    T FMin = 0;
    T FMax = 0;
    QPointer<QLineEdit> FEdit;
    QPointer<QWidget> FForm;
};

class TIntValidate : public TRangeValidate<int32_t>
{
public:
    TIntValidate(int32_t min, int32_t max, QLineEdit *edit, QWidget *form, const QString &name = QString());

    void SetRange(int32_t min, int32_t max);

    void CheckChars();
    bool Validate();
    int FirstBadIntChar(const QString &text) const;
};

class TRealValidate : public TRangeValidate<double>
{
public:
    TRealValidate(QLineEdit *edit, double min, double max, QWidget *form, const QString &name = QString());
    virtual ~TRealValidate() = default;

    void CheckChars();
    bool Validate();
    // "<field> must be in the range [min ... max]".
    QString RangeMessage() const;
    virtual int FirstBadChar(const QString &text);

    bool Spare = false; // nothing sets it
};

// A number field as a dialog binds it: the edit, the name its validator's
// messages give it (the edit's own name when null) and the closed range the
// validator allows.
template <typename T>
struct TNumberField
{
    QLineEdit *edit;
    const char *name;
    T min;
    T max;
};
using TRealField = TNumberField<double>;
using TIntField = TNumberField<int32_t>;
template <typename T>
using TValidateOf = std::conditional_t<std::is_same_v<T, double>, TRealValidate, TIntValidate>;

// The validator of a field, its messages shown over `form`.
std::unique_ptr<TRealValidate> MakeValidate(const TRealField &field, QWidget *form);
std::unique_ptr<TIntValidate> MakeValidate(const TIntField &field, QWidget *form);

extern template class TRangeValidate<int32_t>;
extern template class TRangeValidate<double>;

} // namespace GraphValidates
