// Natural-order comparison of names.
#include "dialogs/units/alphanum_compare.h"

#include <cstdint>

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

std::string alphanumSortKey(std::string_view text)
{
    // Each piece is a tag and its bytes: a run of digits (tag 1) orders before any other
    // character (tag 2); a run carries its length without leading zeros in four bytes, then its
    // digits, so longer numbers order later; a character carries its signed value moved to 0..255.
    constexpr char kRunTag = 1;
    constexpr char kCharTag = 2;
    std::string key;
    key.reserve(text.size() * 2 + 4);
    std::size_t i = 0;
    while (i < text.size()) {
        if (!isDigit(text[i])) {
            key.push_back(kCharTag);
            key.push_back(static_cast<char>(static_cast<unsigned char>(static_cast<signed char>(text[i]) + 128)));
            ++i;
            continue;
        }
        std::string_view run = text.substr(i, digitRun(text, i));
        i += run.size();
        while (run.size() > 1 && run.front() == '0')
            run.remove_prefix(1);
        const auto length = static_cast<std::uint32_t>(run.size());
        key.push_back(kRunTag);
        for (int shift = 24; shift >= 0; shift -= 8)
            key.push_back(static_cast<char>((length >> shift) & 0xFF));
        key.append(run);
    }
    return key;
}
