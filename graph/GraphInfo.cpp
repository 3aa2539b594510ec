// GraphInfo: the information bubble layer's locations.
#include "graph/GraphInfo.h"

// Starts visible, with 8-point black Arial on the tool-tip background colour; every other setting
// keeps its in-class default.
TGraphInfo::TGraphInfo(TGraph *graph) : TLayer(graph)
{
    Font.Name = QStringLiteral("Arial");
    Font.Size = 8;
    Font.Color = clBlack;
    Color = clInfoBk;
    Visible = true;
}

void TGraphInfo::Clear()
{
    Locations.clear();
}

void TGraphInfo::RemoveLocation(int32_t index)
{
    if (index < 0 || index >= int32_t(Locations.size()))
        return;
    Locations.erase(Locations.begin() + index);
}
