#pragma once

// SteadyClock: the monotonic clock that paces the program's long work (when
// to let the windows handle their events, when to repaint a progress bar).
// Tests put a clock of their own in its place.

#include <cstdint>

namespace SteadyClock {

// Nanoseconds since an arbitrary start; never goes back.
int64_t Nanoseconds();

using Source = int64_t (*)();
// From now on Nanoseconds answers from `source`; nullptr brings back the
// system's clock.
void SetSource(Source source);

} // namespace SteadyClock
