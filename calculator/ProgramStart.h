#pragma once

// The program's entry whole, as main runs it: what must hold before the
// application object exists, the application and its font and keys, then
// the program's run to the end of its message loop. The start-up probe of
// the benchmarks starts through it too, so that it times the start users
// get rather than a copy of it.

#include <functional>

class QApplication;

// Runs the program with the command line `argc` and `argv` (which the
// application keeps: they outlive it) and returns its exit code. `prepare`,
// when given, runs once the application is set up and before any window of
// the program is made.
int StartProgram(int &argc, char **argv, const std::function<void(QApplication &)> &prepare = {});
