// News lines the rules post during a turn, kept until the shell's turn reports take them.
//
// Incomplete: the turn report lists, the message log and their dialogs belong to the application
// shell's issue; until they exist the lines are kept here and written to the log.
#pragma once

#include <string>
#include <string_view>
#include <vector>

constexpr int kNewsUnitLost = 0;
constexpr int kNewsTownRuined = 13;

struct NewsLine {
    int kind;
    std::string text;
};

// Adds a line to the current turn's news.
void postNews(int kind, std::string_view text);
// Adds a line to the player's message log.
void addNewsMessage(std::string_view text);

// The lines posted since the last take, oldest first; taking empties the list.
std::vector<NewsLine> takePostedNews();
std::vector<std::string> takeMessageLog();
