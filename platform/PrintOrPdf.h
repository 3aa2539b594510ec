#pragma once

// Prints through the program's printer when one is installed. With none,
// the pages go to a PDF file the user picks in a save dialog ("Print to
// File", "PDF files (*.PDF)|*.PDF", overwrite prompt), on the program
// printer's page layout and copies (PdfFile: made and checked whole before
// they replace an older file of that name). A PDF that cannot be written
// shows the failed save's error box: `cannotCreateText` + the chosen name,
// and the reason. Exceptions of `print` pass on to the caller's handler
// edge. Returns false when the user cancelled or the PDF was not written.

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

bool PrintOrPdf(QWidget *parent, const std::function<void(QPrinter &)> &print,
                const QString &cannotCreateText);
