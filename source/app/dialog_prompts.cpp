// The player's questions in the program's own dialogs, or the platform's boxes before the window.
#include "app/dialog_prompts.h"

#include "graphics/screen_buffers.h"
#include "platform/choice_dialogs.h"
#include "platform/main_window.h"
#include "ui/alert_dialog.h"
#include "ui/input_prompts.h"

// Decides for each question whether the program's own dialogs or the platform's boxes ask it. The
// test below is made anew every time, so one DialogPrompts object changes over by itself once the
// window and its buffers exist. Button choices, the language among them, meet in askButtons, while
// askNumber decides for itself. Scripted answers keep to the platform's boxes.
bool ownDialogsReady()
{
    return mainWindow != platform::WindowHandle::none && platform::isWindow(mainWindow) && screenBuffersExist();
}

// The owner matters only to the platform's box; showAlertDialog is not given it.
int askButtons(platform::WindowHandle owner, std::string_view title, std::string_view text,
               const std::vector<std::string>& captions)
{
    // The alert has nine caption places; a longer choice (never asked today) keeps the plain box.
    if (ownDialogsReady() && !platform::choiceDialogScripted() &&
        captions.size() <= static_cast<std::size_t>(kAlertCaptionSlots))
        return showAlertDialog(title, text, 0, captions);
    return platform::askButtonChoice({std::string(title), std::string(text), captions}, owner);
}

int DialogPrompts::askChoice(std::string_view title, std::string_view text,
                             std::initializer_list<std::string_view> buttons)
{
    std::vector<std::string> captions;
    for (std::string_view caption : buttons)
        captions.emplace_back(caption);
    return askButtons(owner_, title, text, captions);
}

int DialogPrompts::askNumber(std::string_view title, std::string_view text, int defaultValue, int minimum,
                             int maximum)
{
    // The limits and the default go unchanged to whichever dialog asks.
    if (ownDialogsReady() && !platform::numberDialogScripted())
        return promptForNumber(title, text, defaultValue, minimum, maximum);
    return platform::askNumberValue({std::string(title), std::string(text), defaultValue, minimum, maximum}, owner_);
}

int askLanguageChoice(platform::WindowHandle owner, const std::vector<LanguageChoice>& choices)
{
    std::vector<std::string> captions;
    for (const LanguageChoice& choice : choices)
        captions.push_back(choice.label);
    return askButtons(owner, "", "", captions);
}
