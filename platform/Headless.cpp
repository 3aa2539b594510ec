/*
 * Tells a session without a display by Qt's platform name. It stops the process with a message on
 * stderr, flushed before abort, for a modal window nobody could answer.
 */
#include "platform/Headless.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace Headless {

bool IsHeadlessSession()
{
    const QString platform = QGuiApplication::platformName();
    return platform == u"offscreen" || platform == u"minimal";
}

void FailUnanswered(const QString &what)
{
    std::fprintf(stderr, "FATAL: no scripted answer for %s; it would wait for a person\n",
                 what.toLocal8Bit().constData());
    std::fflush(stderr);
    std::abort();
}

} // namespace Headless
