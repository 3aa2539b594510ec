// The small text files users edit by hand: the history (*.HST), user
// variables (*.USR), predefined variables (*.VAR) and constants (*.CON).
// The first byte chooses the reader, the rest is the file. What a reader
// takes must survive being written and read again.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cmath>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "calculator/ConstantsFile.h"
#include "calculator/ExtendedText.h"
#include "calculator/HistoryFile.h"
#include "calculator/UserVariablesFile.h"
#include "calculator/VariablesFile.h"

namespace {

QString FileName;

// Path of the constants file inside the temporary folder made at start-up; Constants writes each
// input there first because ConstantsFile::Read takes a file name, not bytes.
void History(const QByteArray &bytes, std::string_view text)
{
    HistoryFile::THistoryText read = HistoryFile::ParseText(bytes);
    // Entries index into whichever decoded text the parse kept, the UTF-8 one when Utf8 is set and
    // the ANSI one otherwise, so that text's length bounds every entry.
    const qsizetype size = read.Utf8 ? read.Read.size() : read.Ansi.size();
    // Inputs and results are checked alike; an empty entry at the very end, with Begin equal to
    // size, still passes.
    for (const TTextPieces *list : {&read.Inputs, &read.Results})
        for (const TTextPiece &entry : *list)
            Fuzz::Require(entry.Length >= 0 && qsizetype(entry.Begin) + entry.Length <= size,
                          "a history entry lies within the file's text", text);
    TEntryListModel inputs, results;
    // The parse result is moved into FillLists and not used after it; only the filled models carry
    // the entries on.
    std::move(read).FillLists(inputs, results);
    // The characters may read otherwise once written: the entries stay.
    const HistoryFile::THistoryText again = HistoryFile::ParseText(HistoryFile::Compose(inputs, results));
    // Only counts are compared, and against the models' rows rather than the first parse, so
    // entries the models hold must each come back as one entry.
    Fuzz::Require(again.Inputs.size() == size_t(inputs.rowCount()) && again.Results.size() == size_t(results.rowCount()),
                  "a written history reads back with its entries", text);
}

void UserVariables(const QByteArray &bytes, std::string_view text)
{
    const TUserVariablesText read = UserVariablesFile::Read(bytes);
    const QList<int> &unreadable = read.Unreadable;
    for (const TUserVariableLine &line : read.Lines) {
        // A line is at least three characters longer than its name, so a one-character name needs
        // a line of at least four.
        Fuzz::Require(line.Begin >= 0 && line.Length >= line.NameLength + 3 &&
                          line.Begin + line.Length <= read.Text.size(),
                      "a line and its name lie within the file's text", text);
        Fuzz::Require(std::isfinite(line.Value), "a user variable's value is finite", text);
        // The shortest text of the value must read back to exactly the same long double; a failed
        // read, an empty optional, fails the check as well.
        const std::optional<long double> back = ExtendedText::Read(ExtendedText::Shortest(line.Value));
        Fuzz::Require(back && *back == line.Value, "a value's written text reads back the same", text);
    }
    // Strictly increasing, so no line number is named twice.
    for (qsizetype i = 1; i < unreadable.size(); ++i)
        Fuzz::Require(unreadable[i - 1] < unreadable[i], "unreadable lines are named in order", text);
}

void Variables(const QByteArray &bytes, std::string_view text)
{
    TVariablesFileContent read;
    // An input the reader rejects has nothing to check.
    if (!VariablesFile::Read(bytes, read))
        return;
    for (long double value : read.Values)
        Fuzz::Require(std::isfinite(value), "a variable's value is finite", text);
    // The file's layout keeps fewer digits than a 10-byte real holds: what
    // it writes reads back to a value that it writes the same way again.
    const QByteArray written = VariablesFile::Write(read);
    TVariablesFileContent again;
    Fuzz::Require(VariablesFile::Read(written, again), "written variables read back", text);
    // The second write must equal the first byte for byte, so the first write may round values but
    // a second pass must change nothing.
    Fuzz::Require(VariablesFile::Write(again) == written, "written variables read back the same", text);
    // Expressions are text and must come back exactly, unlike values, which only need a stable
    // written form.
    for (std::size_t i = 0; i < read.Expressions.size(); ++i)
        Fuzz::Require(again.Expressions[i] == read.Expressions[i], "a written expression reads back the same",
                      text);
}

void Constants(const QByteArray &bytes, std::string_view text)
{
    QFile file(FileName);
    // A failed or short write stops the run with an empty text, since it says nothing about the
    // input.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        Fuzz::Fail("the input file is written", "");
    file.close();
    QStringList lines;
    Fuzz::Require(ConstantsFile::Read(FileName, lines), "the constants file is read", text);
    // Neighbours are compared without case and may be equal, so duplicate names pass.
    for (qsizetype i = 1; i < lines.size(); ++i)
        Fuzz::Require(QString::compare(lines[i - 1], lines[i], Qt::CaseInsensitive) <= 0,
                      "the constants are sorted", text);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Static, so the folder and the file name in it last for the whole process.
    static QTemporaryDir folder;
    if (!folder.isValid())
        Fuzz::Fail("a private folder is made", "");
    FileName = QDir(folder.path()).filePath(QStringLiteral("Nolix.CON"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    // An empty input has no selector byte.
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    const std::string_view text(reinterpret_cast<const char *>(data) + 1, size - 1);
    // The first byte only picks the reader; for example 6 gives 6 % 4 = 2, Variables.
    switch (data[0] % 4) {
    case 0: History(bytes, text); break;
    case 1: UserVariables(bytes, text); break;
    case 2: Variables(bytes, text); break;
    case 3: Constants(bytes, text); break;
    }
    return 0;
}
