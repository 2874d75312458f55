// printf-style lines for the text log of the air war, movement strikes and supply checks.
#pragma once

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
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text;
    if (length > 0) {
        text.resize(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, again);
        text.resize(static_cast<std::size_t>(length));
    }
    va_end(again);
    return text;
}

inline void logCategoryLine(std::string_view category, const std::string& line)
{
    gameHost().logLine(category, line);
}
