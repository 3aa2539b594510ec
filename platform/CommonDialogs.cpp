/*
 * Each Execute first asks CommonDialogScript for an active script; with one, the scripted answer
 * stands in for the user and no window is made. Without one, the matching Qt dialog is built over
 * the current value, given an object name and run through RunModal. Its result is read back only
 * when RunModal returns mrOk. PickColor and PickCanvasFont wrap the colour and font dialogs around
 * a single value.
 */
#include "platform/CommonDialogs.h"

#include "platform/Canvas.h"
#include "platform/CommonDialogScript.h"
#include "platform/ModalResult.h"
#include "platform/RunModal.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

QPrinter &ProgramPrinter()
{
    // Never destroyed: a printer must not outlive the application object's
    // platform plugins in a static destructor.
    static QPrinter *const printer = new QPrinter(QPrinter::HighResolution);
    return *printer;
}

bool TColorDialog::Execute(QWidget *parent)
{
    if (CommonDialogScript *script = CommonDialogScript::active()) {
        const auto chosen = script->nextColor(Color);
        if (chosen)
            Color = *chosen;
        // A scripted cancel arrives as an empty answer and leaves Color unchanged.
        return chosen.has_value();
    }
    QColorDialog dialog(ColorToQColor(Color), parent);
    dialog.setObjectName(QStringLiteral("ColorDialog"));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (RunModal(dialog) != mrOk)
        return false;
    // QColorToColor drops alpha and keeps only red, green and blue.
    Color = QColorToColor(dialog.selectedColor());
    return true;
}

bool TFontDialog::Execute(QWidget *parent)
{
    if (CommonDialogScript *script = CommonDialogScript::active()) {
        const auto chosen = script->nextFont(Font);
        if (chosen)
            Font = *chosen;
        return chosen.has_value();
    }
    QFontDialog dialog(Font, parent);
    dialog.setObjectName(QStringLiteral("FontDialog"));
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (RunModal(dialog) != mrOk)
        return false;
    Font = dialog.selectedFont();
    return true;
}

bool PickColor(TColor &color, QWidget *parent)
{
    TColorDialog dialog;
    dialog.Color = color;
    if (!dialog.Execute(parent))
        return false;
    color = dialog.Color;
    return true;
}

bool PickCanvasFont(TCanvasFont &font, QWidget *parent)
{
    TFontDialog dialog;
    dialog.Font = font.ToQFont();
    if (!dialog.Execute(parent))
        return false;
    // FromQFont supplies the face, size and style; the fields the dialog has no control for are
    // copied from the old font.
    TCanvasFont chosen = TCanvasFont::FromQFont(dialog.Font);
    chosen.Color = font.Color;
    chosen.Escapement = font.Escapement;
    chosen.CharSet = font.CharSet;
    font = chosen;
    return true;
}

bool TPrintDialog::Execute(QWidget *parent)
{
    QPrinter &printer = Printer ? *Printer : ProgramPrinter();
    // The step is handed the printer itself, so any settings it changes stay on that printer
    // whatever it returns.
    if (CommonDialogScript *script = CommonDialogScript::active())
        return script->nextPrint(printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    return RunModal(dialog) == mrOk;
}

bool TPrinterSetupDialog::Execute(QWidget *parent)
{
    QPrinter &printer = Printer ? *Printer : ProgramPrinter();
    if (CommonDialogScript *script = CommonDialogScript::active())
        return script->nextPrinterSetup(printer);
    QPageSetupDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PrinterSetupDialog"));
    return RunModal(dialog) == mrOk;
}
