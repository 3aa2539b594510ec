#pragma once

// Switches Qt's default locale to German (decimal comma) and, when the system
// has it, the C locale as well, for the lifetime of the object.

#include <QLocale>

#include <clocale>
#include <cstdio>
#include <string>

class DecimalCommaLocale
{
public:
    DecimalCommaLocale()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const char *before = std::setlocale(LC_ALL, nullptr);
        previousC_ = before ? before : "C";
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) {
            // Without the German locale installed only Qt's side is switched.
            std::setlocale(LC_ALL, "C.UTF-8");
            static bool noted = false;
            if (!noted)
                std::fprintf(stderr, "note: de_DE.UTF-8 is not installed; the C locale stays "
                                     "C.UTF-8, only QLocale uses a decimal comma\n");
            noted = true;
        }
    }
    ~DecimalCommaLocale()
    {
        std::setlocale(LC_ALL, previousC_.c_str());
        QLocale::setDefault(QLocale::c());
    }
    DecimalCommaLocale(const DecimalCommaLocale &) = delete;
    DecimalCommaLocale &operator=(const DecimalCommaLocale &) = delete;

private:
    std::string previousC_;
};
