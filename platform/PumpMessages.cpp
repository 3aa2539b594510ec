#include "platform/PumpMessages.h"

#include <QCoreApplication>

namespace {
bool pumping = false;
}

namespace Pump {

void PumpMessages()
{
    if (pumping || !QCoreApplication::instance())
        return;
    pumping = true;
    struct Reset
    {
        ~Reset() { pumping = false; }
    } reset;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool IsPumpingMessages()
{
    return pumping;
}

} // namespace Pump
