// Natural-order comparison of names.
#include "dialogs/units/alphanum_compare.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the digit run at `at`.
std::size_t digitRun(std::string_view text, std::size_t at)
{
    std::size_t end = at;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    return end - at;
}

// Compares two digit runs by their value without converting them, so runs of any length order
// correctly: leading zeros dropped, then the longer run is the larger, then digit by digit.
int compareRuns(std::string_view a, std::string_view b)
{
    while (a.size() > 1 && a.front() == '0')
        a.remove_prefix(1);
    while (b.size() > 1 && b.front() == '0')
        b.remove_prefix(1);
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    return 0;
}

}  // namespace

int alphanumCompare(std::string_view left, std::string_view right)
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < left.size() && j < right.size()) {
        const char a = left[i];
        const char b = right[j];
        const bool digitA = isDigit(a);
        const bool digitB = isDigit(b);
        if (digitA && digitB) {
            const std::size_t runA = digitRun(left, i);
            const std::size_t runB = digitRun(right, j);
            if (const int order = compareRuns(left.substr(i, runA), right.substr(j, runB)); order != 0)
                return order;
            i += runA;
            j += runB;
            continue;
        }
        if (digitA)
            return -1;
        if (digitB)
            return 1;
        // Bytes as signed values: letters of other scripts (lead bytes of 0x80 and above) come first.
        const auto sa = static_cast<signed char>(a);
        const auto sb = static_cast<signed char>(b);
        if (sa != sb)
            return sa < sb ? -1 : 1;
        ++i;
        ++j;
    }
    if (j < right.size())
        return -1;
    if (i < left.size())
        return 1;
    return 0;
}

std::size_t writeAlphanumSortKey(std::string_view text, char* key)
{
    // A run of digits is a 0 byte, its length without leading zeros (one byte below 255, else 255
    // and four bytes), then its digits: it orders before any character, and longer numbers later.
    // Any other character is one byte of 1..246, its signed value in order with the ten digits
    // left out; a short key keeps most names within the 16 bytes a sort compares as two words.
    constexpr char kRunTag = 0;
    constexpr std::uint32_t kLongRun = 255;
    char* out = key;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!isDigit(text[i])) {
            int value = static_cast<signed char>(text[i]) + 128;
            if (value > '9' + 128)
                value -= 10;
            *out++ = static_cast<char>(value + 1);
            ++i;
            continue;
        }
        std::string_view run = text.substr(i, digitRun(text, i));
        i += run.size();
        while (run.size() > 1 && run.front() == '0')
            run.remove_prefix(1);
        const auto length = static_cast<std::uint32_t>(run.size());
        *out++ = kRunTag;
        if (length < kLongRun) {
            *out++ = static_cast<char>(length);
        } else {
            *out++ = static_cast<char>(kLongRun);
            for (int shift = 24; shift >= 0; shift -= 8)
                *out++ = static_cast<char>((length >> shift) & 0xFF);
        }
        out = std::copy(run.begin(), run.end(), out);
    }
    return static_cast<std::size_t>(out - key);
}

void appendAlphanumSortKey(std::string_view text, std::string& key)
{
    const std::size_t start = key.size();
    key.resize(start + alphanumSortKeyBound(text.size()));
    key.resize(start + writeAlphanumSortKey(text, key.data() + start));
}

std::string alphanumSortKey(std::string_view text)
{
    // A name's key is written on the stack and copied once at its own length: most keys then fit
    // in the string itself and a list of thousands of names allocates nothing for them.
    constexpr std::size_t kShortText = 40;
    if (text.size() <= kShortText) {
        char buffer[alphanumSortKeyBound(kShortText)];
        return std::string(buffer, writeAlphanumSortKey(text, buffer));
    }
    std::string key;
    appendAlphanumSortKey(text, key);
    return key;
}

NaturalKey::NaturalKey(std::string_view text)
{
    constexpr std::size_t kWordBytes = 16;
    constexpr std::size_t kShortText = 40;
    // A key shorter than the two words reads zeros past its end; a key never ends in a 0 byte, so
    // two keys whose words and rests are equal are the same key.
    char buffer[alphanumSortKeyBound(kShortText) + kWordBytes] = {};
    std::string longKey;
    const char* key = buffer;
    std::size_t size = 0;
    if (text.size() <= kShortText) {
        size = writeAlphanumSortKey(text, buffer);
    } else {
        appendAlphanumSortKey(text, longKey);
        longKey.resize(std::max(longKey.size(), kWordBytes), '\0');
        size = longKey.size();
        key = longKey.data();
    }
    const auto word = [](const char* p) {
        std::uint64_t w = 0;
        std::memcpy(&w, p, sizeof w);
        if constexpr (std::endian::native == std::endian::little)
            w = __builtin_bswap64(w);
        return w;
    };
    high = word(key);
    low = word(key + 8);
    if (size > kWordBytes)
        rest = std::make_unique<const std::string>(key + kWordBytes, size - kWordBytes);
}
