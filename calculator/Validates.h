#pragma once

// Edit-field validators of the calculator's own windows (the matrix window
// and the unit converter). Each takes over its edit's change handling: it
// filters what was typed, colours the field red while the value lies outside
// the range, and only then runs the window's own change handler, which the
// window hands to the validator instead of connecting it to the edit. No
// message is ever shown. The graph engine has classes of the same names with
// messages of their own (GraphValidates); the character checks are shared.

#include <QColor>
#include <QMetaObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

#include <QLineEdit>
#include <QWidget>

namespace Validates {

using TChangeHandler = std::function<void()>;

// Reads a whole text as an optionally signed decimal 32-bit integer.
std::optional<int32_t> ReadInt(const QString &text);
// Reads a whole text as a 10-byte real: optional sign, digits with an
// optional point (at least one digit), optional exponent after "E" or "e".
std::optional<long double> ReadReal(const QString &text);

// The colour a field takes while its value is out of range.
QColor OutOfRangeColor();

// What both validators share: the edit, its owner, its normal colour and
// the guarded filter around the window's handler.
class TValidateBase
{
public:
    TValidateBase(const TValidateBase &) = delete;
    TValidateBase &operator=(const TValidateBase &) = delete;
    virtual ~TValidateBase();

    QLineEdit *Edit() const { return FEdit; }
    QWidget *Form() const { return FForm; }
    const QString &Name() const { return FName; }
    const QString &LastValidText() const { return FLastValidText; }

protected:
    TValidateBase(QLineEdit *edit, const QString &name, QWidget *form, TChangeHandler onChange);
    // Starts filtering the edit's changes; called by the constructors once
    // their own state is set up.
    void Attach();
    virtual void Filter() = 0;
    // Sets the edit's text from inside the filter; the change this causes
    // is not filtered again.
    void RestoreText(const QString &text, int caret);
    void SetInRangeColor(bool inRange);

    QPointer<QLineEdit> FEdit;
    QPointer<QWidget> FForm;
    QString FName;
    QString FLastValidText;
    QColor FNormalColor;

private:
    void TextChanged();

    TChangeHandler FOnChange;
    QMetaObject::Connection FConnection;
    bool FRestoring = false;
};

class TIntValidate : public TValidateBase
{
public:
    TIntValidate(int32_t min, const QString &name, QWidget *form, QLineEdit *edit, int32_t max,
                 TChangeHandler onChange = {});

    void SetMin(int32_t value);
    void SetMax(int32_t value);
    int32_t Min() const { return FMin; }
    int32_t Max() const { return FMax; }

    int32_t GetValue();
    void SetValue(int32_t n);
    bool IsValid() const;

protected:
    void Filter() override;

private:
    int32_t FMin = 0;
    int32_t FMax = 0;
    int32_t FValue = 0;
};

class TRealValidate : public TValidateBase
{
public:
    TRealValidate(QLineEdit *edit, const QString &name, QWidget *form, long double max, long double min,
                  TChangeHandler onChange = {});

    void SetMin(long double value);
    void SetMax(long double value);
    void SetRange(long double min, long double max);
    long double Min() const { return FMin; }
    long double Max() const { return FMax; }

    long double GetValue();
    bool IsValid() const;
    // The 1-based position of the first character that cannot belong to a
    // real being typed; 0 when the text is acceptable.
    virtual int FirstBadChar(const QString &text) const;

protected:
    void Filter() override;

private:
    long double FMin = 0;
    long double FMax = 0;
    long double FValue = 0;
};

} // namespace Validates
