// News lines the rules post during a turn. The windowed game registers where they go (its turn
// reports and message log); without that, as in headless runs and tests, they are kept here and
// written to the log.
#pragma once

#include <functional>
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

// Where the lines go once the shell is up; empty functions restore keeping them here.
struct NewsSink {
    std::function<void(int kind, std::string_view text)> post;
    std::function<void(std::string_view text)> message;
};
void setNewsSink(NewsSink sink);

// The lines kept since the last take, oldest first; taking empties the list.
std::vector<NewsLine> takePostedNews();
std::vector<std::string> takeMessageLog();
