// Logging and observing the calls into parts of the program that are not built yet.
#include "model/stand_in_calls.h"

#include "base/game_host.h"

#include <set>
#include <string>

namespace {

std::set<std::string, std::less<>>& namesLogged()
{
    static std::set<std::string, std::less<>> names;
    return names;
}

StandInObserver& observer()
{
    static StandInObserver o;
    return o;
}

}  // namespace

int standInAnswer(std::string_view name, int usual)
{
    if (namesLogged().emplace(name).second)
        gameHost().logLine("Start    :", std::string(name) + " is not built yet");
    if (!observer())
        return usual;
    // A copy: the observer may replace itself.
    const StandInObserver o = observer();
    return o(name).value_or(usual);
}

void noteStandInCall(std::string_view name)
{
    standInAnswer(name, 0);
}

void setStandInObserver(StandInObserver o)
{
    observer() = std::move(o);
}
