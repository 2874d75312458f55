// Showing the report of a battle just fought to the player who watches it.
#pragma once

// When the player's combat report option is on and a human plays at least one side, the host
// shows the current side's latest report (the battle's, just written) and the battle waits until
// it is closed.
void showFinishedBattleReport(int column, int row, int defendingSide);
