// The row under the planned combats list: the exit button and the number of planned battles.
#pragma once

class BaseStackPanel;
class AllPlannedCombatsPanel;

// Empties `row` and fills it; the count is the list's row count now.
void buildPlannedCombatsButtons(BaseStackPanel& row, AllPlannedCombatsPanel& list);
