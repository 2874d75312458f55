// The version text.
#include "text/program_version.h"

#include "text/game_text.h"

#include <cstdio>
#include <string_view>

#ifndef ZARVONNE_VERSION_PARTS
// Assembles the version text from the first word of VERSION_STRING and four build numbers, which
// are all zero unless ZARVONNE_VERSION_PARTS is defined beforehand.
#define ZARVONNE_VERSION_PARTS 0, 0, 0, 0
#endif

std::string programVersionNumbers()
{
    constexpr unsigned parts[4] = {ZARVONNE_VERSION_PARTS};
    char text[64];
    std::snprintf(text, sizeof text, "%u,%u,%u,%u", parts[0], parts[1], parts[2], parts[3]);
    return text;
}

std::string getVersionString()
{
    const char* version = VERSION_STRING;
    const std::string_view all = version != nullptr ? version : "";
    // Without a blank, find gives npos and substr keeps the whole text.
    const std::string_view word = all.substr(0, all.find(' '));
    return std::string(word).append(" ").append(programVersionNumbers());
}
