// printf-style formatting into a std::string, for the combat log and news lines.
#pragma once

#include <string>

// The text `format` gives with the arguments; never cut, never a static buffer.
std::string printfText(const char* format, ...) __attribute__((format(printf, 1, 2)));
