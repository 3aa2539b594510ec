// The symbol dialog driven as a user does, in series mode over a caller's list and in value mode.
#include "PlotTestSupport.h"

#include "ui_GraphMarkerStyles.h"

#include "graph/GraphSeries.h"
#include "plot/GraphMarkerStyles.h"
#include "platform/CommonDialogScript.h"
#include "platform/RunModal.h"

#include <QListWidget>
#include <QTest>

namespace {

// Scrolls the row into view first, so that its visual rect lies inside the viewport and the click
// at its centre selects that row.
void ClickEntry(Ui::TfmMarkerStyle &c, int entry)
{
    QListWidgetItem *item = c.Markers->item(entry);
    c.Markers->scrollToItem(item);
    QTest::mouseClick(c.Markers->viewport(), Qt::LeftButton, {}, c.Markers->visualItemRect(item).center());
}

} // namespace

class GraphMarkerStylesTest : public PlotFixture
{
protected:
    // Gives each series marker style 1, so the dialog opens with row 1 current.
    TSeries *AddSeries(const QString &name)
    {
        auto *series = new TSeries(Plot->Graph(), clRed, 3, name);
        series->SetMarkerStyle(1);
        series->AddPoint(0, QString(), 1, 1);
        Plot->Graph()->AddLayer(series);
        return series;
    }
};

// Each list item carries its series pointer under Qt::UserRole, and all three items are selected.
// Execute opens the dialog for series[0] and applies the choice to every selected series.
TEST_F(GraphMarkerStylesTest, ThreeSelectedSeriesTakeTheChosenStarAndTheSize)
{
    QListWidget list;
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    std::vector<TSeries *> series;
    for (const char *name : {"a", "b", "c"}) {
        series.push_back(AddSeries(QLatin1String(name)));
        auto *item = new QListWidgetItem(QLatin1String(name), &list);
        item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void *>(series.back())));
    }
    // The caret stays on the series the dialog edits.
    list.setCurrentRow(0);
    list.selectAll();
    RunModalScript modal;
    modal.then([](QDialog &d) {
        auto &dialog = static_cast<TfmMarkerStyle &>(d);
        auto &c = *dialog.Controls();
        // Loading is false while the dialog runs and true again once Close has been clicked.
        EXPECT_FALSE(dialog.Loading());
        EXPECT_EQ(c.Markers->count(), MarkerStyleEntries);
        // Entry 7 is "Star" and entry 26 is "Arrow"; the test uses these indexes as style numbers.
        EXPECT_EQ(c.Markers->item(26)->text(), QStringLiteral("Arrow"));
        EXPECT_EQ(c.Markers->currentRow(), 1);
        ClickEntry(c, 7);
        EXPECT_EQ(c.Markers->currentRow(), 7);
        EXPECT_EQ(c.Markers->item(7)->text(), QStringLiteral("Star"));
        c.edSize->selectAll();
        QTest::keyClicks(c.edSize, QStringLiteral("9"));
        // A letter is refused by the character filter.
        QTest::keyClicks(c.edSize, QStringLiteral("x"));
        EXPECT_EQ(c.edSize->text(), QStringLiteral("9"));
        // The size typed before closing is the 9 that each series must end up with.
        QTest::mouseClick(c.btClose, Qt::LeftButton);
        EXPECT_TRUE(dialog.Loading());
        return d.result();
    });
    TfmMarkerStyle dialog;
    EXPECT_TRUE(dialog.Execute(*series[0], &list));
    for (TSeries *s : series) {
        EXPECT_EQ(s->GetMarkerStyle(), 7) << s->Name.toStdString();
        EXPECT_EQ(s->MarkerSize, 9) << s->Name.toStdString();
    }
}

// Value mode edits plain variables rather than a series, and shows both an OK and a Cancel button.
TEST_F(GraphMarkerStylesTest, ValueModeWritesTheFirstColourFromFillAndKeepsValuesOnCancel)
{
    uint8_t style = 3;
    int32_t size = 10;
    TColor first = clBlue, second = clRed;
    {
        RunModalScript modal;
        CommonDialogScript colors;
        // Scripted colours are used in click order: green answers the fill button and goes to
        // first, yellow answers the pen button and goes to second.
        colors.chooseColor(clGreen).chooseColor(clYellow);
        modal.then([](QDialog &d) {
            auto &c = *static_cast<TfmMarkerStyle &>(d).Controls();
            EXPECT_TRUE(c.btCancel->isVisible());
            EXPECT_EQ(c.btClose->text(), QStringLiteral("&OK"));
            ClickEntry(c, 26);
            QTest::mouseClick(c.btFillColor, Qt::LeftButton);
            QTest::mouseClick(c.btPenColor, Qt::LeftButton);
            QTest::mouseClick(c.btClose, Qt::LeftButton);
            return d.result();
        });
        TfmMarkerStyle dialog;
        EXPECT_TRUE(dialog.EditValues(style, size, first, second));
    }
    EXPECT_EQ(style, 26);
    EXPECT_EQ(first, clGreen);
    EXPECT_EQ(second, clYellow);

    // A style past the list selects nothing; Cancel keeps all four values.
    style = 40;
    RunModalScript modal;
    modal.then([](QDialog &d) {
        auto &c = *static_cast<TfmMarkerStyle &>(d).Controls();
        EXPECT_TRUE(c.Markers->selectedItems().isEmpty());
        ClickEntry(c, 2);
        c.edSize->setText(QStringLiteral("50"));
        QTest::mouseClick(c.btCancel, Qt::LeftButton);
        return d.result();
    });
    // The style, the size of 50 and the changed row are all dropped, and first still holds the
    // green chosen in the previous run.
    TfmMarkerStyle dialog;
    EXPECT_FALSE(dialog.EditValues(style, size, first, second));
    EXPECT_EQ(style, 40);
    EXPECT_EQ(size, 10);
    EXPECT_EQ(first, clGreen);
}

// Style 1 draws a square filled red over the 16-pixel image's centre pixel (8,8), while style 0
// leaves that pixel white.
TEST_F(GraphMarkerStylesTest, ListImagesAreTheSymbolsDrawnAtRunTime)
{
    TfmMarkerStyle dialog;
    const QImage square = dialog.StyleImage(1, clRed, clBlack, 16);
    const QImage circle = dialog.StyleImage(2, clRed, clBlack, 16);
    EXPECT_NE(square, circle);
    EXPECT_EQ(square.pixelColor(8, 8), QColor(Qt::red));
    EXPECT_EQ(dialog.StyleImage(0, clRed, clBlack, 16).pixelColor(8, 8), QColor(Qt::white));
}
