#pragma once

// Lets the program's long calculations keep the windows alive: handles the
// events waiting now and returns. A call made while events are already being
// handled by it (a handler that itself pumps) returns at once, so pumping
// never nests.
void PumpMessages();

// True while PumpMessages is handling events.
bool IsPumpingMessages();
