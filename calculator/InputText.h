#pragma once

// What may stand in the input line: one line of text. Text of several lines
// from any source (typing, paste, drop, history, constants, code) gives its
// first line that holds text, so one entry is one history line; every
// character of that line stays, and whatever the engine cannot read is
// refused by it where it stands.

#include <QValidator>

// The line that a text of several lines gives the input line: the first one
// that holds more than blanks (the first line when none does), and the
// number of lines after it that hold more than blanks, which are left out.
struct TOneLine
{
    QString Line;
    int LinesLeftOut = 0;
};
TOneLine FirstLineWithText(const QString &text);

class TInputTextValidator : public QValidator
{
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;

signals:
    // Text of several lines came in and lost `count` lines.
    void LinesCut(int count);
};
