// GraphFormatHelp: TfmGraphFormatHelp, the window explaining the format specifiers of the point-info numbers.
#include "plot/GraphFormatHelp.h"

#include "ui_GraphFormatHelp.h"

// The text only describes formatting; nothing here formats numbers. It covers the "%" [-] [width]
// [.precision] form, the e, f, g and n conversions with default precisions of 15, 2, 15 and the
// same as f, width padding and the "*" argument. A change to the rules for point-info numbers
// needs this text changed to match.
QString FormatHelpText()
{
    return QStringLiteral(
        "Description\n"
        "\n"
        "A format specifier has the form:\n"
        "\n"
        "    \"%\" [\"-\"] [width] [\".\" precision] type\n"
        "\n"
        "It begins with a percent sign, followed in this order by:\n"
        "    an optional left justification indicator, [\"-\"]\n"
        "    an optional width specifier, [width]\n"
        "    an optional precision specifier, [\".\" precision]\n"
        "and ends with the conversion type character, type.\n"
        "\n"
        "Conversion types:\n"
        "\n"
        "e   Scientific. The value is written as \"-d.ddd...E+ddd\". The total number of digits, "
        "including the one before the decimal point, is given by the precision specifier; "
        "it is 15 when no precision is given. The \"E\" is always followed by a plus or "
        "minus sign and at least three digits.\n"
        "\n"
        "f   Fixed. The value is written as \"-ddd.ddd...\". The precision specifier gives the "
        "number of digits after the decimal point; it is 2 when no precision is given.\n"
        "\n"
        "g   General. The value is written in the shorter of fixed and scientific notation. "
        "The precision specifier gives the largest number of significant digits; it is 15 "
        "when no precision is given. Trailing zeros are removed, and the decimal point too "
        "when nothing follows it. Fixed notation is used while the number of digits before "
        "the decimal point does not exceed the precision and the value is at least 0.00001; "
        "otherwise scientific notation is used.\n"
        "\n"
        "n   Number. As \"f\", with thousand separators between each group of three digits "
        "before the decimal point.\n"
        "\n"
        "Conversion characters may be given in upper or lower case: both give the same result. "
        "The decimal and thousand separators are those of the system settings. "
        "Width and precision may be given as decimal digits, or as an asterisk (\"*\"), which "
        "takes the value from the argument list. For example, Format('%*.*f', [8, 2, 123.456]) "
        "is the same as Format('%8.2f', [123.456]).\n"
        "\n"
        "The width specifier sets the smallest number of characters written. A shorter result "
        "is padded with blanks: on the left by default (right justification), or on the right "
        "when the left justification indicator \"-\" is given. A longer result is never "
        "truncated.\n");
}

// Memo1 is filled once, after setupUi has created it; the window shows nothing else.
TfmGraphFormatHelp::TfmGraphFormatHelp(QWidget *parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TfmGraphFormatHelp>())
{
    ui_->setupUi(this);
    ui_->Memo1->setPlainText(FormatHelpText());
}

// Defined here rather than in the header because destroying std::unique_ptr needs the full
// Ui::TfmGraphFormatHelp type, which only this file includes.
TfmGraphFormatHelp::~TfmGraphFormatHelp() = default;
