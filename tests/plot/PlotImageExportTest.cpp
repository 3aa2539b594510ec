// Saving the plot's picture as BMP, WMF and EMF through the save dialog, failed saves, and the clipboard.
#include "PlotTestSupport.h"

#include "graph/GraphUtils.h"
#include "platform/CommonDialogScript.h"
#include "platform/Cursors.h"
#include "platform/FileDialogs.h"
#include "platform/MessageDlg.h"
#include "platform/PainterCanvas.h"
#include "graph/GraphLayer.h"
#include "common/TestFileSize.h"
#include "platform/SafeFile.h"
#include "common/FailingDisk.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QGuiApplication>
#include <QTest>

#include <uemf.h>
#include <uwmf.h>

#include <cstring>
#include <stdexcept>

// Shows the form and waits until it is exposed, then sets a title and redraws, so the saved
// pictures hold painted text.
class PlotImageExportTest : public PlotFixture
{
protected:
    void SetUp() override
    {
        PlotFixture::SetUp();
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
        Plot->Title->SetText(QStringLiteral("Saved"));
        Plot->Redraw();
    }

    // Reads a file from the test folder, and fails the test with the file name if the read fails.
    QByteArray Bytes(const QString &name)
    {
        QByteArray bytes;
        EXPECT_TRUE(SafeFile::read(Path(name), bytes, AnyTestFileSize)) << name.toStdString();
        return bytes;
    }

    // The shared metafile state is back to "not drawing a metafile".
    void ExpectScreenDrawingRestored()
    {
        // MetafileDrawing and MetafileCanvas are shared by all painting. After every save, whether
        // it worked or failed, both must be cleared and the graph's canvas must be the image
        // canvas again.
        EXPECT_FALSE(MetafileDrawing);
        EXPECT_EQ(MetafileCanvas, nullptr);
        EXPECT_EQ(Plot->Graph()->GetCanvas(), Plot->Graph()->ImageCanvas.get());
    }
};

TEST_F(PlotImageExportTest, TheDialogOffersTheThreeFormatsAndSavesABitmap)
{
    CommonDialogScript script;
    QString title, filter, defaultExt;
    TOpenOptions options;
    // Captures the dialog's settings and answers "picture" with filter 1; the BMP extension comes
    // from the filter, giving picture.BMP.
    script.fileStep([&](const TOpenDialog &dialog) {
        title = dialog.Title;
        filter = dialog.Filter;
        defaultExt = dialog.DefaultExt;
        options = dialog.Options;
        return CommonDialogScript::FileAnswer{Path(QStringLiteral("picture")), 1};
    });
    Plot->SaveImageAs();
    EXPECT_EQ(script.asked(), QStringList{QStringLiteral("save: Save to file")});
    EXPECT_EQ(title, QStringLiteral("Save to file"));
    EXPECT_EQ(filter, QStringLiteral("BMP files (*.BMP)|*.BMP|WMF files (*.WMF)|*.WMF|EMF files (*.EMF)|*.EMF"));
    EXPECT_EQ(defaultExt, QStringLiteral("BMP"));
    EXPECT_EQ(options, (TOpenOptions{ofOverwritePrompt, ofHideReadOnly, ofPathMustExist}));

    QImage saved;
    ASSERT_TRUE(saved.load(Path(QStringLiteral("picture.BMP")), "BMP"));
    EXPECT_EQ(saved.size(), Plot->PictureImage().size());
    // Three sample pixels, from the top-left corner to (399, 279), must match the screen picture.
    for (QPoint p : {QPoint(0, 0), QPoint(200, 20), QPoint(399, 279)})
        EXPECT_EQ(saved.pixelColor(p), Plot->PictureImage().pixelColor(p)) << p.x() << "," << p.y();
    // The screen cursor is back to the default once the save returns.
    EXPECT_EQ(Cursors::ScreenCursor(), Cursors::crDefault);
}

TEST_F(PlotImageExportTest, AnEnhancedMetafileHoldsThePaintedPlot)
{
    CommonDialogScript script;
    script.chooseFile(Path(QStringLiteral("picture")), 3); // the extension follows the filter
    Plot->SaveImageAs();
    const QByteArray file = Bytes(QStringLiteral("picture.EMF"));
    // The file starts with the EMF header record, whose nBytes must equal the file size; the
    // bounds are inclusive, so right - left + 1 gives the width, 400.
    ASSERT_GE(file.size(), qsizetype(sizeof(U_EMRHEADER)));
    U_EMRHEADER header;
    std::memcpy(&header, file.constData(), sizeof header);
    EXPECT_EQ(header.emr.iType, uint32_t(U_EMR_HEADER));
    EXPECT_EQ(header.nBytes, uint32_t(file.size()));
    EXPECT_EQ(header.rclBounds.right - header.rclBounds.left + 1, 400);
    // Text, fills and lines of the paint were recorded.
    uint32_t texts = 0, records = 0, lastType = 0;
    // Walks the records: each starts with an 8-byte type and size. A size below 8 would stop the
    // walk from advancing, so the ASSERT ends the test on such a record. The record count must
    // match the header's nRecords, and the last record must be EOF.
    for (qsizetype at = 0; at + 8 <= file.size();) {
        U_EMR emr;
        std::memcpy(&emr, file.constData() + at, sizeof emr);
        ASSERT_GE(emr.nSize, 8u);
        texts += emr.iType == U_EMR_EXTTEXTOUTW;
        lastType = emr.iType;
        ++records;
        at += emr.nSize;
    }
    EXPECT_EQ(header.nRecords, records);
    EXPECT_GE(texts, 1u); // the title at least
    EXPECT_EQ(lastType, uint32_t(U_EMR_EOF));
    ExpectScreenDrawingRestored();
}

TEST_F(PlotImageExportTest, AWindowsMetafileCarriesThePlaceableHeader)
{
    CommonDialogScript script;
    // The chosen name already carries .WMF, so the file keeps exactly that name.
    script.chooseFile(Path(QStringLiteral("old.WMF")), 2);
    Plot->SaveImageAs();
    const QByteArray file = Bytes(QStringLiteral("old.WMF"));
    // The file must hold the placeable header followed by the standard header: the placeable key
    // is in the first four bytes, and the units per inch are at byte offset 14, here 96.
    ASSERT_GE(file.size(), U_SIZE_WMRPLACEABLE + U_SIZE_WMRHEADER);
    uint32_t key;
    std::memcpy(&key, file.constData(), 4);
    EXPECT_EQ(key, 0x9AC6CDD7u);
    uint16_t inch;
    std::memcpy(&inch, file.constData() + 14, 2);
    EXPECT_EQ(inch, 96);
    ExpectScreenDrawingRestored();
}

TEST_F(PlotImageExportTest, AFailedSaveIsToldAndTheNextSaveAndPaintWork)
{
    // A folder stands where the file would go: it cannot be replaced.
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("blocked.EMF")));
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("blocked.BMP")));
    CommonDialogScript script;
    // The three scripted answers are used in order by the three SaveImageAs calls below: an EMF
    // blocked by a folder, a BMP blocked by a folder, then a free EMF.
    script.chooseFile(Path(QStringLiteral("blocked.EMF")), 3)
        .chooseFile(Path(QStringLiteral("blocked.BMP")), 1)
        .chooseFile(Path(QStringLiteral("fine.EMF")), 3);
    MessageDlgScript boxes;
    boxes.answerAlways(mrYes); // "already exists. Do you want to replace it?", then the error boxes

    Plot->SaveImageAs();
    ExpectScreenDrawingRestored();
    Plot->SaveImageAs();
    // Replace prompts are also recorded, so only the "Cannot create file" boxes are kept; there
    // must be one for each blocked save.
    const QStringList errors = boxes.texts().filter(QStringLiteral("Cannot create file "));
    ASSERT_EQ(errors.size(), 2) << boxes.texts().join(QStringLiteral(" | ")).toStdString();
    // The file, and why on a second line (the framework's box ends it with a full stop).
    EXPECT_EQ(errors[0], QStringLiteral("Cannot create file ") + Path(QStringLiteral("blocked.EMF")) + u'\n' +
                             ReasonText(EISDIR) + u'.');
    EXPECT_EQ(Cursors::ScreenCursor(), Cursors::crDefault);

    Plot->SaveImageAs();
    EXPECT_GT(Bytes(QStringLiteral("fine.EMF")).size(), 100);
    ExpectScreenDrawingRestored();

    // The screen picture paints again.
    Plot->SetBackColor(clRed);
    // A red background must give a red corner pixel, which proves screen painting works after one
    // failed and one good metafile save.
    Plot->Redraw();
    EXPECT_EQ(Plot->PictureImage().pixelColor(399, 279), QColor(Qt::red));
}

namespace {

// Throws only while a metafile is being drawn, so screen paints work and only the EMF save fails.
class FailingLayer : public TLayer
{
public:
    using TLayer::TLayer;
    void Paint() override
    {
        if (MetafileDrawing)
            throw std::runtime_error("Paint failed");
    }
};

} // namespace

TEST_F(PlotImageExportTest, APaintThatFailsIntoTheMetafileLeavesTheScreenWorking)
{
    Plot->Graph()->AddLayer(new FailingLayer(Plot->Graph()));
    CommonDialogScript script;
    script.chooseFile(Path(QStringLiteral("failing.EMF")), 3);
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    Plot->SaveImageAs();
    // The exception's message is shown in a single box, with a full stop added.
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Paint failed.")});
    ExpectScreenDrawingRestored();
    EXPECT_EQ(Cursors::ScreenCursor(), Cursors::crDefault);
    Plot->SetBackColor(clBlue);
    Plot->Redraw();
    EXPECT_EQ(Plot->PictureImage().pixelColor(399, 279), QColor(Qt::blue));
    // The blue redraw added no box, because the layer throws only for metafiles.
    EXPECT_EQ(boxes.texts().size(), 1);
}

TEST_F(PlotImageExportTest, CancellingTheDialogSavesNothing)
{
    CommonDialogScript script;
    script.cancelFile();
    Plot->SaveImageAs();
    // The dialog was asked once, and the test folder holds no file afterwards.
    EXPECT_EQ(script.asked().size(), 1);
    EXPECT_TRUE(QDir(Dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(PlotImageExportTest, SaveAsFromTheGraphsPopupRunsThePlotsDialog)
{
    CommonDialogScript script;
    script.chooseFile(Path(QStringLiteral("popup.BMP")), 1);
    Plot->SetPopupMenuItems(TPopupMenuItems{piSaveAs});
    // The items are set twice in a row; the Save As action can still be found by its object name
    // and still saves.
    Plot->SetPopupMenuItems(TPopupMenuItems{piSaveAs});
    QAction *saveAs = Plot->Graph()->PopupMenu->findChild<QAction *>(QStringLiteral("miSaveAsGraph"));
    ASSERT_NE(saveAs, nullptr);
    saveAs->trigger();
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("popup.BMP"))));
}

TEST_F(PlotImageExportTest, SaveAsMergedIntoThePlotsOwnMenuStillSaves)
{
    CommonDialogScript script;
    script.chooseFile(Path(QStringLiteral("merged.BMP")), 1);
    // The first resize's write found no menu; the next write merges.
    QMenu menu;
    menu.addAction(QStringLiteral("Mine"));
    // Given the form's own menu, the plot merges Save As into it, and the graph's own popup menu
    // is left with no actions.
    Plot->SetPopupMenu(&menu);
    Plot->SetPopupMenuItems(TPopupMenuItems{piSaveAs});
    QAction *saveAs = menu.findChild<QAction *>(QStringLiteral("miSaveAsGraph"));
    ASSERT_NE(saveAs, nullptr);
    saveAs->trigger();
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("merged.BMP"))));
    EXPECT_TRUE(Plot->Graph()->PopupMenu->actions().isEmpty());

    // The plot goes first: its items leave the form's menu with it.
    delete Plot;
    // The menu outlives the plot here; Plot is nulled so the fixture does not use the deleted
    // object.
    Plot = nullptr;
    EXPECT_EQ(menu.actions().size(), 2);
}

TEST_F(PlotImageExportTest, CopyToClipboardPutsThePictureThere)
{
    Plot->CopyToClipboard();
    const QImage copied = QGuiApplication::clipboard()->image();
    // The clipboard image must have the picture's size, and two sample pixels must match it.
    ASSERT_EQ(copied.size(), Plot->PictureImage().size());
    EXPECT_EQ(copied.pixelColor(399, 279), Plot->PictureImage().pixelColor(399, 279));
    EXPECT_EQ(copied.pixelColor(200, 100), Plot->PictureImage().pixelColor(200, 100));
}
