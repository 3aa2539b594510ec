// Alt with a character key types nothing into a text field; AltGr's
// characters still type, and underlined letters still reach their buttons.
#include "platform/AltKeys.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <string_view>

namespace {

// A key as the window system hands it over: the key, the text it makes and
// the modifiers held.
struct TKeyCase
{
    const char *what;
    Qt::Key key;
    const char *text; // UTF-8
    Qt::KeyboardModifiers modifiers;
    bool types;
};

const TKeyCase KeyCases[] = {
    {"Alt+letter", Qt::Key_B, "b", Qt::AltModifier, false},
    {"Alt+Shift+letter", Qt::Key_U, "U", Qt::AltModifier | Qt::ShiftModifier, false},
    {"Alt+digit", Qt::Key_7, "7", Qt::AltModifier, false},
    {"Alt+keypad digit", Qt::Key_7, "7", Qt::AltModifier | Qt::KeypadModifier, false},
    // X hands a character of AltGr's level over without Alt, marked by the
    // group-switch modifier where the keymap names AltGr, by nothing where it
    // does not.
    {"AltGr on X", Qt::Key_twosuperior, "\xC2\xB2", Qt::GroupSwitchModifier, true},
    {"AltGr on X, plain", Qt::Key_twosuperior, "\xC2\xB2", Qt::NoModifier, true},
    // A server that knows no AltGr (Windows, some remote desktops) sends it
    // as Ctrl+Alt.
    {"AltGr as Ctrl+Alt", Qt::Key_7, "7", Qt::ControlModifier | Qt::AltModifier, true},
    {"the letter alone", Qt::Key_B, "b", Qt::NoModifier, true},
};

// A text field of one kind: the widget that takes its keys, and the text
// it shows.
struct TField
{
    const char *kind;
    std::function<QWidget *()> focus;
    std::function<QString()> text;
};

class AltKeyFields : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // As the program's own main does; the GUI tests' main has done it
        // already, and a second call changes nothing.
        AltKeys::KeepOutOfText();
        auto *layout = new QVBoxLayout(&Window);
        for (QWidget *w : std::initializer_list<QWidget *>{Edit, Memo, Spin, Combo, Grid, Load})
            layout->addWidget(w);
        Combo->setEditable(true);
        Grid->setRowCount(1);
        Grid->setColumnCount(1);
        Grid->setItem(0, 0, new QTableWidgetItem);
        Window.show();
        Window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    }

    // The grid's cell editor, opened as a double click opens it.
    QLineEdit *OpenCellEditor()
    {
        const QRect cell = Grid->visualItemRect(Grid->item(0, 0));
        QTest::mouseClick(Grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(Grid->viewport(), Qt::LeftButton, {}, cell.center());
        return qobject_cast<QLineEdit *>(QApplication::focusWidget());
    }

    QWidget Window;
    QLineEdit *Edit = new QLineEdit;
    QPlainTextEdit *Memo = new QPlainTextEdit;
    QSpinBox *Spin = new QSpinBox;
    QComboBox *Combo = new QComboBox;
    QTableWidget *Grid = new QTableWidget;
    QPushButton *Load = new QPushButton(QStringLiteral("&Load"));
};

} // namespace

TEST_F(AltKeyFields, AltWithACharacterTypesNothingWhileAltGrsCharactersType)
{
    Spin->setRange(0, 1000000);
    for (const TKeyCase &k : KeyCases) {
        // The cell's editor comes last, opened when its turn comes: it
        // closes when the focus leaves it.
        QLineEdit *cellEditor = nullptr;
        const TField fields[] = {
            {"edit", [this] { return Edit; }, [this] { return Edit->text(); }},
            {"memo", [this] { return Memo; }, [this] { return Memo->toPlainText(); }},
            {"editable list", [this] { return Combo; }, [this] { return Combo->currentText(); }},
            {"spin box", [this] { return Spin; }, [this] { return Spin->text(); }},
            {"cell editor", [&] { return cellEditor = OpenCellEditor(); }, [&] { return cellEditor->text(); }},
        };
        for (const TField &f : fields) {
            // A spin box takes digits only.
            if (f.kind == std::string_view("spin box") && !QChar(k.key).isDigit())
                continue;
            SCOPED_TRACE(testing::Message() << k.what << " in the " << f.kind);
            QWidget *field = f.focus();
            ASSERT_NE(field, nullptr);
            field->setFocus();
            QTest::keyClick(field, Qt::Key_End);
            const QString before = f.text();
            QTest::sendKeyEvent(QTest::Click, field, k.key, QString::fromUtf8(k.text), k.modifiers);
            EXPECT_EQ(f.text(), k.types ? before + QString::fromUtf8(k.text) : before);
        }
    }
}

TEST_F(AltKeyFields, AltWithALetterPicksNoEntryOfADropDownList)
{
    QComboBox list(&Window);
    list.addItems({QStringLiteral("apple"), QStringLiteral("banana")});
    list.show();
    QSignalSpy picks(&list, &QComboBox::activated);
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(list.currentIndex(), 0);
    QTest::keyClick(&list, Qt::Key_B);
    EXPECT_EQ(list.currentIndex(), 1);
    EXPECT_EQ(picks.count(), 1);
}

TEST_F(AltKeyFields, AltWithALetterPicksNoEntryOfAList)
{
    QListWidget list(&Window);
    list.addItems({QStringLiteral("apple"), QStringLiteral("banana")});
    list.setCurrentRow(0);
    list.show();
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(list.currentRow(), 0);
    QTest::keyClick(&list, Qt::Key_B);
    EXPECT_EQ(list.currentRow(), 1);
}

TEST_F(AltKeyFields, AnUnderlinedLetterStillClicksItsButtonFromATextField)
{
    QSignalSpy clicks(Load, &QPushButton::clicked);
    int expected = 0;
    // The cell's editor is opened last: it closes when the focus leaves it.
    for (QWidget *field : std::initializer_list<QWidget *>{Edit, Memo, Combo, nullptr}) {
        if (!field)
            field = OpenCellEditor();
        ASSERT_NE(field, nullptr);
        const std::string kind = field->metaObject()->className();
        field->setFocus();
        QTest::keyClick(field, Qt::Key_L, Qt::AltModifier);
        // The button shows itself pressed a moment before the click.
        EXPECT_TRUE(QTest::qWaitFor([&] { return clicks.count() == expected + 1; }, 10000)) << kind;
        expected = int(clicks.count());
    }
    EXPECT_TRUE(Edit->text().isEmpty());
    EXPECT_TRUE(Memo->toPlainText().isEmpty());
}
