#include "platform/HandlerEdge.h"

#include "platform/MessageDlg.h"
#include "platform/Text.h"

namespace {

void showError(const QString &message)
{
    try {
        MessageDlg(ErrorBoxText(message), mtError, {mbOK});
    } catch (...) {
        // Even the error box failed; nothing is left to tell the user with.
    }
}

} // namespace

QString ErrorBoxText(const QString &message)
{
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

bool RunHandler(const std::function<void()> &handler)
{
    try {
        handler();
        return true;
    } catch (const std::exception &e) {
        showError(Text::fromAnsi(std::string_view(e.what())));
    } catch (...) {
        showError(QStringLiteral("Unknown error"));
    }
    return false;
}
