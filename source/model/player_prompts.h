// Questions the game rules put to the player beyond yes/no: a choice among a few buttons.
#pragma once

#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// The dialog framework installs its own implementation; tests script the answers.
class PlayerPrompts {
public:
    virtual ~PlayerPrompts() = default;
    // Shows the alert dialog with these buttons and answers the chosen button, first button 1.
    virtual int askChoice(std::string_view title, std::string_view text,
                          std::initializer_list<std::string_view> buttons) = 0;
    // Asks for a number; the answer is held within minimum..maximum.
    virtual int askNumber(std::string_view title, std::string_view text, int defaultValue, int minimum,
                          int maximum) = 0;
};

// Answers from a queue; with the queue empty it answers 1, the first button (Cancel wherever a
// question offers one), so an unattended game never acts on a guess. Numbers come from their own
// queue; with that empty the default is kept.
class ScriptedPrompts : public PlayerPrompts {
public:
    struct Question {
        std::string title;
        std::string text;
        std::vector<std::string> buttons;
    };
    std::deque<int> answers;
    std::deque<int> numberAnswers;
    std::vector<Question> asked;

    int askChoice(std::string_view title, std::string_view text,
                  std::initializer_list<std::string_view> buttons) override;
    int askNumber(std::string_view title, std::string_view text, int defaultValue, int minimum,
                  int maximum) override;
};

// The prompts in force; never null (a process-wide ScriptedPrompts until one is installed).
PlayerPrompts& playerPrompts();
// Installs `prompts` (not owned); nullptr restores the built-in scripted prompts.
void setPlayerPrompts(PlayerPrompts* prompts);
ScriptedPrompts& scriptedPrompts();
