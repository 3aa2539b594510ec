#pragma once

// Lets the program's long calculations keep the windows alive: handles the
// events waiting now and returns. A call made while events are already being
// handled by it (a handler that itself pumps) returns at once, so pumping
// never nests.
// In its own namespace: the engine's PumpMessages, which calls back through its
// host, has the same name.

#include <cstdint>

namespace Pump {

void PumpMessages();

// For a loop that would pump at every step: pumps only when a few
// milliseconds have passed since this paced pump last did, which keeps the
// stop button and the repaints as lively as a pump per step at a fraction of
// its cost.
void PumpMessagesPaced();

// The next paced pump pumps, whatever the time: a new calculation lets the
// window handle its events at its first step, as a pump per step would.
void RestartPacing();

// True while PumpMessages is handling events.
bool IsPumpingMessages();

// How many times PumpMessages has handled events so far.
int64_t PumpCount();

} // namespace Pump
