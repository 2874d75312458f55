// Natural-order comparison of names: runs of digits compare as numbers, everything else byte by
// byte, so "2nd Bn 9" orders before "2nd Bn 10". Every sortable list orders its names with it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// Negative when `left` orders first, 0 when the two are equal in natural order, positive otherwise.
// Numbers that differ only in leading zeros are equal; a digit orders before a letter.
int alphanumCompare(std::string_view left, std::string_view right);

// A text whose plain byte order (std::string's <) is the natural order of `text`: equal keys for
// names alphanumCompare finds equal. Sorts build it once per entry instead of comparing names
// character by character at every step.
std::string alphanumSortKey(std::string_view text);
// The same key appended to `key`, for sorts that keep every entry's key in one block. A key never
// ends in a 0 byte.
void appendAlphanumSortKey(std::string_view text, std::string& key);
// The same key written to `key`, which holds at least alphanumSortKeyBound(text.size()) bytes;
// answers its length.
std::size_t writeAlphanumSortKey(std::string_view text, char* key);
// At most three bytes a character and six a run more.
constexpr std::size_t alphanumSortKeyBound(std::size_t textSize) { return 3 * textSize + 6; }

// The natural-order key of one name held by a sort's own key: its first 16 bytes as two words
// that settle most comparisons without reading memory elsewhere, the bytes past them (long names
// only) kept aside. Orders exactly as alphanumSortKey's bytes do; small, so that thousands of
// keys stay in a near cache while a sort reads them out of order.
struct NaturalKey {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    std::unique_ptr<const std::string> rest;

    NaturalKey() = default;
    explicit NaturalKey(std::string_view text);

    // Negative, 0 or positive as the two keys order.
    int compare(const NaturalKey& other) const
    {
        if (high != other.high)
            return high < other.high ? -1 : 1;
        if (low != other.low)
            return low < other.low ? -1 : 1;
        if (rest == nullptr || other.rest == nullptr)
            return (rest != nullptr) - (other.rest != nullptr);
        return rest->compare(*other.rest);
    }
    friend bool operator<(const NaturalKey& a, const NaturalKey& b) { return a.compare(b) < 0; }
};
