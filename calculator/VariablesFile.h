#pragma once

// The predefined-variables file (*.VAR): ten lines with the values of X to
// N in the run-time library's scientific layout (23 characters wide), then
// ten lines with their expression texts, every line ended by CR LF.

#include <QByteArray>
#include <QString>

#include <array>

struct TVariablesFileContent
{
    std::array<long double, 10> Values{};
    std::array<QString, 10> Expressions;
};

namespace VariablesFile {

QByteArray Write(const TVariablesFileContent &content);

// All twenty lines are checked before anything is taken: false when the
// file has fewer lines or a value line is no number, with *why saying which;
// `content` is then unchanged.
bool Read(const QByteArray &bytes, TVariablesFileContent &content, QString *why = nullptr);

} // namespace VariablesFile
