/*
 * Sends each modal dialog either to the innermost live RunModalScript or to exec(). Scripts push
 * themselves onto a file-wide pointer when constructed and restore the previous one when
 * destroyed.
 */
#include "platform/RunModal.h"

#include "platform/Headless.h"

#include <QDialog>

namespace {

RunModalScript *activeScript = nullptr;

int asModalResult(int code)
{
    return code == QDialog::Rejected ? int(mrCancel) : code;
}

QString describe(const QDialog &dialog)
{
    return QStringLiteral("the modal window \"%1\" (%2)")
        .arg(dialog.windowTitle(), dialog.objectName());
}

} // namespace

int RunModal(QDialog &dialog)
{
    if (activeScript)
        return activeScript->run(dialog);
    // Without a display, an unscripted dialog is reported to Headless::FailUnanswered before
    // exec() is reached.
    if (Headless::IsHeadlessSession())
        Headless::FailUnanswered(describe(dialog));
    return asModalResult(dialog.exec());
}

RunModalScript::RunModalScript() : previous_(activeScript)
{
    activeScript = this;
}

RunModalScript::~RunModalScript()
{
    activeScript = previous_;
}

RunModalScript &RunModalScript::then(Step step)
{
    steps_.append(std::move(step));
    return *this;
}

int RunModalScript::run(QDialog &dialog)
{
    shown_.append(dialog.objectName());
    if (steps_.isEmpty())
        Headless::FailUnanswered(describe(dialog) + QStringLiteral(" (script has no step left)"));
    const Step step = steps_.takeFirst();
    // Preset so that a step returning dialog.result() without accepting reads as mrCancel.
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    // Hides the dialog whether the step returns or throws.
    struct HideAfterwards
    {
        QDialog &d;
        ~HideAfterwards() { d.hide(); }
    } hide{dialog};
    return asModalResult(step(dialog));
}
