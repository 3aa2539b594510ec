#pragma once

// Windows of the program's own shown modally: through RunModal, and answered
// by a script in tests.

#include "platform/ModalResult.h"

#include <QList>
#include <QString>

#include <functional>

class QDialog;

// The one way the program shows a window of its own modally. Returns the
// dialog's result: what it passed to done() (mrOk for accept()), and mrCancel
// when it was rejected or closed.
int RunModal(QDialog &dialog);

// Tests drive modal windows through a script: while one exists, RunModal
// shows the dialog without a modal loop, hands it to the next queued step and
// returns that step's answer (QDialog::Rejected read as mrCancel), then hides
// the dialog. A step may use QTest on the dialog's named controls, or call
// accept()/done() and return dialog.result(). A dialog with no step left ends
// the process loudly, as does an unscripted modal window in a session
// without a display.
class RunModalScript
{
public:
    using Step = std::function<int(QDialog &)>;

    RunModalScript();
    ~RunModalScript();
    RunModalScript(const RunModalScript &) = delete;
    RunModalScript &operator=(const RunModalScript &) = delete;

    RunModalScript &then(Step step);
    // The object names of the dialogs shown so far.
    const QStringList &shown() const { return shown_; }
    qsizetype pending() const { return steps_.size(); }

private:
    friend int RunModal(QDialog &);
    int run(QDialog &dialog);

    QList<Step> steps_;
    QStringList shown_;
    RunModalScript *previous_ = nullptr;
};
