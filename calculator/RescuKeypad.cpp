// The keypad's function and literal buttons, the hot keys, the history
// drop-downs' keys, copy and paste, and the About & Mail page.
#include "calculator/Rescu.h"

void TfmCalc::WireKeypad()
{
}
