/*
 * Tests for the colour, font, print and printer-setup dialog wrappers, run two ways. In one, a
 * CommonDialogScript stands in for the user: it hands out queued answers one per Execute, in the
 * order they were queued, and records each request. In the other, RunModalScript gives each real
 * Qt dialog to a callback that sets it up and returns its result. Colours are packed with red in
 * the lowest byte, so the conversions to and from QColor are checked on their own first.
 */
#include "platform/CommonDialogs.h"

#include "platform/CommonDialogScript.h"
#include "platform/RunModal.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QPrinter>

#include <gtest/gtest.h>

namespace {

TEST(Color, LowByteIsRed)
{
    // RGBColor(1, 2, 3) packs to 0x030201: red 1 sits in the lowest byte and blue 3 in the third.
    EXPECT_EQ(RGBColor(1, 2, 3), 0x030201);
    EXPECT_EQ(ColorToQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(ColorToQColor(RGBColor(10, 20, 30)), QColor(10, 20, 30));
    // Alpha is dropped and blue lands in the high byte, so a blue QColor with alpha 10 gives
    // 0xFF0000.
    EXPECT_EQ(QColorToColor(QColor(0, 0, 255, 10)), 0xFF0000);
    EXPECT_EQ(GetGValue(RGBColor(10, 200, 30)), 200);
}

TEST(CommonDialogs, ScriptedColourAndFontAnswersOrCancel)
{
    CommonDialogScript script;
    // Answers are used in the order queued: the first colour Execute gets 1,2,3 and the second
    // gets a cancel.
    script.chooseColor(RGBColor(1, 2, 3)).cancelColor();
    const QFont chosen("Liberation Serif", 14);
    script.chooseFont(chosen).cancelFont();

    TColorDialog color;
    color.Color = 0xFFFFFF;
    EXPECT_TRUE(color.Execute());
    EXPECT_EQ(color.Color, RGBColor(1, 2, 3));
    // A cancel returns false and leaves Color at the last accepted value.
    EXPECT_FALSE(color.Execute());
    EXPECT_EQ(color.Color, RGBColor(1, 2, 3)) << "cancel keeps the colour";

    TFontDialog font;
    font.Font = QFont("Liberation Sans", 10);
    EXPECT_TRUE(font.Execute());
    EXPECT_EQ(font.Font, chosen);
    EXPECT_FALSE(font.Execute());
    EXPECT_EQ(font.Font, chosen);
    // Requests are recorded by kind in the order they were made; an empty queue afterwards shows
    // each answer was used exactly once.
    EXPECT_EQ(script.asked(), (QStringList{"color", "color", "font", "font"}));
    EXPECT_EQ(script.pending(), 0);
}

TEST(CommonDialogs, ScriptedPrintAndPrinterSetupActOnThePrinter)
{
    CommonDialogScript script;
    // A print answer is a callback on the printer the dialog acts on, and it returns whether the
    // user accepted.
    script.print([](QPrinter &p) {
        p.setCopyCount(3);
        return true;
    });
    script.print([](QPrinter &) { return false; });
    script.printerSetup([](QPrinter &p) {
        p.setPageOrientation(QPageLayout::Landscape);
        return true;
    });
    TPrintDialog print;
    EXPECT_TRUE(print.Execute());
    // The copy count set by the callback shows up on ProgramPrinter(), the printer this print
    // dialog acted on.
    EXPECT_EQ(ProgramPrinter().copyCount(), 3);
    EXPECT_FALSE(print.Execute());

    QPrinter own;
    TPrinterSetupDialog setup;
    // With a printer of its own assigned, the setup callback acts on that printer, as the
    // orientation check on own shows.
    setup.Printer = &own;
    EXPECT_TRUE(setup.Execute());
    EXPECT_EQ(own.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(script.asked(), (QStringList{"print", "print", "printer setup"}));
}

TEST(CommonDialogs, QtColourDialogGivesTheColourAsTColor)
{
    RunModalScript modal;
    // Each then() handles one modal run, in order: this one checks that 0x0000FF opened the dialog
    // as pure red, picks a new colour and accepts.
    modal.then([](QDialog &d) {
        auto &cd = dynamic_cast<QColorDialog &>(d);
        EXPECT_EQ(cd.currentColor(), QColor(255, 0, 0));
        cd.setCurrentColor(QColor(0, 128, 255));
        cd.accept();
        return cd.result();
    });
    // The second run returns the dialog's untouched result, which is a rejection, so Execute must
    // fail and Color must stay unchanged.
    modal.then([](QDialog &d) { return d.result(); });
    TColorDialog color;
    color.Color = 0x0000FF;
    EXPECT_TRUE(color.Execute());
    EXPECT_EQ(color.Color, RGBColor(0, 128, 255));
    EXPECT_FALSE(color.Execute());
    EXPECT_EQ(color.Color, RGBColor(0, 128, 255));
}

} // namespace

namespace {

TEST(CommonDialogs, QtFontDialogGivesTheChosenFont)
{
    RunModalScript modal;
    modal.then([](QDialog &d) {
        // The font dialog is recognised by its object name before the cast; only the point size
        // changes, so the family must survive the round trip.
        EXPECT_EQ(d.objectName(), QStringLiteral("FontDialog"));
        auto &fd = dynamic_cast<QFontDialog &>(d);
        QFont f = fd.currentFont();
        f.setPointSize(17);
        fd.setCurrentFont(f);
        d.accept();
        return d.result();
    });
    TFontDialog font;
    font.Font = QFont("Liberation Sans", 10);
    EXPECT_TRUE(font.Execute());
    EXPECT_EQ(font.Font.pointSize(), 17);
    EXPECT_EQ(font.Font.family(), QStringLiteral("Liberation Sans"));
}

} // namespace
