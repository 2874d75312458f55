// The text log's situation report.
//
// Incomplete: the situation report file of its own arrives with the application shell's reports;
// until then its lines go to the text log under their category.
#include "app/text_log.h"

#include "model/game_host.h"
#include "model/stand_in_calls.h"

void sitrepLog(const std::string& line)
{
    noteStandInCall("sitrepLog");
    gameHost().logLine("Sitrep   :", line);
}

void addSituationReportLine(const std::string& text)
{
    noteStandInCall("addSituationReportLine");
    gameHost().logLine("Reports  :", text);
}
