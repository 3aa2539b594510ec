#pragma once

// Lets the program's long calculations keep the windows alive: handles the
// events waiting now and returns. A call made while events are already being
// handled by it (a handler that itself pumps) returns at once, so pumping
// never nests.
// In its own namespace: the engine's PumpMessages, which calls back through its
// host, has the same name.
namespace Pump {

void PumpMessages();

// True while PumpMessages is handling events.
bool IsPumpingMessages();

} // namespace Pump
