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

using TStoredEntry = TEntryListModel::TStoredEntry;

// The entries of a list's first `rows` rows in runs, each handed to `take`:
// entries that stand in the list's Windows-1252 text one after another,
// each line ended by CR LF as this program writes it, make one run of those
// bytes (without the last CR LF), which is written whole; any other entry,
// and every entry unless `joined`, is a run of its own. A history read and
// written back unchanged is a few runs, however many entries it has.
struct TRun
{
    TStoredEntry First;
    QByteArrayView Bytes; // of the whole run, when it is of the file's bytes
    int Rows = 1;
};

template <typename Take>
void ForEachRun(const TEntryListModel &list, int rows, bool joined, Take take)
{
    TRun run;
    const char *end = nullptr; // of the run's bytes so far
    auto finish = [&] {
        if (run.First.IsAnsi)
            run.Bytes = QByteArrayView(run.First.Ansi.data(), end);
        take(run);
    };
    bool started = false;
    list.ForEachStored(rows, [&](const TStoredEntry &entry) {
        if (started && joined && run.First.IsAnsi && entry.IsAnsi && entry.Ansi.data() == end + 2 && end[0] == '\r' &&
            end[1] == '\n') {
            end = entry.Ansi.data() + entry.Ansi.size();
            ++run.Rows;
            return;
        }
        if (started)
            finish();
        started = true;
        run = TRun{entry, {}, 1};
        end = entry.IsAnsi ? entry.Ansi.data() + entry.Ansi.size() : nullptr;
    });
    if (started)
        finish();
}

// An entry's Windows-1252 bytes, when it has them: its own, or those of its
// characters.
QByteArray AnsiBytes(const TStoredEntry &entry)
{
    return entry.IsAnsi ? entry.Ansi.toByteArray() : Text::toAnsiBytes(entry.Text.toString());
}

QByteArray Utf8Bytes(const TStoredEntry &entry)
{
    if (entry.IsAnsi)
        return Text::fromAnsi(std::string_view(entry.Ansi.data(), size_t(entry.Ansi.size()))).toUtf8();
    return entry.Text.toUtf8();
}

qsizetype CountLineSize(int count)
{
    return QByteArray::number(count).size() + 2;
}

// How the two lists are written: the encoding, and how many of each list's
// first entries are kept.
struct TPlan
{
    std::array<const TEntryListModel *, 2> Lists;
    std::array<int, 2> Rows;
    bool Ansi = true;
};

// What one walk over the plan's entries tells of the file they make.
struct TScan
{
    // Every entry has its Windows-1252 bytes.
    bool Ansi = true;
    // Those bytes are plain ASCII, or UTF-8.
    bool Ascii = true;
    bool Utf8 = true;
    // The file's size in Windows-1252, and a size its UTF-8 does not pass:
    // at most three bytes for a UTF-16 unit or a Windows-1252 byte.
    qint64 AnsiSize = 0;
    qint64 Utf8Bound = 0;

    // Whether the Windows-1252 file reads back as its characters: not when
    // it is UTF-8 and not plain ASCII.
    bool ReadsAsAnsi() const { return Ascii || !Utf8; }
};

TScan Scan(const TPlan &plan)
{
    TScan scan;
    scan.AnsiSize = scan.Utf8Bound = CountLineSize(plan.Rows[0]) + CountLineSize(plan.Rows[1]);
    for (size_t k = 0; k < plan.Lists.size(); ++k)
        ForEachRun(*plan.Lists[k], plan.Rows[k], true, [&](const TRun &run) {
            const qsizetype size = run.First.IsAnsi ? run.Bytes.size() : run.First.Text.size();
            scan.AnsiSize += size + 2;
            scan.Utf8Bound += 3 * size + 2;
            scan.Ansi = scan.Ansi && (run.First.IsAnsi || Text::firstNotAnsi(run.First.Text) < 0);
            if (!scan.Ansi || !scan.Utf8)
                return;
            // The line ends are ASCII, so the file is UTF-8 exactly when each
            // entry is.
            const QByteArray own = run.First.IsAnsi ? QByteArray() : AnsiBytes(run.First);
            const QByteArrayView bytes = run.First.IsAnsi ? run.Bytes : QByteArrayView(own);
            if (!Text::isAscii(bytes)) {
                scan.Ascii = false;
                scan.Utf8 = Text::isUtf8(bytes);
            }
        });
    return scan;
}

// The size of an entry's line in the plan's encoding.
qsizetype LineSize(const TPlan &plan, const TStoredEntry &entry)
{
    if (!plan.Ansi)
        return Utf8Bytes(entry).size() + 2;
    return (entry.IsAnsi ? entry.Ansi.size() : entry.Text.size()) + 2;
}

// Whether the plan's file is at most `limit` bytes long. UTF-8 is measured
// entry by entry only where its bound says nothing.
bool Fits(const TPlan &plan, const TScan &scan, qint64 limit)
{
    if (plan.Ansi || scan.Utf8Bound <= limit)
        return (plan.Ansi ? scan.AnsiSize : scan.Utf8Bound) <= limit;
    qint64 size = CountLineSize(plan.Rows[0]) + CountLineSize(plan.Rows[1]);
    for (size_t k = 0; k < plan.Lists.size(); ++k)
        ForEachRun(*plan.Lists[k], plan.Rows[k], false,
                   [&](const TRun &run) { size += LineSize(plan, run.First); });
    return size <= limit;
}

// Keeps the newest entries that fit in `limit` bytes: the first entries of
// both lists, row by row, as long as a row's entries of the two lists both
// fit. The count lines are those of the file as it would be whole: those
// written are no longer.
void KeepNewest(TPlan &plan, qint64 limit)
{
    const std::array<int, 2> rows = plan.Rows;
    const qint64 room = limit - CountLineSize(rows[0]) - CountLineSize(rows[1]);
    qint64 size = 0;
    int kept = 0;
    for (; kept < std::max(rows[0], rows[1]); ++kept) {
        for (size_t k = 0; k < rows.size(); ++k)
            if (kept < rows[k])
                size += LineSize(plan, plan.Lists[k]->Stored(kept));
        if (size > room)
            break;
    }
    plan.Rows = {std::min(kept, rows[0]), std::min(kept, rows[1])};
}

// The file of the lists, decided whole before its first byte: Windows-1252
// unless an entry has no Windows-1252 byte or the bytes would read as
// UTF-8, then UTF-8; cut to the newest entries when longer than `limit`.
TPlan Plan(const TEntryListModel &inputs, const TEntryListModel &results, qint64 limit)
{
    TPlan plan{{&inputs, &results}, {inputs.rowCount(), results.rowCount()}};
    const TScan whole = Scan(plan);
    plan.Ansi = whole.Ansi && whole.ReadsAsAnsi();
    if (Fits(plan, whole, limit))
        return plan;
    KeepNewest(plan, limit);
    const TScan kept = Scan(plan);
    // Entries whose bytes happen to be UTF-8 once the ones that were not
    // have been left out would read back as other characters.
    if (plan.Ansi && !kept.ReadsAsAnsi()) {
        plan.Ansi = false;
        if (!Fits(plan, kept, limit))
            KeepNewest(plan, limit);
    }
    return plan;
}

// Hands the plan's file to `put` piece by piece, until `put` refuses one.
template <typename Put>
void Emit(const TPlan &plan, Put put)
{
    const QByteArrayView lineEnd("\r\n");
    for (size_t k = 0; k < plan.Lists.size(); ++k) {
        bool going = put(QByteArray::number(plan.Rows[k]) + "\r\n");
        ForEachRun(*plan.Lists[k], plan.Rows[k], plan.Ansi, [&](const TRun &run) {
            if (!going)
                return;
            if (run.First.IsAnsi && plan.Ansi)
                going = put(run.Bytes);
            else if (plan.Ansi)
                going = put(AnsiBytes(run.First));
            else
                going = put(Utf8Bytes(run.First));
            going = going && put(lineEnd);
        });
        if (!going)
            return;
    }
}

TLeftOut LeftOutBy(const TPlan &plan)
{
    return TLeftOut{plan.Lists[0]->rowCount() - plan.Rows[0], plan.Lists[1]->rowCount() - plan.Rows[1]};
}

} // namespace

QByteArray Compose(const TEntryListModel &inputs, const TEntryListModel &results, qint64 limit, TLeftOut *leftOut)
{
    const TPlan plan = Plan(inputs, results, limit);
    QByteArray file;
    Emit(plan, [&](QByteArrayView bytes) {
        file.append(bytes);
        return true;
    });
    if (leftOut)
        *leftOut = LeftOutBy(plan);
    return file;
}

bool Write(const QString &fileName, const TEntryListModel &inputs, const TEntryListModel &results, QString *error,
           TLeftOut *leftOut)
{
    // Written as it is made: a long history is never whole in memory twice.
    const TPlan plan = Plan(inputs, results, ReadLimits::History);
    if (leftOut)
        *leftOut = LeftOutBy(plan);
    return SafeFile::write(
        fileName, [&](SafeFile::Writer &writer) { Emit(plan, [&](QByteArrayView bytes) { return writer.put(bytes); }); },
        ReadLimits::History, error);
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
    // In one pass: a "%2" in the file's name is not a place to fill.
    return QStringLiteral("The histories were too long for the file %1, which takes at most %2 MiB: %3 %4 left out.")
        .arg(fileName, QString::number(ReadLimits::History / ReadLimits::MiB), parts.join(QStringLiteral(" and ")),
             leftOut.Inputs + leftOut.Results == 1 ? QStringLiteral("was") : QStringLiteral("were"));
}

} // namespace HistoryFile
