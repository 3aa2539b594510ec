#include "calculator/ExtendedText.h"

#include "platform/NumberText.h"

namespace ExtendedText {

QString Shortest(long double value)
{
    return NumberText::extendedToText(value);
}

std::optional<long double> Read(QStringView text)
{
    return NumberText::textToExtended(text);
}

} // namespace ExtendedText
