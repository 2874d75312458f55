// The table of user-visible texts: start-up conversion, key lookup, checked writes and formats.
#include "text/game_text.h"

#include "base/text_conversion.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

// Generated beside the table (game_text_defaults.cpp).
extern const char* const GameTextBuiltIn[kGameTextKeyedCount];
extern const std::uint16_t GameTextSlotsByKey[kGameTextKeyedCount];

namespace {

// Set once the slots hold UTF-8; the start-up conversion must never run twice over a text.
bool textsAreUtf8 = false;

// The texts that the program passes to printf-style formatting. A language file is outside
// input, so each of these is checked against the conversions of its built-in text.
const char* const* const kFormatTexts[] = {
    &ROUND_END_NO_ATTACKER,  &ROUND_END_NO_DEFENDER, &ROUND_END_TURN_OVER,
    &ROUND_END_BOMBARDMENT_OVER, &ROUND_END_ERROR,   &ROUND_END_MAXRPB_EXCEEDED,
    &LAUREL_PROMPT_STRING,   &LAUREL_INFO_STRING,    &CURRENT_RANGE1_STRING,
    &CURRENT_RANGE2_STRING,
};

bool validSlot(int slot)
{
    return slot >= 0 && slot < kGameTextSlotCount;
}

void storeSlot(int slot, std::string_view text)
{
    copyUtf8Cut(GameTextTable[slot], kGameTextSlotSize, text);
}

// The signature of a format slot's built-in text; empty when the built-in text has none.
bool builtInSignature(int slot, std::string& signature)
{
    return formatSignature(builtInText(slot), signature);
}

}  // namespace

void convertTextsToUtf8()
{
    if (textsAreUtf8)
        return;
    for (int slot = 0; slot < kGameTextSlotCount; ++slot) {
        char* text = GameTextTable[slot];
        std::string converted;
        // A text with a byte the code page leaves undefined is left as it is.
        if (text[0] == '\0' || !tryAnsiToUtf8(text, converted))
            continue;
        storeSlot(slot, converted);
    }
    textsAreUtf8 = true;
}

int findTextSlot(std::string_view key)
{
    if (key.empty() || key.size() >= static_cast<std::size_t>(kGameTextKeySize))
        return -1;
    char wanted[kGameTextKeySize] = {};
    std::memcpy(wanted, key.data(), key.size());
    int low = 0;
    int high = kGameTextKeyedCount;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        const int slot = GameTextSlotsByKey[middle];
        const int order = std::strncmp(GameTextKeys[slot], wanted, kGameTextKeySize);
        if (order == 0)
            return slot;
        if (order < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return -1;
}

int textSlotOf(const char* text)
{
    const auto first = reinterpret_cast<std::uintptr_t>(&GameTextTable[0][0]);
    const auto address = reinterpret_cast<std::uintptr_t>(text);
    if (address < first)
        return -1;
    const std::uintptr_t offset = address - first;
    if (offset % kGameTextSlotSize != 0 || offset / kGameTextSlotSize >= kGameTextSlotCount)
        return -1;
    return static_cast<int>(offset / kGameTextSlotSize);
}

const char* builtInText(int slot)
{
    if (slot < 0 || slot >= kGameTextKeyedCount)
        return "";
    return GameTextBuiltIn[slot];
}

bool isFormatTextSlot(int slot)
{
    for (const char* const* text : kFormatTexts) {
        if (textSlotOf(*text) == slot)
            return true;
    }
    return false;
}

bool writeTextSlot(int slot, std::string_view utf8)
{
    if (!validSlot(slot) || !isValidUtf8(utf8))
        return false;
    // The table must be UTF-8 before UTF-8 goes in, or the conversion would run over it later.
    convertTextsToUtf8();
    if (isFormatTextSlot(slot)) {
        std::string wanted;
        std::string offered;
        // Judge the text as it will be stored: a cut could drop a conversion.
        const std::string stored = cutUtf8(utf8, kGameTextMaxBytes);
        if (!builtInSignature(slot, wanted) || !formatSignature(stored, offered) || offered != wanted)
            return false;
    }
    storeSlot(slot, utf8);
    return true;
}

bool setGameText(std::string_view key, std::string_view utf8)
{
    return writeTextSlot(findTextSlot(key), utf8);
}

void restoreBuiltInTexts()
{
    convertTextsToUtf8();
    for (int slot = 0; slot < kGameTextKeyedCount; ++slot)
        storeSlot(slot, GameTextBuiltIn[slot]);
}

void clearTextPool()
{
    for (int slot = kGameTextKeyedCount; slot < kGameTextSlotCount; ++slot)
        std::memset(GameTextTable[slot], 0, kGameTextSlotSize);
}

void resetTextsToProcessStart()
{
    for (int slot = 0; slot < kGameTextKeyedCount; ++slot) {
        std::string ansi;
        // The generator stored every built-in text in Windows-1252, so this cannot fail.
        tryUtf8ToAnsi(GameTextBuiltIn[slot], ansi);
        std::memset(GameTextTable[slot], 0, kGameTextSlotSize);
        std::memcpy(GameTextTable[slot], ansi.data(), std::min<std::size_t>(ansi.size(), kGameTextMaxBytes));
    }
    clearTextPool();
    textsAreUtf8 = false;
}

bool formatSignature(std::string_view text, std::string& signature)
{
    std::string result;
    std::size_t i = 0;
    const auto at = [&](std::size_t k) { return k < text.size() ? text[k] : '\0'; };
    while (i < text.size()) {
        if (text[i++] != '%')
            continue;
        if (at(i) == '%') {
            ++i;
            continue;
        }
        while (std::strchr("-+ #0'", at(i)) != nullptr && at(i) != '\0')
            ++i;
        // Width and precision: digits, or "*", which takes an int argument.
        for (int part = 0; part < 2; ++part) {
            if (part == 1) {
                if (at(i) != '.')
                    break;
                ++i;
            }
            if (at(i) == '*') {
                result += 'd';
                ++i;
            } else {
                while (at(i) >= '0' && at(i) <= '9')
                    ++i;
            }
            if (at(i) == '$')
                return false;   // positional arguments are never taken from a text
        }
        std::string length;
        while (std::strchr("hljztL", at(i)) != nullptr && at(i) != '\0' && length.size() < 2)
            length += text[i++];
        const char conversion = at(i);
        if (conversion == '\0')
            return false;
        ++i;
        if (std::strchr("diouxXc", conversion) != nullptr) {
            if (length == "h" || length == "hh")
                length.clear();   // passed as an int all the same
            if (length == "L")
                return false;
            result += length + 'd';
        } else if (conversion == 's') {
            if (!length.empty() && length != "l")
                return false;
            result += length + 's';
        } else if (std::strchr("fFeEgGaA", conversion) != nullptr) {
            if (length == "L")
                result += "Lf";
            else if (length.empty() || length == "l")
                result += 'f';
            else
                return false;
        } else if (conversion == 'p' && length.empty()) {
            result += 'p';
        } else {
            return false;   // "%n", unknown conversions, and bad length modifiers
        }
    }
    signature = std::move(result);
    return true;
}

namespace game_text_detail {

std::string formatChecked(const char* text, const char* argumentSignature, ...)
{
    const int slot = textSlotOf(text);
    std::string wanted;
    if (!isFormatTextSlot(slot) || !builtInSignature(slot, wanted) || wanted != argumentSignature)
        return {};
    // The slot may have been written by other means than writeTextSlot; check it again.
    const char* format = GameTextTable[slot];
    std::string current;
    if (!formatSignature(format, current) || current != wanted)
        format = builtInText(slot);

    std::va_list args;
    va_start(args, argumentSignature);
    std::va_list copy;
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string result;
    if (needed > 0) {
        result.resize(static_cast<std::size_t>(needed));
        std::vsnprintf(result.data(), result.size() + 1, format, args);
    }
    va_end(args);
    return result;
}

}  // namespace game_text_detail
