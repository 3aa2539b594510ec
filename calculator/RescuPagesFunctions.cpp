// The User Functions page. Its rows are every line of the user's file;
// a row flagged as an entry holds the registry entry whose index is the
// number of entry rows above it, so entry rows always stand in the
// registry's order and lines the registry could not take are kept too.
#include "calculator/Rescu.h"

#include "ui_Rescu.h"

#include <QFileInfo>

#include <optional>
#include <string>
#include <utility>

#include "calculator/DM.h"
#include "engine/NlxMain.h"
#include "engine/UserFunctions.h"
#include "platform/FailedSave.h"
#include "platform/MessageDlg.h"
#include "platform/ReadLimits.h"
#include "platform/SafeFile.h"
#include "platform/Text.h"
#include "platform/TextListBox.h"

namespace {

// Rows holding a registry entry carry this tag.
constexpr int EntryTag = 1;

bool IsEntryRow(const TTextListBox &list, int row)
{
    return list.Tag(row) == EntryTag;
}

void AddRow(TTextListBox &list, int row, const QString &text, bool entry)
{
    list.InsertLine(row, text);
    if (entry)
        list.SetTag(row, EntryTag);
}

// The registry index of an entry row.
int EntryIndexOf(const TTextListBox &list, int row)
{
    int index = 0;
    for (int i = 0; i < row; ++i)
        index += IsEntryRow(list, i) ? 1 : 0;
    return index;
}

QString EntryText(const TUserFunc &f)
{
    if (f.Name.empty())
        return Text::fromExpression(f.Comment);
    QString text = Text::fromExpression(f.Name) + Text::fromExpression(f.ParameterText) + QStringLiteral(") = ") +
                   Text::fromExpression(f.BodyTemplate);
    if (!f.Comment.empty() && f.Comment.front() == ';')
        text += Text::fromExpression(f.Comment);
    return text;
}

// The registry keeps 8-bit texts: a definition holding a character they
// cannot hold is refused whole rather than kept with the character lost.
// Says which character, or gives an empty text when there is none.
QString ForeignCharacterNote(const QString &definition)
{
    const std::size_t at = Text::toExpression(definition).find(Text::ForeignCharacter);
    if (at == std::string::npos)
        return QString();
    const qsizetype i = qsizetype(at);
    const QString character = definition.mid(i, definition.at(i).isHighSurrogate() ? 2 : 1);
    return QStringLiteral("The character \"") + character + QStringLiteral("\" cannot be kept in a user function.");
}

bool IsBlankLine(QStringView line)
{
    for (QChar c : line)
        if (c != u' ')
            return false;
    return true;
}

// Why the registry did not take a line: the first refused line for its own
// fault, the lines after it because loading stops there.
QString NotLoadedReason(const QString &line, bool firstRefused)
{
    if (!firstRefused)
        return QStringLiteral("Not loaded: loading stopped at an earlier line that could not be read");
    if (const QString note = ForeignCharacterNote(line); !note.isEmpty())
        return QStringLiteral("Not loaded: ") + note;
    const TUserFunc parsed(Text::toExpression(line));
    if (parsed.DuplicateParameter)
        return QStringLiteral("Not loaded: a parameter is named twice");
    if (parsed.MissingParameter)
        return QStringLiteral("Not loaded: a parameter is missing from the expression");
    return QStringLiteral("Not loaded: not a function definition such as f(x) = x^2+1");
}

bool WriteRows(const QString &fileName, const QStringList &rows, QString &error)
{
    return SafeFile::write(fileName, Text::toFile(Text::joinLinesCrLf(rows)), ReadLimits::UserFunctions, &error);
}

} // namespace

void TfmCalc::ShowFunctionFile(const QString &fileName)
{
    TTextListBox &list = *ui->lbFuncs;
    list.clear();
    QByteArray bytes;
    if (SafeFile::read(fileName, bytes, ReadLimits::UserFunctions)) {
        // The registry took the non-blank lines in order up to the first
        // one it refused; the rows after that show as not loaded. A row is
        // a piece of the file's text: a long line is not copied.
        const QString text = Text::fromFile(bytes);
        QStringList lines;
        Text::forEachLine(text, [&](QStringView line) {
            lines << TTextListBox::Piece(text, line.data() - text.data(), line.size());
        });
        list.SetLines(lines, text);
        std::size_t entries = EngineState.UserFunctions.Count();
        QStringList notLoaded;
        for (int i = 0; i < lines.size(); ++i) {
            if (IsBlankLine(lines[i]))
                continue;
            if (entries > 0) {
                --entries;
                list.SetTag(i, EntryTag);
                continue;
            }
            list.SetNote(i, NotLoadedReason(lines[i], notLoaded.isEmpty()));
            notLoaded << QString::number(i + 1);
        }
    if (!notLoaded.isEmpty()) {
            int functions = 0;
            for (std::size_t i = 0; i < EngineState.UserFunctions.Count(); ++i)
                functions += EngineState.UserFunctions.GetItem(i).Name.empty() ? 0 : 1;
            MessageDlg(QString::number(functions) +
                           (functions == 1 ? QStringLiteral(" function loaded from ")
                                           : QStringLiteral(" functions loaded from ")) +
                           fileName + (notLoaded.size() == 1 ? QStringLiteral("; line ") : QStringLiteral("; lines ")) +
                           notLoaded.join(QStringLiteral(", ")) + QStringLiteral(" not loaded."),
                       mtWarning, {mbOK});
        }
    }
    // Entries the file's lines do not show (a file that could not be read
    // again) still get rows of their own.
    int shown = EntryIndexOf(list, list.count());
    for (std::size_t i = static_cast<std::size_t>(shown); i < EngineState.UserFunctions.Count(); ++i)
        AddRow(list, list.count(), EntryText(EngineState.UserFunctions.GetItem(i)), true);
}

void TfmCalc::RefillFunctionList()
{
    TTextListBox &list = *ui->lbFuncs;
    const TUserFunctions &registry = EngineState.UserFunctions;
    std::size_t k = 0;
    for (int row = 0; row < list.count();) {
        if (!IsEntryRow(list, row)) {
            ++row;
        } else if (k < registry.Count()) {
            list.SetLine(row, EntryText(registry.GetItem(k++)));
            ++row;
        } else {
            list.RemoveLine(row);
        }
    }
    for (; k < registry.Count(); ++k)
        AddRow(list, list.count(), EntryText(registry.GetItem(k)), true);
}

void TfmCalc::lbFuncsClick()
{
    const int current = ui->lbFuncs->currentRow();
    if (current < 0)
        return;
    const QString row = ui->lbFuncs->Line(current);
    const qsizetype at = row.indexOf(QLatin1Char('='));
    ui->edFuncName->setText((at >= 0 ? row.left(at) : row).trimmed());
    ui->edFuncExpres->setText(at >= 0 ? row.mid(at + 1).trimmed() : QString());
}

void TfmCalc::AddUserFunction(const QString &definition)
{
    const std::string line = Text::toExpression(definition);
    const TUserFunc parsed(line);
    if (!parsed.Valid) {
        const QString note = ForeignCharacterNote(definition);
        MessageDlg(QStringLiteral("Invalid user function ") + definition +
                       (note.isEmpty() ? QString() : QStringLiteral("\n") + note),
                   mtWarning, {mbOK});
        return;
    }
    TUserFunctions &registry = EngineState.UserFunctions;
    TTextListBox &list = *ui->lbFuncs;
    for (std::size_t i = 0; i < registry.Count(); ++i) {
        if (registry.GetItem(i).Name != parsed.Name)
            continue;
        registry.Delete(i);
        for (int row = 0; row < list.count(); ++row)
            if (IsEntryRow(list, row) && EntryIndexOf(list, row) == static_cast<int>(i)) {
                list.RemoveLine(row);
                break;
            }
        break;
    }
    if (!registry.AddDefinition(line))
        return;
    // The new entry was appended; it moves to the front.
    for (std::size_t i = registry.Count() - 1; i > 0; --i)
        std::swap(registry.GetItem(i), registry.GetItem(i - 1));
    AddRow(list, 0, EntryText(registry.GetItem(0)), true);
}

void TfmCalc::bbAddFuncClick()
{
    AddUserFunction(ui->edFuncName->text() + QStringLiteral(" = ") + ui->edFuncExpres->text());
    RefillFunctionList();
}

void TfmCalc::bbDeleteFuncClick()
{
    TTextListBox &list = *ui->lbFuncs;
    const int row = list.currentRow();
    if (!list.IsSelected(row))
        return;
    if (IsEntryRow(list, row))
        EngineState.UserFunctions.Delete(static_cast<std::size_t>(EntryIndexOf(list, row)));
    list.RemoveLine(row);
}

void TfmCalc::BitBtn7Click()
{
    QString error;
    if (!WriteRows(FFunctionsFileName, ui->lbFuncs->Lines(), error))
        ShowFailedSave(QStringLiteral("Can't create file "), FFunctionsFileName, error);
}

void TfmCalc::BitBtn5Click()
{
    const QString fileName = AskSaveFileName(this, QStringLiteral("Save functions to File"), QStringLiteral("FNC"),
                                             QStringLiteral("User functions files (*.FNC)|*.FNC"));
    if (fileName.isEmpty())
        return;
    QString error;
    if (!WriteRows(fileName, ui->lbFuncs->Lines(), error)) {
        ShowFailedSave(QStringLiteral("Can't create file "), fileName, error);
        return;
    }
    WriteFilesKey(QStringLiteral("Functions"), fileName);
}

void TfmCalc::BitBtn8Click()
{
    const QString fileName = AskOpenFileName(this, QStringLiteral("Load functions from File"), QStringLiteral("FNC"),
                                             QStringLiteral("User functions files (*.FNC)|*.FNC"));
    if (fileName.isEmpty())
        return;
    LoadFunctionFile(fileName);
    ShowFunctionFile(fileName);
}

namespace {

// A user-function file read as every text file is (a byte-order mark,
// UTF-8), line by line as the engine reads text; none when it cannot be
// read, with the reason in UTF-8, as the engine hands it back to the host.
std::optional<std::string> FunctionFileText(const QString &fileName, std::string &reason)
{
    QByteArray bytes;
    QString why;
    if (!SafeFile::read(fileName, bytes, ReadLimits::UserFunctions, &why)) {
        reason = why.toStdString();
        return std::nullopt;
    }
    const QString text = Text::fromFile(bytes);
    bytes.clear();
    std::string content;
    content.reserve(std::size_t(text.size()) + 2);
    Text::forEachLine(text, [&content](QStringView line) {
        Text::appendExpression(content, line);
        content += "\r\n";
    });
    return content;
}

} // namespace

void TfmCalc::LoadFunctionFile(const QString &fileName)
{
    if (!QFileInfo::exists(fileName))
        return;
    std::string reason;
    const std::optional<std::string> text = FunctionFileText(fileName, reason);
    EngineState.UserFunctions.LoadFromText(Text::toAnsi(fileName), text, reason);
}

std::optional<std::string> TfmCalc::ReadTextFile(const std::string &fileName, std::string &reason)
{
    return FunctionFileText(Text::fromAnsi(fileName), reason);
}
