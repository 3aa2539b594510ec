#pragma once

// The open and save file dialogs: the options, filters and default extension
// that the program's windows set, over Qt's file dialog.

#include "platform/EnumSet.h"

#include <QString>

#include <functional>

class QWidget;

enum TOpenOption {
    ofReadOnly,
    ofOverwritePrompt,
    ofHideReadOnly,
    ofNoChangeDir,
    ofShowHelp,
    ofNoValidate,
    ofAllowMultiSelect,
    ofExtensionDifferent,
    ofPathMustExist,
    ofFileMustExist,
    ofCreatePrompt,
    ofShareAware,
    ofNoReadOnlyReturn,
    ofNoTestFileCreate,
    ofEnableSizing,
};
using TOpenOptions = EnumSet<TOpenOption>;

// The open file dialog of the class library, over Qt's file dialog.
// Filter takes "description|pattern|description|pattern" (patterns may be
// "*.txt;*.dat", matched without regard to letter case); FilterIndex counts
// from 1. After Execute, FileName is the chosen file's full path:
// - a name typed without an extension gets "." + DefaultExt (when set);
// - ofFileMustExist: a missing file is refused with the warning
//   "<name>\nFile not found.\nCheck the file name and try again.";
// - ofPathMustExist: a missing folder likewise with "Path does not exist.";
// - ofOverwritePrompt (save dialog): an existing file is replaced only after
//   Yes to "<name> already exists.\nDo you want to replace it?";
// a refused name shows the dialog again. The other options change nothing here.
// OnTypeChange runs whenever the user picks another filter, with FilterIndex
// already set; it may change DefaultExt.
class TOpenDialog
{
public:
    TOpenDialog();
    virtual ~TOpenDialog();

    QString Title;
    QString Filter;
    int FilterIndex = 1;
    QString DefaultExt;
    QString FileName;
    QString InitialDir;
    TOpenOptions Options{ofHideReadOnly, ofEnableSizing};
    std::function<void()> OnTypeChange;
    // On where each filter is a kind of file that its extension names (the
    // picture saves): a name whose extension none of the filters matches
    // gets the default extension as well, so that "p2d.png" saved as a
    // bitmap becomes "p2d.png.BMP", never a bitmap named .png.
    bool ExtensionNamesKind = false;

    // True when the user chose a file; false when cancelled.
    bool Execute(QWidget *parent = nullptr);
    bool IsSaveDialog() const { return save_; }

    // What a name the user gave becomes: made absolute against the dialog's
    // folder (`folder`, else InitialDir, else the current folder), with the
    // default extension added when it has none (with ExtensionNamesKind, also
    // when it has one that no filter matches).
    QString ResolveName(const QString &name, const QString &folder = QString()) const;
    // The filter the chosen name's own extension matches, else the one
    // chosen in the type box (FilterIndex): a file takes the kind its name
    // says (with ExtensionNamesKind the name always says one).
    int FilterIndexOfName() const;

protected:
    explicit TOpenDialog(bool save);

private:
    // Applies the checks of the options; a refused name has been told to the
    // user through a message box.
    bool acceptName(const QString &path) const;
    // The user picked filter `index` (from 1; 0 or less: none): a change
    // runs OnTypeChange.
    void selectFilter(int index);
    // The scripted answer while a script is active, else Qt's dialog. False
    // when cancelled; `folder` is the dialog's folder when it has one.
    bool askUser(QWidget *parent, QString &chosen, QString &folder);
    bool runQtDialog(QWidget *parent, QString &chosen, QString &folder);

    bool save_ = false;
};

class TSaveDialog : public TOpenDialog
{
public:
    TSaveDialog();
};
