#pragma once

// Hands files and addresses to the desktop. The path or address travels as
// the data of a URL, never as part of a command line.

#include <QList>
#include <QString>
#include <QUrl>

namespace Shell {

// Opens the file in the desktop's application for it (a text editor for a
// text file). False when the desktop could not open it.
bool OpenInTextEditor(const QString &path);

// Opens a new mail to the address in the desktop's mail program; a subject,
// when given, is passed as the mail's subject. False when the desktop has no
// mail program or could not start it.
bool OpenMailTo(const QString &address, const QString &subject = QString());

// The URL OpenMailTo passes on.
QUrl MailToUrl(const QString &address, const QString &subject = QString());

// Tests replace the desktop: while a script exists the URLs are recorded and
// answered with `result` instead of being opened.
class ShellScript
{
public:
    explicit ShellScript(bool result = true);
    ~ShellScript();
    ShellScript(const ShellScript &) = delete;
    ShellScript &operator=(const ShellScript &) = delete;

    const QList<QUrl> &opened() const { return opened_; }

private:
    friend bool openUrl(const QUrl &url);
    bool result_;
    QList<QUrl> opened_;
    ShellScript *previous_ = nullptr;
};

} // namespace Shell
