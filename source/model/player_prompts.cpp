// The installed player prompts, and the scripted prompts that answer when none is installed.
#include "model/player_prompts.h"

#include <algorithm>

namespace {
// Routes the rules' questions to the installed prompts, or else to one shared scripted set that
// logs each question and answers from queues.
PlayerPrompts* installedPrompts = nullptr;
}

int ScriptedPrompts::askChoice(std::string_view title, std::string_view text,
                               std::initializer_list<std::string_view> buttons)
{
    Question question{std::string(title), std::string(text), {}};
    for (std::string_view b : buttons)
        question.buttons.emplace_back(b);
    // Logged before the queue is checked, so a question answered by default is recorded too.
    asked.push_back(std::move(question));
    if (answers.empty())
        return 1;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
}

int ScriptedPrompts::askNumber(std::string_view title, std::string_view text, int defaultValue, int minimum,
                               int maximum)
{
    asked.push_back({std::string(title), std::string(text), {}});
    int answer = defaultValue;
    if (!numberAnswers.empty()) {
        answer = numberAnswers.front();
        numberAnswers.pop_front();
    }
    // Raising the upper bound to at least minimum keeps std::clamp defined for a reversed range:
    // minimum 5 with maximum 3 gives 5.
    return std::clamp(answer, minimum, std::max(minimum, maximum));
}

ScriptedPrompts& scriptedPrompts()
{
    static ScriptedPrompts prompts;
    return prompts;
}

PlayerPrompts& playerPrompts()
{
    return installedPrompts ? *installedPrompts : scriptedPrompts();
}

void setPlayerPrompts(PlayerPrompts* prompts)
{
    installedPrompts = prompts;
}
