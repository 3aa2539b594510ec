#pragma once

// The plotting library's settings files, held in memory and written whole.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <stdexcept>
#include <vector>

// The file error raised when a settings file cannot be written.
class EGraphIniFileError : public std::runtime_error
{
public:
    explicit EGraphIniFileError(const QString &message);
    QString Message() const { return FMessage; }

private:
    QString FMessage;
};

// The plotting library's settings file: sections of "key=value" lines. The
// typed readers and writers sit on two text operations.
class TCustomGraphIniFile
{
public:
    explicit TCustomGraphIniFile(const QString &fileName);
    virtual ~TCustomGraphIniFile() = default;

    QString FileName() const { return FFileName; }

    virtual QString GetText(const QString &section, const QString &key, const QString &defaultValue) = 0;
    virtual void PutText(const QString &section, const QString &key, const QString &value) = 0;
    virtual int32_t GetInt(const QString &section, const QString &key, int32_t defaultValue);
    virtual void PutInt(const QString &section, const QString &key, int32_t value);
    virtual bool GetFlag(const QString &section, const QString &key, bool defaultValue);
    virtual void PutFlag(const QString &section, const QString &key, bool value);
    virtual QDateTime GetDate(const QString &section, const QString &key, const QDateTime &defaultValue);
    virtual QDateTime GetDateTime(const QString &section, const QString &key, const QDateTime &defaultValue);
    virtual double GetReal(const QString &section, const QString &key, double defaultValue);
    virtual QDateTime GetTime(const QString &section, const QString &key, const QDateTime &defaultValue);
    virtual void PutDate(const QString &section, const QString &key, const QDateTime &value);
    virtual void PutDateTime(const QString &section, const QString &key, const QDateTime &value);
    virtual void PutReal(const QString &section, const QString &key, double value);
    virtual void PutTime(const QString &section, const QString &key, const QDateTime &value);
    virtual void ListKeys(const QString &section, QStringList &names) = 0;
    virtual void ListSections(QStringList &names) = 0;
    virtual void GetSectionLines(const QString &section, QStringList &lines) = 0;
    virtual void DropSection(const QString &section) = 0;
    virtual void DropKey(const QString &section, const QString &key) = 0;
    // Raises EGraphIniFileError when the file cannot be written.
    virtual void Flush() = 0;

protected:
    QString FFileName;
};

// Loads the whole file at creation, answers from memory and writes the whole
// file back when freed. Lines are kept as read (values untrimmed); comments,
// empty lines and lines before the first section are dropped. Section
// headers are taken as TIniFile takes them (TIniFile::SectionOfHeader),
// names without the blanks around them. A file that
// exists but cannot be read is never written: the first Flush (or the
// destructor) raises the read error instead, later ones do nothing, and so
// do all of a later object of the same file until the file reads again.
class TGraphMemIniFile : public TCustomGraphIniFile
{
public:
    explicit TGraphMemIniFile(const QString &fileName);
    // Writes the file; a failure is shown in the error box, never thrown.
    ~TGraphMemIniFile() override;

    TGraphMemIniFile(const TGraphMemIniFile &) = delete;
    TGraphMemIniFile &operator=(const TGraphMemIniFile &) = delete;

    QString GetText(const QString &section, const QString &key, const QString &defaultValue) override;
    void PutText(const QString &section, const QString &key, const QString &value) override;
    void ListKeys(const QString &section, QStringList &names) override;
    void ListSections(QStringList &names) override;
    void GetSectionLines(const QString &section, QStringList &lines) override;
    void DropSection(const QString &section) override;
    void DropKey(const QString &section, const QString &key) override;
    void Flush() override;

private:
    struct Section
    {
        QString Name;
        QStringList Lines;
    };

    Section *findSection(const QString &name);
    static qsizetype findKey(const Section &section, const QString &key);

    std::vector<Section> FSections;
    QString FReadError;
    bool FReadErrorTold = false;
};
