#include "platform/Shell.h"

#include <QDesktopServices>

namespace Shell {
namespace {
ShellScript *activeScript = nullptr;
}

bool openUrl(const QUrl &url)
{
    if (activeScript) {
        activeScript->opened_.append(url);
        return activeScript->result_;
    }
    return QDesktopServices::openUrl(url);
}

bool OpenInTextEditor(const QString &path)
{
    return openUrl(QUrl::fromLocalFile(path));
}

QUrl MailToUrl(const QString &address, const QString &subject)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // Decoded mode: every character of the address is data, so "?" or "&"
    // in it cannot add headers of their own.
    url.setPath(address.trimmed(), QUrl::DecodedMode);
    if (!subject.isEmpty())
        url.setQuery(QStringLiteral("subject=") + QString::fromLatin1(QUrl::toPercentEncoding(subject)));
    return url;
}

bool OpenMailTo(const QString &address, const QString &subject)
{
    return openUrl(MailToUrl(address, subject));
}

ShellScript::ShellScript(bool result) : result_(result), previous_(activeScript)
{
    activeScript = this;
}

ShellScript::~ShellScript()
{
    activeScript = previous_;
}

} // namespace Shell
