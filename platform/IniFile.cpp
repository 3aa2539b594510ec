/*
 * Holds a settings file as its list of lines, each kept as its text together with what it parses
 * to: a header, a key or anything else. The constructor loads the lines. Reads find the first
 * header of a section name and search only up to the next header. Writes edit the line list and
 * mark it dirty, and UpdateFile joins the lines with CR LF and writes them in one go. If the file
 * existed but could not be read, it is never written, so the failed read cannot lead to an empty
 * file replacing it.
 */
#include "platform/IniFile.h"

#include "platform/DataFolder.h"
#include "platform/NumberText.h"
#include "platform/ReadLimits.h"
#include "platform/SafeFile.h"
#include "platform/Text.h"
#include "platform/UnreadableFiles.h"

#include <QFileInfo>

namespace {

// The blanks Windows trims around names and values.
constexpr QStringView iniBlanks = u" \t\v\f";

bool isBlank(QChar c)
{
    return iniBlanks.contains(c);
}

QString trimBlanks(QStringView s)
{
    return Text::trimmed(s, iniBlanks).toString();
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Windows drops one pair of matching quotes around a value.
QString unquoted(const QString &value)
{
    // A quote needs a partner at the other end of the value: "abc" reads as abc, while "abc' and a
    // lone " are kept as they are.
    if (value.size() >= 2) {
        const QChar q = value.front();
        if ((q == u'"' || q == u'\'') && value.back() == q)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

// Used on every write, so a name or value can never spill onto a line of its own.
QString withoutLineBreaks(QString s)
{
    s.replace(u'\r', u' ');
    s.replace(u'\n', u' ');
    return s;
}

QString resolvedName(const QString &fileName)
{
    // A name that already holds a folder, or an empty name, is used as given; an empty name makes
    // load read nothing.
    if (fileName.isEmpty() || fileName.contains(u'/'))
        return fileName;
    return DataFolder::JoinPath(DataFolder::ProgramDir(), fileName);
}

} // namespace

TIniFile::TIniFile(const QString &fileName) : fileName_(resolvedName(fileName))
{
    load();
}

TIniFile::~TIniFile()
{
    try {
        // After Close, nothing more is written.
        if (!closed_)
            UpdateFile();
    } catch (...) {
        // Nothing may leave a destructor; the old file is still intact.
    }
}

void TIniFile::load()
{
    // A missing file is not an error: the list starts empty and the first UpdateFile creates the
    // file.
    if (fileName_.isEmpty() || !QFileInfo::exists(fileName_))
        return;
    QByteArray bytes;
    if (!SafeFile::read(fileName_, bytes, ReadLimits::Settings, &readError_)) {
        // Rewriting a file we could not read would lose everything in it.
        loadFailed_ = true;
        return;
    }
    const QStringList texts = Text::splitLines(Text::fromFile(bytes));
    lines_.reserve(texts.size());
    for (const QString &text : texts)
        lines_.append(parse(text));
}

std::optional<QString> TIniFile::SectionOfHeader(QStringView line)
{
    const QStringView text = Text::trimmed(line, iniBlanks);
    const qsizetype close = text.lastIndexOf(u']');
    if (!text.startsWith(u'[') || close < 1)
        return std::nullopt;
    // The name lies between the "[" and the last "]": for "[ Main ] ;x" the close index is 7,
    // mid(1, 6) is " Main " and the result is "Main". "[]" gives an empty name.
    return trimBlanks(text.mid(1, close - 1));
}

TIniFile::Line TIniFile::parse(const QString &text)
{
    Line line;
    line.text = text;
    qsizetype start = 0;
    while (start < text.size() && isBlank(text.at(start)))
        ++start;
    if (start < text.size() && text.at(start) == u'[') {
        // Without its "]" it is neither a header nor a key.
        if (std::optional<QString> section = SectionOfHeader(text)) {
            line.kind = Line::Header;
            line.section = std::move(*section);
        }
        return line;
    }
    // A comment is recognised only by a ";" as the first character after the blanks.
    if (start < text.size() && text.at(start) == u';')
        return line;
    // The first "=" splits the line, so "a=b=c" has the key "a"; "=x" has an empty key, and a line
    // with no "=" is kept as Other.
    const qsizetype eq = text.indexOf(u'=');
    if (eq >= 0) {
        line.kind = Line::Key;
        line.key = trimBlanks(QStringView(text).left(eq));
    }
    return line;
}

qsizetype TIniFile::sectionEnd(qsizetype header) const
{
    // A section runs to the next header or to the end of the file; lines before the first header
    // belong to no section.
    qsizetype i = header + 1;
    while (i < lines_.size() && lines_.at(i).kind != Line::Header)
        ++i;
    return i;
}

bool TIniFile::findSection(const QString &section, qsizetype &header, qsizetype &end) const
{
    // Only the first section of a name counts, so a later duplicate is never read or written.
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        if (lines_.at(i).kind == Line::Header && sameName(lines_.at(i).section, section)) {
            header = i;
            end = sectionEnd(i);
            return true;
        }
    }
    return false;
}

std::optional<QString> TIniFile::rawValue(const QString &section, const QString &key) const
{
    qsizetype header = 0;
    qsizetype end = 0;
    if (!findSection(section, header, end))
        return std::nullopt;
    for (qsizetype i = header + 1; i < end; ++i) {
        const Line &line = lines_.at(i);
        if (line.kind == Line::Key && sameName(line.key, key))
            return unquoted(trimBlanks(QStringView(line.text).mid(line.text.indexOf(u'=') + 1)));
    }
    return std::nullopt;
}

QString TIniFile::ReadString(const QString &section, const QString &key,
                             const QString &defaultValue) const
{
    return rawValue(section, key).value_or(defaultValue);
}

int32_t TIniFile::ReadInteger(const QString &section, const QString &key, int32_t defaultValue) const
{
    const auto value = rawValue(section, key);
    return value ? NumberText::textToInt(*value, defaultValue) : defaultValue;
}

bool TIniFile::ReadBool(const QString &section, const QString &key, bool defaultValue) const
{
    // The default goes through ReadInteger as 1 or 0, so a value such as "yes" that is no integer
    // gives the default back.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

double TIniFile::ReadFloat(const QString &section, const QString &key, double defaultValue) const
{
    const auto value = rawValue(section, key);
    return value ? NumberText::textToReal(*value, defaultValue) : defaultValue;
}

void TIniFile::WriteString(const QString &sectionName, const QString &keyName, const QString &valueText)
{
    const QString section = withoutLineBreaks(sectionName);
    const QString key = withoutLineBreaks(keyName);
    const QString value = withoutLineBreaks(valueText);
    // The file is marked dirty even when the value written equals the one already there.
    dirty_ = true;
    qsizetype header = 0;
    qsizetype end = 0;
    if (!findSection(section, header, end)) {
        // An unknown section is added at the end of the file as its header followed by the key;
        // both lines are parsed so that later searches find them.
        lines_.append(parse(u'[' + section + u']'));
        lines_.append(parse(key + u'=' + value));
        return;
    }
    qsizetype lastContent = header;
    for (qsizetype i = header + 1; i < end; ++i) {
        Line &line = lines_[i];
        if (line.kind == Line::Key && sameName(line.key, key)) {
            // The key keeps the spelling it has in the file.
            line.text = line.key + u'=' + value;
            return;
        }
        // Example: with a header at 3, "a=1" at 4, a blank line at 5 and the next header at 6,
        // lastContent is 4, so the new key goes in at 5 and the blank line stays before the next
        // header.
        if (!trimBlanks(line.text).isEmpty())
            lastContent = i;
    }
    // New keys go after the section's last line, before the blank lines that
    // separate it from the next section.
    lines_.insert(lastContent + 1, parse(key + u'=' + value));
}

void TIniFile::WriteInteger(const QString &section, const QString &key, int32_t value)
{
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::WriteFloat(const QString &section, const QString &key, double value)
{
    WriteString(section, key, NumberText::realToText(value));
}

QStringList TIniFile::ReadSection(const QString &section) const
{
    QStringList keys;
    qsizetype header = 0;
    qsizetype end = 0;
    if (!findSection(section, header, end))
        return keys;
    for (qsizetype i = header + 1; i < end; ++i) {
        const Line &line = lines_.at(i);
        // Keys that appear twice are listed once, with the spelling of their first line.
        if (line.kind == Line::Key && !keys.contains(line.key, Qt::CaseInsensitive))
            keys.append(line.key);
    }
    return keys;
}

QStringList TIniFile::ReadSections() const
{
    QStringList sections;
    // Every header line is scanned, so a section that occurs twice is listed once, with its first
    // spelling.
    for (const Line &line : lines_)
        if (line.kind == Line::Header && !sections.contains(line.section, Qt::CaseInsensitive))
            sections.append(line.section);
    return sections;
}

QStringList TIniFile::ReadSectionValues(const QString &section) const
{
    QStringList values;
    for (const QString &key : ReadSection(section))
        values.append(key + u'=' + ReadString(section, key, QString()));
    return values;
}

void TIniFile::EraseSection(const QString &section)
{
    qsizetype header = 0;
    qsizetype end = 0;
    // findSection always returns the first remaining section of that name, so the loop removes the
    // sections one by one, each from its header up to the next header, until none is left.
    while (findSection(section, header, end)) {
        lines_.remove(header, end - header);
        dirty_ = true;
    }
}

void TIniFile::DeleteKey(const QString &section, const QString &key)
{
    qsizetype header = 0;
    qsizetype end = 0;
    if (!findSection(section, header, end))
        return;
    // The loop runs backwards, so removeAt never shifts a line the loop has yet to visit. Only the
    // first section of the name is searched.
    for (qsizetype i = end - 1; i > header; --i) {
        if (lines_.at(i).kind == Line::Key && sameName(lines_.at(i).key, key)) {
            lines_.removeAt(i);
            dirty_ = true;
        }
    }
}

bool TIniFile::SectionExists(const QString &section) const
{
    // A header with no key lines under it counts as absent.
    return !ReadSection(section).isEmpty();
}

bool TIniFile::ValueExists(const QString &section, const QString &key) const
{
    return rawValue(section, key).has_value();
}

bool TIniFile::UpdateFile()
{
    // With nothing pending, the file is not touched, not even when it could not be read.
    if (!dirty_)
        return true;
    if (loadFailed_) {
        error_ = UnreadableFiles::LeftUnchangedText(fileName_, readError_);
        return false;
    }
    QStringList texts;
    texts.reserve(lines_.size());
    for (const Line &line : lines_)
        texts.append(line.text);
    // On failure, dirty_ stays set, so a later UpdateFile or the destructor tries again.
    if (!SafeFile::write(fileName_, Text::toFile(Text::joinLinesCrLf(texts)), ReadLimits::Settings, &error_))
        return false;
    error_.clear();
    dirty_ = false;
    return true;
}

bool TIniFile::Close()
{
    const bool ok = UpdateFile();
    // closed_ is set even when the write fails, so the destructor does not retry.
    closed_ = true;
    return ok;
}
