// The theater options of each force: the choices that scenario events offer the player, each a
// text and the event it releases. The used slots of a list come first, in the order they were
// added, with no free slot between them.
#pragma once

#include <string_view>

// Texts longer than this keep their first 67 characters and "...".
inline constexpr int kTheaterOptionWidth = 70;
// An event effect's value from here on withdraws the option instead of adding it.
inline constexpr int kWithdrawTheaterOption = 9999;

// The number of options the force has (slots with text).
int countTheaterOptions(int force);
// Whether the force's slot holds an option.
bool theaterOptionHasText(int force, int slot);
// Adds an option with its shortened text and event, not chosen; a full list takes no more.
void addTheaterOption(int force, std::string_view text, int event);
// Removes every option of the force with exactly this text; the options behind move up.
void removeTheaterOption(int force, std::string_view text);
// Removes the force's option in that slot; the options behind move up.
void removeTheaterOptionAt(int force, int slot);
// An event's theater option effect: below 9999 the value is the event to add the option with,
// from 9999 on the option is withdrawn.
void applyTheaterOptionEffect(int force, std::string_view text, int value);
// Every slot of both forces free.
void clearTheaterOptions();
// At the start of an event processing: each chosen option whose event is live releases it from
// the current turn on, then every option without an event leaves its list.
void executeChosenTheaterOptions();
