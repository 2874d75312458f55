// Natural-order comparison of names.
#include "dialogs/units/alphanum_compare.h"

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
