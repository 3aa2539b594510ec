// GraphDataFile: TfmFileData, the dialog that shows an ASCII data file and takes its X and Y columns and delimiters.
#pragma once

#include "platform/TextFileHead.h"

#include <QDialog>
#include <QStringList>

#include <memory>

namespace GraphValidates {
class TIntValidate;
}
namespace Ui {
class TfmFileData;
}

// Asks for an ASCII data file and reads its first lines (CR LF, LF or CR
// ends one): at most `maxLines`, as many as the import grid takes, and a
// bounded number of bytes, so that any file previews at once in bounded
// memory. False when the user cancelled; a file that cannot be read raises
// std::runtime_error with its error.
bool AskAsciiDataFile(QWidget *parent, qsizetype maxLines, TextFileHead::Head &head);

class TfmFileData : public QDialog
{
public:
    explicit TfmFileData(QWidget *parent = nullptr);
    ~TfmFileData() override;

    // Shows the lines read, and says so when the rest of the file was left
    // out.
    void SetLines(const TextFileHead::Head &head);
    // The column fields, 0 when not an integer.
    int XColumn() const;
    int YColumn() const;
    // After OK: the ticked delimiters become the import delimiters. False
    // (with the error shown) when a column is undefined or the user's
    // delimiters are too many.
    bool ApplyDelimiters();

    Ui::TfmFileData *Controls() const { return ui_.get(); }

private:
    void OkClick();
    void UserDefineClick();

    std::unique_ptr<Ui::TfmFileData> ui_;
    std::unique_ptr<GraphValidates::TIntValidate> xValidate_;
    std::unique_ptr<GraphValidates::TIntValidate> yValidate_;
};
