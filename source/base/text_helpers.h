// Bounded operations on the program's fixed-size texts.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>

// Most texts of the game are 132-byte fields: 131 characters and the terminator.
constexpr std::size_t kTextSize = 132;

// A fixed text field read from a file may lack its terminator: the text ends at the first NUL or
// at the last byte of the field, whichever comes first (the last byte never counts as text).
std::string_view boundedText(const char* field, std::size_t size);
// Copies `text` into the field, cut to size - 1 characters, and terminates it.
void copyBoundedText(char* field, std::size_t size, std::string_view text);

// The text cut to 131 characters; when longer than `width` (3..144) characters, its first
// width - 3 characters followed by "...".
std::string shortenText(std::string_view text, int width);
// Every occurrence of `from` replaced by `to`, scanning on after each replacement (so a `to`
// that contains `from` is not replaced again); an empty `from` leaves the text as it is.
std::string replaceAllInString(std::string_view text, std::string_view from, std::string_view to);

// Appends when both fit in 131 characters, cuts the result to 131 when together they hold at
// most 263, and leaves the text alone beyond that.
void appendText(char (&text)[kTextSize], std::string_view addition);

// Replaces the first occurrence of `find`; false (text unchanged) when there is none.
bool replaceFirstSubstring(char (&text)[kTextSize], std::string_view find, std::string_view replacement);

// n in decimal with its ordinal suffix: the English rules when `english`, else `suffix`.
void formatOrdinal(char* buffer, std::size_t size, int n, bool english, std::string_view suffix);
// The same in the current language (the LANGUAGE and NUMBERSUFFIX texts).
void ordinalText(char* buffer, std::size_t size, int n);

// The text of a printf format, whatever its length (the list is used up).
std::string formatTextV(const char* format, std::va_list args);
std::string printfText(const char* format, ...) __attribute__((format(printf, 1, 2)));
