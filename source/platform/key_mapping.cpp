// Translation of the toolkit's key codes to virtual-key codes.
#include "platform/key_mapping.h"

#include "platform/virtual_keys.h"

#include <Qt>

namespace platform::internal {

namespace {

// Turns toolkit key codes into virtual-key codes and works out which character a key press types.
// Two constant tables pair the codes that do not agree by value or by offset, one for the keypad
// and one for all keys. virtualKeyFromToolkit tries the keypad rules, then the letter, digit and
// function key ranges, then the general table. typedCharacter starts from a virtual-key code, so
// the translation has to come before it. Neither function keeps state between calls.
struct KeyPair {
    int toolkit;
    int vk;
};

// Keys whose toolkit code is not already the virtual-key code.
constexpr KeyPair keyTable[] = {
    {Qt::Key_Backspace, VK_BACK},     {Qt::Key_Tab, VK_TAB},          {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Clear, VK_CLEAR},        {Qt::Key_Return, VK_RETURN},    {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},        {Qt::Key_Control, VK_CONTROL},  {Qt::Key_Alt, VK_MENU},
    {Qt::Key_AltGr, VK_RMENU},        {Qt::Key_Pause, VK_PAUSE},      {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_Escape, VK_ESCAPE},      {Qt::Key_Space, VK_SPACE},      {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},      {Qt::Key_End, VK_END},          {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},          {Qt::Key_Up, VK_UP},            {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},          {Qt::Key_Select, VK_SELECT},    {Qt::Key_Print, VK_SNAPSHOT},
    {Qt::Key_Execute, VK_EXECUTE},    {Qt::Key_Insert, VK_INSERT},    {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Help, VK_HELP},          {Qt::Key_Meta, VK_LWIN},        {Qt::Key_Super_L, VK_LWIN},
    {Qt::Key_Super_R, VK_RWIN},       {Qt::Key_Menu, VK_APPS},        {Qt::Key_NumLock, VK_NUMLOCK},
    {Qt::Key_ScrollLock, VK_SCROLL},
    // Punctuation, shifted or not, by the US key that carries it.
    {Qt::Key_Semicolon, VK_OEM_1},    {Qt::Key_Colon, VK_OEM_1},      {Qt::Key_Equal, VK_OEM_PLUS},
    {Qt::Key_Plus, VK_OEM_PLUS},      {Qt::Key_Comma, VK_OEM_COMMA},  {Qt::Key_Less, VK_OEM_COMMA},
    {Qt::Key_Minus, VK_OEM_MINUS},    {Qt::Key_Underscore, VK_OEM_MINUS},
    {Qt::Key_Period, VK_OEM_PERIOD},  {Qt::Key_Greater, VK_OEM_PERIOD},
    {Qt::Key_Slash, VK_OEM_2},        {Qt::Key_Question, VK_OEM_2},   {Qt::Key_QuoteLeft, VK_OEM_3},
    {Qt::Key_AsciiTilde, VK_OEM_3},   {Qt::Key_BracketLeft, VK_OEM_4}, {Qt::Key_BraceLeft, VK_OEM_4},
    {Qt::Key_Backslash, VK_OEM_5},    {Qt::Key_Bar, VK_OEM_5},        {Qt::Key_BracketRight, VK_OEM_6},
    {Qt::Key_BraceRight, VK_OEM_6},   {Qt::Key_Apostrophe, VK_OEM_7}, {Qt::Key_QuoteDbl, VK_OEM_7},
    // Shifted digits report the digit's key.
    {Qt::Key_Exclam, '1'},            {Qt::Key_At, '2'},              {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},            {Qt::Key_Percent, '5'},         {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},         {Qt::Key_Asterisk, '8'},        {Qt::Key_ParenLeft, '9'},
    {Qt::Key_ParenRight, '0'},
};

// Keys of the numeric keypad that differ from their main-keyboard twins.
constexpr KeyPair keypadTable[] = {
    {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD},      {Qt::Key_Minus, VK_SUBTRACT},
    {Qt::Key_Period, VK_DECIMAL},    {Qt::Key_Comma, VK_DECIMAL}, {Qt::Key_Slash, VK_DIVIDE},
    {Qt::Key_Enter, VK_RETURN},      {Qt::Key_Return, VK_RETURN},
};

}  // namespace

int virtualKeyFromToolkit(int toolkitKey, bool keypad)
{
    // The keypad goes first because some codes occur in both tables: Key_Plus is VK_ADD here but
    // VK_OEM_PLUS below. A keypad key without a match, such as Home, falls through to the general
    // rules.
    if (keypad) {
        if (toolkitKey >= Qt::Key_0 && toolkitKey <= Qt::Key_9)
            return VK_NUMPAD0 + (toolkitKey - Qt::Key_0);
        for (const KeyPair& k : keypadTable)
            if (k.toolkit == toolkitKey)
                return k.vk;
    }
    if ((toolkitKey >= Qt::Key_A && toolkitKey <= Qt::Key_Z) || (toolkitKey >= Qt::Key_0 && toolkitKey <= Qt::Key_9))
        return toolkitKey;  // the same ASCII codes
    // Both ranges are consecutive, so the offset carries over: Key_F5 gives VK_F1 + 4, which is
    // VK_F5.
    if (toolkitKey >= Qt::Key_F1 && toolkitKey <= Qt::Key_F24)
        return VK_F1 + (toolkitKey - Qt::Key_F1);
    for (const KeyPair& k : keyTable)
        if (k.toolkit == toolkitKey)
            return k.vk;
    // 0 tells the caller that the key has no virtual-key code.
    return 0;
}

std::uint32_t typedCharacter(int virtualKey, char32_t firstTextChar, bool control, bool alt)
{
    // Ctrl with C gives 'C' - 'A' + 1 = 3. Alt rules this out because Ctrl and Alt together can
    // stand for AltGr, which types ordinary characters; those come from the text below.
    if (control && !alt && virtualKey >= 'A' && virtualKey <= 'Z')
        return static_cast<std::uint32_t>(virtualKey - 'A' + 1);
    // These keys are decided by key code whatever text came with them. This must precede the range
    // test below, which would turn 13, 27, 8 and 9 into 0.
    switch (virtualKey) {
    case VK_RETURN: return 13;
    case VK_ESCAPE: return 27;
    case VK_BACK: return 8;
    case VK_TAB: return 9;
    case VK_DELETE: return 0;  // types nothing, though some toolkits report DEL as its text
    default: break;
    }
    // Missing text (0), other control characters and DEL type nothing.
    if (firstTextChar < 0x20 || firstTextChar == 0x7F)
        return 0;
    return static_cast<std::uint32_t>(firstTextChar);
}

}  // namespace platform::internal
