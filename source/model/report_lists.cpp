// Which of the four turn report lists to show: the shell owns the lists, this is the choice.
#include "model/report_lists.h"

#include <string>

#include "base/game_host.h"

int reportListToShow(int current, const std::function<bool(int list)>& listIsEmpty)
{
    int k = current;
    if (k != 0 && k != 1) {
        gameHost().logLine("Reports  :", "Report list index " + std::to_string(current) + " taken as 0");
        k = 0;
    }
    for (int list : {k + 2, 3 - k, 1 - k, k})
        if (!listIsEmpty(list))
            return list;
    return k + 2;
}
