#pragma once

// A settings file with the rules of Windows' private profiles, which the
// program's settings files were written under:
// - section and key names compare without regard to letter case;
// - keys and values are read without surrounding blanks, and a value enclosed
//   in one pair of matching quotes (" or ') is read without them;
// - the first section and the first key of a name win;
// - lines that are not touched, comments and lines of unknown form are kept
//   as they are; the file is Windows-1252 with CR LF line ends (CR LF, LF or
//   CR accepted when read).
// Writes are kept in memory and written when the file is closed (Close,
// UpdateFile or the destructor), whole, through a temporary file renamed over
// the old one; a failed write leaves the old file as it was.
//
// A file name without a folder is placed in ProgramDir (where the class
// library would have put it in the system folder).

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <optional>

class TIniFile
{
public:
    explicit TIniFile(const QString &fileName);
    ~TIniFile(); // writes pending changes; never throws, a failure is only recorded
    TIniFile(const TIniFile &) = delete;
    TIniFile &operator=(const TIniFile &) = delete;

    const QString &FileName() const { return fileName_; }

    QString ReadString(const QString &section, const QString &key, const QString &defaultValue) const;
    // Decimal, or hexadecimal after "$" or "0x"; anything else gives the default.
    int32_t ReadInteger(const QString &section, const QString &key, int32_t defaultValue) const;
    // An integer that is not 0; a value that is no integer gives the default.
    bool ReadBool(const QString &section, const QString &key, bool defaultValue) const;
    // A real with '.' as the decimal separator; anything else gives the default.
    double ReadFloat(const QString &section, const QString &key, double defaultValue) const;

    // Line breaks in names or values are replaced by blanks, so a value can
    // never start a line or a section of its own.
    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int32_t value);
    void WriteBool(const QString &section, const QString &key, bool value); // "1" or "0"
    void WriteFloat(const QString &section, const QString &key, double value);

    // The section a line opens: after any blanks a "[", the name (blanks
    // around it left out) and the last "]" of the line; none for any other
    // line. The plotting library's settings file takes headers by this rule
    // too, so that both see the same sections in the file they share.
    static std::optional<QString> SectionOfHeader(QStringView line);

    // The key names of a section, each once, in file order.
    QStringList ReadSection(const QString &section) const;
    // The section names, each once, in file order.
    QStringList ReadSections() const;
    // "key=value" for each key of the section, values as ReadString gives them.
    QStringList ReadSectionValues(const QString &section) const;
    // Removes every section of that name with all its lines.
    void EraseSection(const QString &section);
    // Removes the key (every line of that name) from the section.
    void DeleteKey(const QString &section, const QString &key);
    // True when the section holds at least one key, as the class library answers.
    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;

    // Writes pending changes now. True when nothing was pending or the file
    // was written; on failure the changes stay pending and ErrorString() says why.
    bool UpdateFile();
    // UpdateFile; afterwards the destructor writes nothing more.
    bool Close();
    const QString &ErrorString() const { return error_; }
    // The file exists but could not be read: it is never written, and
    // ErrorString() says it was left unchanged.
    bool ReadFailed() const { return loadFailed_; }

private:
    struct Line
    {
        QString text;    // as read or written, without its line end
        QString section; // header line: the section name
        QString key;     // key line: the key name
        enum Kind { Other, Header, Key } kind = Other;
    };

    void load();
    static Line parse(const QString &text);
    std::optional<QString> rawValue(const QString &section, const QString &key) const;
    // [first, last) line indexes of the first section of that name; first is
    // the header's index.
    bool findSection(const QString &section, qsizetype &header, qsizetype &end) const;
    qsizetype sectionEnd(qsizetype header) const;

    QString fileName_;
    QList<Line> lines_;
    QString error_;
    QString readError_;
    bool loadFailed_ = false;
    bool dirty_ = false;
    bool closed_ = false;
};
