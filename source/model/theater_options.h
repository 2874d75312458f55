// The theater options of each force: the choices that scenario events offer the player. The used
// slots of a list come first, in the order they were added.
#pragma once

#include <string_view>

// The number of options the force has (slots with text).
int countTheaterOptions(int force);
// Adds an option with its text (shortened to 70 characters) and event to the force's list; a
// full list takes no more.
void addTheaterOption(int force, std::string_view text, int event);
// Removes the force's options with exactly this text; the options behind move up.
void removeTheaterOption(int force, std::string_view text);
// Removes the options whose event no longer exists (no trigger or no effect).
void tidyTheaterOptions();
