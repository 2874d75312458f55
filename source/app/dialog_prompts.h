// The player's questions: asked in the program's own dialogs once the main window shows them,
// before that in the platform's plain boxes.
#pragma once

#include "model/player_prompts.h"
#include "platform/window_types.h"
#include "text/language_switch.h"

#include <string>
#include <vector>

class DialogPrompts : public PlayerPrompts {
public:
    explicit DialogPrompts(platform::WindowHandle owner) : owner_(owner) {}
    int askChoice(std::string_view title, std::string_view text,
                  std::initializer_list<std::string_view> buttons) override;
    int askNumber(std::string_view title, std::string_view text, int defaultValue, int minimum,
                  int maximum) override;

private:
    platform::WindowHandle owner_;
};

// The program's own dialogs can be shown: the main window and its screen buffers exist.
bool ownDialogsReady();
// A choice of captions: the position (from 1) of the caption used, 0 when closed without one.
int askButtons(platform::WindowHandle owner, std::string_view title, std::string_view text,
               const std::vector<std::string>& captions);
// The language choice's question: one button per language, no title and no text.
int askLanguageChoice(platform::WindowHandle owner, const std::vector<LanguageChoice>& choices);
