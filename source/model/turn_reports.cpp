// The battle and news reports of the player turns, and the message log.
#include "model/turn_reports.h"

std::array<std::vector<TurnReport>, kTurnReportLists> turnReportLists;
TurnReportState turnReportState{-1, -1, 0};
char messageLogLines[kMessageLogLines][kReportLineSize];
std::int32_t messageLogLineCount = 0;
