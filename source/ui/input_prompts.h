// The one-line input prompts: a title, a prompt of up to five lines, one field, accept and cancel;
// a text edited in the caller's buffer, or an integer within limits.
#pragma once

#include "ui/base_dialog.h"

#include <string>
#include <string_view>

class StaticStackPanel;
class InputComponent;

inline constexpr int kPromptDialogId = 53;
inline constexpr int kAcceptPicture = 0;
inline constexpr int kCancelPicture = 1403;

class PromptForInput : public BaseDialog {
public:
    // `buffer` holds the field's first text; accept writes the typed text into it (at most
    // `maxChars` bytes, cut at a whole character). It must outlive the dialog's loop.
    PromptForInput(std::string title, std::string prompt, std::shared_ptr<std::string> buffer, int maxChars);
    int dialogId() const override { return kPromptDialogId; }
    void buildPanels() override;

    bool acceptPrompt();
    bool cancelPrompt();

    std::string title;
    std::string prompt;
    std::shared_ptr<std::string> buffer;
    int maxChars;
    StaticStackPanel* mainPanel = nullptr;
    InputComponent* input = nullptr;
    bool accepted = false;  // closed by the accept button or Enter
    bool masked = false;    // a secret: the field shows stars and the text goes to no status line
};

// Edits `buffer` (at most maxChars bytes); cancel leaves it as it was.
void promptForText(std::string_view title, std::string_view prompt, std::string& buffer, int maxChars,
                   bool option = false);
// The same for a secret: the field shows one star per byte and the text reaches no tooltip.
// True when the answer was accepted (an empty answer included).
bool promptForSecret(std::string_view title, std::string_view prompt, std::string& buffer, int maxChars);
// An integer within minimum..maximum (a minimum above the maximum wins); the field starts empty
// for a default of 0.
int promptForNumber(std::string_view title, std::string_view prompt, int defaultValue, int minimum, int maximum);
// The same with room for a minus sign in the field.
int promptForValue(std::string_view title, std::string_view prompt, int defaultValue, int minimum, int maximum);

// The field widths and the reading of an answer, as the two number prompts use them.
int numberFieldWidth(int initialLength, int minimum, int maximum, bool signedValue);
int readPromptNumber(std::string_view answer, int minimum, int maximum);
