// The player's answers to the game rules' questions, asked in the program's own dialogs.
#pragma once

#include "model/player_prompts.h"
#include "platform/window_types.h"
#include "text/language_switch.h"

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

// The language choice's question: one button per language, no title and no text.
int askLanguageChoice(platform::WindowHandle owner, const std::vector<LanguageChoice>& choices);
