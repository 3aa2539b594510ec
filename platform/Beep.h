#pragma once

// The standard beep. Every beep is counted, so tests can tell that one came.
void Beep();
int BeepCount();
