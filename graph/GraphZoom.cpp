// GraphZoom: the zoom controller's stored windows.
#include "graph/GraphZoom.h"

#include "graph/Graph.h"

TZoom::TZoom(TGraph *graph) : Graph(graph) {}

TZoom::~TZoom()
{
    ClearStacks();
}

int32_t TZoom::Depth() const
{
    return int32_t(Windows.size());
}

void TZoom::PushWindow(const TRealRect &r)
{
    Windows.push_back(r);
}

void TZoom::PushWindow2(const TRealRect &r)
{
    Windows2.push_back(r);
}

void TZoom::ClearStacks()
{
    Windows.clear();
    Windows2.clear();
}

void TZoom::PushAndApply(const TRealRect &newWorld, const TRealRect &newWorld2)
{
    PushWindow(Graph->World);
    PushWindow2(Graph->World2);
    if (Depth() == 1)
        Graph->SavedWorld = Graph->World;
    Graph->World2 = newWorld2;
    Graph->SetWorld(newWorld);
}

bool TZoom::Undo()
{
    if (Depth() == 0)
        return false;
    // The two stacks grow together; a secondary window is missing only when
    // a caller pushed the primary one alone.
    if (!Windows2.empty())
        Graph->World2 = Windows2.back();
    // Applied while still stored, so the axes keep the window unrounded.
    const TRealRect world = Windows.back();
    Graph->SetWorld(world);
    Windows.pop_back();
    if (!Windows2.empty())
        Windows2.pop_back();
    Graph->Draw();
    return Depth() > 0;
}

void TZoom::Reset()
{
    if (Depth() == 0)
        return;
    if (!Windows2.empty())
        Graph->World2 = Windows2.front();
    ClearStacks();
    Graph->World = Graph->SavedWorld;
    Enabled = false;
    Graph->SetWorld(Graph->World);
    Graph->Draw();
}
