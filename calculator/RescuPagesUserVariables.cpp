// The User Variables page and the *.USR files.
#include "calculator/Rescu.h"

#include "ui_Rescu.h"

#include <QFileInfo>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calculator/DM.h"
#include "calculator/UserVariablesFile.h"
#include "engine/NlxMain.h"
#include "platform/BusyState.h"
#include "platform/DataFolder.h"
#include "platform/FailedSave.h"
#include "platform/IniFile.h"
#include "platform/MessageDlg.h"
#include "platform/ReadLimits.h"
#include "platform/SafeFile.h"
#include "platform/Text.h"
#include "platform/TextListBox.h"

namespace {

bool SameFile(const QString &a, const QString &b)
{
    return !a.isEmpty() && QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

// True when a line's name shows in its row as the file gives it: a name the
// engine keeps whole, of characters that read back as themselves.
bool NameKeptAsItStands(QStringView name)
{
    if (name.size() > qsizetype(TUserVariables::MaxNameLength))
        return false;
    for (QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    return true;
}

// The rows of the records (newest first) loaded from a file: row i holds
// record i. A line whose record keeps its name as it stands is its own row,
// a piece of the file's text; any other row is made of the record's name and
// the line's value text. A name given twice makes one record, which holds
// the upper line's value and shows the upper line.
QStringList UserVariableRows(const TUserVariablesText &file)
{
    const TUserVariables &list = EngineState.UserVariables;
    QStringList rows(qsizetype(list.Count()));
    // Every line made a record of its own: record i is line i.
    const bool recordPerLine = list.Count() == file.Lines.size();
    std::vector<bool> shown(recordPerLine ? 0 : list.Count());
    std::string name;
    for (std::size_t i = 0; i < file.Lines.size(); ++i) {
        const TUserVariableLine &line = file.Lines[i];
        std::size_t record = i;
        if (!recordPerLine) {
            file.Name(line, name);
            record = list.IndexOfID(list.FindByName(std::string_view(name).substr(0, TUserVariables::MaxNameLength))->ID);
            if (shown[record])
                continue;
            shown[record] = true;
        }
        rows[qsizetype(record)] =
            NameKeptAsItStands(file.NameText(line))
                ? TTextListBox::Piece(file.Text, line.Begin, line.Length)
                : Text::fromAnsi(list[record].Name) + QStringLiteral(" = ") + file.ValueText(line).toString();
    }
    return rows;
}

bool WriteUserVariables(const QString &fileName, QString &error)
{
    return SafeFile::write(fileName, UserVariablesFile::Write(EngineState.UserVariables), ReadLimits::UserVariables,
                           &error);
}

} // namespace

void TfmCalc::WriteFilesKey(const QString &key, const QString &fileName)
{
    TIniFile ini(DataFolder::SettingsBase() + QStringLiteral(".INI"));
    ini.WriteString(QStringLiteral("Files"), key, fileName);
    CloseSettingsFile(ini);
}

void TfmCalc::LoadUserVariables(const QString &fileName)
{
    if (const std::optional<TUserVariablesText> file = ReadUserVariables(fileName))
        ShowUserVariables(*file);
}

std::optional<TUserVariablesText> TfmCalc::ReadUserVariables(const QString &fileName)
{
    // A file that cannot be opened leaves the rows and the variables as they
    // were; a damaged one gives every line that reads.
    QByteArray bytes;
    QString why;
    if (!SafeFile::read(fileName, bytes, ReadLimits::UserVariables, &why)) {
        if (QFileInfo::exists(fileName))
            FFailedVariablesFile = fileName;
        ShowFailedRead(fileName, why);
        return std::nullopt;
    }
    TUserVariablesText file = UserVariablesFile::Read(bytes);
    bytes.clear();
    if (!file.Unreadable.isEmpty()) {
        // The lines left out are not written over unasked.
        FFailedVariablesFile = fileName;
        QStringList numbers;
        for (int n : file.Unreadable)
            numbers << QString::number(n);
        MessageDlg(QStringLiteral("Can't read file ") + fileName +
                       (file.Unreadable.size() == 1 ? QStringLiteral(", line ") : QStringLiteral(", lines ")) +
                       numbers.join(QStringLiteral(", ")) + QStringLiteral(". The other lines were loaded."),
                   mtError, {mbOK});
    } else if (SameFile(FFailedVariablesFile, fileName)) {
        FFailedVariablesFile.clear();
    }
    return file;
}

void TfmCalc::ShowUserVariables(const TUserVariablesText &file)
{
    ui->lbVars->clear();
    EngineState.UserVariables.Clear();
    EngineState.UserVariables.Reserve(file.Lines.size());
    std::string name;
    for (auto line = file.Lines.rbegin(); line != file.Lines.rend(); ++line) {
        file.Name(*line, name);
        ::SetUserVariable(name, false, line->Value);
    }
    ui->lbVars->SetLines(UserVariableRows(file), file.Text);
}

void TfmCalc::FinishStart()
{
    if (FStartVariables) {
        ShowUserVariables(*FStartVariables);
        FStartVariables.reset();
    }
}

void TfmCalc::btAddClick()
{
    const QString name = ui->edName->text();
    const QString valueText = ui->edValue->text();
    if (name.isEmpty() || valueText.isEmpty()) {
        MessageDlg(QStringLiteral("Varible name or value invalid!"), mtError, {mbOK});
        return;
    }
    TCalcErrorState &err = EngineState.CalcErrorState;
    const std::string saved = EngineState.ExpressionText;
    BeginCalculation();
    long double value = 0;
    {
        BusyGuard busy;
        value = EvaluateExpression(Text::toExpression(valueText));
    }
    EngineState.ExpressionText = saved;
    if (err.ErrorFlag) {
        err.ErrorFlag = false;
        MessageDlg(Text::fromAnsi(ErrorText(err.ErrorCode)) + QStringLiteral(": position ") +
                       QString::number(err.ErrorPosition),
                   mtError, {mbOK});
        return;
    }
    ::SetUserVariable(Text::toAnsi(name), true, value);
}

void TfmCalc::lbVarsDblClick()
{
    const int current = ui->lbVars->currentRow();
    if (current < 0)
        return;
    const QString row = ui->lbVars->Line(current);
    const qsizetype at = row.indexOf(QStringLiteral(" = "));
    ui->edName->setText(at >= 0 ? row.left(at) : row);
    ui->edValue->setText(at >= 0 ? row.mid(at + 3) : QString());
}

void TfmCalc::btDeleteClick()
{
    const int row = ui->lbVars->currentRow();
    if (!ui->lbVars->IsSelected(row))
        return;
    EngineState.UserVariables.RemoveAt(static_cast<std::size_t>(row));
    ui->lbVars->RemoveLine(row);
}

void TfmCalc::bbSaveClick()
{
    if (SameFile(FFailedVariablesFile, FVariablesFileName)
        && MessageDlg(QStringLiteral("File ") + FVariablesFileName +
                          QStringLiteral(" could not be read. Do you want to replace it?"),
                      mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    QString error;
    if (!WriteUserVariables(FVariablesFileName, error)) {
        ShowFailedSave(QStringLiteral("Can't create file "), FVariablesFileName, error);
        return;
    }
    if (SameFile(FFailedVariablesFile, FVariablesFileName))
        FFailedVariablesFile.clear();
}

void TfmCalc::bnSaveAsClick()
{
    const QString fileName = AskSaveFileName(this, QStringLiteral("Save variables to File"), QStringLiteral("USR"),
                                             QStringLiteral("User variables files (*.USR)|*.USR"));
    if (fileName.isEmpty())
        return;
    QString error;
    if (!WriteUserVariables(fileName, error)) {
        ShowFailedSave(QStringLiteral("Can't create file "), fileName, error);
        return;
    }
    if (SameFile(FFailedVariablesFile, fileName))
        FFailedVariablesFile.clear();
    WriteFilesKey(QStringLiteral("Variables"), fileName);
}

void TfmCalc::btLoadClick()
{
    const QString fileName = AskOpenFileName(this, QStringLiteral("Load variables from File"), QStringLiteral("USR"),
                                             QStringLiteral("User variables files (*.USR)|*.USR"));
    if (!fileName.isEmpty())
        LoadUserVariables(fileName);
}
