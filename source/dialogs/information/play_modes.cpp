// The play modes of the scenario browser.
#include "dialogs/information/play_modes.h"

#include "text/game_text.h"

namespace {

// Steps through the play mode letters and finds the picture, the side number and the tooltip
// sentence of a given mode. Stepping adds one to the letter, so it relies on the modes being
// consecutive characters, while pictures and sides come from a table searched by letter. Nothing
// here keeps state.
constexpr std::size_t kSentenceLimit = 131;

struct PlayModeRow {
    char mode;
    int bitmap;
    int computerSides;
};

// The last figure is a code, not a count: 0 is force 1, 1 is force 2, 2 nobody and 3 both.
constexpr PlayModeRow kPlayModes[] = {
    {kComputerForce1, 1107, 0}, {kComputerForce2, 1108, 1}, {kComputerBoth, 1109, 3},
    {kHotseat, 1200, 2},        {kPlayByEmail, 1201, 2},
};

// Null means an unknown letter, and each caller then supplies its own default.
const PlayModeRow* rowOf(char mode)
{
    for (const PlayModeRow& row : kPlayModes)
        if (row.mode == mode)
            return &row;
    return nullptr;
}

}  // namespace

char cyclePlayMode(char mode, bool challenge, bool complete)
{
    // `complete` plays no part here, and a letter from outside the pair, such as 'x', goes to 'u'.
    if (challenge)
        return mode < kComputerForce2 ? kComputerForce2 : kComputerForce1;
    char next = static_cast<char>(mode + 1);
    if (next > kPlayByEmail || next < kComputerForce1)
        next = kComputerForce1;
    // This has to follow the wrap: from 'y' the step gives 'z', the wrap 'u', and an incomplete
    // scenario then moves on to 'x'.
    if (!complete && next < kHotseat)
        next = kHotseat;
    return next;
}

int playModeBitmap(char mode)
{
    const PlayModeRow* row = rowOf(mode);
    return row != nullptr ? row->bitmap : 1201;
}

int computerSidesOfPlayMode(char mode)
{
    const PlayModeRow* row = rowOf(mode);
    return row != nullptr ? row->computerSides : 2;
}

std::string playModeSentence(char mode, bool challenge, std::string_view forceName1, std::string_view forceName2)
{
    std::string sentence;
    if (mode == kComputerForce1 || mode == kComputerForce2) {
        // In challenge mode the player takes the force the computer would have played.
        const bool first = mode == kComputerForce1;
        if (challenge)
            sentence = std::string(PBEM_PLAY_AS).append(first ? forceName2 : forceName1);
        else
            sentence = std::string(COMPUTER_MODE_STRING_0).append(first ? forceName1 : forceName2).append(COMPUTER_MODE_STRING);
    } else if (mode == kComputerBoth) {
        sentence = COMPUTER_AUTO_MODE_STRING;
    } else if (mode == kHotseat) {
        sentence = TWO_PLAYER_MODE_STRING;
    } else if (mode == kPlayByEmail) {
        sentence = PBEM_MODE_STRING;
    }
    if (sentence.size() > kSentenceLimit)
        sentence.resize(kSentenceLimit);
    return sentence;
}
