// Lines for the text log of the air war, movement strikes and supply checks, under their category.
#pragma once

#include <string>
#include <string_view>

#include "base/game_host.h"

inline void logCategoryLine(std::string_view category, const std::string& line)
{
    gameHost().logLine(category, line);
}
