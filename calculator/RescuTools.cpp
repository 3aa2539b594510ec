// The Calculator page's buttons that open the unit converter and the matrix
// calculator.
#include "calculator/Conv.h"
#include "calculator/Matrixs.h"
#include "calculator/Rescu.h"
#include "platform/ShowInFront.h"

void TfmCalc::sbCutClick()
{
    TfmConv::ShowConverter(this, FResultDigits);
}

void TfmCalc::SpeedButton2Click()
{
    if (!fmMatrix)
        return;
    ShowInFront(*fmMatrix);
}
