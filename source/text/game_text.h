// The table of user-visible texts: slots, keys, named text pointers, checked writes and formats.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

inline constexpr int kGameTextSlotCount = 10000;   // slots in the table
inline constexpr int kGameTextSlotSize = 255;      // bytes per slot, the terminator included
inline constexpr int kGameTextMaxBytes = 254;      // longest text a slot holds
inline constexpr int kGameTextKeyedCount = 6914;   // slots 0..6913 carry a key; the rest is a pool
inline constexpr int kGameTextKeySize = 54;        // bytes per key, NUL-padded (keys <= 53 chars)

// The texts, in static storage for the whole run. Built in as Windows-1252 bytes; UTF-8 from
// convertTextsToUtf8 on. Code reads a text through its named pointer (game_text_keys.h) and writes
// a slot only through writeTextSlot or setGameText.
extern char GameTextTable[kGameTextSlotCount][kGameTextSlotSize];
// The key of each slot; keys of the pool slots are empty (all zero).
extern const char GameTextKeys[kGameTextSlotCount][kGameTextKeySize];

// One `extern const char* const KEY;` per keyed slot, generated from data/text.
#include "text/game_text_keys.h"

// Converts every slot from Windows-1252 to UTF-8 in place, once; later calls do nothing. A slot
// holding a byte that Windows-1252 leaves undefined keeps its bytes. A text that grows past 254
// bytes is cut back to a whole character. Runs at start-up before anything reads a text.
void convertTextsToUtf8();

// The slot of `key` (case-sensitive), or -1 when no slot has that key.
int findTextSlot(std::string_view key);

// The slot that a text pointer designates, or -1 when `text` is not the start of a slot.
int textSlotOf(const char* text);

// The built-in English text of a keyed slot in UTF-8; "" for pool slots and bad slot numbers.
const char* builtInText(int slot);

// Writes `utf8` into `slot`, cut at a whole character to 254 bytes and terminated. Refuses (and
// returns false, leaving the slot as it was) a bad slot number, text that is not valid UTF-8, and
// a text for a format slot whose conversions differ from the built-in text's.
bool writeTextSlot(int slot, std::string_view utf8);

// The setter the language loaders call: finds the slot of `key`, checks and writes the text.
// False when there is no such key or writeTextSlot refuses the text.
bool setGameText(std::string_view key, std::string_view utf8);

// Puts the built-in English texts (UTF-8) back into slots 0..6913; the pool is left alone.
void restoreBuiltInTexts();
// Empties the pool slots 6914..9999.
void clearTextPool();
// Returns the whole table to its state at process start: built-in Windows-1252 texts, empty pool,
// not yet converted. For tests of the start-up conversion.
void resetTextsToProcessStart();

// True for the slots whose texts are printf formats; only formatGameText may format them.
bool isFormatTextSlot(int slot);

// The conversions of a printf format as a short signature, one token per argument it consumes
// ("d" an int, "ld" a long, "s" a text, "f" a double ...; "%%" consumes none). False for a text
// with a conversion that is incomplete, unknown, positional or "%n": such a text is never a format.
bool formatSignature(std::string_view text, std::string& signature);

namespace game_text_detail {

template <typename T>
constexpr const char* argumentToken()
{
    using U = std::remove_cv_t<std::decay_t<T>>;
    if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>)
        return "s";
    else if constexpr (std::is_integral_v<U> && sizeof(U) <= sizeof(int))
        return "d";
    else if constexpr (std::is_same_v<U, long> || std::is_same_v<U, unsigned long>)
        return "ld";
    else if constexpr (std::is_same_v<U, long long> || std::is_same_v<U, unsigned long long>)
        return "lld";
    else if constexpr (std::is_same_v<U, float> || std::is_same_v<U, double>)
        return "f";
    else
        static_assert(sizeof(U) == 0, "formatGameText takes integers, doubles and C texts only");
}

// `argumentSignature` is what the caller passes; the rest are the arguments themselves.
std::string formatChecked(const char* text, const char* argumentSignature, ...);

}  // namespace game_text_detail

// Formats a format text (one of the named pointers of a format slot, such as ROUND_END_TURN_OVER)
// with `args`. The slot's current text is used when its conversions match the built-in text's,
// else the built-in text; a text that is not a format slot, or arguments that do not match the
// built-in conversions, give "" (a fault of the caller, never of a language file).
template <typename... Args>
std::string formatGameText(const char* text, Args... args)
{
    std::string signature;
    ((signature += game_text_detail::argumentToken<Args>()), ...);
    return game_text_detail::formatChecked(text, signature.c_str(), args...);
}
