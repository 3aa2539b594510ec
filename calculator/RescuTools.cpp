// The Calculator page's buttons that open the unit converter and the matrix
// calculator.
#include "calculator/Conv.h"
#include "calculator/Matrixs.h"
#include "calculator/Rescu.h"
#include "platform/BusyState.h"

void TfmCalc::sbCutClick()
{
    // The converter evaluates nothing itself, but it is a new modal window
    // over a running calculation: ignored while busy like every other command.
    if (BusyState::isBusy())
        return;
    TfmConv::ShowConverter(this, ResultDigits);
}

void TfmCalc::SpeedButton2Click()
{
    if (!fmMatrix)
        return;
    fmMatrix->show();
    fmMatrix->raise();
    fmMatrix->activateWindow();
}
