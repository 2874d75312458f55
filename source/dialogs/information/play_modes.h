// The play modes the scenario browser's Side button steps through: what each shows and means.
#pragma once

#include <string>
#include <string_view>

// 'u' the computer plays force 1, 'v' force 2, 'w' both; 'x' two players here; 'y' by e-mail.
inline constexpr char kComputerForce1 = 'u';
inline constexpr char kComputerForce2 = 'v';
inline constexpr char kComputerBoth = 'w';
inline constexpr char kHotseat = 'x';
inline constexpr char kPlayByEmail = 'y';

// The next mode: in challenge mode 'u' and 'v' alternate; otherwise the next letter ('y' wraps to
// 'u'), and a scenario not complete enough for the computer skips to the two-player modes.
char cyclePlayMode(char mode, bool challenge, bool complete);
// The Side button's picture of a mode (1201 for an unknown one).
int playModeBitmap(char mode);
// `computerSides` for a mode (2, nobody, for an unknown one).
int computerSidesOfPlayMode(char mode);
// The Side button's tooltip: which side the computer takes, or the player's force in challenge
// mode; at most 131 bytes.
std::string playModeSentence(char mode, bool challenge, std::string_view forceName1, std::string_view forceName2);
