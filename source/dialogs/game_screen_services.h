// The game information screens the shell opens: the start dialog of the entry screen and the
// victory dialog at the end of a game.
#pragma once

void pushStartDialog();
void showVictoryDialog();
