// Conversions between the program's ANSI texts (Windows-1252) and UTF-8, and UTF-8 safe cuts.
#include "base/text_conversion.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

namespace {

// Windows-1252 bytes 0x80 to 0x9F; 0 marks the five bytes the code page leaves undefined.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// A base letter and a combining accent that Windows-1252 holds as one composed letter.
struct Composition {
    char32_t base;
    char32_t accent;
    char32_t composed;
};

// Each composed value lies in 0xC0 to 0xFF or is listed in kHighControls, so ansiByteOf finds a
// byte for it. A pair added without such a byte would fail in a strict conversion and become "?"
// in the other.
constexpr Composition kCompositions[] = {
    {'A', 0x300, 0xC0}, {'E', 0x300, 0xC8}, {'I', 0x300, 0xCC}, {'O', 0x300, 0xD2}, {'U', 0x300, 0xD9},
    {'a', 0x300, 0xE0}, {'e', 0x300, 0xE8}, {'i', 0x300, 0xEC}, {'o', 0x300, 0xF2}, {'u', 0x300, 0xF9},
    {'A', 0x301, 0xC1}, {'E', 0x301, 0xC9}, {'I', 0x301, 0xCD}, {'O', 0x301, 0xD3}, {'U', 0x301, 0xDA},
    {'Y', 0x301, 0xDD}, {'a', 0x301, 0xE1}, {'e', 0x301, 0xE9}, {'i', 0x301, 0xED}, {'o', 0x301, 0xF3},
    {'u', 0x301, 0xFA}, {'y', 0x301, 0xFD},
    {'A', 0x302, 0xC2}, {'E', 0x302, 0xCA}, {'I', 0x302, 0xCE}, {'O', 0x302, 0xD4}, {'U', 0x302, 0xDB},
    {'a', 0x302, 0xE2}, {'e', 0x302, 0xEA}, {'i', 0x302, 0xEE}, {'o', 0x302, 0xF4}, {'u', 0x302, 0xFB},
    {'A', 0x303, 0xC3}, {'N', 0x303, 0xD1}, {'O', 0x303, 0xD5}, {'a', 0x303, 0xE3}, {'n', 0x303, 0xF1},
    {'o', 0x303, 0xF5},
    {'A', 0x308, 0xC4}, {'E', 0x308, 0xCB}, {'I', 0x308, 0xCF}, {'O', 0x308, 0xD6}, {'U', 0x308, 0xDC},
    {'a', 0x308, 0xE4}, {'e', 0x308, 0xEB}, {'i', 0x308, 0xEF}, {'o', 0x308, 0xF6}, {'u', 0x308, 0xFC},
    {'y', 0x308, 0xFF}, {'Y', 0x308, 0x178},
    {'A', 0x30A, 0xC5}, {'a', 0x30A, 0xE5},
    {'C', 0x327, 0xC7}, {'c', 0x327, 0xE7},
    {'S', 0x30C, 0x160}, {'s', 0x30C, 0x161}, {'Z', 0x30C, 0x17D}, {'z', 0x30C, 0x17E},
};

// The Windows-1252 byte of a code point, if the code page has it.
std::optional<unsigned char> ansiByteOf(char32_t cp)
{
    // In these two ranges the byte and the code point have the same number. 0x80 to 0x9F must stay
    // out, because those bytes stand for other characters: U+0085 finds no match below and gives
    // no byte, while U+20AC matches index 0 and gives 0x80.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<unsigned char>(cp);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] != 0 && kHighControls[i] == cp)
            return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

std::optional<char32_t> compose(char32_t base, char32_t accent)
{
    for (const Composition& c : kCompositions) {
        if (c.base == base && c.accent == accent)
            return c.composed;
    }
    return std::nullopt;
}

// Converts UTF-8 to Windows-1252; false when the input is not valid UTF-8, or, when `strict`, when
// a character has no byte in the code page (else it becomes "?").
bool convertToAnsi(std::string_view utf8, std::string& out, bool strict)
{
    // Built apart from `out`, so a failure halfway leaves the caller's text untouched. Each turn
    // of the loop reads at least one byte and adds exactly one, so the reserved size is enough.
    std::string result;
    result.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t cp = 0;
        const std::size_t length = decodeUtf8At(utf8, pos, cp);
        if (length == 0)
            return false;
        pos += length;
        // Looks one character ahead for an accent. With "e" followed by CC 81, cp is 'e' and pos
        // is 1; the accent decodes as 0x301 in two bytes, cp becomes 0xE9, pos moves to 3 and a
        // single byte is written.
        if (pos < utf8.size()) {
            char32_t accent = 0;
            const std::size_t accentLength = decodeUtf8At(utf8, pos, accent);
            // Invalid bytes ahead are no error yet: pos stays in front of them, so the next turn
            // decodes them again and returns false.
            if (accentLength != 0) {
                if (const auto composed = compose(cp, accent)) {
                    cp = *composed;
                    // Moves past the accent only when it was merged; otherwise the next turn
                    // handles that character by itself. One accent at most is merged per letter.
                    pos += accentLength;
                }
            }
        }
        if (const auto byte = ansiByteOf(cp)) {
            result += static_cast<char>(*byte);
        } else if (strict) {
            return false;
        } else {
            result += '?';
        }
    }
    out = std::move(result);
    return true;
}

}  // namespace

// `pos` must be less than text.size(), as the lead byte is read unchecked. `cp` is written only on
// success.
std::size_t decodeUtf8At(std::string_view text, std::size_t pos, char32_t& cp)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    std::size_t length;
    char32_t value;
    char32_t minimum;
    // The high bits of the lead byte tell the length, and its remaining bits start the value.
    // `minimum` is the smallest code point that needs this length, kept for the overlong test
    // below.
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid; testing this first keeps the loop
    // below inside the text.
    if (pos + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (next & 0x3F);
    }
    // The bit patterns alone let through forms that UTF-8 forbids: C0 80 yields 0, below its
    // minimum of 0x80, and ED A0 80 yields the surrogate 0xD800.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    cp = value;
    return length;
}

// The limits follow from the 7, 11 and 16 value bits that one, two and three bytes hold. 0x20AC
// takes the three-byte branch and gives E2 82 AC. The value is not checked, so the caller must
// pass a valid code point.
void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool tryAnsiToUtf8(std::string_view ansi, std::string& out)
{
    std::string result;
    // Only an estimate: a character from kHighControls can take three bytes, and the string grows
    // when needed.
    result.reserve(ansi.size() + ansi.size() / 2);
    for (const char ch : ansi) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x80 || byte >= 0xA0) {
            appendUtf8(result, byte);
            continue;
        }
        // Only 0x80 to 0x9F get here, so the index stays within 0 to 31.
        const char32_t cp = kHighControls[byte - 0x80];
        if (cp == 0)
            return false;
        appendUtf8(result, cp);
    }
    out = std::move(result);
    return true;
}

bool tryUtf8ToAnsi(std::string_view utf8, std::string& out)
{
    return convertToAnsi(utf8, out, true);
}

std::string ansiToUtf8(std::string_view ansi)
{
    std::string out;
    if (!tryAnsiToUtf8(ansi, out))
        return std::string(ansi);
    return out;
}

std::string utf8ToAnsi(std::string_view utf8)
{
    std::string out;
    // Without `strict` this fails only on invalid UTF-8, so a character lacking a byte never
    // brings the whole input back.
    if (!convertToAnsi(utf8, out, false))
        return std::string(utf8);
    return out;
}

bool isValidUtf8(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t cp = 0;
        const std::size_t length = decodeUtf8At(text, pos, cp);
        if (length == 0)
            return false;
        pos += length;
    }
    return true;
}

std::size_t utf8CutLength(std::string_view text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text.size();
    // Walks whole characters from the start and stops before the one that would pass the limit.
    // For "a" followed by C3 A9 and a limit of 2, the second character would end at 3, so the
    // result is 1.
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t cp = 0;
        std::size_t length = decodeUtf8At(text, pos, cp);
        // Counting a stray byte as one character also keeps the loop moving.
        if (length == 0)
            length = 1;
        if (pos + length > maxBytes)
            break;
        pos += length;
    }
    return pos;
}

std::string cutUtf8(std::string_view text, std::size_t maxBytes)
{
    return std::string(text.substr(0, utf8CutLength(text, maxBytes)));
}

std::size_t copyUtf8Cut(char* dest, std::size_t destSize, std::string_view text)
{
    if (dest == nullptr || destSize == 0)
        return 0;
    // One byte is kept for the terminator; the zero test above stops this subtraction from
    // wrapping around.
    const std::size_t length = utf8CutLength(text, destSize - 1);
    // An empty view may hold a null pointer, which must not reach memmove.
    if (length != 0)
        std::memmove(dest, text.data(), length);
    dest[length] = '\0';
    return length;
}
