#pragma once

#include "platform/Color.h"

#include <QFont>

class QPrinter;
class QWidget;

// The colour, font, print and printer-setup dialogs of the class library,
// over Qt's. Each Execute returns true when the user pressed OK; only then
// does it change the dialog's value (or the printer).

// The printer of the program: one for the whole run, used by the print and
// printer-setup dialogs unless another is given.
QPrinter &ProgramPrinter();

class TColorDialog
{
public:
    TColor Color = 0;
    bool Execute(QWidget *parent = nullptr);
};

class TFontDialog
{
public:
    QFont Font;
    bool Execute(QWidget *parent = nullptr);
};

class TPrintDialog
{
public:
    QPrinter *Printer = nullptr; // null: ProgramPrinter()
    bool Execute(QWidget *parent = nullptr);
};

class TPrinterSetupDialog
{
public:
    QPrinter *Printer = nullptr; // null: ProgramPrinter()
    bool Execute(QWidget *parent = nullptr);
};
