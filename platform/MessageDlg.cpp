/*
 * Builds the program's message box from one table of buttons. Each button holds its answer in a
 * dynamic property, which MessageDialogAnswer reads back after the box closes. MessageDlg first
 * passes the text through the innermost TellEachOnce, then asks the innermost MessageDlgScript,
 * and only then shows a real box. Both kinds of object form stacks through previous_: each one
 * restores the outer object when it dies, so they must be destroyed in the reverse order of
 * creation.
 */
#include "platform/MessageDlg.h"

#include "platform/Headless.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <array>

namespace {

// The innermost live script and tell-once filter; null when there is none.
MessageDlgScript *activeScript = nullptr;
TellEachOnce *activeTellOnce = nullptr;

struct ButtonInfo
{
    TMsgDlgBtn button;
    const char *caption;
    QMessageBox::ButtonRole role;
    TModalResult result;
};

// In the order the buttons appear.
constexpr std::array<ButtonInfo, 11> kButtons = {{
    {mbYes, "&Yes", QMessageBox::YesRole, mrYes},
    {mbNo, "&No", QMessageBox::NoRole, mrNo},
    {mbOK, "OK", QMessageBox::AcceptRole, mrOk},
    {mbCancel, "Cancel", QMessageBox::RejectRole, mrCancel},
    // Action roles, so that Qt never takes one of these for the escape button.
    {mbAbort, "&Abort", QMessageBox::ActionRole, mrAbort},
    {mbRetry, "&Retry", QMessageBox::ActionRole, mrRetry},
    {mbIgnore, "&Ignore", QMessageBox::ActionRole, mrIgnore},
    {mbAll, "&All", QMessageBox::ActionRole, mrAll},
    {mbNoToAll, "N&o to All", QMessageBox::ActionRole, mrNoToAll},
    {mbYesToAll, "Yes to &All", QMessageBox::ActionRole, mrYesToAll},
    {mbHelp, "&Help", QMessageBox::HelpRole, mrNone},
}};

// Name of the dynamic property in which each button holds its TModalResult as an int.
constexpr const char *kResultProperty = "nolixModalResult";

QString titleFor(TMsgDlgType type)
{
    switch (type) {
    case mtWarning:
        return QStringLiteral("Warning");
    case mtError:
        return QStringLiteral("Error");
    case mtInformation:
        return QStringLiteral("Information");
    case mtConfirmation:
        return QStringLiteral("Confirm");
    case mtCustom:
        break;
    }
    return QCoreApplication::applicationName();
}

QMessageBox::Icon iconFor(TMsgDlgType type)
{
    switch (type) {
    case mtWarning:
        return QMessageBox::Warning;
    case mtError:
        return QMessageBox::Critical;
    case mtInformation:
        return QMessageBox::Information;
    case mtConfirmation:
        return QMessageBox::Question;
    case mtCustom:
        break;
    }
    return QMessageBox::NoIcon;
}

// The names follow the order of TMsgDlgType, which is indexed directly.
const char *typeName(TMsgDlgType type)
{
    static constexpr const char *names[] = {"warning", "error", "information", "confirmation", "custom"};
    return names[type];
}

} // namespace

std::unique_ptr<QMessageBox> CreateMessageDialog(const QString &text, TMsgDlgType type,
                                                 TMsgDlgButtons buttons)
{
    // The box is parented to the window that is active at that moment, if there is one.
    auto box = std::make_unique<QMessageBox>(QApplication::activeWindow());
    box->setWindowTitle(titleFor(type));
    box->setText(text);
    // Plain text, so characters in the message are never read as markup.
    box->setTextFormat(Qt::PlainText);
    box->setIcon(iconFor(type));
    // kButtons is in TMsgDlgBtn order, so index i is also the button's enum value; that is why
    // byButton[mbOK] and the others find their buttons.
    QPushButton *byButton[kButtons.size()] = {};
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        if (!buttons.contains(kButtons[i].button))
            continue;
        QPushButton *b = box->addButton(QString::fromLatin1(kButtons[i].caption), kButtons[i].role);
        // The object name is the caption without its accelerator mark: "N&o to All" becomes "No to
        // All".
        b->setObjectName(QString::fromLatin1(kButtons[i].caption).remove(u'&'));
        b->setProperty(kResultProperty, int(kButtons[i].result));
        byButton[i] = b;
    }
    if (QPushButton *d = byButton[mbOK] ? byButton[mbOK] : byButton[mbYes])
        box->setDefaultButton(d);
    // Without Cancel, No or OK there is no escape button (Qt then takes a
    // box's only button as one).
    QPushButton *escape = byButton[mbCancel] ? byButton[mbCancel]
                          : byButton[mbNo]   ? byButton[mbNo]
                                             : byButton[mbOK];
    // A null escape button here means the box has no escape button.
    box->setEscapeButton(escape);
    return box;
}

TModalResult MessageDialogAnswer(const QMessageBox &box)
{
    const QAbstractButton *clicked = box.clickedButton();
    // A box closed without any button recorded as clicked answers mrCancel.
    if (!clicked)
        return mrCancel;
    return TModalResult(clicked->property(kResultProperty).toInt());
}

TModalResult MessageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons)
{
    // Only a box whose sole button is OK is filtered, and texts must match exactly. The filter
    // comes before the script, so a scripted box is passed over too when it repeats a text.
    if (activeTellOnce && buttons == TMsgDlgButtons{mbOK}) {
        if (activeTellOnce->told_.contains(text))
            return mrOk;
        activeTellOnce->told_.append(text);
    }
    if (activeScript)
        return activeScript->next(text, type, buttons);
    if (Headless::IsHeadlessSession())
        Headless::FailUnanswered(QStringLiteral("the %1 box \"%2\"").arg(typeName(type), text));
    auto box = CreateMessageDialog(text, type, buttons);
    // exec blocks in a nested event loop until the box is closed.
    box->exec();
    return MessageDialogAnswer(*box);
}

void ShowMessage(const QString &text)
{
    MessageDlg(text, mtCustom, {mbOK});
}

TellEachOnce::TellEachOnce() : previous_(activeTellOnce)
{
    activeTellOnce = this;
}

TellEachOnce::~TellEachOnce()
{
    activeTellOnce = previous_;
}

MessageDlgScript::MessageDlgScript() : previous_(activeScript)
{
    activeScript = this;
}

MessageDlgScript::~MessageDlgScript()
{
    activeScript = previous_;
}

MessageDlgScript &MessageDlgScript::answer(TModalResult result)
{
    answers_.append(result);
    return *this;
}

MessageDlgScript &MessageDlgScript::answerAlways(TModalResult result)
{
    always_ = result;
    return *this;
}

QStringList MessageDlgScript::texts() const
{
    QStringList list;
    for (const Asked &a : asked_)
        list.append(a.text);
    return list;
}

TModalResult MessageDlgScript::next(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons)
{
    // Every box is recorded before it is answered, including one that ends the process. An always_
    // answer of mrNone means none was set, so answerAlways(mrNone) has no effect.
    asked_.append({text, type, buttons});
    if (!answers_.isEmpty())
        return answers_.takeFirst();
    if (always_ != mrNone)
        return always_;
    Headless::FailUnanswered(QStringLiteral("the %1 box \"%2\" (script has no answer left)")
                                 .arg(typeName(type), text));
}
