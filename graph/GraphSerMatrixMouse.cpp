// GraphSerMatrixMouse: the matrix series under the mouse: cells hit near their centres, selection, bubbles, popup.
#include "graph/GraphSerMatrix.h"

#include "graph/Graph.h"
#include "graph/GraphInfo.h"
#include "graph/GraphUtils.h"
#include "platform/Cursors.h"

#include <cmath>

namespace {

// A point counts as over a cell only when it lies within a quarter of a unit of the cell's centre
// on both axes.
constexpr double CellReach = 0.25;

bool NearWhole(double v)
{
    return std::fabs(v - std::round(v)) <= CellReach;
}

} // namespace

void TMatrixSeries::HitTest(TShiftState shift, int32_t x, int32_t y)
{
    if (!StartHitTest(x, y))
        return;
    // Under a 3D view the screen point is moved back by the depth, which undoes the shift that
    // Paint gives the drawn cells.
    const int32_t d = Graph->View3D != 0 ? Graph->Depth3D : 0;
    const double wx = Graph->ScreenToX(x - d);
    const double wy = Graph->ScreenToY(y + d);
    const bool inside = wx >= 0.5 && wx < Values.ColCount() + 0.5 && wy >= 0.5 && wy < Values.RowCount() + 0.5;
    // For the cell centred at (2, 4), the point (2.2, 3.9) hits it, while (2.3, 4) falls between
    // cells and gets the default cursor.
    if (inside && NearWhole(wx) && NearWhole(wy)) {
        HitPoint = RoundPixel(wx);
        if (CursorFeedback)
            SetHoverCursor(shift);
        return;
    }
    Cursors::SetScreenCursor(Cursors::crDefault);
}

void TMatrixSeries::MouseDown(TMouseButton button, TShiftState shiftState, int32_t x, int32_t y)
{
    if (!PressHit(shiftState, x, y))
        return;
    if (button == mbRight) {
        // Cells are neither selected one by one nor dragged.
        ShowPopupAt(x, y, {"miSelectOnOff", "miEdit"});
        return;
    }
    // Left-button actions need MouseActions, but the right-button popup does not.
    if (!MouseActions)
        return;
    const uint8_t shift = ShiftStateByte(shiftState);
    if (button == mbLeft && shift == 8 && SeriesSelectable)
        ToggleSelection();
    if (button == mbLeft && shift == InfoShortcut + 8 && Graph->Info) {
        Graph->Info->AddLocation(QString(), this, false, x, y);
        Graph->Draw();
    }
}

// Release does nothing.
void TMatrixSeries::MouseUp(TMouseButton /*button*/, TShiftState /*shift*/, int32_t /*x*/, int32_t /*y*/)
{
}
