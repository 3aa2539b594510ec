// GraphAxes: drawing the primary axes: line, name, ticks, labels, grid lines and custom labels.
#include "graph/GraphAxes.h"

void TXAxis::Draw() {}
void TYAxis::Draw() {}
void TXAxis2::Draw() {}
void TYAxis2::Draw() {}
