#pragma once

// The program's one message box: its types, buttons and answers, and the
// scripted answers that tests give in place of a user.

#include "platform/EnumSet.h"
#include "platform/ModalResult.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QMessageBox;

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp };

using TMsgDlgButtons = EnumSet<TMsgDlgBtn>;

inline constexpr TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
inline constexpr TMsgDlgButtons mbOKCancel{mbOK, mbCancel};
inline constexpr TMsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};

// The program's one message box. Titles by type: "Warning", "Error",
// "Information", "Confirm"; a custom box carries the application's name and
// no icon. The buttons appear in the order of TMsgDlgBtn. The default button
// is OK, else Yes; Escape and the close button answer Cancel, else No, else
// OK; a box with none of them cannot be escaped (unless it has one button
// only). A Help button closes the box with mrNone.
TModalResult MessageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons);

// A plain box with the application's name and an OK button.
void ShowMessage(const QString &text);

// The box MessageDlg shows, built but not shown, and the answer a box gives
// once closed; for MessageDlg itself and for tests of the box's keys.
std::unique_ptr<QMessageBox> CreateMessageDialog(const QString &text, TMsgDlgType type,
                                                 TMsgDlgButtons buttons);
TModalResult MessageDialogAnswer(const QMessageBox &box);

// While one lives, a box that only tells something (an OK button alone) is
// shown once for each text: the same text again is passed over, as the user
// has read it already. The program's start-up keeps one, where several
// windows meet the same problem (a settings file that cannot be written).
class TellEachOnce
{
public:
    TellEachOnce();
    ~TellEachOnce();
    TellEachOnce(const TellEachOnce &) = delete;
    TellEachOnce &operator=(const TellEachOnce &) = delete;

private:
    friend TModalResult MessageDlg(const QString &, TMsgDlgType, TMsgDlgButtons);
    QStringList told_;
    TellEachOnce *previous_ = nullptr;
};

// Tests answer message boxes through a script: while one exists, MessageDlg
// shows nothing, records what it was asked and returns the next queued
// answer. A box with no answer left ends the process loudly, as does any
// unscripted box in a session without a display.
class MessageDlgScript
{
public:
    struct Asked
    {
        QString text;
        TMsgDlgType type;
        TMsgDlgButtons buttons;
    };

    MessageDlgScript();
    ~MessageDlgScript();
    MessageDlgScript(const MessageDlgScript &) = delete;
    MessageDlgScript &operator=(const MessageDlgScript &) = delete;

    // Queues the answer to the next box.
    MessageDlgScript &answer(TModalResult result);
    // Every further box gets this answer once the queue is empty.
    MessageDlgScript &answerAlways(TModalResult result);

    const QList<Asked> &asked() const { return asked_; }
    QStringList texts() const;
    qsizetype pending() const { return answers_.size(); }

private:
    friend TModalResult MessageDlg(const QString &, TMsgDlgType, TMsgDlgButtons);
    TModalResult next(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons);

    QList<TModalResult> answers_;
    TModalResult always_ = mrNone;
    QList<Asked> asked_;
    MessageDlgScript *previous_ = nullptr;
};
