// Translation of the toolkit's key codes to virtual-key codes (private to the platform layer).
#pragma once

#include <cstdint>

namespace platform::internal {

// The virtual-key code for a toolkit key (Qt::Key value); keypad is set for keys of the numeric
// keypad. Punctuation follows the US layout's keys. 0 for keys without a code.
int virtualKeyFromToolkit(int toolkitKey, bool keypad);

// The character a key press types, as WM_CHAR carries it: the typed text's first character,
// else the control characters Enter (13), Escape (27), Backspace (8) and Tab (9), and Ctrl with
// a letter giving 1..26. 0 when the press types nothing (arrows, function keys, Delete).
std::uint32_t typedCharacter(int virtualKey, char32_t firstTextChar, bool control, bool alt);

}  // namespace platform::internal
