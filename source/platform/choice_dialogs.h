// Alert dialogs with a row of buttons, and the number prompt (real dialogs, or scripted answers
// in tests).
#pragma once

#include "platform/window_types.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct ChoiceRequest {
    std::string title;
    std::string text;                  // "|" breaks a line, as the game's texts write it
    std::vector<std::string> buttons;  // an empty caption is an empty, disabled button
};

// Shows the buttons and waits: the 1-based number of the button pressed, 0 when the dialog was
// closed without one. A display-less run without a script answers 0.
int askButtonChoice(const ChoiceRequest& request, WindowHandle owner = WindowHandle::none);

struct NumberRequest {
    std::string title;
    std::string text;
    int defaultValue = 0;
    int minimum = 0;
    int maximum = 0;
};

// The number entered, held within minimum..maximum; the default when cancelled or display-less.
int askNumberValue(const NumberRequest& request, WindowHandle owner = WindowHandle::none);

struct TextRequest {
    std::string title;
    std::string label;
    std::string defaultText;
    int maximumLength = 0;  // in bytes; longer answers are cut
};

// The text entered, cut to maximumLength; nothing when cancelled or display-less.
std::optional<std::string> askTextValue(const TextRequest& request, WindowHandle owner = WindowHandle::none);

// Test support: while set, the dialogs ask these instead of the user.
using ChoiceScript = std::function<int(const ChoiceRequest& request)>;
using NumberScript = std::function<int(const NumberRequest& request)>;
void setChoiceDialogScript(ChoiceScript script);
// A script answers in place of the player (automated runs and tests): the game's own dialogs step
// aside for it.
bool choiceDialogScripted();
bool numberDialogScripted();
void setNumberDialogScript(NumberScript script);
using TextScript = std::function<std::optional<std::string>(const TextRequest& request)>;
void setTextDialogScript(TextScript script);

}  // namespace platform
