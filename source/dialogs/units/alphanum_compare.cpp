// Natural-order comparison of names.
#include "dialogs/units/alphanum_compare.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The run of digits starting at `at`, without its leading zeros; `at` moves past the run.
std::string_view digitRun(std::string_view text, std::size_t& at)
{
    while (at < text.size() && text[at] == '0')
        ++at;
    const std::size_t start = at;
    while (at < text.size() && isDigit(text[at]))
        ++at;
    return text.substr(start, at - start);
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
            // By magnitude, never through a fixed-size integer: a longer run (without its
            // leading zeros) is the larger number, equal lengths compare digit by digit.
            const std::string_view runA = digitRun(left, i);
            const std::string_view runB = digitRun(right, j);
            if (runA.size() != runB.size())
                return runA.size() < runB.size() ? -1 : 1;
            if (const int c = runA.compare(runB); c != 0)
                return c < 0 ? -1 : 1;
            continue;
        }
        if (digitA)
            return -1;
        if (digitB)
            return 1;
        // Signed bytes, so the bytes of multi-byte characters order before plain letters.
        const auto sa = static_cast<signed char>(a);
        const auto sb = static_cast<signed char>(b);
        if (sa != sb)
            return sa - sb;
        ++i;
        ++j;
    }
    if (j < right.size())
        return -1;
    if (i < left.size())
        return 1;
    return 0;
}
