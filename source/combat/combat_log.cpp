// printf-style lines for the combat log.
#include "combat/combat_log.h"

#include <cstdarg>
#include <cstdio>

#include "model/game_host.h"

namespace {

std::string formatList(const char* format, std::va_list args)
{
    char buffer[1024];
    std::vsnprintf(buffer, sizeof buffer, format, args);
    return buffer;
}

}  // namespace

std::string combatText(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::string text = formatList(format, args);
    va_end(args);
    return text;
}

void combatLog(std::string_view category, const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    const std::string text = formatList(format, args);
    va_end(args);
    gameHost().logLine(category, text);
}
