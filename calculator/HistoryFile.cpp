#include "calculator/HistoryFile.h"

#include <QFileInfo>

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

constexpr int32_t MaxEntryLength = 255;

// The lines of a text, one at a time, split as Text::splitLines splits them.
template <typename Char>
class LineCursor
{
public:
    LineCursor(const Char *text, qsizetype size) : FText(text), FSize(size) {}

    bool AtEnd() const { return FNext >= FSize; }

    TTextPiece Next()
    {
        qsizetype i = FNext;
        if constexpr (sizeof(Char) == 1)
            i = SkipWordsWithoutBreak(i);
        while (i < FSize && FText[i] != Char('\r') && FText[i] != Char('\n'))
            ++i;
        const TTextPiece line{FNext, int32_t(std::min<qsizetype>(i - FNext, INT32_MAX))};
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
        for (int i = 0; i < count && !lines.AtEnd(); ++i) {
            TTextPiece entry = lines.Next();
            entry.Length = std::min(entry.Length, MaxEntryLength);
            entries.push_back(entry);
        }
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

QByteArray Compose(const TEntryListModel &inputs, const TEntryListModel &results)
{
    const std::array lists{&inputs, &results};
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
        for (const TEntryListModel *list : lists) {
            file += QByteArray::number(list->rowCount()) + "\r\n";
            for (int row = 0; row < list->rowCount(); ++row) {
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
    QByteArray file = compose(ansi);
    // Entries whose bytes happen to be UTF-8 once the ones that were not have
    // left the list would read back as other characters.
    if (ansi && !Text::readsAsAnsi(file))
        file = compose(false);
    return file;
}

bool Write(const QString &fileName, const TEntryListModel &inputs, const TEntryListModel &results, QString *error)
{
    return SafeFile::write(fileName, Compose(inputs, results), error);
}

} // namespace HistoryFile
