// Play by e-mail: each force's turn password, the hand-over at the end of a side's play (a turn file
// to send, or the online service's upload), the end of the game at the final turn or by agreement.
#pragma once

#include <string>
#include <string_view>

// A turn password holds at most this many bytes.
inline constexpr int kTurnPasswordChars = 16;

// The title of every password prompt of a force: its prefixed name and "Password".
std::string pbemPasswordTitle(int force);

// After a load (kind: the load mode, or 3 for a turn file): the force about to play chooses its
// password or types it. False when the player gave up and the program is to close. Installed as
// the loader's check by `installTurnPasswordCheck`.
bool checkTurnPasswordAtSideStart(int kind);
void installTurnPasswordCheck();

// The force chooses its password (typed twice, then confirmed); false on "Cancel and exit".
bool choosePbemPassword(int force);
// The three-button confirmation of a chosen password: 0 cancel and exit, 1 use it, 2 get another
// (also when the box was closed without a button).
int confirmPbemPassword(std::string_view password);
// The force types its password, four tries; after the fourth wrong one the main window is told to
// close and the answer is false. True at once when no check is due.
bool verifyPbemPassword(int force);

// The e-mail part of "End Scenario": the opponent's password, three tries; then the game ends,
// saved as a turn file or sent to the service. False when no try matched.
bool endScenarioByAgreement();

// The hand-over at the end of a side's play: 0 first force done, 1 game turn done, 2 game over,
// 3 ended by agreement.
void endPbemTurn(int kind);
// The same only while a play-by-e-mail game is in play and the kind is 0 to 3; whether it ran.
bool endPbemTurnIfPlaying(int kind);
// Saves the turn file for the hand-over of `kind`; while a save fails the player may try again.
// False when the player gave up and nothing was saved.
bool savePbemTurnFile(int kind);
