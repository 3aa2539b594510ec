// The window's key preview: Enter, the Escape recall, F1, the Ctrl and Alt
// hot keys; and the keys of the two history drop-downs.

#include "calculator/Rescu.h"

#include "ui_Rescu.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>

#include <memory>
#include <string_view>

#include "calculator/Vkeys.h"
#include "engine/NlxMain.h"
#include "platform/BusyState.h"
#include "platform/HandlerEdge.h"
#include "platform/Help.h"
#include "platform/Text.h"

namespace {

// A hot key runs a button's click, or inserts a text where it has no button.
struct THotKey
{
    int Key;
    const char *Button;
    const char *Text;
};

const THotKey CtrlKeys[] = {
    {Qt::Key_1, "sb10A", nullptr},   {Qt::Key_4, "sbIntegral", nullptr}, {Qt::Key_A, "sbASIN", nullptr},
    {Qt::Key_C, "sbCOS", nullptr},   {Qt::Key_D, "sbSx", nullptr},       {Qt::Key_E, nullptr, "e"},
    {Qt::Key_F, "sbERF", nullptr},   {Qt::Key_G, "sbLOG", nullptr},      {Qt::Key_I, "sbIn", nullptr},
    {Qt::Key_J, "sbJn", nullptr},    {Qt::Key_K, "sbKn", nullptr},       {Qt::Key_L, "sbLN", nullptr},
    {Qt::Key_M, "sbMean", nullptr},  {Qt::Key_N, "sbATAN", nullptr},     {Qt::Key_O, "sbACOS", nullptr},
    // The name of code 28, the pi sign of the program's character set.
    {Qt::Key_P, nullptr, "\xB6"},    {Qt::Key_Q, "sbSQRT", nullptr},     {Qt::Key_R, "sbERF", nullptr},
    {Qt::Key_S, "sbSIN", nullptr},   {Qt::Key_T, "sbTAN", nullptr},      {Qt::Key_Y, "sbYn", nullptr},
};

const THotKey AltKeys[] = {
    {Qt::Key_A, "sbASNH", nullptr}, {Qt::Key_C, "sbCOSH", nullptr}, {Qt::Key_E, "sbEXP", nullptr},
    {Qt::Key_G, "sbGAMMA", nullptr}, {Qt::Key_H, "sbACSH", nullptr}, {Qt::Key_O, "sbSOLV", nullptr},
    {Qt::Key_Q, "sbSqr", nullptr},  {Qt::Key_R, "sbRand", nullptr}, {Qt::Key_S, "sbSINH", nullptr},
    {Qt::Key_T, "sbTANH", nullptr},
};

// The variable buttons by letter, in the order of their slots.
constexpr std::string_view VariableLetters = PredefinedNames.substr(0, 10);

const THotKey *FindHotKey(const THotKey *first, const THotKey *last, int key)
{
    for (const THotKey *k = first; k != last; ++k)
        if (k->Key == key)
            return k;
    return nullptr;
}

// A letter that Alt takes on every page of the window: a function's or a
// variable button's, whether or not that button can act at the moment.
bool AltTakesLetter(int key)
{
    return FindHotKey(std::begin(AltKeys), std::end(AltKeys), key) ||
           (key >= Qt::Key_A && key <= Qt::Key_Z && VariableLetters.find(static_cast<char>(key)) != std::string_view::npos);
}

// Alt (without Ctrl) and a letter of the Alt table.
bool IsAltHotKey(int key, Qt::KeyboardModifiers shift)
{
    return (shift & Qt::AltModifier) && !(shift & Qt::ControlModifier) && !(shift & Qt::KeypadModifier) &&
           AltTakesLetter(key);
}

// The caption without the "&" that underlines its Alt letter; a doubled
// "&&", which shows one "&", stays as it is.
QString WithoutMnemonic(const QString &caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        if (caption[i + 1] != QLatin1Char('&'))
            return QString(caption).remove(i, 1);
        ++i;
    }
    return caption;
}

// A caption whose underlined letter an Alt hot key takes shows that letter
// plain: the key keeps its hot key's meaning, and the caption promises
// nothing else.
QString CaptionForHotKeys(const QString &caption)
{
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
    if (mnemonic.isEmpty() || !AltTakesLetter(mnemonic[0].key()))
        return caption;
    return WithoutMnemonic(caption);
}

// What a Ctrl or Alt combination does: insert a text, click a function
// button, or run a variable button; nothing at all for other keys. A hot key
// stands for its button: a disabled button (real-only functions in complex
// mode, the keypad during a calculation) leaves the key alone.
struct THotKeyAction
{
    QString Text;
    QToolButton *Button = nullptr;
    int Slot = 0;

    bool Acts() const { return !Text.isEmpty() || Button || Slot > 0; }
};

THotKeyAction HotKeyAction(const QWidget &window, int key, Qt::KeyboardModifiers shift)
{
    THotKeyAction action;
    if (!(shift & (Qt::ControlModifier | Qt::AltModifier)))
        return action;
    const bool ctrl = shift & Qt::ControlModifier;
    // The digit keys of the numeric keypad are keys of their own.
    const int tableKey = (shift & Qt::KeypadModifier) ? 0 : key;
    const THotKey *hot = ctrl ? FindHotKey(std::begin(CtrlKeys), std::end(CtrlKeys), tableKey)
                              : FindHotKey(std::begin(AltKeys), std::end(AltKeys), tableKey);
    if (hot && hot->Text) {
        action.Text = Text::fromAnsi(std::string_view(hot->Text));
    } else if (hot) {
        auto *button = window.findChild<QToolButton *>(QLatin1String(hot->Button));
        if (button && button->isEnabled())
            action.Button = button;
    } else if (!ctrl && key >= Qt::Key_A && key <= Qt::Key_Z) {
        const size_t at = VariableLetters.find(static_cast<char>(key));
        auto *button = window.findChild<QPushButton *>(QStringLiteral("bt") + QLatin1Char(static_cast<char>(key)));
        if (at != std::string_view::npos && button && button->isEnabled())
            action.Slot = static_cast<int>(at) + 1;
    }
    return action;
}

// Delete without any modifier removes the list's current entry: the one the
// open list highlights, else the one the closed list shows.
void HistoryKeyDown(QComboBox &list, int key, Qt::KeyboardModifiers shift)
{
    const QString name = VirtualKeyName(VirtualKeyOf(key, shift)) +
                         ShiftStateName(ShiftStateOf(shift, QApplication::mouseButtons()));
    if (name == QLatin1String("vk_Delete")) {
        const bool open = list.view() && list.view()->isVisible();
        const int row = open ? list.view()->currentIndex().row() : list.currentIndex();
        if (row >= 0 && row < list.count())
            list.removeItem(row);
    }
    if (list.view())
        list.view()->viewport()->update();
    list.update();
}

} // namespace

bool TfmCalc::FormKeyDown(int key, Qt::KeyboardModifiers shift)
{
    auto &c = *ui;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (BusyState::isBusy())
            return false;
        if (c.pcCalc->currentIndex() == 0)
            ReturnClick();
        else
            EnterOnPage();
        return false;
    }
    if (key == Qt::Key_Escape && c.Edit1->text().isEmpty() && c.cbHistory->count() > 0) {
        if (!BusyState::isBusy()) {
            c.Edit1->setText(c.cbHistory->itemText(0));
            c.Edit1->selectAll();
        }
        return false;
    }
    if (key == Qt::Key_F1) {
        Help(HelpFile::Calculator, 0);
        return false;
    }
    if (shift & (Qt::ControlModifier | Qt::AltModifier)) {
        // Other Ctrl and Alt keys do nothing here.
        // A hot key is used up while busy too, but does nothing then.
        const THotKeyAction action = HotKeyAction(*this, key, shift);
        if (BusyState::isBusy())
            return action.Acts();
        if (!action.Text.isEmpty())
            SetFunc(action.Text);
        else if (action.Button)
            Clicker(action.Button);
        else if (action.Slot > 0)
            VariableButtonClick(action.Slot);
        return action.Acts();
    }
    // The assistant looks at the caret once the key has moved it.
    FTimerMode = 1;
    FTimer1.start();
    return false;
}

bool TfmCalc::PreviewKeyEvent(QKeyEvent &event, QObject *target, bool shortcutOverride)
{
    const int key = event.key();
    const Qt::KeyboardModifiers shift = event.modifiers();
    const bool altHotKey = IsAltHotKey(key, shift);
    if (shortcutOverride) {
        // A hot key must come as a key press, not be taken as a shortcut (a
        // button's mnemonic, a line edit's own binding).
        if (!altHotKey && !HotKeyAction(*this, key, shift).Acts())
            return false;
        event.accept();
        return true;
    }
    bool acted = false;
    RunHandler([&] { acted = FormKeyDown(key, shift); });
    // The focused control gets the key as well, except the input line when a
    // hot key has just written into it: its own meaning of the combination
    // (select all, delete to the end, undo) would at once undo the insertion.
    // An Alt key of the table reaches no control at all, also while its
    // button cannot act: an edit would type its letter, where the desktop's
    // Alt keys type nothing.
    return altHotKey || (acted && target == ui->Edit1);
}

void TfmCalc::DropMnemonicsOfHotKeys()
{
    for (QAbstractButton *button : findChildren<QAbstractButton *>())
        if (const QString caption = CaptionForHotKeys(button->text()); caption != button->text())
            button->setText(caption);
    // A label's letter moves the focus to its buddy; without one it is no key.
    for (QLabel *label : findChildren<QLabel *>())
        if (const QString caption = CaptionForHotKeys(label->text()); label->buddy() && caption != label->text())
            label->setText(caption);
    for (QGroupBox *group : findChildren<QGroupBox *>())
        if (const QString caption = CaptionForHotKeys(group->title()); caption != group->title())
            group->setTitle(caption);
    for (QTabWidget *pages : findChildren<QTabWidget *>())
        for (int i = 0; i < pages->count(); ++i)
            if (const QString caption = CaptionForHotKeys(pages->tabText(i)); caption != pages->tabText(i))
                pages->setTabText(i, caption);
}

void TfmCalc::EnterOnPage()
{
    auto &c = *ui;
    QWidget *focused = QApplication::focusWidget();
    if (focused == c.edName || focused == c.edValue) {
        // "&Add/Modify" of the user variables.
        if (c.btAdd->isEnabled())
            c.btAdd->click();
        return;
    }
    for (int slot = 1; slot <= 10; ++slot)
        if (focused == ExpressionEditOf(slot)) {
            EvaluateVariable(slot, *ExpressionEditOf(slot), *ValueEditOf(slot));
            return;
        }
    if (focused == c.Edit1)
        ReturnClick();
}

void TfmCalc::Edit1ContextMenu(const QPoint &position)
{
    // The input line's own menu, less the shortcuts that hot keys take over
    // here: Ctrl+C inserts cos( and Ctrl+A arcsin( instead of copying and
    // selecting all.
    const std::unique_ptr<QMenu> menu(ui->Edit1->createStandardContextMenu());
    for (QAction *action : menu->actions()) {
        const QString text = action->text();
        const qsizetype tab = text.indexOf(QLatin1Char('\t'));
        if (tab < 0)
            continue;
        const QKeySequence keys(text.mid(tab + 1), QKeySequence::NativeText);
        if (keys.isEmpty())
            continue;
        if (QKeySequence::keyBindings(QKeySequence::Paste).contains(keys)) {
            // The item pastes as the line's keys do, keeping the first line
            // that holds text and what stands on both sides of the caret.
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this,
                    Guarded([this] { PasteIntoEdit1(QApplication::clipboard()->text()); }));
        }
        if (HotKeyAction(*this, keys[0].key(), keys[0].keyboardModifiers()).Acts())
            action->setText(text.left(tab));
    }
    menu->exec(ui->Edit1->mapToGlobal(position));
}

void TfmCalc::cbHistoryChange(int index)
{
    if (index >= 0 && index < ui->cbHistory->count())
        SetFunc(ui->cbHistory->itemText(index));
}

void TfmCalc::cbResultsChange(int index)
{
    // A result goes into the input line, never into the result line.
    if (index >= 0 && index < ui->cbResults->count())
        SetFunc(ui->cbResults->itemText(index));
}

void TfmCalc::cbHistoryKeyDown(int key, Qt::KeyboardModifiers shift)
{
    HistoryKeyDown(*ui->cbHistory, key, shift);
}

void TfmCalc::cbResultsKeyDown(int key, Qt::KeyboardModifiers shift)
{
    HistoryKeyDown(*ui->cbResults, key, shift);
}
