// Lines for the combat log.
#include "combat/combat_log.h"

#include <cstdarg>
#include <string>

#include "base/game_host.h"
#include "base/text_helpers.h"

// Expands the printf-style arguments into one string, then passes it with its category to the game
// host's log.
void combatLog(std::string_view category, const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    const std::string text = formatTextV(format, args);
    va_end(args);
    gameHost().logLine(category, text);
}
