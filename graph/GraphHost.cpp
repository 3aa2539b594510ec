// GraphHost: the calls the graph engine makes up into the plot component that holds it.
#include "graph/GraphHost.h"

GraphHost &DefaultGraphHost()
{
    static GraphHost host;
    return host;
}
