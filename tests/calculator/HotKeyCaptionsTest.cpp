// One key, one action: an Alt key of the hot-key table does its hot key's
// work on every page and types nothing, every underlined letter the main
// window and its dialog show is an Alt key that works, and no other Alt
// letter types into a field of any of the program's windows.

#include "CalcWindowFixture.h"

#include <QDialog>
#include <QAbstractSpinBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QMenuBar>
#include <QTextEdit>
#include <QSet>
#include <QSignalSpy>
#include <QTabBar>

#include "calculator/Matrixs.h"
#include "calculator/MatrixsGrid.h"
#include "platform/CommonDialogScript.h"
#include "platform/RunModal.h"

namespace {

// The letters Alt takes as hot keys: the ten function keys and the ten
// variable buttons.
const QString AltHotKeyLetters = QStringLiteral("ACEGHOQRST") + QStringLiteral("IJKMNVWXYZ");

// A control showing an underlined letter: a button (or a label's buddy, a
// group, a tab) that Alt and the letter reach.
struct TUnderlined
{
    QWidget *Control;
    int TabIndex; // -1 unless the control is a tab bar
    QString Caption;
    int Key;
};

void AddIfUnderlined(QList<TUnderlined> &found, QWidget *control, int tab, const QString &caption)
{
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
    if (!mnemonic.isEmpty())
        found.append({control, tab, caption, mnemonic[0].key()});
}

// Every control of `window` that shows an underlined letter now.
QList<TUnderlined> UnderlinedLetters(QWidget &window)
{
    QList<TUnderlined> found;
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>())
        if (button->isVisible())
            AddIfUnderlined(found, button, -1, button->text());
    for (QLabel *label : window.findChildren<QLabel *>())
        if (label->isVisible() && label->buddy())
            AddIfUnderlined(found, label, -1, label->text());
    for (QGroupBox *group : window.findChildren<QGroupBox *>())
        if (group->isVisible())
            AddIfUnderlined(found, group, -1, group->title());
    for (QTabBar *bar : window.findChildren<QTabBar *>())
        if (bar->isVisible())
            for (int i = 0; i < bar->count(); ++i)
                AddIfUnderlined(found, bar, i, bar->tabText(i));
    return found;
}

// The letters that Alt takes in `window` now: the underlined letters it
// shows, a menu bar's among them.
QString ShownMnemonicLetters(QWidget &window)
{
    QString letters;
    const auto add = [&letters](const QString &caption) {
        const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
        if (!mnemonic.isEmpty())
            letters += QKeySequence(mnemonic[0].key()).toString().toUpper();
    };
    for (const TUnderlined &u : UnderlinedLetters(window))
        add(u.Caption);
    for (QMenuBar *bar : window.findChildren<QMenuBar *>())
        if (bar->isVisible())
            for (QAction *action : bar->actions())
                add(action->text());
    return letters;
}

// The fields of `window` that take typing now: edits and memos that are
// not read-only, editable drop-down lists, spin boxes.
QList<QWidget *> TypingFields(QWidget &window)
{
    QList<QWidget *> fields;
    for (QWidget *w : window.findChildren<QWidget *>()) {
        if (!w->isVisible() || !w->isEnabled())
            continue;
        // The edit inside a drop-down list or spin box gets its keys
        // through it.
        const bool inner = qobject_cast<QComboBox *>(w->parent()) || qobject_cast<QAbstractSpinBox *>(w->parent());
        auto *edit = qobject_cast<QLineEdit *>(w);
        auto *memo = qobject_cast<QPlainTextEdit *>(w);
        auto *rich = qobject_cast<QTextEdit *>(w);
        auto *list = qobject_cast<QComboBox *>(w);
        if ((edit && !edit->isReadOnly() && !inner) || (memo && !memo->isReadOnly()) || (rich && !rich->isReadOnly()) ||
            (list && list->isEditable()) || qobject_cast<QAbstractSpinBox *>(w))
            fields << w;
    }
    return fields;
}

QString FieldText(QWidget *field)
{
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        return edit->text();
    if (auto *memo = qobject_cast<QPlainTextEdit *>(field))
        return memo->toPlainText();
    if (auto *rich = qobject_cast<QTextEdit *>(field))
        return rich->toPlainText();
    if (auto *list = qobject_cast<QComboBox *>(field))
        return list->currentText();
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(field))
        return spin->text();
    return QString();
}

// Alt with each of `letters` in each of `fields`: no text of `window`
// changes, and no field of `also` (the main window's input line, where a hot
// key would write). Returns the fields walked.
int ExpectAltLettersTypeNothing(QWidget &window, const QList<QWidget *> &fields, const QString &letters,
                                const QList<QWidget *> &also = {})
{
    const QList<QWidget *> watched = TypingFields(window) + also;
    const auto texts = [&watched] {
        QStringList out;
        for (QWidget *w : watched)
            out << FieldText(w);
        return out.join(QLatin1Char('|')).toStdString();
    };
    const std::string before = texts();
    for (QWidget *field : fields) {
        field->setFocus();
        for (const QChar letter : letters) {
            SCOPED_TRACE(testing::Message() << field->objectName().toStdString() << " Alt+" << letter.toLatin1());
            QTest::keyClick(field, static_cast<Qt::Key>(letter.unicode()), Qt::AltModifier);
            EXPECT_EQ(texts(), before);
        }
    }
    return int(fields.size());
}

// The letters A to Z less those in `taken`.
QString LettersBut(const QString &taken)
{
    QString letters;
    for (char c = 'A'; c <= 'Z'; ++c)
        if (!taken.contains(QLatin1Char(c)))
            letters += QLatin1Char(c);
    return letters;
}

// Whether the key reached the control as its mnemonic did: a button was
// clicked (the click follows a moment later), a buddy got the focus, a tab
// was chosen.
bool AnswersItsKey(const TUnderlined &u)
{
    QWidget *focus = QApplication::focusWidget();
    QWidget *target = focus && focus->window() == u.Control->window() ? focus : u.Control->window();
    if (auto *button = qobject_cast<QAbstractButton *>(u.Control)) {
        QSignalSpy clicks(button, &QAbstractButton::clicked);
        QTest::keyClick(target, static_cast<Qt::Key>(u.Key), Qt::AltModifier);
        return QTest::qWaitFor([&] { return clicks.count() == 1; }, 10000);
    }
    QTest::keyClick(target, static_cast<Qt::Key>(u.Key), Qt::AltModifier);
    if (auto *label = qobject_cast<QLabel *>(u.Control))
        return QApplication::focusWidget() == label->buddy();
    if (auto *bar = qobject_cast<QTabBar *>(u.Control))
        return bar->currentIndex() == u.TabIndex;
    return u.Control->isAncestorOf(QApplication::focusWidget());
}

// Records the mnemonic shortcuts that reach a button and keeps them from
// clicking it (OK and Cancel would end the dialog being walked).
class TShortcutCatcher : public QObject
{
public:
    QList<QObject *> Reached;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Shortcut)
            return false;
        Reached << watched;
        return true;
    }
};

class HotKeyCaptions : public CalcWindowTest
{
protected:
    QTabBar *Tabs() const { return Find<QTabWidget>("pcCalc")->tabBar(); }
    void ClickTab(int index) const
    {
        QTest::mouseClick(Tabs(), Qt::LeftButton, {}, Tabs()->tabRect(index).center());
        ASSERT_EQ(Find<QTabWidget>("pcCalc")->currentIndex(), index);
    }
};

} // namespace

TEST_F(HotKeyCaptions, EveryUnderlinedLetterOfTheMainWindowIsAnAltKeyThatWorks)
{
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    CommonDialogScript files;
    for (int i = 0; i < 10; ++i)
        files.cancelFile();
    StartShown();
    QSet<QString> checked;
    for (int page = 0; page < Tabs()->count(); ++page) {
        ClickTab(page);
        for (const TUnderlined &u : UnderlinedLetters(*Calc)) {
            const QString name = u.Control->objectName() + QLatin1Char(' ') + u.Caption;
            if (checked.contains(name))
                continue;
            checked.insert(name);
            SCOPED_TRACE(name.toStdString());
            const QChar letter = QKeySequence(u.Key).toString().at(0);
            // A caption does not promise a key that does something else.
            EXPECT_FALSE(AltHotKeyLetters.contains(letter)) << "underlines a letter a hot key takes";
            if (!AltHotKeyLetters.contains(letter)) {
                EXPECT_TRUE(AnswersItsKey(u));
            }
        }
    }
    // The Part's free letters: "Paste" of the constants, "Load" of three
    // pages, "Delete" of two.
    EXPECT_GE(checked.size(), 6) << QStringList(checked.values()).join(QLatin1Char('|')).toStdString();
    // The captions read as designed, less the underline.
    ClickTab(5);
    for (const char *name : {"btAdd", "bbSave", "bbSaveAs"})
        EXPECT_FALSE(Find<QPushButton>(name)->text().contains(QLatin1Char('&'))) << name;
    EXPECT_EQ(Find<QPushButton>("bbSave")->text(), QStringLiteral("Save"));
    EXPECT_EQ(Find<QPushButton>("bbSaveAs")->text(), QStringLiteral("Save As"));
    EXPECT_EQ(Find<QPushButton>("btAdd")->text(), QStringLiteral("Add/Modify"));
    EXPECT_EQ(Find<QPushButton>("btLoad")->text(), QStringLiteral("&Load"));
}

TEST_F(HotKeyCaptions, TheSetVariableDialogKeepsEveryUnderlinedLetter)
{
    StartShown();
    Find<TZarvoCheckBox>("cbEval")->setChecked(true);
    Edit1()->setText(QStringLiteral("1+"));
    RunModalScript modal;
    int walked = 0;
    modal.then([&](QDialog &dialog) {
        // No hot key of the main window reaches its own dialog: each letter
        // goes to the dialog's button, and the input line stays as it was.
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        TShortcutCatcher catcher;
        const QList<TUnderlined> underlined = UnderlinedLetters(dialog);
        for (const TUnderlined &u : underlined)
            u.Control->installEventFilter(&catcher);
        for (const TUnderlined &u : underlined) {
            SCOPED_TRACE(u.Caption.toStdString());
            QTest::keyClick(dialog.findChild<QLineEdit *>(QStringLiteral("Edit1")), static_cast<Qt::Key>(u.Key),
                            Qt::AltModifier);
            EXPECT_EQ(catcher.Reached.value(walked), u.Control);
            ++walked;
        }
        EXPECT_EQ(Edit1()->text(), QStringLiteral("1+"));
        dialog.reject();
        return dialog.result();
    });
    Find<QPushButton>("btX")->click();
    EXPECT_EQ(modal.shown(), QStringList{QStringLiteral("SetVar")});
    EXPECT_EQ(walked, 3); // OK, Cancel, Help
}

TEST_F(HotKeyCaptions, AnAltHotKeyTypesNothingWhereverTheFocusIs)
{
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    StartShown();
    Find<TZarvoCheckBox>("cbEval")->setChecked(false);
    struct Case
    {
        int page;
        const char *focused;  // the control with the focus
        Qt::Key key;          // with Alt
        const char *inserted; // what the input line gains
        const char *button;   // a button whose underlined letter it was
    };
    const Case cases[] = {
        {5, "edName", Qt::Key_S, "sinh()", "bbSave"},
        {5, "edValue", Qt::Key_A, "arcsinh()", "btAdd"},
        {4, "edXVar", Qt::Key_A, "arcsinh()", "BitBtn3"},
        {4, "edYvar", Qt::Key_S, "sinh()", "BitBtn13"},
        {6, "edFuncName", Qt::Key_A, "arcsinh()", "BitBtn5"},
        {3, "edFromX", Qt::Key_O, "solve(,,)", "bbOK"},
        {3, "edToX", Qt::Key_C, "cosh()", "sbColor"},
        {2, "edFind", Qt::Key_E, "exp()", "bbEdit"},
        {2, "edFind", Qt::Key_R, "random", "bbReload"},
        {1, "mmTape", Qt::Key_H, "arccosh()", "btTapeHelp"},
        {7, "btMail", Qt::Key_M, "M", "btMail"},
        {7, "btTechSupport", Qt::Key_T, "tanh()", "btTechSupport"},
        {0, "Edit1", Qt::Key_X, "X", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.focused << " Alt+" << QKeySequence(c.key).toString().toStdString());
        ClickTab(c.page);
        Edit1()->clear();
        auto *focused = Find<QWidget>(c.focused);
        focused->setFocus();
        auto *edit = qobject_cast<QLineEdit *>(focused);
        const QString before = edit ? edit->text() : QString();
        const int tape = TapeLines().size();
        QTest::keyClick(focused, c.key, Qt::AltModifier);
        EXPECT_EQ(Edit1()->text().toStdString(), c.inserted);
        if (edit && edit != Edit1()) {
            EXPECT_EQ(edit->text(), before);
        }
        EXPECT_EQ(TapeLines().size(), tape);
        // The button's click would have begun at once.
        if (c.button) {
            EXPECT_FALSE(Find<QAbstractButton>(c.button)->isDown());
        }
    }
    EXPECT_TRUE(boxes.asked().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();

    // A hot key whose button cannot act (real-only functions in complex
    // mode) does nothing, and still types nothing.
    ClickTab(0);
    RunModalScript modal;
    modal.then([](QDialog &message) {
        message.accept();
        return message.result();
    });
    Find<TZarvoRadioGroup>("rgReal")->setItemIndex(1);
    ASSERT_FALSE(Find<QToolButton>("sbSOLV")->isEnabled());
    ClickTab(5);
    Edit1()->clear();
    Find<QLineEdit>("edName")->setText(QStringLiteral("ab"));
    Find<QLineEdit>("edName")->setFocus();
    QTest::keyClick(Find<QLineEdit>("edName"), Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(Find<QLineEdit>("edName")->text(), QStringLiteral("ab"));
    EXPECT_TRUE(Edit1()->text().isEmpty());
}

TEST_F(HotKeyCaptions, AnUnderlinedLetterThatNoHotKeyTakesRunsItsButton)
{
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    CommonDialogScript files;
    files.cancelFile();
    StartShown();
    ClickTab(4);
    Find<QLineEdit>("edXVar")->setFocus();
    QTest::keyClick(Find<QLineEdit>("edXVar"), Qt::Key_L, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return files.asked().size() == 1; }, 10000));
    EXPECT_TRUE(files.asked().value(0).startsWith(QLatin1String("open: "))) << files.asked().join('|').toStdString();
    EXPECT_TRUE(Find<QLineEdit>("edXVar")->text().isEmpty());
    EXPECT_TRUE(Edit1()->text().isEmpty());
}

TEST_F(HotKeyCaptions, NoOtherAltLetterTypesIntoAnyFieldOfTheMainWindow)
{
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    CommonDialogScript files;
    StartShown();
    // The example of the complaint: a user variable's name stays "rate".
    ClickTab(5);
    Find<QLineEdit>("edName")->setText(QStringLiteral("rate"));
    Find<QLineEdit>("edValue")->setText(QStringLiteral("0.05"));
    QSet<QWidget *> walked;
    for (int page = 0; page < Tabs()->count(); ++page) {
        ClickTab(page);
        SCOPED_TRACE(Tabs()->tabText(page).toStdString());
        QList<QWidget *> fields;
        for (QWidget *field : TypingFields(*Calc))
            if (!walked.contains(field))
                fields << field;
        walked.unite(QSet<QWidget *>(fields.begin(), fields.end()));
        ExpectAltLettersTypeNothing(*Calc, fields, LettersBut(AltHotKeyLetters + ShownMnemonicLetters(*Calc)));
    }
    // The input line, the constants' search and the edits of the Graphics,
    // Variables, User Variables and User Functions pages.
    for (const char *name : {"Edit1", "edFind", "edFromX", "edLegend", "edXVar", "edNvar", "edName", "edValue",
                             "edFuncName", "edFuncExpres"})
        EXPECT_TRUE(walked.contains(Find<QWidget>(name))) << name;
    EXPECT_TRUE(boxes.asked().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(files.asked().isEmpty());
    ClickTab(5);
    QTest::keyClick(Find<QLineEdit>("edValue"), Qt::Key_Return);
    EXPECT_EQ(Find<TTextListBox>("lbVars")->Lines().value(0).section(QLatin1Char(' '), 0, 0), QStringLiteral("rate"));
}

TEST_F(HotKeyCaptions, AltGrsCharactersTypeIntoTheInputLine)
{
    StartShown();
    QLineEdit *edit = Edit1();
    edit->setFocus();
    // X hands AltGr+2 of a German keyboard over without Alt; a server that
    // knows no AltGr sends Ctrl+Alt.
    for (const Qt::KeyboardModifiers altGr :
         {Qt::KeyboardModifiers(Qt::GroupSwitchModifier), Qt::ControlModifier | Qt::AltModifier}) {
        QTest::keyClicks(edit, edit->text().isEmpty() ? QStringLiteral("3") : QStringLiteral("+2"));
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_twosuperior, QString(QChar(0xB2)), altGr);
    }
    EXPECT_EQ(edit->text(), QStringLiteral("3\u00B2+2\u00B2"));
    QTest::keyClick(edit, Qt::Key_Return);
    const QString result = Edit2()->text();
    Enter(QStringLiteral("13"));
    EXPECT_EQ(result, Edit2()->text());
}

TEST_F(HotKeyCaptions, AltLettersTypeNothingInTheProgramsOtherWindows)
{
    StartShown();
    Find<TZarvoCheckBox>("cbEval")->setChecked(true);
    RunModalScript modal;
    QStringList walked;
    // Each dialog's own fields, with the letters it does not underline.
    const auto walk = [&walked](QDialog &dialog) {
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        if (ExpectAltLettersTypeNothing(dialog, TypingFields(dialog), LettersBut(ShownMnemonicLetters(dialog))) > 0)
            walked << dialog.objectName();
        return int(mrCancel);
    };
    // The set-variable dialog, the converter.
    modal.then(walk);
    QTest::mouseClick(Find<QPushButton>("btX"), Qt::LeftButton);
    modal.then(walk);
    QTest::mouseClick(Find<QToolButton>("sbCut"), Qt::LeftButton);

    // The matrix window, a cell's editor, and the dialog that asks for r.
    QTest::mouseClick(Find<QToolButton>("SpeedButton2"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowActive(fmMatrix));
    const QString matrixLetters = LettersBut(ShownMnemonicLetters(*fmMatrix));
    if (ExpectAltLettersTypeNothing(*fmMatrix, TypingFields(*fmMatrix), matrixLetters) > 0)
        walked << fmMatrix->objectName();
    auto *grid = fmMatrix->findChild<TMatrixGrid *>(QStringLiteral("sgA"));
    grid->SetCell(1, 1, QStringLiteral("rate"));
    const QRect cell = grid->visualItemRect(grid->item(0, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_TRUE(grid->IsEditing());
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    ExpectAltLettersTypeNothing(*fmMatrix, {editor}, matrixLetters, {editor});
    EXPECT_EQ(editor->text(), QStringLiteral("rate"));
    QTest::keyClick(editor, Qt::Key_Escape);
    modal.then(walk);
    QTest::mouseClick(fmMatrix->findChild<QPushButton *>(QStringLiteral("sbMultArA")), Qt::LeftButton);

    EXPECT_EQ(walked, (QStringList{QStringLiteral("SetVar"), QStringLiteral("fmConv"), QStringLiteral("fmMatrix"),
                                   QStringLiteral("fmMult")}));
    fmMatrix->close();
}
