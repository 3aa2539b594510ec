#pragma once

#include <QPointer>
#include <QString>

#include <cstdint>

class QLineEdit;
class QWidget;

// Edit-field validators of the plotting library and the Graphics page: they
// keep typed text to what can become a number, read the value and check it
// against a closed range, with a message naming the field or silently with
// two beeps. The owner calls CheckChars from the edit's text-changed signal.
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

class TIntValidate
{
public:
    TIntValidate(int32_t min, int32_t max, QLineEdit *edit, QWidget *form, const QString &name = QString());

    void SetMin(int32_t value);
    void SetMax(int32_t value);
    void SetRange(int32_t min, int32_t max);
    int32_t Min() const { return FMin; }
    int32_t Max() const { return FMax; }

    int32_t GetValue();
    void CheckChars();
    bool Validate();
    bool ValidateSilent();
    int FirstBadIntChar(const QString &text) const;

    int32_t Value = 0;
    QString LastValidText;
    QString FieldName;
    int32_t StartValue = 0;

private:
    bool inRange(bool &empty);
    void focusEdit();

    int32_t FMin = 0;
    int32_t FMax = 0;
    QPointer<QLineEdit> FEdit;
    QPointer<QWidget> FForm;
};

class TRealValidate
{
public:
    TRealValidate(QLineEdit *edit, double min, double max, QWidget *form, const QString &name = QString());
    virtual ~TRealValidate() = default;

    void SetMin(double value);
    void SetMax(double value);
    double Min() const { return FMin; }
    double Max() const { return FMax; }

    double GetValue();
    void CheckChars();
    bool Validate();
    bool ValidateSilent();
    virtual int FirstBadChar(const QString &text);

    double Value = 0;
    double StartValue = 0;
    QString LastValidText;
    QString FieldName;
    bool Spare = false; // nothing sets it

private:
    bool inRange(bool &empty);
    void focusEdit();

    double FMin = 0;
    double FMax = 0;
    QPointer<QLineEdit> FEdit;
    QPointer<QWidget> FForm;
};

} // namespace GraphValidates
