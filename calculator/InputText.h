#pragma once

// What may stand in the input line: one line of characters the engine can
// hold. Text from any source (typing, paste, drop, history, constants, code)
// keeps its first line only and loses the control characters (0-31, and 127,
// which is the engine's end mark) and every character Windows-1252 cannot
// hold, so one entry is one history line and every position in the edit is
// the engine's position.

#include <QValidator>

QString CleanInputText(const QString &text);

// The lines after the first that hold more than blanks: what taking the
// first line of `text` leaves out.
int LinesLeftOut(const QString &text);

class TInputTextValidator : public QValidator
{
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;

signals:
    // Text of several lines came in (a paste, a drop) and lost `count` lines.
    void LinesCut(int count);
};
