#pragma once

// With no display (the offscreen or minimal platform, as in the tests) no
// person can answer a modal window: showing one would wait for ever. The
// program's modal routines ask here first and stop loudly instead.

#include <QString>

namespace Headless {

bool IsHeadlessSession();

// Ends the process with a message that names what was about to wait for a
// person (a test that forgot to script an answer).
[[noreturn]] void FailUnanswered(const QString &what);

} // namespace Headless
