// News lines the rules post during a turn: to the registered sink, or kept here.
#include "model/game_news.h"

#include <utility>

#include "base/game_host.h"

namespace {
std::vector<NewsLine> posted;
std::vector<std::string> messages;
NewsSink sink;
}  // namespace

void setNewsSink(NewsSink newSink)
{
    sink = std::move(newSink);
}

void postNews(int kind, std::string_view text)
{
    if (sink.post) {
        sink.post(kind, text);
        return;
    }
    posted.push_back({kind, std::string(text)});
    gameHost().logLine("News     :", text);
}

void addNewsMessage(std::string_view text)
{
    if (sink.message) {
        sink.message(text);
        return;
    }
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
