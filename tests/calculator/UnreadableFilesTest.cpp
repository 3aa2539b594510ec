// Files the start cannot read are kept as they are: the user is told once at
// start and again at close that they were left unchanged; a device, a pipe
// or a folder named as a data file is refused at once; what a save cut short
// left beside the program's files goes at the next start.

#include "CalcWindowFixture.h"

#include <QFileInfo>

#include <cerrno>
#include <optional>
#include <sys/stat.h>

#include "common/FailingDisk.h"
#include "platform/ReadLimits.h"

namespace {

// A file the start cannot read, and why: mode 0200 where rights count, a
// failing disk under a user whose rights read any file.
class Unreadable
{
public:
    explicit Unreadable(const QString &path) : FPath(path)
    {
        QFile::setPermissions(path, QFile::WriteOwner);
        if (QFile f(path); f.open(QIODevice::ReadOnly))
            FDisk.emplace(path);
    }
    ~Unreadable() { QFile::setPermissions(FPath, QFile::ReadOwner | QFile::WriteOwner); }
    Unreadable(const Unreadable &) = delete;
    Unreadable &operator=(const Unreadable &) = delete;

    QString Why() const { return ReasonText(FDisk ? EIO : EACCES); }

private:
    QString FPath;
    std::optional<UnreadableFile> FDisk;
};

// The file made one byte longer than the limit of its kind (sparse: no disk
// space is taken).
void GrowPast(const QString &path, qint64 limit)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.resize(limit + 1));
}

QString LeftUnchanged(const QString &path)
{
    return QStringLiteral("The file ") + path + QStringLiteral(" was left unchanged: it could not be read at start.");
}

const QByteArray SettingsBytes("[Calc Settings]\r\nDigits=10\r\n; the user's note\r\n[Graphics]\r\nTitle=mine\r\n");
const QByteArray HistoryBytes("2\r\n1+1\r\n2*3\r\n1\r\n2.0E+0\r\n");

} // namespace

TEST_F(CalcWindowTest, AFileTheStartCannotReadIsToldOnceAndLeftUnchangedAtClose)
{
    enum Fault { NoRights, OverTheLimit };
    const struct
    {
        const char *file;
        Fault fault;
    } cases[] = {
        {"Nolix.HST", NoRights},
        {"Nolix.INI", NoRights},
        {"Nolix.HST", OverTheLimit},
        {"Nolix.INI", OverTheLimit},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        DataFolder::SetProgramDir(dir.path());
        const auto path = [&dir](const char *name) { return dir.filePath(QLatin1String(name)); };
        for (const auto &[name, bytes] : {std::pair{"Nolix.INI", SettingsBytes}, std::pair{"Nolix.HST", HistoryBytes}}) {
            QFile f(path(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        const QString target = path(c.file);
        const bool history = QLatin1String(c.file) == QLatin1String("Nolix.HST");
        std::optional<Unreadable> noRights;
        QString why = ReasonText(EFBIG);
        if (c.fault == NoRights) {
            noRights.emplace(target);
            why = noRights->Why();
        } else {
            GrowPast(target, history ? ReadLimits::History : ReadLimits::Settings);
        }
        const QString what = QLatin1String(c.file) + (c.fault == NoRights ? " without rights" : " over its limit");

        MessageDlgScript boxes;
        boxes.answerAlways(mrOk);
        StartShown();
        // Told once at start, naming the file and why, though the settings
        // file is opened by three windows.
        const QString told = history ? QStringLiteral("Can't read file ") + target + QLatin1Char('\n') + why
                                     : QStringLiteral("Cannot read file ") + target + QStringLiteral(". ") + why +
                                           QLatin1Char('.');
        EXPECT_EQ(boxes.texts(), QStringList{told}) << what.toStdString();
        EXPECT_EQ(History()->count(), history ? 0 : 2) << what.toStdString();
        Enter(QStringLiteral("5*5"));
        ASSERT_TRUE(Calc->close());
        Windows.reset();
        ASSERT_EQ(boxes.asked().size(), 2) << boxes.texts().join(u'|').toStdString();
        EXPECT_EQ(boxes.asked()[1].text, LeftUnchanged(target)) << what.toStdString();
        EXPECT_EQ(boxes.asked()[1].type, mtWarning);
        noRights.reset();

        // The file as it was, byte for byte; the other one written as usual.
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray expected = history ? HistoryBytes : SettingsBytes;
        if (c.fault == OverTheLimit)
            expected.resize((history ? ReadLimits::History : ReadLimits::Settings) + 1, '\0');
        EXPECT_TRUE(f.readAll() == expected) << what.toStdString();
        QFile other(path(history ? "Nolix.INI" : "Nolix.HST"));
        ASSERT_TRUE(other.open(QIODevice::ReadOnly));
        EXPECT_TRUE(other.readAll().contains("5*5")) << what.toStdString();
    }
}

// "Variables=/dev/zero" once made the start read without end; a folder, a
// pipe and a device in the places of the history, the constants and the
// user files are each refused at once with the message of that file and,
// below it, why.
TEST_F(CalcWindowTest, DevicesPipesAndFoldersNamedAsDataFilesAreRefusedAtStart)
{
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("My.FNC")));
    const QByteArray files =
        "[Files]\r\nVariables=/dev/zero\r\nFunctions=" + Path(QStringLiteral("My.FNC")).toUtf8() + "\r\n";
    WriteFile(QStringLiteral("Nolix.INI"), files);
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("Nolix.HST")));
    ASSERT_EQ(mkfifo(QFile::encodeName(Path(QStringLiteral("Nolix.CON"))).constData(), 0600), 0);
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    StartShown();
    EXPECT_EQ(boxes.texts(),
              (QStringList{QStringLiteral("Can't read file ") + Path(QStringLiteral("Nolix.HST")) + QLatin1Char('\n') +
                               ReasonText(EISDIR),
                           QStringLiteral("File <") + Path(QStringLiteral("Nolix")) + QStringLiteral(".CON> not found."),
                           QStringLiteral("Cannot load ") + Path(QStringLiteral("My.FNC")) + QStringLiteral("!\n") +
                               ReasonText(EISDIR),
                           QStringLiteral("Can't read file /dev/zero\nNot a regular file")}));
    EXPECT_EQ(Find<TTextListBox>("lbConst")->count(), 0);
    EXPECT_EQ(Find<TTextListBox>("lbVars")->count(), 0);
    EXPECT_EQ(EngineState.UserFunctions.Count(), 0u);

    Enter(QStringLiteral("2+2"));
    EXPECT_EQ(Edit2()->text(), QStringLiteral("4.0E+0"));
    ASSERT_TRUE(Calc->close());
    EXPECT_EQ(boxes.texts().mid(4), QStringList{LeftUnchanged(Path(QStringLiteral("Nolix.HST")))});
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("Nolix.HST"))).isDir());
    struct stat info;
    ASSERT_EQ(lstat(QFile::encodeName(Path(QStringLiteral("Nolix.CON"))).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    ASSERT_EQ(lstat("/dev/zero", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
    // The settings are written, the names of the user files kept.
    const QByteArray ini = ReadFile(QStringLiteral("Nolix.INI"));
    EXPECT_TRUE(ini.startsWith(files)) << ini.toStdString();
    EXPECT_TRUE(ini.contains("[Graphics]")) << ini.toStdString();
}

// Saves killed half-way beside the program's files and beside a file of the
// user's; hidden copies of the user's that look like leftovers.
TEST_F(CalcWindowTest, TheStartRemovesWhatSavesCutShortLeftBesideItsFilesAndNothingElse)
{
    WriteFile(QStringLiteral("Nolix.HST"), HistoryBytes);
    const QStringList usersOwn = {QStringLiteral(".Nolix.HST.backup"), QStringLiteral(".Nolix.INI.old123"),
                                  QStringLiteral(".Nolix.USR.Ab12Cd")};
    for (const QString &name : usersOwn)
        WriteFile(name, "the user's own");
    const QByteArray half = QByteArray("1+1\r\n").repeated(100000);
    for (const char *name : {"Nolix.HST", "Nolix.INI", "Nolix.USR", "Notes.TXT"})
        ASSERT_TRUE(KillSaveHalfWay(Path(QLatin1String(name)), half)) << name;
    ASSERT_EQ(QDir(Dir.path()).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden).size(), 7);
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    StartShown();
    QStringList left = QDir(Dir.path()).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
    // The one beside no file of the program's stays.
    ASSERT_EQ(left.filter(QStringLiteral(".Notes.TXT.")).size(), 1) << left.join(u' ').toStdString();
    left.removeAll(left.filter(QStringLiteral(".Notes.TXT."))[0]);
    QStringList expected = usersOwn;
    expected.sort();
    EXPECT_EQ(left, expected);
    for (const QString &name : usersOwn)
        EXPECT_EQ(ReadFile(name), QByteArray("the user's own")) << name.toStdString();
    EXPECT_EQ(ReadFile(QStringLiteral("Nolix.HST")), HistoryBytes);
    EXPECT_EQ(History()->count(), 2);
}
