// printf-style lines for the combat log, written under their category prefix.
#pragma once

#include <string>
#include <string_view>

// The formatted text (cut at 1023 bytes).
std::string combatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Writes the formatted line to the text log under `category`.
void combatLog(std::string_view category, const char* format, ...) __attribute__((format(printf, 2, 3)));
