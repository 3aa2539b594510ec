// Decorated radio buttons, check boxes, group boxes and radio groups: clicks
// on every change made by code, hot tracking, item layout, transparency.
#include "controls/ZarvoPanel.h"
#include "controls/ZarvoTrctrls.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The image is filled with magenta before rendering, so any pixel the widget leaves unpainted
// stays magenta and can be told apart from what it drew.
QImage Render(QWidget &Widget)
{
    QImage Image(Widget.size(), QImage::Format_ARGB32);
    Image.fill(Qt::magenta);
    Widget.render(&Image);
    return Image;
}

void SendEnter(QWidget &Widget, QPoint Pos)
{
    // The event is sent straight to the widget, so no real cursor is involved and the widget sees
    // an entry at Pos in its own, window and global coordinates.
    QEnterEvent Enter(Pos, Widget.mapTo(Widget.window(), Pos), Widget.mapToGlobal(Pos));
    QCoreApplication::sendEvent(&Widget, &Enter);
}

void SendMove(QWidget &Widget, QPoint Pos)
{
    // A move with no button held, sent directly, so the control's own handler decides from Pos
    // alone whether the mouse is still inside.
    QMouseEvent Move(QEvent::MouseMove, Pos, Widget.mapToGlobal(Pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&Widget, &Move);
}

void SendLeave(QWidget &Widget)
{
    QEvent Leave(QEvent::Leave);
    QCoreApplication::sendEvent(&Widget, &Leave);
}

// Five labels give the layout test a count that two columns cannot split evenly: three rows on the
// left, two on the right.
const QStringList FiveItems = {"one", "two", "three", "four", "five"};

} // namespace

TEST(ZarvoCheckBox, CodeAndUserChangesClickOncePerChange)
{
    TZarvoCheckBox Box("Check");
    Box.resize(100, 20);
    // The spy counts each Click the box emits, whether the change came from code or from the
    // mouse.
    QSignalSpy Clicks(&Box, &TZarvoCheckBox::Click);

    Box.setChecked(true);
    EXPECT_EQ(Clicks.count(), 1);
    Box.setChecked(true);
    EXPECT_EQ(Clicks.count(), 1) << "unchanged state clicks nothing";
    Box.setChecked(false);
    EXPECT_EQ(Clicks.count(), 2);

    // The point (8, 10) lies near the left edge of the 100x20 box, halfway down, where the click
    // reaches the box; the click turns the unchecked box on, the third change.
    QTest::mouseClick(&Box, Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_TRUE(Box.Checked());
    EXPECT_EQ(Clicks.count(), 3);
}

TEST(ZarvoCheckBox, Defaults)
{
    // Defaults differ by kind: the check box is single-line and the radio button multi-line, while
    // both start transparent.
    TZarvoCheckBox Box;
    EXPECT_FALSE(Box.MultiLine());
    EXPECT_TRUE(Box.Transparent());
    EXPECT_FALSE(Box.autoFillBackground());
    TZarvoRadioButton Button;
    EXPECT_TRUE(Button.MultiLine());
    EXPECT_TRUE(Button.Transparent());
}

TEST(ZarvoRadioButton, ClicksWhenItBecomesCheckedByCodeOrUser)
{
    // The buttons share one parent because exclusivity holds only among siblings.
    QWidget Parent;
    auto *A = new TZarvoRadioButton("A", &Parent);
    auto *B = new TZarvoRadioButton("B", &Parent);
    A->setGeometry(0, 0, 80, 20);
    B->setGeometry(0, 30, 80, 20);
    QSignalSpy ClicksA(A, &TZarvoRadioButton::Click);
    QSignalSpy ClicksB(B, &TZarvoRadioButton::Click);

    A->setChecked(true);
    A->setChecked(true);
    EXPECT_EQ(ClicksA.count(), 1);

    // The user's click checks B, and exclusivity clears A; A's count stays at 1, because losing
    // the check emits nothing.
    QTest::mouseClick(B, Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_TRUE(B->Checked());
    EXPECT_FALSE(A->Checked()) << "siblings stay exclusive";
    EXPECT_EQ(ClicksB.count(), 1);
    EXPECT_EQ(ClicksA.count(), 1) << "being unchecked is no click";

    // Code may clear the checked button of an exclusive set.
    B->setChecked(false);
    // Clearing works although autoExclusive stays on, and it emits no Click.
    EXPECT_FALSE(B->Checked());
    EXPECT_EQ(ClicksB.count(), 1);
    EXPECT_TRUE(B->autoExclusive());
}

TEST(HotTrack, FontTakesEnterColorUnderTheMouseAndRestoresOnLeaving)
{
    // Own is the colour the button shows normally; Enter replaces it only while the mouse is over
    // the button.
    const QColor Own(0, 0, 128), Enter(255, 0, 0);
    TZarvoRadioButton Button("Hover");
    Button.resize(80, 20);
    SetFontColor(&Button, Own);
    Button.setEnterColor(Enter);

    SendEnter(Button, QPoint(5, 5));
    EXPECT_EQ(FontColor(&Button), Enter);
    SendLeave(Button);
    EXPECT_EQ(FontColor(&Button), Own);

    // A move beyond the rectangle (as while the mouse is held) restores too;
    // the right and bottom edges still count as inside.
    SendMove(Button, QPoint(5, 5));
    EXPECT_EQ(FontColor(&Button), Enter);
    SendMove(Button, QPoint(80, 20));
    EXPECT_EQ(FontColor(&Button), Enter);
    SendMove(Button, QPoint(81, 5));
    EXPECT_EQ(FontColor(&Button), Own);

    // A colour set by code while the mouse is over it is the one restored.
    SendMove(Button, QPoint(5, 5));
    // The colour is changed by code while Enter is shown; the next move keeps Enter on screen, and
    // leaving restores darkGreen rather than Own.
    SetFontColor(&Button, Qt::darkGreen);
    SendMove(Button, QPoint(6, 5));
    EXPECT_EQ(FontColor(&Button), Enter);
    SendLeave(Button);
    EXPECT_EQ(FontColor(&Button), QColor(Qt::darkGreen));

    TZarvoCheckBox Box("Hover");
    Box.resize(80, 20);
    SetFontColor(&Box, Own);
    Box.setEnterColor(Enter);
    SendEnter(Box, QPoint(5, 5));
    EXPECT_EQ(FontColor(&Box), Enter);
    SendLeave(Box);
    EXPECT_EQ(FontColor(&Box), Own);

    // The text is painted in the colour.
    const auto HasRedInk = [](const QImage &Image) {
        // The scan starts at x = 20 to skip the mark, and a pixel counts as red ink when its red
        // is above 150 and its green and blue are below 80.
        for (int Y = 0; Y < Image.height(); ++Y)
            for (int X = 20; X < Image.width(); ++X) {
                const QColor C = Image.pixelColor(X, Y);
                if (C.red() > 150 && C.green() < 80 && C.blue() < 80)
                    return true;
            }
        return false;
    };
    // Before the mouse enters, the text is navy, so no pixel passes the red test.
    EXPECT_FALSE(HasRedInk(Render(Box)));
    SendEnter(Box, QPoint(5, 5));
    EXPECT_TRUE(HasRedInk(Render(Box)));
    SendLeave(Box);

    // A disabled control does not react.
    Box.setEnabled(false);
    // Once the box is disabled, an entry leaves its font colour at Own.
    SendEnter(Box, QPoint(5, 5));
    EXPECT_EQ(FontColor(&Box), Own);
}

TEST(HotTrack, RealMouseMovesChangeTheColour)
{
    // Here the moves go through QTest on a shown window rather than through events sent by hand,
    // so the path a real mouse takes is checked.
    QWidget Window;
    Window.resize(200, 100);
    auto *Button = new TZarvoCheckBox("Hover", &Window);
    Button->setGeometry(20, 20, 80, 20);
    const QColor Own = FontColor(Button);
    Button->setEnterColor(QColor(0, 200, 0));
    Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));

    // The point (150, 80) lies outside the button, which covers x 20 to 100 and y 20 to 40, so the
    // next move into the button is a fresh entry.
    QTest::mouseMove(&Window, QPoint(150, 80));
    QTest::mouseMove(Button, QPoint(10, 10));
    EXPECT_EQ(FontColor(Button), QColor(0, 200, 0));
    QTest::mouseMove(&Window, QPoint(150, 80));
    EXPECT_EQ(FontColor(Button), Own);
}

// --- radio group -----------------------------------------------------------

class RadioGroupTest : public ::testing::Test
{
protected:
    // The group is shown so its buttons are laid out, and the spy is made after setItems so that
    // setup emits nothing counted.
    void SetUp() override
    {
        Group = std::make_unique<TZarvoRadioGroup>();
        Group->setGeometry(0, 0, 120, 97);
        Group->setItems(FiveItems);
        Group->show();
        Clicks = std::make_unique<QSignalSpy>(Group.get(), &TZarvoRadioGroup::Click);
    }

    // Members are destroyed in reverse order, so the spy goes before the group it watches.
    std::unique_ptr<TZarvoRadioGroup> Group;
    std::unique_ptr<QSignalSpy> Clicks;
};

TEST_F(RadioGroupTest, Defaults)
{
    // A group with no items selects nothing and has one column.
    TZarvoRadioGroup Fresh;
    EXPECT_EQ(Fresh.ItemIndex(), -1);
    EXPECT_EQ(Fresh.Columns(), 1);
    EXPECT_EQ(Fresh.ButtonCount(), 0);
    EXPECT_TRUE(Fresh.Transparent());
    EXPECT_EQ(Group->ButtonCount(), 5);
    EXPECT_EQ(Group->Button(2)->text(), "three");
    EXPECT_EQ(Group->Button(2)->MultiLine(), true);
}

TEST_F(RadioGroupTest, IndexSetByCodeClicksOnceWhenItChanges)
{
    int SeenIndex = -2;
    // The handler reads ItemIndex while Click is being emitted, which shows the index is already
    // updated when Click fires.
    QObject::connect(Group.get(), &TZarvoRadioGroup::Click, Group.get(),
                     [&] { SeenIndex = Group->ItemIndex(); });

    Group->setItemIndex(2);
    EXPECT_EQ(Clicks->count(), 1);
    EXPECT_EQ(SeenIndex, 2) << "the handler sees the new index";
    EXPECT_TRUE(Group->Button(2)->Checked());

    Group->setItemIndex(2);
    EXPECT_EQ(Clicks->count(), 1) << "unchanged index clicks nothing";

    Group->setItemIndex(0);
    EXPECT_EQ(Clicks->count(), 2);
    EXPECT_FALSE(Group->Button(2)->Checked());
    EXPECT_TRUE(Group->Button(0)->Checked());

    // -1 selects nothing, so there is nothing to click.
    Group->setItemIndex(-1);
    EXPECT_EQ(Clicks->count(), 2);
    for (int I = 0; I < 5; ++I)
        EXPECT_FALSE(Group->Button(I)->Checked()) << I;

    // Code that must not run the handler blocks the group's signals.
    {
        // The blocker silences the group's signals until the end of the scope: the index and the
        // check still change, and the missed Click is not emitted afterwards.
        const QSignalBlocker Quiet(Group.get());
        Group->setItemIndex(3);
    }
    EXPECT_EQ(Group->ItemIndex(), 3);
    EXPECT_TRUE(Group->Button(3)->Checked());
    EXPECT_EQ(Clicks->count(), 2);
    // With signals unblocked again, a real change emits Click once more.
    Group->setItemIndex(1);
    EXPECT_EQ(Clicks->count(), 3);
}

TEST_F(RadioGroupTest, IndexIsClamped)
{
    // With five items, 7 is clamped to the last index, 4, and any value below -1 becomes -1.
    Group->setItemIndex(7);
    EXPECT_EQ(Group->ItemIndex(), 4);
    Group->setItemIndex(-5);
    EXPECT_EQ(Group->ItemIndex(), -1);
}

TEST(ZarvoRadioGroupLoad, IndexGivenBeforeTheItemsIsTakenQuietly)
{
    // An index given while the group is empty is held back: it reads -1 until setItems arrives,
    // then it is applied without a Click.
    TZarvoRadioGroup Group;
    QSignalSpy Clicks(&Group, &TZarvoRadioGroup::Click);
    Group.setItemIndex(2);
    EXPECT_EQ(Group.ItemIndex(), -1);
    Group.setItems(FiveItems);
    EXPECT_EQ(Group.ItemIndex(), 2);
    EXPECT_TRUE(Group.Button(2)->Checked());
    EXPECT_EQ(Clicks.count(), 0);
    Group.setItemIndex(3);
    EXPECT_EQ(Clicks.count(), 1);
}

TEST_F(RadioGroupTest, UserClickOnAnItemClicksOnce)
{
    Group->setItemIndex(1);
    Clicks->clear();
    TTrGroupButton *Third = Group->Button(3);
    // The click at x = 6, halfway down, lands near the button's left edge.
    QTest::mouseClick(Third, Qt::LeftButton, {}, QPoint(6, Third->height() / 2));
    EXPECT_EQ(Group->ItemIndex(), 3);
    EXPECT_EQ(Clicks->count(), 1);
    EXPECT_FALSE(Group->Button(1)->Checked());

    // The chosen item again changes nothing.
    QTest::mouseClick(Third, Qt::LeftButton, {}, QPoint(6, Third->height() / 2));
    EXPECT_EQ(Clicks->count(), 1);
}

TEST_F(RadioGroupTest, RemovedItemsLowerTheIndexWithoutAClick)
{
    // Trace: the index starts at 4; deleting item 4 brings it to 3, and deleting item 3 brings it
    // to 2, with no Click either time.
    Group->setItemIndex(4);
    Clicks->clear();
    Group->DeleteItem(4);
    Group->DeleteItem(3);
    EXPECT_EQ(Group->ItemIndex(), 2);
    EXPECT_EQ(Group->ButtonCount(), 3);
    EXPECT_TRUE(Group->Button(2)->Checked());
    EXPECT_EQ(Clicks->count(), 0);

    // Items coming back keep the index; renaming relabels the buttons.
    Group->AddItem("four");
    Group->SetItem(0, "uno");
    EXPECT_EQ(Group->ItemIndex(), 2);
    EXPECT_EQ(Group->Button(0)->text(), "uno");
    EXPECT_EQ(Group->Button(3)->text(), "four");
    EXPECT_EQ(Clicks->count(), 0);

    // An empty list leaves no buttons and resets the index to -1, again without a Click.
    Group->setItems({});
    EXPECT_EQ(Group->ItemIndex(), -1);
    EXPECT_EQ(Group->ButtonCount(), 0);
    EXPECT_EQ(Clicks->count(), 0);
}

TEST_F(RadioGroupTest, ButtonsAreArrangedInRowsAndColumns)
{
    // A fixed pixel size makes H, the caption height, known to the test.
    QFont Font = Group->font();
    Font.setPixelSize(13);
    Group->setFont(Font);
    const int H = QFontMetrics(Font).height();
    // Inner is the height left for buttons after the caption H and 5 pixels of frame; were H 16,
    // Inner would be 76, each of the five rows 15 high, and the single spare pixel would give 0
    // above.
    const int Inner = 97 - H - 5;
    const int ButtonHeight = Inner / 5;

    // One column: rows of Inner / 5, the spare pixels split above.
    for (int K = 0; K < 5; ++K) {
        const QRect G = Group->Button(K)->geometry();
        // Each button starts at x 8 and is 110 wide (120 minus 10 of frame), and its row begins at
        // H plus half the spare pixels plus 1.
        EXPECT_EQ(G, QRect(8, H + (Inner % 5) / 2 + ButtonHeight * K + 1, 110, ButtonHeight)) << K;
    }

    // Two columns: three rows, items 0-2 left and 3-4 right.
    Group->setColumns(2);
    // Five items in two columns need three rows; each column is (120 - 10) / 2 = 55 wide, and each
    // row is Inner / 3 high.
    const int Rows = 3, Width = (120 - 10) / 2, RowHeight = Inner / Rows;
    const int Top = H + (Inner % Rows) / 2 + 1;
    // Items fill down the first column before the second, so item 2 is the last left row, and
    // items 3 and 4 are the first two right rows.
    EXPECT_EQ(Group->Button(2)->geometry(), QRect(8, Top + 2 * RowHeight, Width, RowHeight));
    EXPECT_EQ(Group->Button(3)->geometry(), QRect(8 + Width, Top, Width, RowHeight));
    EXPECT_EQ(Group->Button(4)->geometry(), QRect(8 + Width, Top + RowHeight, Width, RowHeight));

    // Column counts are clamped to between 1 and 16.
    Group->setColumns(0);
    EXPECT_EQ(Group->Columns(), 1);
    Group->setColumns(20);
    EXPECT_EQ(Group->Columns(), 16);
}

TEST_F(RadioGroupTest, LayoutFollowsSizeAndFont)
{
    // Resizing alone lays the buttons out again with the new Inner.
    Group->resize(120, 200);
    const int H = QFontMetrics(Group->font()).height();
    const int Inner = 200 - H - 5;
    EXPECT_EQ(Group->Button(4)->geometry().height(), Inner / 5);
    EXPECT_EQ(Group->Button(4)->geometry().y(), H + (Inner % 5) / 2 + 4 * (Inner / 5) + 1);
}

TEST_F(RadioGroupTest, EnterColorAndTransparencyReachEveryButton)
{
    // Both settings go to every existing button, and the group keeps them for buttons added
    // afterwards.
    Group->setEnterColor(Qt::red);
    Group->setTransparent(false);
    for (int I = 0; I < 5; ++I) {
        EXPECT_EQ(Group->Button(I)->EnterColor(), QColor(Qt::red));
        EXPECT_FALSE(Group->Button(I)->Transparent());
    }
    // An opaque group fills its own background.
    EXPECT_TRUE(Group->autoFillBackground());
    Group->AddItem("six");
    EXPECT_EQ(Group->Button(5)->EnterColor(), QColor(Qt::red));
    EXPECT_FALSE(Group->Button(5)->Transparent());
}

TEST(ZarvoRadioGroupChange, ForbiddenChangesIgnoreTheUser)
{
    // Overriding ChangeAllowed to return false blocks the user's clicks but not setItemIndex.
    struct TLocked : TZarvoRadioGroup {
        bool ChangeAllowed() const override { return false; }
    } Group;
    Group.setGeometry(0, 0, 120, 97);
    Group.setItems(FiveItems);
    QSignalSpy Clicks(&Group, &TZarvoRadioGroup::Click);
    QTest::mouseClick(Group.Button(1), Qt::LeftButton, {}, QPoint(6, 5));
    EXPECT_EQ(Group.ItemIndex(), -1);
    EXPECT_EQ(Clicks.count(), 0);
    Group.setItemIndex(1);
    EXPECT_EQ(Clicks.count(), 1) << "code still may";
}

// --- group box -------------------------------------------------------------

TEST(ZarvoGroupBox, CaptionCheckBoxEnablesTheOtherChildren)
{
    TZarvoGroupBox Group;
    Group.setGeometry(0, 0, 200, 100);
    Group.setCaption("Options");
    auto *Child = new QWidget(&Group);
    // Turning on the check box moves the caption from the title into the box, leaving the title
    // empty while Caption still returns it.
    Group.setCheckBox(true);
    TZarvoCheckBox *Box = Group.CaptionCheckBox();
    ASSERT_NE(Box, nullptr);
    EXPECT_EQ(Group.title(), "");
    EXPECT_EQ(Group.Caption(), "Options");
    // The box sits at (5, 1), and its width is the caption's advance plus 22 pixels for the mark
    // and spacing.
    EXPECT_EQ(Box->geometry().topLeft(), QPoint(5, 1));
    EXPECT_EQ(Box->width(), Group.fontMetrics().horizontalAdvance("Options") + 22);

    Group.setChecked(true);
    EXPECT_TRUE(Box->Checked());
    EXPECT_TRUE(Child->isEnabled());

    // The user unchecks the box: every child but the box is disabled.
    QTest::mouseClick(Box, Qt::LeftButton, {}, QPoint(6, Box->height() / 2));
    EXPECT_FALSE(Group.Checked());
    EXPECT_FALSE(Child->isEnabled());
    EXPECT_TRUE(Box->isEnabled());
    // A child added while the group is unchecked starts out disabled.
    auto *Late = new QWidget(&Group);
    EXPECT_FALSE(Late->isEnabled()) << "a child joining an unchecked group";

    // Checking enables them only while the group itself is enabled.
    Group.setEnabled(false);
    Group.setChecked(true);
    Group.setEnabled(true);
    EXPECT_FALSE(Child->isEnabled());
    Group.setChecked(false);
    Group.setChecked(true);
    EXPECT_TRUE(Child->isEnabled());
    EXPECT_TRUE(Late->isEnabled());

    Group.setCaption("Other");
    EXPECT_EQ(Box->text(), "Other");
    EXPECT_EQ(Box->width(), Group.fontMetrics().horizontalAdvance("Other") + 22);

    // Removing the check box puts the caption back into the title.
    Group.setCheckBox(false);
    EXPECT_EQ(Group.CaptionCheckBox(), nullptr);
    EXPECT_EQ(Group.title(), "Other");
    EXPECT_EQ(Group.Caption(), "Other");
}

// --- painting --------------------------------------------------------------

TEST(Transparency, WallpaperShowsThroughTransparentControlsOnly)
{
    // The panel, with no bevel, shows a red wallpaper over a blue colour, so red marks a
    // transparent spot and blue an opaque one.
    TZarvoPanel Panel;
    Panel.resize(200, 200);
    Panel.BevelOuter().setStyle(TPanelBevelStyle::bvNone);
    QImage Red(8, 8, QImage::Format_RGB32);
    Red.fill(QColor(255, 0, 0));
    Panel.Wallpaper().setBitmap(Red);
    Panel.setColor(QColor(0, 0, 255));

    auto *Button = new TZarvoRadioButton("R", &Panel);
    Button->setGeometry(10, 10, 150, 20);
    auto *Group = new TZarvoRadioGroup(&Panel);
    Group->setGeometry(10, 50, 150, 120);
    Group->setItems({"a", "b"});
    Group->setColumns(2);

    // Right end of the button, and a spot inside the group off its frame and
    // buttons' marks and texts.
    const QPoint ButtonSpot(10 + 140, 20), GroupSpot(10 + 5, 50 + 60);
    const QPoint ButtonSpotInGroup(10 + 130, 50 + 65);

    // The style tints a group box's inside very lightly.
    const auto Reddish = [](QColor C) { return C.red() > 240 && C.green() < 8 && C.blue() < 8; };
    QImage Image = Render(Panel);
    EXPECT_EQ(Image.pixelColor(ButtonSpot), QColor(255, 0, 0));
    EXPECT_TRUE(Reddish(Image.pixelColor(GroupSpot)));
    EXPECT_TRUE(Reddish(Image.pixelColor(ButtonSpotInGroup)));

    // An opaque control paints the panel's blue instead of letting the wallpaper show.
    Button->setTransparent(false);
    Group->setTransparent(false);
    Image = Render(Panel);
    const auto Bluish = [](QColor C) { return C.blue() > 240 && C.red() < 8 && C.green() < 8; };
    EXPECT_EQ(Image.pixelColor(ButtonSpot), QColor(0, 0, 255)) << "its colour is the panel's";
    EXPECT_TRUE(Bluish(Image.pixelColor(GroupSpot)));
    EXPECT_TRUE(Bluish(Image.pixelColor(ButtonSpotInGroup)));
}

TEST(MultiLine, WrapsAtTheTopOrCentresOneLine)
{
    const QString Text = "word word word word word word word word";
    // The lambda renders the button on a white host and returns every row that has a dark pixel to
    // the right of the mark.
    const auto InkRows = [&](bool Multi) {
        QWidget Host;
        Host.resize(120, 80);
        QPalette P = Host.palette();
        P.setColor(QPalette::Window, Qt::white);
        Host.setPalette(P);
        Host.setAutoFillBackground(true);
        auto *Button = new TZarvoRadioButton(Text, &Host);
        Button->setGeometry(0, 0, 120, 80);
        Button->setMultiLine(Multi);
        SetFontColor(Button, Qt::black);
        const QImage Image = Render(Host);
        const int TextLeft = 30;
        std::vector<int> Rows;
        for (int Y = 0; Y < 80; ++Y)
            for (int X = TextLeft; X < 120; ++X)
                if (qGray(Image.pixel(X, Y)) < 100) {
                    Rows.push_back(Y);
                    break;
                }
        return Rows;
    };
    // Multi-line text should start within one line of the top and span more than one line, while
    // single-line text should start below row 20 of the 80-pixel height and stay within one line.
    const std::vector<int> Multi = InkRows(true), Single = InkRows(false);
    ASSERT_FALSE(Multi.empty());
    ASSERT_FALSE(Single.empty());
    const int LineHeight = QFontMetrics(QFont()).height();
    EXPECT_LT(Multi.front(), LineHeight) << "text starts at the top";
    EXPECT_GT(Multi.back() - Multi.front(), LineHeight) << "more than one line";
    EXPECT_GT(Single.front(), 20) << "one line in the middle";
    EXPECT_LT(Single.back() - Single.front(), LineHeight);
}
