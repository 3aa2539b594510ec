#pragma once

// What may stand in the input line: one line of text. Text from any source
// (typing, paste, drop, history, constants, code) keeps its first line only,
// so one entry is one history line; every character of that line stays, and
// whatever the engine cannot read is refused by it where it stands.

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
