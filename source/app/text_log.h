// The text log's situation report: the lines the rules write about the battles and the turn.
#pragma once

#include <string>

// One line of the situation report ("Sitrep   :").
void sitrepLog(const std::string& line);
// One line of the situation report written by the turn engine.
void addSituationReportLine(const std::string& text);
