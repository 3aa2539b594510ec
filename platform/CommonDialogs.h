#pragma once

// The colour, font, print and printer-setup dialogs of the class library,
// over Qt's. Each Execute returns true when the user pressed OK; only then
// does it change the dialog's value (or the printer).

#include "platform/Color.h"

#include <QFont>

class QPrinter;
class QWidget;
struct TCanvasFont;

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

// The colour dialog over a colour: true, and the colour changed, on OK.
bool PickColor(TColor &color, QWidget *parent);
// The font dialog over a drawing font: its face, size and style change on
// OK; its colour, turn and character set are not the dialog's to change.
bool PickCanvasFont(TCanvasFont &font, QWidget *parent);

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
