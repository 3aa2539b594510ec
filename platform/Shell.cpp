#include "platform/Shell.h"

#include <QDesktopServices>
#include <QProcess>

namespace Shell {
namespace {
ShellScript *activeScript = nullptr;

// Whether the desktop names a program for "mailto:" addresses. The desktop
// starts its opener without waiting for it, and the opener alone finds out
// that no mail program is there (saying so on stderr only): the desktop's
// own list of programs is asked first, with fixed arguments. Where that
// question cannot be asked the answer is yes, and the opening tells.
bool hasMailProgram()
{
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/mailto")});
    if (!query.waitForStarted(2000))
        return true;
    if (!query.waitForFinished(3000)) {
        query.kill();
        query.waitForFinished(1000);
        return true;
    }
    return query.exitStatus() != QProcess::NormalExit || !query.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace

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
    if (!activeScript && !hasMailProgram())
        return false;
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
