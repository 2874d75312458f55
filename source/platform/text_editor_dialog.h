// A modal multi-line text editor with OK and CANCEL (a real dialog, or a scripted answer in tests).
#pragma once

#include "platform/window_types.h"

#include <functional>
#include <optional>
#include <string>

namespace platform {

struct LongTextRequest {
    std::string title;
    std::string text;            // UTF-8; line ends CR LF or LF
    int maximumCharacters = 0;   // UTF-16 units, as a Windows edit box counts them; 0 for no limit
};

// Shows the editor and waits: the edited text in UTF-8 with CR LF line ends, cut to the limit at a
// whole character; nothing when cancelled, or display-less without a script.
std::optional<std::string> editLongText(const LongTextRequest& request, WindowHandle owner = WindowHandle::none);

// Test support: while set, the script answers in place of the player (its answer is held to the
// same limit and line ends).
using LongTextScript = std::function<std::optional<std::string>(const LongTextRequest& request)>;
void setLongTextScript(LongTextScript script);

// What the editor gives back: LF and lone CR become CR LF, cut to `maximumCharacters` UTF-16 units
// without splitting a character.
std::string normalizeEditedText(const std::string& text, int maximumCharacters);

}  // namespace platform
