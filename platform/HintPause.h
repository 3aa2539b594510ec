#pragma once

// How long the program's hints (tool tips) stay up, program-wide: the
// platform's own hint hide pause. Until it is set, Qt's own duration holds.
namespace HintPause {

// Milliseconds a hint stays visible; <= 0 goes back to Qt's own duration.
void SetHintHidePause(int milliseconds);
int HintHidePause();

} // namespace HintPause
