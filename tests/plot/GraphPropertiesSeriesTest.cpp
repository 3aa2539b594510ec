// The properties dialog's Series and Operations tabs driven as a user does.
#include "GraphPropertiesTestSupport.h"

#include "ui_GraphImport.h"
#include "ui_GraphMarkerStyles.h"
#include "ui_GraphProperties.h"

#include "graph/GraphFit.h"
#include "graph/GraphLegends.h"
#include "graph/GraphSerMatrix.h"
#include "plot/GraphImport.h"
#include "plot/GraphMarkerStyles.h"
#include "platform/MessageDlg.h"

#include <QListWidget>
#include <QToolButton>

#include <cmath>

// Fixture for the Series and Operations tabs: it adds series with legend entries and reads the
// dialog's lists, the legend and the layer order.
class GraphPropertiesSeriesTest : public GraphPropertiesTest
{
protected:
    // A series with its legend entry, appended to the graph's layers.
    TSeries *AddSeries(const QString &name, uint8_t style, std::initializer_list<std::pair<double, double>> points)
    {
        TGraph &graph = *Plot->Graph();
        // Each series takes the graph's next colour and the given style and name.
        auto *series = new TSeries(&graph, graph.NewSeriesColor(), style, name);
        for (auto [x, y] : points)
            series->AddPoint(0, QString(), x, y);
        // A line legend entry is filled from the series before it is added, so it carries the
        // series name.
        auto *entry = new TLineLegend(&graph);
        series->UpdateLegendEntry(entry);
        graph.Legend->AddEntry(entry);
        graph.AddLayer(series);
        return series;
    }
    // Layer 0 is the series "s" the plot starts with, as the listings below show.
    TSeries &First() { return *static_cast<TSeries *>(Plot->Graph()->GetLayer(0)); }
    static QStringList Texts(QListWidget *list)
    {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->text();
        return texts;
    }
    // The page is shown first so the row has a place on screen; the click lands on the row's
    // centre, and a modifier such as Ctrl extends the selection.
    static void ClickRow(QListWidget *list, int row, Qt::KeyboardModifiers keys = {})
    {
        ShowPage(list);
        const QRect r = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, keys, r.center());
    }
    QStringList LegendTexts() const
    {
        QStringList texts;
        for (TLegend *entry : Plot->Graph()->Legend->Entries)
            texts << entry->Text;
        return texts;
    }
    // Layer names from layer 0 upward, joined with commas, e.g. "s,u,t".
    static QString Layers(TGraph &graph)
    {
        QStringList names;
        for (int32_t i = 0; i < graph.LayerCount(); ++i)
            names << graph.GetLayer(i)->Name;
        return names.join(QLatin1Char(','));
    }
    // Each point as an (X, Y) pair, in the series' own order.
    static std::vector<std::pair<double, double>> PointsOf(TLayer *layer)
    {
        std::vector<std::pair<double, double>> points;
        for (const auto &p : static_cast<TSeries *>(layer)->Points)
            points.emplace_back(p->X, p->Y);
        return points;
    }
};

TEST_F(GraphPropertiesSeriesTest, TheListRunsFromTheTopLayerWithVisibilityAsCheckMarksAndStylesSetTheControls)
{
    // Layers are now s, l, b from index 0; the list shows them top first: b, l, s.
    TSeries *line = AddSeries(QStringLiteral("l"), 2, {{0, 0}});
    line->Visible = false;
    line->LineWidth = 3;
    line->LineStyle = 2;
    AddSeries(QStringLiteral("b"), 8, {{0, 1}});
    Open([&](TfmGraphProperties &form, Controls &c) {
        EXPECT_TRUE(form.PageShown(ppSeries));
        EXPECT_EQ(Texts(c.clSeries), QStringList({"b", "l", "s"}));
        EXPECT_EQ(Texts(c.tbSeries), QStringList({"b", "l", "s"}));
        EXPECT_EQ(form.SeriesCount, 3);
        // Check marks follow Visible: b is shown, l is hidden.
        EXPECT_EQ(c.clSeries->item(0)->checkState(), Qt::Checked);
        EXPECT_EQ(c.clSeries->item(1)->checkState(), Qt::Unchecked);
        // With nothing selected the properties group is off.
        EXPECT_FALSE(c.gbSeriesProperties->isEnabled());
        EXPECT_EQ(c.cbSeriesStyle->itemText(2), QStringLiteral("Line and Point "));
        // Combo index is style minus one: style 2 is index 1, style 8 is index 7, and choosing
        // index 0 stores style 1.
        EXPECT_EQ(c.cbSeriesStyle->count(), 8); // no matrix series

        ClickRow(c.clSeries, 1); // the line
        EXPECT_TRUE(c.gbSeriesProperties->isEnabled());
        EXPECT_EQ(c.edSeriesName->text(), QStringLiteral("l"));
        EXPECT_EQ(c.cbSeriesStyle->currentIndex(), 1);
        // Line style 2 reads "Dot".
        EXPECT_EQ(c.cbSeriesLineStyle->currentText(), QStringLiteral("Dot"));
        EXPECT_EQ(c.Edit1->text(), QStringLiteral("3"));
        EXPECT_TRUE(c.sbTicknessUp->isEnabled());
        EXPECT_FALSE(c.btSeriesMarkers->isEnabled());
        EXPECT_TRUE(c.btnTop->isEnabled());

        ClickRow(c.clSeries, 0); // the bar: no line, no symbols
        EXPECT_EQ(c.cbSeriesStyle->currentIndex(), 7);
        EXPECT_EQ(c.cbSeriesLineStyle->currentIndex(), -1);
        EXPECT_FALSE(c.cbSeriesLineStyle->isEnabled());
        EXPECT_FALSE(c.sbTicknessUp->isEnabled());
        EXPECT_FALSE(c.btSeriesMarkers->isEnabled());

        ClickRow(c.clSeries, 2); // points: symbols, and no colour of their own
        EXPECT_TRUE(c.btSeriesMarkers->isEnabled());
        EXPECT_FALSE(c.btSeriesColor->isEnabled());

        // Ctrl-click adds b to the selected s: per-series fields are blanked and buttons needing
        // one series go off.
        ClickRow(c.clSeries, 0, Qt::ControlModifier); // two entries
        EXPECT_EQ(c.clSeries->selectedItems().size(), 2);
        EXPECT_TRUE(c.edSeriesName->text().isEmpty());
        EXPECT_EQ(c.cbSeriesStyle->currentIndex(), -1);
        EXPECT_EQ(c.Edit1->text(), QStringLiteral("1"));
        EXPECT_TRUE(c.btnUp->isEnabled());
        EXPECT_FALSE(c.btnDown->isEnabled());
        EXPECT_FALSE(c.btSeriesColor->isEnabled());
        EXPECT_FALSE(c.btSeriesEditData->isEnabled());
        // A check mark (Space on the caret's entry) acts on every selected series.
        const int paints = Paints;
        // Space toggles the entry at the caret, and the change goes to both selected series with
        // one repaint.
        QTest::keyClick(c.clSeries, Qt::Key_Space);
        EXPECT_FALSE(First().Visible);
        // List rows 0 and 2 are layers 2 and 0.
        EXPECT_FALSE(static_cast<TSeries *>(Plot->Graph()->GetLayer(2))->Visible);
        EXPECT_EQ(c.clSeries->item(0)->checkState(), Qt::Unchecked);
        EXPECT_EQ(c.clSeries->item(2)->checkState(), Qt::Unchecked);
        EXPECT_EQ(Paints, paints + 1);
        c.btClose->click();
    });
}

TEST_F(GraphPropertiesSeriesTest, AMatrixSeriesAddsItsStyleAndKeepsItsDataColourAndLine)
{
    auto *matrix = new TMatrixSeries(Plot->Graph(), 2, 2);
    matrix->Name = QStringLiteral("m");
    Plot->Graph()->AddLayer(matrix);
    Open([&](TfmGraphProperties &, Controls &c) {
        // A matrix layer adds a ninth style, "Matrix", at index 8.
        EXPECT_EQ(c.cbSeriesStyle->count(), 9);
        EXPECT_EQ(c.cbSeriesStyle->itemText(8), QStringLiteral("Matrix"));
        ClickRow(c.clSeries, 0);
        EXPECT_EQ(c.cbSeriesStyle->currentIndex(), 8);
        // For a matrix series these controls stay off; only the symbol button is on.
        for (QWidget *off : {static_cast<QWidget *>(c.btAdd), static_cast<QWidget *>(c.btSeriesEditData),
                             static_cast<QWidget *>(c.btSeriesColor), static_cast<QWidget *>(c.cbSeriesLineStyle),
                             static_cast<QWidget *>(c.sbTicknessUp), static_cast<QWidget *>(c.cbSeriesStyle)})
            EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
        EXPECT_TRUE(c.btSeriesMarkers->isEnabled());
        c.btClose->click();
    });
}

TEST_F(GraphPropertiesSeriesTest, OrderButtonsWarnAtTheEndsMoveTheLayersAndStayOffWhenLocked)
{
    TGraph &graph = *Plot->Graph();
    // Layers s, t, u; the list reads u, t, s.
    AddSeries(QStringLiteral("t"), 2, {{0, 0}});
    AddSeries(QStringLiteral("u"), 2, {{0, 0}});
    MessageDlgScript boxes;
    boxes.answerAlways(mrOK);
    Open([&](TfmGraphProperties &, Controls &c) {
        ClickRow(c.clSeries, 0); // u, the top layer
        // The top entry cannot move up, so the single warning is shown.
        Press(c.btnUp);
        EXPECT_EQ(boxes.texts(), QStringList({"Select series for reorder"}));
        // Down moves u below t; the caret follows it to row 1.
        Press(c.btnDown);
        EXPECT_EQ(Layers(graph), QStringLiteral("s,u,t"));
        EXPECT_EQ(c.clSeries->currentRow(), 1);
        EXPECT_EQ(Texts(c.clSeries), QStringList({"t", "u", "s"}));
        // Bottom makes u layer 0, the last row.
        Press(c.btnBottom);
        EXPECT_EQ(Layers(graph), QStringLiteral("u,s,t"));
        EXPECT_EQ(c.clSeries->currentRow(), 2);
        // Down on the last entry does nothing and warns nothing, so one box stays the total.
        Press(c.btnDown); // the last entry: nothing
        EXPECT_EQ(Layers(graph), QStringLiteral("u,s,t"));
        Press(c.btnTop);
        EXPECT_EQ(Layers(graph), QStringLiteral("s,t,u"));
        EXPECT_EQ(c.clSeries->currentRow(), 0);
        EXPECT_EQ(boxes.texts().size(), 1);
        c.btClose->click();
    });
    // Locking the order between openings keeps all four buttons off, for one entry or two.
    Plot->PropertiesControl->DisabledSeriesOrder = true;
    Open([&](TfmGraphProperties &, Controls &c) {
        ClickRow(c.clSeries, 1);
        for (QPushButton *b : {c.btnTop, c.btnUp, c.btnDown, c.btnBottom})
            EXPECT_FALSE(b->isEnabled());
        ClickRow(c.clSeries, 0, Qt::ControlModifier);
        EXPECT_FALSE(c.btnUp->isEnabled());
        c.btClose->click();
    });
}

TEST_F(GraphPropertiesSeriesTest, DeletingSeveralSeriesTakesThemAndTheirLegendEntriesAfterTheQuestion)
{
    TGraph &graph = *Plot->Graph();
    AddSeries(QStringLiteral("t"), 2, {{0, 0}});
    AddSeries(QStringLiteral("u"), 2, {{0, 0}});
    MessageDlgScript boxes;
    // Answers in order: OK to the no-selection warning, Cancel to the first question, OK to the
    // second.
    boxes.answer(mrOK).answer(mrCancel).answer(mrOK);
    Open([&](TfmGraphProperties &, Controls &c) {
        // Nothing is selected yet, so only the warning appears.
        Press(c.btSeriesDelete);
        // Rows 0 and 2 select u and s.
        ClickRow(c.clSeries, 0);
        ClickRow(c.clSeries, 2, Qt::ControlModifier);
        Press(c.btSeriesDelete); // cancelled
        EXPECT_EQ(graph.LayerCount(), 3);
        // The second question is accepted and both go, leaving t in the layers and both lists.
        Press(c.btSeriesDelete);
        EXPECT_EQ(Layers(graph), QStringLiteral("t"));
        EXPECT_EQ(Texts(c.clSeries), QStringList({"t"}));
        EXPECT_EQ(Texts(c.tbSeries), QStringList({"t"}));
        c.btClose->click();
    });
    EXPECT_EQ(boxes.texts(), QStringList({"Select series for delete", "Do you really want to delete series?",
                                          "Do you really want to delete series?"}));
    // The question offers OK and Cancel.
    EXPECT_EQ(boxes.asked()[1].buttons, TMsgDlgButtons({mbOK, mbCancel}));
    // The legend entry of u goes with its series.
    EXPECT_EQ(LegendTexts(), QStringList({"t"}));
}

TEST_F(GraphPropertiesSeriesTest, StyleNameWidthAndSymbolsGoToTheSelectedSeries)
{
    // Layers s, bar, p; the list reads p, bar, s, so row 1 is the bar.
    TSeries *bar = AddSeries(QStringLiteral("bar"), 8, {{0, 1}});
    bar->MarkerSize = 30;
    AddSeries(QStringLiteral("p"), 3, {{0, 1}});
    Open([&](TfmGraphProperties &, Controls &c) {
        ClickRow(c.clSeries, 1); // the bar
        // Style 1 resets the bar's marker size from 30 to 6 and enables symbols.
        Choose(c.cbSeriesStyle, 0);
        EXPECT_EQ(bar->Style, 1);
        EXPECT_EQ(bar->MarkerSize, 6);
        EXPECT_TRUE(c.btSeriesMarkers->isEnabled());
        // The name is taken on Enter, and the list row and legend entry follow it.
        Type(c.edSeriesName, QStringLiteral("dots"));
        Enter(c.edSeriesName);
        EXPECT_EQ(bar->Name, QStringLiteral("dots"));
        EXPECT_EQ(c.clSeries->item(1)->text(), QStringLiteral("dots"));
        EXPECT_EQ(bar->LegendEntry->Text, QStringLiteral("dots"));

        ClickRow(c.clSeries, 0); // line and point
        // The width cannot go below 1.
        Press(c.sbTicknessDn);   // already 1
        EXPECT_EQ(c.Edit1->text(), QStringLiteral("1"));
        // Two steps up give 3, written to layer 2, the series p.
        Press(c.sbTicknessUp);
        Press(c.sbTicknessUp);
        EXPECT_EQ(c.Edit1->text(), QStringLiteral("3"));
        EXPECT_EQ(static_cast<TSeries *>(Plot->Graph()->GetLayer(2))->LineWidth, 3);

        // Symbols over all three: the caret's series sets them for the others.
        ClickRow(c.clSeries, 1, Qt::ControlModifier);
        ClickRow(c.clSeries, 2, Qt::ControlModifier);
        ASSERT_EQ(c.clSeries->selectedItems().size(), 3);
        RunModalScript marker;
        // The marker dialog picks item 5 and closes, returning its result.
        marker.then([](QDialog &dialog) {
            auto &m = *static_cast<TfmMarkerStyle &>(dialog).Controls();
            m.Markers->scrollToItem(m.Markers->item(5));
            QTest::mouseClick(m.Markers->viewport(), Qt::LeftButton, {},
                              m.Markers->visualItemRect(m.Markers->item(5)).center());
            QTest::mouseClick(m.btClose, Qt::LeftButton);
            return dialog.result();
        });
        Press(c.btSeriesMarkers);
        // Symbol 5 reaches all three layers.
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_EQ(static_cast<TSeries *>(Plot->Graph()->GetLayer(i))->GetMarkerStyle(), 5) << i;
        c.btClose->click();
    });
}

TEST_F(GraphPropertiesSeriesTest, AddAndEditOpenTheImportDialog)
{
    TGraph &graph = *Plot->Graph();
    Open([&](TfmGraphProperties &, Controls &c) {
        RunModalScript import;
        import.then([](QDialog &dialog) {
                  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add Series - [ New Series ]"));
                  QTest::mouseClick(static_cast<TfmGraphImport &>(dialog).Controls()->BitBtn2, Qt::LeftButton);
                  return dialog.result();
              })
            .then([](QDialog &dialog) {
                EXPECT_TRUE(dialog.windowTitle().contains(QStringLiteral("s")));
                QTest::mouseClick(static_cast<TfmGraphImport &>(dialog).Controls()->BitBtn2, Qt::LeftButton);
                return dialog.result();
            });
        Press(c.btAdd);
        // Edit Data needs a selected series.
        EXPECT_FALSE(c.btSeriesEditData->isEnabled());
        ClickRow(c.clSeries, 0);
        Press(c.btSeriesEditData);
        // Both scripted dialogs were shown.
        EXPECT_EQ(import.pending(), 0);
        c.btClose->click();
    });
    // Neither dialog added a layer.
    EXPECT_EQ(graph.LayerCount(), 1);
}

// ---- Operations ---------------------------------------------------------------------

class GraphPropertiesOperationsTest : public GraphPropertiesSeriesTest
{
protected:
    // Takes the two entries as the operands and presses the operation.
    static void Operate(Controls &c, int first, int second, QToolButton *operation)
    {
        // SpeedButton7 takes the first picked row as the first operand, SpeedButton8 takes the
        // second, then the operation runs.
        ClickRow(c.tbSeries, first);
        Press(c.SpeedButton7);
        ClickRow(c.tbSeries, second);
        Press(c.SpeedButton8);
        Press(operation);
    }
};

TEST_F(GraphPropertiesOperationsTest, ArithmeticOfTwoSeriesSkipsPointsWithoutAPartnerAndZeroDivisors)
{
    TGraph &graph = *Plot->Graph();
    // A fixed window: near its ends B would lend its end values.
    Plot->XAxis->SetAutoMin(false);
    Plot->XAxis->SetAutoMax(false);
    Plot->XAxis->SetMinimum(-10);
    Plot->XAxis->SetMaximum(10);
    // A becomes "a b" with points (0, 6), (1, 8), (2, 9), (3, 5).
    First().Name = QStringLiteral("a b");
    First().Clear();
    for (auto [x, y] : {std::pair{0.0, 6.0}, {1.0, 8.0}, {2.0, 9.0}, {3.0, 5.0}})
        First().AddPoint(0, QString(), x, y);
    // Shorter than A, with a zero at x = 1.
    AddSeries(QStringLiteral("b"), 2, {{0, 2}, {1, 0}, {2, 3}});
    MessageDlgScript boxes;
    boxes.answerAlways(mrOK);
    Open([&](TfmGraphProperties &, Controls &c) {
        // Operations stay off until operands are chosen.
        EXPECT_FALSE(c.sbAdd->isEnabled());
        EXPECT_EQ(c.sbMultiply->toolTip(), QStringLiteral("Multpy"));
        // The list reads b, "a b", so A is the first operand and B the second.
        Operate(c, 1, 0, c.sbAdd);
        EXPECT_EQ(c.edFirst->text(), QStringLiteral("a b"));
        // Later operations reuse the chosen operands.
        Press(c.sbSubtract);
        Press(c.sbMultiply);
        Press(c.sbDivide);
        EXPECT_EQ(Texts(c.tbSeries).size(), 2); // the results are not listed
        c.btClose->click();
    });
    // Two series plus four results; the results are layers 2 to 5.
    ASSERT_EQ(graph.LayerCount(), 6);
    struct Result
    {
        const char *name;
        std::vector<std::pair<double, double>> points;
    };
    // Names drop the space and join by +, -, x or /. At x = 0: 6 + 2 = 8, 6 - 2 = 4, 6 * 2 = 12, 6
    // / 2 = 3; at x = 1 the division by 0 is skipped; at x = 2: 12, 6, 27, 3. A's x = 3 has no
    // partner in B and is left out of all four.
    const Result results[] = {
        {"ab+b", {{0, 8}, {1, 8}, {2, 12}}},
        {"ab-b", {{0, 4}, {1, 8}, {2, 6}}},
        {"abxb", {{0, 12}, {1, 0}, {2, 27}}},
        {"ab/b", {{0, 3}, {2, 3}}},
    };
    for (int i = 0; i < 4; ++i) {
        TLayer *layer = graph.GetLayer(2 + i);
        EXPECT_EQ(layer->Name, QLatin1String(results[i].name));
        EXPECT_EQ(PointsOf(layer), results[i].points) << results[i].name;
        // Each result gets style 2.
        EXPECT_EQ(static_cast<TSeries *>(layer)->Style, 2);
    }
    // One warning, for the skipped division point.
    EXPECT_EQ(boxes.texts(), QStringList({"Devision by zero. Point ignored."}));
    EXPECT_EQ(boxes.asked()[0].type, mtWarning);
    // Each result adds a legend entry under its name.
    EXPECT_EQ(LegendTexts().mid(1), QStringList({"ab+b", "ab-b", "abxb", "ab/b"}));
}

TEST_F(GraphPropertiesOperationsTest, DerivativesGoToTheFrontAndStopAtEqualX)
{
    TGraph &graph = *Plot->Graph();
    // s keeps one point, (5, 5).
    First().Clear();
    First().AddPoint(0, QString(), 5, 5);
    // q has two points at x = 2.
    AddSeries(QStringLiteral("q"), 2, {{0, 0}, {1, 1}, {2, 4}, {2, 5}, {3, 6}});
    MessageDlgScript boxes;
    boxes.answerAlways(mrOK);
    Open([&](TfmGraphProperties &, Controls &c) {
        // The derivative needs a selected series.
        EXPECT_FALSE(c.btDeriv2->isEnabled());
        // The list reads q, s, so row 1 is s.
        ClickRow(c.tbSeries, 1); // one point
        // One point gives no slope: an empty series "s'" is inserted as layer 0.
        Press(c.btDeriv2);
        ASSERT_EQ(graph.LayerCount(), 3);
        EXPECT_EQ(graph.GetLayer(0)->Name, QStringLiteral("s'"));
        EXPECT_TRUE(PointsOf(graph.GetLayer(0)).empty());
        ClickRow(c.tbSeries, 0);
        Press(c.btDeriv2);
        c.btClose->click();
    });
    ASSERT_EQ(graph.LayerCount(), 4);
    EXPECT_EQ(graph.GetLayer(0)->Name, QStringLiteral("q'"));
    // Slopes of neighbours at their midpoints: (0, 0) to (1, 1) gives 1 at 0.5, (1, 1) to (2, 4)
    // gives 3 at 1.5; the equal x at 2 raises the division error and stops, so (3, 6) is never
    // reached.
    const std::vector<std::pair<double, double>> made = {{0.5, 1}, {1.5, 3}};
    EXPECT_EQ(PointsOf(graph.GetLayer(0)), made);
    EXPECT_EQ(boxes.texts(), QStringList({"Floating point division by zero."}));
}

TEST_F(GraphPropertiesOperationsTest, AFitOfDegreeTwoFollowsTheParabolaAndDegreeFortyOneIsRefused)
{
    TGraph &graph = *Plot->Graph();
    First().Clear();
    // Three points on y = x², enough to fix a parabola.
    for (auto [x, y] : {std::pair{0.0, 0.0}, {1.0, 1.0}, {2.0, 4.0}})
        First().AddPoint(0, QString(), x, y);
    MessageDlgScript boxes;
    boxes.answerAlways(mrOK);
    Open([&](TfmGraphProperties &, Controls &c) {
        ClickRow(c.tbSeries, 0);
        EXPECT_EQ(c.lbDegree->text(), QStringLiteral("Degrees"));
        // Degree 41 is refused with a message and no layer added.
        Type(c.edDegree, QStringLiteral("41"));
        Press(c.btFit);
        EXPECT_EQ(graph.LayerCount(), 1);
        ASSERT_EQ(boxes.texts().size(), 1);
        EXPECT_TRUE(boxes.texts()[0].contains(QStringLiteral("Polynomial degree"))) << boxes.texts()[0].toStdString();
        // Degree 2 is accepted and added as layer 1.
        Type(c.edDegree, QStringLiteral("2"));
        Press(c.btFit);
        c.btClose->click();
    });
    ASSERT_EQ(graph.LayerCount(), 2);
    auto *fit = dynamic_cast<TFitSeries *>(graph.GetLayer(1));
    ASSERT_NE(fit, nullptr);
    // The fit is sampled at 200 points, and each lies on x² within 1e-9.
    ASSERT_EQ(fit->Points.size(), 200u);
    for (const auto &p : fit->Points)
        EXPECT_NEAR(p->Y, p->X * p->X, 1e-9);
    EXPECT_EQ(graph.Legend->Entries.size(), 1u);
}
