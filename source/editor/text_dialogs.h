// The long free texts edited in a multi-line editor: the scenario description and the three outcome
// briefings of the scenario editor, and the message a player sends with an online turn.
#pragma once

#include <string>

// What a text editor may hold: characters as the editor counts them, and the stored bytes.
inline constexpr int kLongTextCharacters = 16383;

// The four scenario texts: 0 the description, 1 force 1's victory, 2 force 2's victory, 3 a draw.
// An empty text gets its default on opening, kept even after CANCEL; OK stores the edited text;
// true when the editor ended with OK.
bool editScenarioText(int which);
bool editScenarioDescription();
bool editForce1VictoryText();
bool editForce2VictoryText();
bool editDrawText();
// The default a scenario text gets when it is opened empty.
std::string scenarioTextDefault(int which);

// The message being written for the current online turn, in its escaped form.
extern std::string turnComment;
// The turn and its date put at the top of the message: "<turn label>, <date style 1>", CR LF,
// "<date style 2>", CR LF.
std::string turnCommentHeader();
// Opens the message with the header put in front once; OK gives the message as one escaped line
// (a line break as backslash and "n", a backslash doubled), CANCEL the message as it was before.
std::string editTurnComment();
