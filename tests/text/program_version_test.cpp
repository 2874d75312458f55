// The version text: the first word of the text-table entry and the build's four version numbers.
#include "text/program_version.h"

#include "text/game_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <string>

namespace {

TEST(ProgramVersion, FirstWordOfTheEntryThenTheFourNumbers)
{
    const std::string numbers = programVersionNumbers();
    EXPECT_TRUE(std::regex_match(numbers, std::regex("[0-9]+,[0-9]+,[0-9]+,[0-9]+"))) << numbers;
    const std::string kept = GameTextTable[0];
    struct Case {
        const char* entry;
        std::string shown;
    };
    const Case cases[] = {
        {"Version 3.0.0.17", "Version " + numbers},
        {"Versione 9", "Versione " + numbers},
        {"Version", "Version " + numbers},
        {"", " " + numbers},
    };
    for (const Case& c : cases) {
        std::strcpy(GameTextTable[0], c.entry);
        EXPECT_EQ(getVersionString(), c.shown) << c.entry;
    }
    std::strcpy(GameTextTable[0], kept.c_str());
}

}  // namespace
