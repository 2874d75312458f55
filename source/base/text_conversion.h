// Conversions between the program's ANSI texts (Windows-1252) and UTF-8, and UTF-8 safe cuts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Windows-1252 to UTF-8. An empty text gives an empty text. A text holding one of the five bytes
// that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) cannot be converted and
// comes back unchanged, as every caller expects of a failed conversion.
std::string ansiToUtf8(std::string_view ansi);

// UTF-8 to Windows-1252. A base letter followed by a combining accent becomes the composed
// letter where the code page has one; a character the code page lacks becomes "?". A text that is
// not valid UTF-8 comes back unchanged.
std::string utf8ToAnsi(std::string_view utf8);

// Strict forms: false, with `out` untouched, when the text holds an undefined byte (ansi) or is
// not valid UTF-8 or holds a character Windows-1252 cannot represent (utf8).
bool tryAnsiToUtf8(std::string_view ansi, std::string& out);
bool tryUtf8ToAnsi(std::string_view utf8, std::string& out);

// The length of the valid UTF-8 sequence starting at `pos` (no overlong form, surrogate or value
// past U+10FFFF), with its code point in `cp`; 0 when the bytes there do not start one.
std::size_t decodeUtf8At(std::string_view text, std::size_t pos, char32_t& cp);

// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool isValidUtf8(std::string_view text);

// Appends a code point (a valid one: not a surrogate, at most U+10FFFF) as UTF-8.
void appendUtf8(std::string& out, char32_t cp);

// The length of the longest prefix of `text` of at most `maxBytes` bytes that does not end inside
// a UTF-8 sequence. Bytes that are not part of a valid sequence count as one character each, so a
// text that is not UTF-8 is cut as plain bytes.
std::size_t utf8CutLength(std::string_view text, std::size_t maxBytes);

// `text` cut to at most `maxBytes` bytes at a whole character.
std::string cutUtf8(std::string_view text, std::size_t maxBytes);

// Copies `text` into `dest` (of `destSize` bytes, at least 1), cut at a whole character to
// destSize - 1 bytes, and terminates it. Returns the number of bytes copied.
std::size_t copyUtf8Cut(char* dest, std::size_t destSize, std::string_view text);
