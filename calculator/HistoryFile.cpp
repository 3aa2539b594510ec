#include "calculator/HistoryFile.h"

#include <QFileInfo>

#include "platform/ReadLimits.h"
#include "platform/SafeFile.h"
#include "platform/Text.h"

namespace HistoryFile {

namespace {

constexpr int MaxEntryLength = 255;

class LineReader
{
public:
    explicit LineReader(const QStringList &lines) : FLines(lines) {}

    bool AtEnd() const { return FNext >= FLines.size(); }

    // A count: blank lines are skipped, then the leading blanks and the
    // digits of one line are read and the rest of that line is dropped.
    int ReadCount()
    {
        while (!AtEnd() && FLines[FNext].trimmed().isEmpty())
            ++FNext;
        if (AtEnd())
            return 0;
        const QString line = FLines[FNext++];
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

    QString ReadEntry() { return FLines[FNext++].left(MaxEntryLength); }

private:
    const QStringList &FLines;
    qsizetype FNext = 0;
};

QStringList ReadEntries(LineReader &reader, int count)
{
    QStringList entries;
    for (int i = 0; i < count && !reader.AtEnd(); ++i)
        entries << reader.ReadEntry();
    return entries;
}

} // namespace

THistories Parse(const QByteArray &content)
{
    const QStringList lines = Text::splitLines(Text::fromFile(content));
    LineReader reader(lines);
    THistories h;
    h.Inputs = ReadEntries(reader, reader.ReadCount());
    h.Results = ReadEntries(reader, reader.ReadCount());
    return h;
}

bool Read(const QString &fileName, THistories &histories, QString *error)
{
    QByteArray content;
    histories = THistories();
    if (!QFileInfo::exists(fileName))
        return true;
    if (!SafeFile::read(fileName, content, ReadLimits::History, error))
        return false;
    histories = Parse(content);
    return true;
}

QByteArray Compose(const THistories &histories)
{
    QStringList lines;
    lines << QString::number(histories.Inputs.size()) << histories.Inputs;
    lines << QString::number(histories.Results.size()) << histories.Results;
    return Text::toFile(Text::joinLinesCrLf(lines));
}

bool Write(const QString &fileName, const THistories &histories, QString *error)
{
    return SafeFile::write(fileName, Compose(histories), error);
}

} // namespace HistoryFile
