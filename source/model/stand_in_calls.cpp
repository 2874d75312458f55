// Logging and observing the calls into parts of the program that are not built yet.
#include "model/stand_in_calls.h"

#include "model/game_host.h"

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

void noteStandInCall(std::string_view name)
{
    if (namesLogged().emplace(name).second)
        gameHost().logLine("Start    :", std::string(name) + " is not built yet");
    if (observer()) {
        // A copy: the observer may replace itself.
        const StandInObserver o = observer();
        o(name);
    }
}

void setStandInObserver(StandInObserver o)
{
    observer() = std::move(o);
}
