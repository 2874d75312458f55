// printf-style lines for the text log of the air war, movement strikes and supply checks.
#pragma once

#include "model/text_helpers.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <string_view>

#include "model/game_host.h"

#if defined(__GNUC__)
#define ZARVONNE_PRINTF_LIKE(a, b) __attribute__((format(printf, a, b)))
#else
#define ZARVONNE_PRINTF_LIKE(a, b)
#endif

// The text of a printf format, whatever its length.
inline std::string formatLogText(const char* format, ...) ZARVONNE_PRINTF_LIKE(1, 2);
inline std::string formatLogText(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = formatTextV(format, args);
    va_end(args);
    return text;
}

inline void logCategoryLine(std::string_view category, const std::string& line)
{
    gameHost().logLine(category, line);
}
