// The one record of calls into parts of the program that are not built yet: each such call logs
// one line the first time, and tests can watch the calls in order and script their answers.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

// Called by the body of a function whose real work arrives later. Logs "<name> is not built yet"
// under "Start    :" the first time `name` is called, then tells the observer (if any).
void noteStandInCall(std::string_view name);
// The same for a function that answers: the observer's answer when it gives one, else `usual`.
int standInAnswer(std::string_view name, int usual);

// Tests watch the calls through this (nullptr: nobody watches). The observer may act on the call,
// for example draw what the missing part would draw, and may answer in its place.
using StandInObserver = std::function<std::optional<int>(std::string_view name)>;
void setStandInObserver(StandInObserver observer);
