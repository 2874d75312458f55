// "--help" and "--version": answered without a window, with the command line the program takes.
#include "app/command_line_help.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(CommandLineHelpTest, HelpAndVersionAnswerAndEverythingElseStartsTheProgram)
{
    struct Case {
        std::vector<std::string> arguments;
        bool answered;
        std::vector<std::string> said;  // parts of the text
    };
    const Case cases[] = {
        {{"--help"}, true, {"Usage: zarvonne [FILE]", "--play SCENARIO", "nointro", "nosound", "p1", "zrvnlog",
                            "Game data: /opt/z/share/zarvonne", "Interrupted Save.sal"}},
        {{"-h"}, true, {"Usage: zarvonne"}},
        {{"--version"}, true, {"Zarvonne IV Version "}},
        {{"--version", "x.sce"}, true, {"Zarvonne IV Version "}},
        {{}, false, {}},
        {{"--play", "--help"}, false, {}},  // a scenario of that name: the program opens it
        {{"nointro"}, false, {}},
        {{"/tmp/a game.sce"}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments.front());
        std::ostringstream out;
        const std::optional<int> code = answerInformationRequest(c.arguments, "/opt/z/share/zarvonne", out);
        ASSERT_EQ(code.has_value(), c.answered);
        if (!c.answered) {
            EXPECT_TRUE(out.str().empty());
            continue;
        }
        EXPECT_EQ(*code, 0);
        for (const std::string& part : c.said)
            EXPECT_NE(out.str().find(part), std::string::npos) << part << " in:\n" << out.str();
    }
}

// Only the flags are words of the command line: a number or text option named there does nothing.
TEST(CommandLineHelpTest, HelpListsTheFlagsOnly)
{
    std::ostringstream out;
    answerInformationRequest({"--help"}, "/x", out);
    for (const char* notAFlag : {"JPegQuality", "password", "combatReportingNumber", "circleColorAir"})
        EXPECT_EQ(out.str().find(notAFlag), std::string::npos) << notAFlag;
}

}  // namespace
