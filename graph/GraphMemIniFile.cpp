#include "graph/GraphMemIniFile.h"

#include "graph/GraphFloatText.h"
#include "platform/FailedSave.h"
#include "platform/HandlerEdge.h"
#include "platform/IniFile.h"
#include "platform/NumberText.h"
#include "platform/ReadLimits.h"
#include "platform/SafeFile.h"
#include "platform/Text.h"
#include "platform/UnreadableFiles.h"

#include <QFileInfo>

namespace {

const QString DateFormat = QStringLiteral("yyyy-MM-dd");
const QString TimeFormat = QStringLiteral("HH:mm:ss");
const QString DateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// A line break inside a section name, key or value would start new lines,
// even new sections, when the file is read again; it becomes a blank.
QString withoutLineBreaks(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

bool sameName(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

QDateTime readDateTime(const QString &text, const QString &format, const QDateTime &defaultValue)
{
    if (text.isEmpty())
        return defaultValue;
    const QDateTime value = QDateTime::fromString(text, format);
    return value.isValid() ? value : defaultValue;
}

} // namespace

EGraphIniFileError::EGraphIniFileError(const QString &message)
    : std::runtime_error(Text::toAnsi(message)), FMessage(message)
{
}

TCustomGraphIniFile::TCustomGraphIniFile(const QString &fileName) : FFileName(fileName)
{
}

int32_t TCustomGraphIniFile::GetInt(const QString &section, const QString &key, int32_t defaultValue)
{
    return NumberText::textToInt(GetText(section, key, QString()), defaultValue);
}

void TCustomGraphIniFile::PutInt(const QString &section, const QString &key, int32_t value)
{
    PutText(section, key, QString::number(value));
}

bool TCustomGraphIniFile::GetFlag(const QString &section, const QString &key, bool defaultValue)
{
    return GetInt(section, key, defaultValue ? 1 : 0) != 0;
}

void TCustomGraphIniFile::PutFlag(const QString &section, const QString &key, bool value)
{
    PutText(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QDateTime TCustomGraphIniFile::GetDate(const QString &section, const QString &key, const QDateTime &defaultValue)
{
    return readDateTime(GetText(section, key, QString()), DateFormat, defaultValue);
}

QDateTime TCustomGraphIniFile::GetDateTime(const QString &section, const QString &key,
                                           const QDateTime &defaultValue)
{
    return readDateTime(GetText(section, key, QString()), DateTimeFormat, defaultValue);
}

double TCustomGraphIniFile::GetReal(const QString &section, const QString &key, double defaultValue)
{
    return NumberText::textToReal(GetText(section, key, QString()), defaultValue);
}

// A time alone is a time on day 0 of the date-time scale.
QDateTime TCustomGraphIniFile::GetTime(const QString &section, const QString &key, const QDateTime &defaultValue)
{
    const QString text = GetText(section, key, QString());
    if (text.isEmpty())
        return defaultValue;
    const QTime time = QTime::fromString(text, TimeFormat);
    return time.isValid() ? QDateTime(QDate(1899, 12, 30), time) : defaultValue;
}

void TCustomGraphIniFile::PutDate(const QString &section, const QString &key, const QDateTime &value)
{
    PutText(section, key, value.toString(DateFormat));
}

void TCustomGraphIniFile::PutDateTime(const QString &section, const QString &key, const QDateTime &value)
{
    PutText(section, key, value.toString(DateTimeFormat));
}

void TCustomGraphIniFile::PutReal(const QString &section, const QString &key, double value)
{
    PutText(section, key, QString::fromStdString(GraphFloatText::General(value, 15, 0)));
}

void TCustomGraphIniFile::PutTime(const QString &section, const QString &key, const QDateTime &value)
{
    PutText(section, key, value.time().toString(TimeFormat));
}

TGraphMemIniFile::TGraphMemIniFile(const QString &fileName) : TCustomGraphIniFile(fileName)
{
    // Anything else in the file's place (a folder, a device) is refused by
    // the read, and so never written over.
    if (fileName.isEmpty() || !QFileInfo::exists(fileName))
        return;
    QByteArray content;
    QString error;
    if (!SafeFile::read(fileName, content, ReadLimits::Settings, &error)) {
        // Writing the file back would put nothing over all it holds. One
        // settings file is opened for many jobs (each plot window's
        // settings, printing): one message says all there is to say until
        // the file reads again.
        FReadError = QStringLiteral("Cannot read file ") + fileName + QStringLiteral(". ") + error;
        FReadErrorTold = !UnreadableFiles::Note(fileName);
        return;
    }
    UnreadableFiles::Forget(fileName);
    Section *current = nullptr;
    for (const QString &line : Text::splitLines(Text::fromFile(content))) {
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        // A header as the calculator's settings take it ("[Graphics]  " with
        // blanks, "[Print] ; note"), or this file would file the section
        // under the one before it, drop it with its keys when it comes
        // first, and append a second one of the name when it writes.
        if (std::optional<QString> name = TIniFile::SectionOfHeader(line)) {
            FSections.push_back(Section{std::move(*name), {}});
            current = &FSections.back();
        } else if (current) {
            current->Lines.append(line);
        }
    }
}

TGraphMemIniFile::~TGraphMemIniFile()
{
    try {
        Flush();
    } catch (const EGraphIniFileError &e) {
        // What the class library's default error box showed for the file
        // error the write raised.
        ShowErrorBox(e.Message());
    } catch (...) {
    }
}

TGraphMemIniFile::Section *TGraphMemIniFile::findSection(const QString &name)
{
    for (Section &section : FSections)
        if (sameName(section.Name, name))
            return &section;
    return nullptr;
}

// A line's key is the text before its first "=". Every key read or written
// is looked for through the lines before it, so a line is compared in place
// rather than copying its key: a key of the line can only match when the
// line has an "=" just after the key's length, as the two compare equal
// only at the same length and a key holding an "=" matches no line.
qsizetype TGraphMemIniFile::findKey(const Section &section, const QString &key)
{
    if (key.contains(QLatin1Char('=')))
        return -1;
    const qsizetype length = key.size();
    for (qsizetype i = 0; i < section.Lines.size(); ++i) {
        const QString &line = section.Lines.at(i);
        if (line.size() > length && line.at(length) == QLatin1Char('=') &&
            QStringView(line).left(length).compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString TGraphMemIniFile::GetText(const QString &section, const QString &key, const QString &defaultValue)
{
    const Section *s = findSection(section);
    if (!s)
        return defaultValue;
    const qsizetype i = findKey(*s, key);
    if (i < 0)
        return defaultValue;
    const QString &line = s->Lines.at(i);
    return line.mid(line.indexOf(QLatin1Char('=')) + 1);
}

void TGraphMemIniFile::PutText(const QString &section, const QString &key, const QString &value)
{
    const QString name = withoutLineBreaks(section);
    const QString cleanKey = withoutLineBreaks(key);
    Section *s = findSection(name);
    if (!s) {
        FSections.push_back(Section{name, {}});
        s = &FSections.back();
    }
    const QString line = cleanKey + QLatin1Char('=') + withoutLineBreaks(value);
    const qsizetype i = findKey(*s, cleanKey);
    if (i >= 0)
        s->Lines[i] = line;
    else
        s->Lines.append(line);
}

void TGraphMemIniFile::ListKeys(const QString &section, QStringList &names)
{
    names.clear();
    const Section *s = findSection(section);
    if (!s)
        return;
    for (const QString &line : s->Lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        names.append(eq >= 0 ? line.left(eq) : QString());
    }
}

void TGraphMemIniFile::ListSections(QStringList &names)
{
    names.clear();
    for (const Section &section : FSections)
        names.append(section.Name);
}

void TGraphMemIniFile::GetSectionLines(const QString &section, QStringList &lines)
{
    lines.clear();
    if (const Section *s = findSection(section))
        lines = s->Lines;
}

void TGraphMemIniFile::DropSection(const QString &section)
{
    for (auto it = FSections.begin(); it != FSections.end(); ++it) {
        if (sameName(it->Name, section)) {
            FSections.erase(it);
            return;
        }
    }
}

void TGraphMemIniFile::DropKey(const QString &section, const QString &key)
{
    Section *s = findSection(section);
    if (!s)
        return;
    const qsizetype i = findKey(*s, key);
    if (i >= 0)
        s->Lines.removeAt(i);
}

void TGraphMemIniFile::Flush()
{
    if (!FReadError.isEmpty()) {
        // The file is never written; its error is told once.
        if (FReadErrorTold)
            return;
        FReadErrorTold = true;
        throw EGraphIniFileError(FReadError);
    }
    QStringList lines;
    for (const Section &section : FSections) {
        lines.append(QLatin1Char('[') + section.Name + QLatin1Char(']'));
        lines.append(section.Lines);
        lines.append(QString());
    }
    QString error;
    if (FFileName.isEmpty() ||
        !SafeFile::write(FFileName, Text::toFile(Text::joinLinesCrLf(lines)), ReadLimits::Settings, &error))
        throw EGraphIniFileError(FailedSaveText(QStringLiteral("Cannot create file "), FFileName, error));
}
