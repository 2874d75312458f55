// The step list shared by all path objects.
#include "engine/path_step_list.h"

// Writes the route's terminator and counts the steps before it.
PathStepList pathStepList{};

void endPathStepListAt(int index)
{
    if (index < 1 || index >= kPathStepRoom)
        return;
    pathStepList.entry[index] = {kRouteEndColumn, kRouteEndColumn, 0};
}

int pathRouteLength()
{
    int length = 0;
    // Without a terminator, as in the initial zeroed list, counting stops at 992.
    while (length < kMaxRouteSteps && pathStepList.entry[length + 1].column != kRouteEndColumn)
        ++length;
    return length;
}
