/*
 * Runs the open and save dialogs. Execute keeps asking for a name, from an active
 * CommonDialogScript or else from Qt's own file dialog. It turns the answer into a full path with
 * the default extension and checks it against the options, until a name passes or the user
 * cancels. Filter changes from either source go through selectFilter, so OnTypeChange runs only on
 * a real change. FileName carries the preselected name in and the accepted path out; a cancel
 * restores the name it had before.
 */
#include "platform/FileDialogs.h"

#include "platform/CommonDialogScript.h"
#include "platform/FileFilter.h"
#include "platform/MessageDlg.h"
#include "platform/RunModal.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

TOpenDialog::TOpenDialog() : TOpenDialog(false) {}

TOpenDialog::TOpenDialog(bool save) : save_(save) {}

TOpenDialog::~TOpenDialog() = default;

TSaveDialog::TSaveDialog() : TOpenDialog(true) {}

QString TOpenDialog::ResolveName(const QString &name, const QString &folder) const
{
    QString path = name;
    // A relative name is joined to the chosen base folder: "a.txt" with folder /home/u becomes
    // /home/u/a.txt, and cleanPath then removes any "." or ".." parts.
    if (QFileInfo(path).isRelative()) {
        const QString base = !folder.isEmpty()       ? folder
                             : !InitialDir.isEmpty() ? InitialDir
                                                     : QDir::currentPath();
        path = QDir(base).filePath(path);
    }
    path = QDir::cleanPath(path);
    // DefaultExt may be written ".txt" or "txt"; both add ".txt".
    const QString ext = DefaultExt.startsWith(u'.') ? DefaultExt.mid(1) : DefaultExt;
    if (ext.isEmpty())
        return path;
    const QString fileName = QFileInfo(path).fileName();
    // A name without a dot gets "." + ext. A dotted name changes only with ExtensionNamesKind and
    // no matching filter, and a trailing dot is reused, so "p2d." becomes "p2d.BMP" rather than
    // "p2d..BMP".
    if (!fileName.contains(u'.'))
        path += u'.' + ext;
    else if (ExtensionNamesKind && FileFilter::IndexMatching(Filter, fileName) == 0)
        path += path.endsWith(u'.') ? ext : u'.' + ext;
    return path;
}

int TOpenDialog::FilterIndexOfName() const
{
    const int named = FileFilter::IndexMatching(Filter, QFileInfo(FileName).fileName());
    return named > 0 ? named : FilterIndex;
}

bool TOpenDialog::acceptName(const QString &path) const
{
    const QFileInfo info(path);
    // The checks run folder, then file, then overwrite, so only the first one that fails is told.
    if (Options.contains(ofPathMustExist) && !info.dir().exists()) {
        MessageDlg(path + QStringLiteral("\nPath does not exist.\nCheck the path and try again."),
                   mtWarning, {mbOK});
        return false;
    }
    if (Options.contains(ofFileMustExist) && !info.isFile()) {
        MessageDlg(path + QStringLiteral("\nFile not found.\nCheck the file name and try again."),
                   mtWarning, {mbOK});
        return false;
    }
    if (save_ && Options.contains(ofOverwritePrompt) && info.exists()) {
        return MessageDlg(path + QStringLiteral(" already exists.\nDo you want to replace it?"),
                          mtWarning, {mbYes, mbNo})
               == mrYes;
    }
    return true;
}

void TOpenDialog::selectFilter(int index)
{
    // A filter name missing from the list arrives as 0 (indexOf's -1 plus 1). That, and a repeat
    // of the current filter, change nothing.
    if (index <= 0 || index == FilterIndex)
        return;
    FilterIndex = index;
    if (OnTypeChange)
        OnTypeChange();
}

bool TOpenDialog::runQtDialog(QWidget *parent, QString &chosen, QString &folder)
{
    const QList<FileFilter::Item> items = FileFilter::Parse(Filter);
    const QStringList nameFilters = FileFilter::QtNameFilters(items);

    QFileDialog dialog(parent, Title);
    dialog.setObjectName(save_ ? QStringLiteral("SaveDialog") : QStringLiteral("OpenDialog"));
    // Qt's own dialog matches filters without regard to letter case; the
    // desktop's native one may not. The option checks are ours (below), so
    // that scripted and real dialogs behave alike.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Qt's own overwrite question is off because acceptName asks it, on the path as resolved with
    // the default extension.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(save_ ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // AnyFile lets a name that does not exist through; the existence checks are left to
    // acceptName.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!nameFilters.isEmpty()) {
        dialog.setNameFilters(nameFilters);
        // An out-of-range FilterIndex leaves Qt's first filter selected.
        if (FilterIndex >= 1 && FilterIndex <= nameFilters.size())
            dialog.selectNameFilter(nameFilters.at(FilterIndex - 1));
    }
    const QFileInfo current(FileName);
    // Only an absolute FileName sets the starting folder; a relative one is still preselected by
    // its name, within InitialDir.
    if (!FileName.isEmpty() && !current.isRelative())
        dialog.setDirectory(current.absolutePath());
    else if (!InitialDir.isEmpty())
        dialog.setDirectory(InitialDir);
    if (!FileName.isEmpty())
        dialog.selectFile(current.fileName());

    // Runs while the dialog is open, so OnTypeChange may change DefaultExt before the chosen name
    // is resolved.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString &filter) {
        selectFilter(int(nameFilters.indexOf(filter)) + 1);
    });
    if (RunModal(dialog) != mrOk || dialog.selectedFiles().isEmpty())
        return false;
    chosen = dialog.selectedFiles().constFirst();
    // The folder on show when the user accepted is what a relative typed name resolves against.
    folder = dialog.directory().absolutePath();
    return true;
}

bool TOpenDialog::askUser(QWidget *parent, QString &chosen, QString &folder)
{
    if (CommonDialogScript *script = CommonDialogScript::active()) {
        const auto answer = script->nextFile(*this);
        if (!answer)
            return false;
        // A scripted answer leaves `folder` empty, so its relative names resolve against
        // InitialDir or the current folder.
        selectFilter(answer->filterIndex);
        chosen = answer->fileName;
        return true;
    }
    return runQtDialog(parent, chosen, folder);
}

bool TOpenDialog::Execute(QWidget *parent)
{
    const QString before = FileName;
    for (;;) {
        QString chosen;
        QString folder;
        if (!askUser(parent, chosen, folder)) {
            FileName = before;
            return false;
        }
        // An empty choice asks again rather than counting as a cancel.
        if (chosen.isEmpty())
            continue;
        const QString path = ResolveName(chosen, folder);
        // A refused path becomes FileName so the next round preselects it; a later cancel still
        // restores the name from before the first round.
        if (acceptName(path)) {
            FileName = path;
            return true;
        }
        // Shown again with the refused name, as the user left it.
        FileName = path;
    }
}
