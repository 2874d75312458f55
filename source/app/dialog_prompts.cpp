// The player's answers to the game rules' questions, asked in the program's own dialogs.
#include "app/dialog_prompts.h"

#include "platform/choice_dialogs.h"

int DialogPrompts::askChoice(std::string_view title, std::string_view text,
                             std::initializer_list<std::string_view> buttons)
{
    platform::ChoiceRequest request{std::string(title), std::string(text), {}};
    for (std::string_view caption : buttons)
        request.buttons.emplace_back(caption);
    return platform::askButtonChoice(request, owner_);
}

int DialogPrompts::askNumber(std::string_view title, std::string_view text, int defaultValue, int minimum,
                             int maximum)
{
    return platform::askNumberValue({std::string(title), std::string(text), defaultValue, minimum, maximum}, owner_);
}

int askLanguageChoice(platform::WindowHandle owner, const std::vector<LanguageChoice>& choices)
{
    platform::ChoiceRequest request;
    for (const LanguageChoice& choice : choices)
        request.buttons.push_back(choice.label);
    return platform::askButtonChoice(request, owner);
}
