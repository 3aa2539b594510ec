/*
 * Nested guards share one depth count; busyChanged fires only as it leaves or reaches zero.
 */
#include "platform/BusyState.h"

BusyState &BusyState::instance()
{
    static BusyState state;
    return state;
}

void BusyState::enter()
{
    if (++depth_ == 1)
        emit busyChanged(true);
}

void BusyState::leave()
{
    if (depth_ > 0 && --depth_ == 0)
        emit busyChanged(false);
}
