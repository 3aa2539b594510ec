/*
 * Catches every exception that leaves an event handler and shows its message in the error box.
 * ShowErrorBox swallows a failure of the box itself.
 */
#include "platform/HandlerEdge.h"

#include "platform/MessageDlg.h"
#include "platform/Text.h"

QString ErrorBoxText(const QString &message)
{
    // A last character at or below '.' in code order, such as '!' or '.', leaves the message
    // unchanged.
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

void ShowErrorBox(const QString &message) noexcept
{
    try {
        MessageDlg(ErrorBoxText(message), mtError, {mbOK});
    } catch (...) {
        // Even the error box failed; nothing is left to tell the user with.
    }
}

bool RunHandler(const std::function<void()> &handler)
{
    try {
        handler();
        return true;
    } catch (const std::exception &e) {
        ShowErrorBox(Text::fromAnsi(std::string_view(e.what())));
    } catch (...) {
        ShowErrorBox(QStringLiteral("Unknown error"));
    }
    return false;
}
