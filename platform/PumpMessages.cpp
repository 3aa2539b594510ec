/*
 * Handles pending Qt events on demand, with a file-wide flag that blocks nesting and a counter of
 * pumps. The paced variant pumps only when a shared Pacer reports that its interval is due.
 */
#include "platform/PumpMessages.h"

#include "platform/Pacer.h"

#include <QCoreApplication>

namespace {

bool pumping = false;
int64_t pumps = 0;

// A few milliseconds between paced pumps.
constexpr int64_t PacedPumpInterval = 5'000'000;

Pacer &PumpPacer()
{
    static Pacer pacer(PacedPumpInterval);
    return pacer;
}

} // namespace

namespace Pump {

void PumpMessages()
{
    if (pumping || !QCoreApplication::instance())
        return;
    pumping = true;
    // The destructor clears the flag even when an event handler throws.
    struct Reset
    {
        ~Reset() { pumping = false; }
    } reset;
    ++pumps;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void PumpMessagesPaced()
{
    if (PumpPacer().Due())
        PumpMessages();
}

void RestartPacing()
{
    PumpPacer().Restart();
}

int64_t PumpCount()
{
    return pumps;
}

bool IsPumpingMessages()
{
    return pumping;
}

} // namespace Pump
