// The play modes of the scenario browser's Side button.
#include "dialogs/information/play_modes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the functions that step through the play modes and turn a mode into a picture number, a
// code for the sides the computer plays, and a sentence. A mode is one letter, and steps feeds
// each answer of cyclePlayMode back in, gathering the answers but not the starting letter.
std::string steps(char from, bool challenge, bool complete, int count)
{
    std::string seen;
    char mode = from;
    for (int i = 0; i < count; ++i) {
        mode = cyclePlayMode(mode, challenge, complete);
        seen.push_back(mode);
    }
    return seen;
}

TEST(PlayModes, CycleNormalIncompleteAndChallenge)
{
    // Six steps go once round the five letters and one further. Incomplete scenarios allow only x
    // and y, and challenges only u and v, whether complete or not.
    EXPECT_EQ(steps('u', false, true, 6), "vwxyuv");
    EXPECT_EQ(steps('u', false, false, 4), "xyxy");
    EXPECT_EQ(steps('w', false, false, 3), "xyx");
    EXPECT_EQ(steps('x', true, false, 4), "uvuv");
    EXPECT_EQ(steps('v', true, true, 3), "uvu");
    EXPECT_EQ(steps('a', false, true, 1), "u");  // an unknown mode starts over
}

TEST(PlayModes, PictureAndComputerSidesByMode)
{
    struct Case {
        char mode;
        int bitmap;
        int sides;
    };
    // Codes 0 and 1 name the side the computer plays, 3 means both and 2 neither.
    const Case cases[] = {{'u', 1107, 0}, {'v', 1108, 1}, {'w', 1109, 3}, {'x', 1200, 2}, {'y', 1201, 2}, {'z', 1201, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(playModeBitmap(c.mode), c.bitmap) << c.mode;
        EXPECT_EQ(computerSidesOfPlayMode(c.mode), c.sides) << c.mode;
    }
}

TEST(PlayModes, SentenceNamesTheComputersForce_OrInChallengeThePlayers)
{
    struct Case {
        char mode;
        bool challenge;
        const char* sentence;
    };
    // With u the computer plays North, so the challenge sentence names South.
    const Case cases[] = {
        {'u', false, "North computer vs. human player is selected."},
        {'v', false, "South computer vs. human player is selected."},
        {'u', true, "Play As South"},
        {'v', true, "Play As North"},
        {'w', true, "Computer vs. computer play is selected."},
        {'x', false, "Two player (hotseat) play is selected."},
        {'y', false, "Play by EMAIL (PBEM) play is selected."},
        {'q', false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(playModeSentence(c.mode, c.challenge, "North", "South"), c.sentence) << c.mode << c.challenge;
    // The long name is cut: the whole sentence stops at 131 characters.
    EXPECT_EQ(playModeSentence('u', false, std::string(200, 'n'), "S").size(), 131u);
}

}  // namespace
