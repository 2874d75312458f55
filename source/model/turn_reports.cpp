// The battle and news reports of the player turns, and the message log.
#include "model/turn_reports.h"

#include <cstring>

std::array<std::vector<TurnReport>, kTurnReportLists> turnReportLists;
TurnReportState turnReportState{-1, -1, 0};
char messageLogLines[kMessageLogLines][kReportLineSize];
std::int32_t messageLogLineCount = 0;
std::int32_t lastShownNewsCount[2] = {0, 0};

void prefixReportLines(TurnReport& report)
{
    for (auto& line : report.lines) {
        std::memmove(line + 1, line, kReportLineSize - 2);
        line[0] = '0';
        line[kReportLineSize - 1] = 0;
    }
}

TurnReport& battleReportInProgress()
{
    static TurnReport report{};  // zero-initialized storage, no code runs for it
    return report;
}

bool takeUnseenNews(int force)
{
    if (force < 0 || force > 1 || lastShownNewsCount[force] == messageLogLineCount)
        return false;
    lastShownNewsCount[force] = messageLogLineCount;
    return true;
}
