// The Tape, Constants, Variables, User Variables and User Functions pages.
#include "calculator/Rescu.h"

void TfmCalc::WirePages()
{
}
