/*
 * Tests for the open and save dialog wrappers: the checks and extension rules they apply to the
 * name the user gives, and the real QFileDialog they show. Most tests queue answers in a
 * CommonDialogScript, each a typed name with an optional 1-based filter index, and answer the
 * follow-up message boxes through a MessageDlgScript. That way each Execute runs the wrapper's
 * checks on a scripted name. The last test drives a real QFileDialog through RunModalScript,
 * reaching its child widgets by object name. The fixture gives each test an empty temporary folder
 * to use as InitialDir.
 */
#include "platform/FileDialogs.h"

#include "platform/CommonDialogScript.h"
#include "platform/MessageDlg.h"
#include "platform/RunModal.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class FileDialogsTest : public ::testing::Test
{
protected:
    // Creates an empty file in the fixture's folder; a failed ASSERT_TRUE ends only this helper,
    // not the calling test.
    void touch(const QString &name)
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    QTemporaryDir dir;
};

TEST_F(FileDialogsTest, SaveAddsTheDefaultExtensionToANameWithoutOne)
{
    CommonDialogScript script;
    // Relative names are taken inside InitialDir, while an absolute name keeps its own folder.
    script.chooseFile("tape").chooseFile("tape.log").chooseFile(dir.filePath("sub.dir/x"));
    TSaveDialog dialog;
    dialog.Title = "Save to Text File";
    dialog.DefaultExt = "TXT";
    dialog.Filter = "Text files (*.TXT)|*.TXT";
    dialog.InitialDir = dir.path();
    ASSERT_TRUE(dialog.Execute());
    // A name without an extension gets DefaultExt exactly as written, upper case included.
    EXPECT_EQ(dialog.FileName, dir.filePath("tape.TXT"));
    ASSERT_TRUE(dialog.Execute());
    // A name that already has an extension keeps it, even one the filter does not offer.
    EXPECT_EQ(dialog.FileName, dir.filePath("tape.log"));
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, dir.filePath("sub.dir/x.TXT")) << "a dot in the folder is no extension";
    // Each request is recorded as the dialog kind followed by its Title.
    EXPECT_EQ(script.asked(), (QStringList{"save: Save to Text File", "save: Save to Text File",
                                           "save: Save to Text File"}));
}

// Where the extension tells the kind of file, a name that names none of the
// offered kinds takes the chosen kind's extension as well, before the
// overwrite question, which is asked about the name written.
TEST_F(FileDialogsTest, ANameThatNamesNoOfferedKindTakesTheChosenKindsExtension)
{
    touch("p2d.png");
    touch("old.png.EMF");
    struct Case
    {
        const char *typed;
        int filter;
        const char *written;
        int kind;
    };
    // Each case gives the typed name, the filter chosen with it, the name expected to be written
    // and the FilterIndexOfName of that name; for example, trailing. with filter 3 becomes
    // trailing.EMF without a doubled dot.
    const Case cases[] = {
        {"p2d.png", 1, "p2d.png.BMP", 1}, // the existing p2d.png stays out of it
        {"v1.2", 2, "v1.2.WMF", 2},
        {"trailing.", 3, "trailing.EMF", 3},
        {"shade.wmf", 3, "shade.wmf", 2}, // an offered kind is kept, whatever the type
        {"plain", 1, "plain.BMP", 1},
        {"old.png", 3, "old.png.EMF", 3},
    };
    CommonDialogScript dialogs;
    for (const Case &c : cases)
        dialogs.chooseFile(QString::fromLatin1(c.typed), c.filter);
    MessageDlgScript boxes;
    // Only one Yes is queued because, of all the written names, only old.png.EMF already exists.
    boxes.answer(mrYes);
    TSaveDialog dialog;
    dialog.Filter = "BMP files (*.BMP)|*.BMP|WMF files (*.WMF)|*.WMF|EMF files (*.EMF)|*.EMF";
    dialog.DefaultExt = "BMP";
    dialog.InitialDir = dir.path();
    dialog.Options = {ofOverwritePrompt};
    // With ExtensionNamesKind set, an extension that names no offered kind counts as part of the
    // name, unlike the first test, where tape.log kept its .log.
    dialog.ExtensionNamesKind = true;
    // FilterIndex is 1-based, so filter 2 sets DefaultExt to WMF before the extension is added.
    dialog.OnTypeChange = [&] { dialog.DefaultExt = QStringList{"BMP", "WMF", "EMF"}.at(dialog.FilterIndex - 1); };
    for (const Case &c : cases) {
        ASSERT_TRUE(dialog.Execute()) << c.typed;
        EXPECT_EQ(dialog.FileName, dir.filePath(QString::fromLatin1(c.written))) << c.typed;
        EXPECT_EQ(dialog.FilterIndexOfName(), c.kind) << c.typed;
    }
    // The single overwrite question names the full name, added extension included.
    EXPECT_EQ(boxes.texts(),
              QStringList{dir.filePath("old.png.EMF") + " already exists.\nDo you want to replace it?"});
}

TEST_F(FileDialogsTest, OverwritePromptAsksAndNoShowsTheDialogAgain)
{
    touch("Nolix.USR");
    CommonDialogScript dialogs;
    MessageDlgScript boxes;
    // Both Nolix answers resolve to the existing Nolix.USR; the third answer, Other, stays queued
    // for the next Execute.
    dialogs.chooseFile("Nolix").chooseFile("Nolix").chooseFile("Other");
    // A No brings the dialog back, so the second Nolix is asked about again and the Yes accepts
    // it.
    boxes.answer(mrNo).answer(mrYes);
    TSaveDialog dialog;
    dialog.DefaultExt = "USR";
    dialog.InitialDir = dir.path();
    dialog.Options = {ofOverwritePrompt, ofHideReadOnly};
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, dir.filePath("Nolix.USR"));
    const QString prompt = dir.filePath("Nolix.USR") + " already exists.\nDo you want to replace it?";
    EXPECT_EQ(boxes.texts(), (QStringList{prompt, prompt}));
    EXPECT_EQ(boxes.asked()[0].type, mtWarning);
    EXPECT_EQ(boxes.asked()[0].buttons, (TMsgDlgButtons{mbYes, mbNo}));
    EXPECT_EQ(dialogs.pending(), 1);

    dialog.Options = {};
    ASSERT_TRUE(dialog.Execute()) << "without the option no question";
    EXPECT_EQ(boxes.asked().size(), 2);
}

TEST_F(FileDialogsTest, OpenRefusesAMissingFileAndCancelKeepsTheName)
{
    touch("fns.FNC");
    CommonDialogScript dialogs;
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    // missing fails the existence check, and the dialog shown again is cancelled; on the next
    // Execute, FNS.fnc fails the check too, and fns plus the default extension succeeds.
    dialogs.chooseFile("missing").cancelFile().chooseFile("FNS.fnc").chooseFile("fns");
    TOpenDialog dialog;
    dialog.Title = "Load functions from File";
    dialog.DefaultExt = "FNC";
    dialog.InitialDir = dir.path();
    dialog.Options = {ofHideReadOnly, ofFileMustExist};
    dialog.FileName = "before";
    // The cancel after the warning makes Execute return false, and FileName keeps the value it had
    // before.
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, QStringLiteral("before"));
    // The name checked already carries DefaultExt: missing was checked as missing.FNC.
    EXPECT_EQ(boxes.texts(),
              QStringList{dir.filePath("missing.FNC") + "\nFile not found.\nCheck the file name and try again."});
    EXPECT_EQ(boxes.asked()[0].type, mtWarning);

    // Letter case counts in file names here: FNS.fnc is not fns.FNC.
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, dir.filePath("fns.FNC"));
    EXPECT_EQ(boxes.asked().size(), 2);
}

TEST_F(FileDialogsTest, PathMustExist)
{
    CommonDialogScript dialogs;
    MessageDlgScript boxes;
    boxes.answer(mrOk);
    // The folder nowhere does not exist, so the warning is about the path; the dialog shown again
    // is then cancelled.
    dialogs.chooseFile(dir.filePath("nowhere/x.txt")).cancelFile();
    TSaveDialog dialog;
    dialog.Options = {ofPathMustExist};
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(boxes.texts(),
              QStringList{dir.filePath("nowhere/x.txt") + "\nPath does not exist.\nCheck the path and try again."});
}

TEST_F(FileDialogsTest, ChangingTheFilterRunsOnTypeChangeBeforeTheExtensionIsAdded)
{
    CommonDialogScript dialogs;
    // Both answers pick filter 2, so only the first one differs from the current filter.
    dialogs.chooseFile("plot", 2).chooseFile("plot2", 2);
    TSaveDialog dialog;
    dialog.Filter = "BMP files (*.BMP)|*.BMP|WMF files (*.WMF)|*.WMF|EMF files (*.EMF)|*.EMF";
    dialog.DefaultExt = "BMP";
    dialog.InitialDir = dir.path();
    int changes = 0;
    dialog.OnTypeChange = [&] {
        ++changes;
        // FilterIndex is already updated when the handler runs, and the WMF it sets is the
        // extension appended to plot.
        dialog.DefaultExt = QStringList{"BMP", "WMF", "EMF"}.at(dialog.FilterIndex - 1);
    };
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FilterIndex, 2);
    EXPECT_EQ(dialog.FileName, dir.filePath("plot.WMF"));
    ASSERT_TRUE(dialog.Execute());
    // plot2 comes with the same filter 2, so OnTypeChange does not run a second time.
    EXPECT_EQ(changes, 1) << "the same filter again is no change";
}

TEST_F(FileDialogsTest, QtDialogListsFilesOfAnyLetterCaseAndFollowsTheFilter)
{
    touch("a.fnc");
    touch("b.FNC");
    touch("c.txt");
    RunModalScript modal;
    QStringList listed;
    modal.then([&](QDialog &d) {
        auto &fd = dynamic_cast<QFileDialog &>(d);
        EXPECT_EQ(fd.windowTitle(), QStringLiteral("Save functions to File"));
        // The children are found by object name; without the list view the run ends as a cancel.
        auto *view = fd.findChild<QListView *>("listView");
        EXPECT_TRUE(view != nullptr);
        if (!view)
            return int(mrCancel);
        // The folder is read in the background: the list is awaited as the
        // user would see it settle.
        const auto shown = [view] {
            QStringList names;
            // Rows are read under the view's root index, which is the folder shown, and sorted so
            // their order of arrival does not matter.
            for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r)
                names.append(view->model()->index(r, 0, view->rootIndex()).data().toString());
            names.sort();
            return names;
        };
        (void)QTest::qWaitFor([&] { return shown() == QStringList{"a.fnc", "b.FNC"}; }, 10000);
        listed = shown();
        auto *types = fd.findChild<QComboBox *>("fileTypeCombo");
        types->setFocus();
        // Down on the focused type combo selects the second filter, Text files, which has to run
        // OnTypeChange and switch DefaultExt to TXT.
        QTest::keyClick(types, Qt::Key_Down);
        QTest::keyClicks(fd.findChild<QLineEdit *>("fileNameEdit"), "result");
        d.accept(); // through QDialog: the file dialog's own accept reads the typed name
        return fd.result();
    });
    TSaveDialog dialog;
    dialog.Title = "Save functions to File";
    dialog.Filter = "User functions files (*.FNC)|*.FNC|Text files (*.TXT)|*.TXT";
    dialog.DefaultExt = "FNC";
    dialog.InitialDir = dir.path();
    dialog.OnTypeChange = [&] { dialog.DefaultExt = dialog.FilterIndex == 2 ? "TXT" : "FNC"; };
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(listed, (QStringList{"a.fnc", "b.FNC"}));
    EXPECT_EQ(dialog.FilterIndex, 2);
    // The typed result takes TXT, the extension of the filter chosen in the dialog.
    EXPECT_EQ(dialog.FileName, dir.filePath("result.TXT"));
}

} // namespace
