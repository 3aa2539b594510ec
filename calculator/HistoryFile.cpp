#include "calculator/HistoryFile.h"

#include <QFileInfo>
#include <QStringList>

#include "platform/ReadLimits.h"
#include "platform/SafeFile.h"
#include "platform/Text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace HistoryFile {

namespace {

// The lines of a text, one at a time, split as Text::splitLines splits them.
template <typename Char>
class LineCursor
{
public:
    // A piece reaches no further than 2 GiB into the text, far past what the
    // history's file can hold.
    static_assert(ReadLimits::History <= INT32_MAX);
    LineCursor(const Char *text, qsizetype size) : FText(text), FSize(std::min<qsizetype>(size, INT32_MAX)) {}

    bool AtEnd() const { return FNext >= FSize; }

    TTextPiece Next()
    {
        qsizetype i = FNext;
        if constexpr (sizeof(Char) == 1)
            i = SkipWordsWithoutBreak(i);
        while (i < FSize && FText[i] != Char('\r') && FText[i] != Char('\n'))
            ++i;
        const TTextPiece line{uint32_t(FNext), int32_t(i - FNext)};
        if (i < FSize && FText[i] == Char('\r') && i + 1 < FSize && FText[i + 1] == Char('\n'))
            ++i;
        FNext = i + 1;
        return line;
    }

private:
    // Past the eight-byte words from i on that hold no CR and no LF: a
    // history of a million entries is read at start-up.
    qsizetype SkipWordsWithoutBreak(qsizetype i) const
    {
        constexpr std::uint64_t Ones = 0x0101010101010101u;
        constexpr std::uint64_t Highs = 0x8080808080808080u;
        auto hasZeroByte = [](std::uint64_t v) { return ((v - Ones) & ~v & Highs) != 0; };
        for (; FSize - i >= 8; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, FText + i, sizeof word);
            if (hasZeroByte(word ^ (Ones * '\r')) || hasZeroByte(word ^ (Ones * '\n')))
                break;
        }
        return i;
    }

    const Char *FText;
    qsizetype FSize;
    qsizetype FNext = 0;
};

// A count: blank lines are skipped, then the leading blanks and the digits
// of one line are read and the rest of that line is dropped.
int CountOf(const QString &line)
{
    int i = 0;
    while (i < line.size() && line[i] == QLatin1Char(' '))
        ++i;
    int start = i;
    if (i < line.size() && (line[i] == QLatin1Char('-') || line[i] == QLatin1Char('+')))
        ++i;
    while (i < line.size() && line[i].isDigit())
        ++i;
    bool ok = false;
    const int n = line.mid(start, i - start).toInt(&ok);
    return ok && n > 0 ? n : 0;
}

template <typename Char>
void ReadLists(const Char *chars, qsizetype size, THistoryText &text)
{
    LineCursor<Char> lines(chars, size);
    auto readCount = [&] {
        while (!lines.AtEnd()) {
            const QString line = text.Entry(lines.Next());
            if (!line.trimmed().isEmpty())
                return CountOf(line);
        }
        return 0;
    };
    auto readEntries = [&](TTextPieces &entries) {
        const int count = readCount();
        for (int i = 0; i < count && !lines.AtEnd(); ++i)
            entries.push_back(lines.Next());
    };
    readEntries(text.Inputs);
    readEntries(text.Results);
}

} // namespace

QString THistoryText::Entry(const TTextPiece &piece) const
{
    if (Utf8)
        return Read.mid(piece.Begin, piece.Length);
    return Text::fromAnsi(std::string_view(Ansi.constData() + piece.Begin, size_t(piece.Length)));
}

void THistoryText::FillLists(TEntryListModel &inputs, TEntryListModel &results) &&
{
    if (Utf8) {
        inputs.SetPieces(Read, std::move(Inputs));
        results.SetPieces(Read, std::move(Results));
    } else {
        inputs.SetPieces(Ansi, std::move(Inputs));
        results.SetPieces(Ansi, std::move(Results));
    }
}

THistoryText ParseText(const QByteArray &content)
{
    THistoryText text;
    Text::FileBytes file = Text::fileBytes(content);
    if (file.Utf8) {
        text.Utf8 = true;
        text.Read = std::move(*file.Utf8);
        ReadLists(text.Read.utf16(), text.Read.size(), text);
    } else {
        // The pieces are counted from the text's first byte, after any mark.
        const qsizetype mark = content.size() - file.Bytes.size();
        text.Ansi = mark == 0 ? content : content.sliced(mark);
        ReadLists(text.Ansi.constData(), text.Ansi.size(), text);
    }
    return text;
}

bool ReadText(const QString &fileName, THistoryText &text, QString *error)
{
    QByteArray content;
    text = THistoryText();
    if (!QFileInfo::exists(fileName))
        return true;
    if (!SafeFile::read(fileName, content, ReadLimits::History, error))
        return false;
    text = ParseText(content);
    return true;
}

namespace {

// Where the line that begins at `at` ends, past its line end.
qsizetype NextLine(const QByteArray &file, qsizetype at)
{
    const void *end = std::memchr(file.constData() + at, '\n', size_t(file.size() - at));
    return end ? static_cast<const char *>(end) - file.constData() + 1 : file.size();
}

qsizetype CountLineSize(int count)
{
    return QByteArray::number(count).size() + 2;
}

// Cuts a composed file of `rows` entries per list to the newest that fit
// in `limit` bytes: the first entries of both lists, row by row, as long as
// a row's entries of the two lists both fit. Done in place, on the file's
// own bytes: no entry is copied but to close the gap of those left out.
void KeepNewest(QByteArray &file, std::array<int, 2> &rows, qint64 limit)
{
    const qsizetype inputsAt = CountLineSize(rows[0]);
    qsizetype inputsEnd = inputsAt;
    for (int i = 0; i < rows[0]; ++i)
        inputsEnd = NextLine(file, inputsEnd);
    const qsizetype resultsAt = inputsEnd + CountLineSize(rows[1]);
    // The count lines as they stand: those written are no longer.
    const qint64 room = limit - inputsAt - (resultsAt - inputsEnd);
    qsizetype input = inputsAt;
    qsizetype result = resultsAt;
    int kept = 0;
    for (; kept < std::max(rows[0], rows[1]); ++kept) {
        const qsizetype nextInput = kept < rows[0] ? NextLine(file, input) : input;
        const qsizetype nextResult = kept < rows[1] ? NextLine(file, result) : result;
        if ((nextInput - inputsAt) + (nextResult - resultsAt) > room)
            break;
        input = nextInput;
        result = nextResult;
    }
    rows = {std::min(kept, rows[0]), std::min(kept, rows[1])};
    // Every piece moves towards the start, over bytes already moved or left out.
    char *bytes = file.data();
    qsizetype to = 0;
    const auto put = [&](const char *from, qsizetype size) {
        std::memmove(bytes + to, from, size_t(size));
        to += size;
    };
    const QByteArray inputCount = QByteArray::number(rows[0]) + "\r\n";
    const QByteArray resultCount = QByteArray::number(rows[1]) + "\r\n";
    put(inputCount.constData(), inputCount.size());
    put(bytes + inputsAt, input - inputsAt);
    put(resultCount.constData(), resultCount.size());
    put(bytes + resultsAt, result - resultsAt);
    file.truncate(to);
}

} // namespace

QByteArray Compose(const TEntryListModel &inputs, const TEntryListModel &results, qint64 limit, TLeftOut *leftOut)
{
    const std::array lists{&inputs, &results};
    std::array rows{inputs.rowCount(), results.rowCount()};
    bool ansi = true;
    qsizetype size = 0;
    for (const TEntryListModel *list : lists) {
        for (int row = 0; row < list->rowCount(); ++row) {
            const TEntryListModel::TStoredEntry entry = list->Stored(row);
            ansi = ansi && (entry.IsAnsi || Text::firstNotAnsi(entry.Text) < 0);
            size += (entry.IsAnsi ? entry.Ansi.size() : entry.Text.size()) + 2;
        }
    }
    auto compose = [&](bool ansi) {
        QByteArray file;
        file.reserve(size + 32);
        for (size_t k = 0; k < lists.size(); ++k) {
            const TEntryListModel *list = lists[k];
            file += QByteArray::number(rows[k]) + "\r\n";
            for (int row = 0; row < rows[k]; ++row) {
                const TEntryListModel::TStoredEntry entry = list->Stored(row);
                if (entry.IsAnsi && ansi)
                    file += entry.Ansi;
                else if (ansi)
                    file += Text::toAnsiBytes(entry.Text.toString());
                else
                    file += list->Entry(row).toUtf8();
                file += "\r\n";
            }
        }
        return file;
    };
    // Entries whose bytes happen to be UTF-8 once the ones that were not have
    // left the file would read back as other characters.
    const auto readsBack = [](const QByteArray &file, bool ansi) { return !ansi || Text::readsAsAnsi(file); };
    QByteArray file = compose(ansi);
    if (!readsBack(file, ansi)) {
        ansi = false;
        file = compose(false);
    }
    if (file.size() > limit) {
        KeepNewest(file, rows, limit);
        if (!readsBack(file, ansi)) {
            file = compose(false);
            if (file.size() > limit)
                KeepNewest(file, rows, limit);
        }
    }
    if (leftOut)
        *leftOut = TLeftOut{inputs.rowCount() - rows[0], results.rowCount() - rows[1]};
    return file;
}

bool Write(const QString &fileName, const TEntryListModel &inputs, const TEntryListModel &results, QString *error,
           TLeftOut *leftOut)
{
    return SafeFile::write(fileName, Compose(inputs, results, ReadLimits::History, leftOut), ReadLimits::History,
                           error);
}

QString LeftOutText(const QString &fileName, const TLeftOut &leftOut)
{
    const auto oldest = [](int count, const QString &what) {
        return count == 1 ? QStringLiteral("the oldest ") + what
                          : QStringLiteral("the %1 oldest ").arg(count) + what + QLatin1Char('s');
    };
    QStringList parts;
    if (leftOut.Inputs > 0)
        parts << oldest(leftOut.Inputs, QStringLiteral("input"));
    if (leftOut.Results > 0)
        parts << oldest(leftOut.Results, QStringLiteral("result"));
    if (parts.isEmpty())
        return QString();
    return QStringLiteral("The histories were too long for the file %1, which takes at most %2 MiB: %3 %4 left out.")
        .arg(fileName)
        .arg(ReadLimits::History / ReadLimits::MiB)
        .arg(parts.join(QStringLiteral(" and ")))
        .arg(leftOut.Inputs + leftOut.Results == 1 ? QStringLiteral("was") : QStringLiteral("were"));
}

} // namespace HistoryFile
