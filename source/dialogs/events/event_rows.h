// One row of the event editor: what each of its buttons shows (label, tooltip, status line) for an
// event, and what a click on each changes, with the prompts and their limits.
#pragma once

#include "model/scenario_records.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class Menu;
}

// A button with an empty label is hidden.
struct EventButtonTexts {
    std::string label;
    std::string tooltip;
    std::string status;
};

struct EventRowTexts {
    std::string number;  // "Event 12"
    EventButtonTexts trigger, effect, triggeringEvent, turn, range, probability, mapX, mapY, value;
    std::string news;
};
EventRowTexts eventRowTexts(const EventRecord& event);

// The next trigger (effect) after the event's that goes with its effect (trigger), wrapping to 0.
int nextValidTrigger(const EventRecord& event);
int nextValidEffect(const EventRecord& event);

// The popup of trigger (or effect) names: code 0 first and a separator, then the others by name
// ignoring case, those that do not go with the event greyed, in columns of 20. An item's id is
// its code + 1, so that a dismissed menu (0) is told apart.
std::shared_ptr<platform::Menu> eventCodeMenu(const EventRecord& event, bool effects);
inline constexpr int kEventMenuNameChars = 33;
inline constexpr int kEventMenuColumnItems = 20;

// A number typed for an event's value: the prompt's texts, the limits, and whether the number is
// shown and typed one above the stored value.
struct EventNumberPrompt {
    std::string title;
    std::string prompt;
    int minimum = 0;
    int maximum = 0;
    bool plusOne = false;
};
// The prompt of a value that is a radius, an amount or an event number; none for the other events.
std::optional<EventNumberPrompt> eventNumberPrompt(const EventRecord& event);

// The clicks of a row, each changing the event at once.
void editTriggeringEvent(EventRecord& event);
void editTriggerTurn(EventRecord& event);
void editTurnRange(EventRecord& event);
void editProbability(EventRecord& event);
void editMapX(EventRecord& event);
void editMapY(EventRecord& event);
void promptEventValue(EventRecord& event);
void editEventNews(EventRecord& event);

// The most bytes of news the editor lets a designer type.
inline constexpr int kEventNewsChars = 56;
