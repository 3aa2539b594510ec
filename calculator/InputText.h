#pragma once

// What may stand in the input line: one line of text. Text from any source
// (typing, paste, drop, history, constants, code) keeps its first line only,
// so one entry is one history line; every character of that line stays, and
// whatever the engine cannot read is refused by it where it stands.

#include <QValidator>

QString CleanInputText(const QString &text);

class TInputTextValidator : public QValidator
{
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};
