// News lines the rules post during a turn, kept until the shell's turn reports take them.
#include "model/game_news.h"

#include <utility>

#include "model/game_host.h"

namespace {
std::vector<NewsLine> posted;
std::vector<std::string> messages;
}  // namespace

void postNews(int kind, std::string_view text)
{
    posted.push_back({kind, std::string(text)});
    gameHost().logLine("News     :", text);
}

void addNewsMessage(std::string_view text)
{
    messages.emplace_back(text);
}

std::vector<NewsLine> takePostedNews()
{
    return std::exchange(posted, {});
}

std::vector<std::string> takeMessageLog()
{
    return std::exchange(messages, {});
}
