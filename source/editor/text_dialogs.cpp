// The long-text editors of the scenario texts and of the online turn's message.
#include "editor/text_dialogs.h"

#include "base/text_conversion.h"
#include "base/text_helpers.h"
#include "engine/turn_sequence.h"
#include "files/scenario_file.h"
#include "graphics/graphics_release.h"
#include "graphics/screen_buffers.h"
#include "mapview/hover_status.h"
#include "model/calendar_dates.h"
#include "model/scenario_state.h"
#include "pbem/online_records.h"
#include "platform/text_editor_dialog.h"

#include <optional>

// Runs the long-text editor for two kinds of text that are kept differently. The four scenario
// texts are picked by number and edited in place in the header of scenarioFile. The turn message
// lives in turnComment, unescaped while it is open and escaped again after OK. Both go through
// runEditor, which sets the character limit and hands back an empty optional on CANCEL.
std::string turnComment;

namespace {

// The text pointer leads straight into the scenario header, so storing through it changes the
// scenario. A null text marks a number outside 0..3.
struct ScenarioTextSlot {
    const char* title;
    char* text;
};

ScenarioTextSlot scenarioTextSlot(int which)
{
    ScenarioHeader& h = scenarioFile.header;
    switch (which) {
    case 0: return {"Scenario Description", h.description};
    case 1: return {"Player 1 Victory", h.outcomesWin};
    case 2: return {"Player 2 Victory", h.outcomesLose};
    case 3: return {"No Victory", h.outcomesDraw};
    default: return {nullptr, nullptr};
    }
}

std::optional<std::string> runEditor(const std::string& title, const std::string& text)
{
    platform::LongTextRequest request{title, text, kLongTextCharacters};
    std::optional<std::string> answer = platform::editLongText(request, mainWindow);
    updateHoverStatus(0, true);
    return answer;
}

}  // namespace

std::string scenarioTextDefault(int which)
{
    const std::string victory = textOrDefault("VICTORY_STRING", "Victory");
    switch (which) {
    case 0: return "Enter the scenario description here.";
    case 1: return std::string(forceName(0)) + " " + victory;
    case 2: return std::string(forceName(1)) + " " + victory;
    case 3: return "No " + victory;
    default: return {};
    }
}

bool editScenarioText(int which)
{
    const ScenarioTextSlot slot = scenarioTextSlot(which);
    if (slot.text == nullptr)
        return false;
    if (slot.text[0] == '\0')
        copyUtf8Cut(slot.text, kDescriptionSize, scenarioTextDefault(which));
    const std::optional<std::string> edited = runEditor(slot.title, std::string(boundedText(slot.text, kDescriptionSize)));
    if (!edited)
        return false;
    // The stored text keeps one byte for its end: 16383 bytes, cut at a whole character.
    copyUtf8Cut(slot.text, kDescriptionSize, *edited);
    return true;
}

bool editScenarioDescription() { return editScenarioText(0); }
bool editForce1VictoryText() { return editScenarioText(1); }
bool editForce2VictoryText() { return editScenarioText(2); }
bool editDrawText() { return editScenarioText(3); }

// Built anew from the current turn on each call. editTurnComment looks for this exact text, so a
// change of format makes an already started message get a second header.
std::string turnCommentHeader()
{
    const int turn = scenarioCalendar.currentTurn;
    return formatTurnLabel(turn) + ", " + formatDateText(scenarioCalendar, turn, 1) + "\r\n" +
           formatDateText(scenarioCalendar, turn, 2) + "\r\n";
}

std::string editTurnComment()
{
    // The saved copy is the escaped form: the next line overwrites turnComment with plain text,
    // which CANCEL must not leave behind.
    const std::string kept = turnComment;
    turnComment = unescapePouchText(turnComment);
    const std::string header = turnCommentHeader();
    // The whole text is searched, so a header with words typed above it still counts. A message
    // that carries a different header gets the current one put above it.
    if (turnComment.find(header) == std::string::npos)
        turnComment = header + turnComment;
    const std::optional<std::string> edited = runEditor("Diplomatic Pouch", turnComment);
    // Between openings the message stays in its escaped form, so that the next opening undoes the
    // escapes exactly once and a typed backslash comes back as it was typed.
    turnComment = edited ? escapePouchText(*edited) : kept;
    return turnComment;
}
