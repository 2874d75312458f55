// Lines for the combat log, written under their category prefix.
#pragma once

#include <string_view>

// Writes the printf-style line to the text log under `category`.
void combatLog(std::string_view category, const char* format, ...) __attribute__((format(printf, 2, 3)));
