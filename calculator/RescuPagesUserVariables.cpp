// The User Variables page and the *.USR files.
#include "calculator/Rescu.h"

#include "ui_Rescu.h"

#include <QFileInfo>

#include <string>
#include <unordered_map>

#include "calculator/DM.h"
#include "calculator/UserVariablesFile.h"
#include "engine/NlxMain.h"
#include "platform/BusyState.h"
#include "platform/DataFolder.h"
#include "platform/IniFile.h"
#include "platform/MessageDlg.h"
#include "platform/SafeFile.h"
#include "platform/Text.h"

namespace {

bool SameFile(const QString &a, const QString &b)
{
    return !a.isEmpty() && QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

bool WriteUserVariables(const QString &fileName)
{
    return SafeFile::write(fileName, UserVariablesFile::Write(EngineState.UserVariables));
}

} // namespace

void TfmCalc::WriteFilesKey(const QString &key, const QString &fileName)
{
    TIniFile ini(DataFolder::SettingsBase() + QStringLiteral(".INI"));
    ini.WriteString(QStringLiteral("Files"), key, fileName);
    if (!ini.Close())
        MessageDlg(QStringLiteral("Can't write file ") + ini.FileName(), mtError, {mbOK});
}

void TfmCalc::LoadUserVariables(const QString &fileName)
{
    // A file that cannot be opened leaves the rows and the variables as they
    // were; a damaged one gives every line that reads.
    QByteArray bytes;
    if (!SafeFile::read(fileName, bytes)) {
        if (QFileInfo::exists(fileName))
            FFailedVariablesFile = fileName;
        MessageDlg(QStringLiteral("Can't read file ") + fileName, mtError, {mbOK});
        return;
    }
    std::vector<TUserVariableLine> lines;
    QList<int> unreadable;
    UserVariablesFile::Read(bytes, lines, unreadable);
    if (!unreadable.isEmpty()) {
        // The lines left out are not written over unasked.
        FFailedVariablesFile = fileName;
        QStringList numbers;
        for (int n : unreadable)
            numbers << QString::number(n);
        MessageDlg(QStringLiteral("Can't read file ") + fileName +
                       (unreadable.size() == 1 ? QStringLiteral(", line ") : QStringLiteral(", lines ")) +
                       numbers.join(QStringLiteral(", ")) + QStringLiteral(". The other lines were loaded."),
                   mtError, {mbOK});
    } else if (SameFile(FFailedVariablesFile, fileName)) {
        FFailedVariablesFile.clear();
    }
    ui->lbVars->clear();
    EngineState.UserVariables.Clear();
    for (auto line = lines.rbegin(); line != lines.rend(); ++line)
        ::SetUserVariable(line->Name, false, line->Value);
    // The rows show the file's lines, one per record: a name given twice
    // in the file makes one record (holding the upper line's value), and
    // row i and record i must hold the same variable.
    std::unordered_map<std::string, QString> valueTexts;
    for (const TUserVariableLine &line : lines)
        valueTexts.try_emplace(line.Name.substr(0, TUserVariables::MaxNameLength), line.ValueText);
    QStringList rows;
    const auto &list = EngineState.UserVariables;
    for (std::size_t i = 0; i < list.Count(); ++i)
        rows << Text::fromAnsi(list[i].Name) + QStringLiteral(" = ") + valueTexts[list[i].Name];
    ui->lbVars->SetLines(rows);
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
    const QListWidgetItem *item = ui->lbVars->currentItem();
    if (!item)
        return;
    const QString row = item->text();
    const qsizetype at = row.indexOf(QStringLiteral(" = "));
    ui->edName->setText(at >= 0 ? row.left(at) : row);
    ui->edValue->setText(at >= 0 ? row.mid(at + 3) : QString());
}

void TfmCalc::btDeleteClick()
{
    const int row = ui->lbVars->currentRow();
    if (row < 0 || !ui->lbVars->item(row)->isSelected())
        return;
    EngineState.UserVariables.RemoveAt(static_cast<std::size_t>(row));
    delete ui->lbVars->takeItem(row);
}

void TfmCalc::bbSaveClick()
{
    if (SameFile(FFailedVariablesFile, FVariablesFileName)
        && MessageDlg(QStringLiteral("File ") + FVariablesFileName +
                          QStringLiteral(" could not be read. Do you want to replace it?"),
                      mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    if (!WriteUserVariables(FVariablesFileName)) {
        MessageDlg(QStringLiteral("Can't create file ") + FVariablesFileName, mtError, {mbOK});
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
    if (!WriteUserVariables(fileName)) {
        MessageDlg(QStringLiteral("Can't create file ") + fileName, mtError, {mbOK});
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
