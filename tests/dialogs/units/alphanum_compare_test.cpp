// The natural order of names: numbers by value of any length, leading zeros equal, digits before
// letters, and a consistent order that an unstable sort can rely on.
#include "dialogs/units/alphanum_compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

int sign(int v) { return (v > 0) - (v < 0); }

TEST(AlphanumCompare, OrdersByNumberValueAndCharacters)
{
    struct Case {
        std::string left;
        std::string right;
        int expected;
    };
    const Case cases[] = {
        {"2nd Bn 9", "2nd Bn 10", -1},
        {"A01", "A1", 0},
        {"A001", "A1", 0},
        {"A0", "A00", 0},
        {"A1", "AB", -1},  // a digit before a letter
        {"AB", "A1", 1},
        {"", "", 0},
        {"", "A", -1},
        {"A", "", 1},
        {"abc", "abd", -1},
        {"Unit", "Unit 2", -1},
        // Runs longer than any machine integer compare by value, not by a wrapped remainder.
        {"X 99999999999999999999", "X 100000000000000000000", -1},
        {"X 4294967297", "X 2", 1},  // 2^32 + 1 would wrap to 1 in 32 bits
        {"X 2147483648", "X 1", 1},  // 2^31 would turn negative
        {"12a", "12b", -1},
        {"12", "12a", -1},
        {"\xC3\xA9", "e", -1},  // bytes of a multi-byte character are negative as signed bytes
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sign(alphanumCompare(c.left, c.right)), c.expected) << c.left << " / " << c.right;
        EXPECT_EQ(sign(alphanumCompare(c.right, c.left)), -c.expected) << c.right << " / " << c.left;
    }
}

// Equality and order must be transitive, or an introsort reads outside its range.
TEST(AlphanumCompare, IsAConsistentOrderOnRandomNames)
{
    std::mt19937 random(7);
    const std::string pieces[] = {"0", "00", "1", "01", "9", "10", "A", "a", " ", "Bn", "\xC3\xA9", "99999999999"};
    std::vector<std::string> names;
    for (int n = 0; n < 300; ++n) {
        std::string name;
        const int parts = static_cast<int>(random() % 4);
        for (int p = 0; p < parts; ++p)
            name += pieces[random() % std::size(pieces)];
        names.push_back(name);
    }
    auto less = [](const std::string& a, const std::string& b) { return alphanumCompare(a, b) < 0; };
    for (int t = 0; t < 20000; ++t) {
        const std::string& a = names[random() % names.size()];
        const std::string& b = names[random() % names.size()];
        const std::string& c = names[random() % names.size()];
        EXPECT_EQ(sign(alphanumCompare(a, b)), -sign(alphanumCompare(b, a)));
        if (less(a, b) && less(b, c)) {
            EXPECT_TRUE(less(a, c)) << a << " < " << b << " < " << c;
        }
        if (alphanumCompare(a, b) == 0 && alphanumCompare(b, c) == 0) {
            EXPECT_EQ(alphanumCompare(a, c), 0) << a << " = " << b << " = " << c;
        }
    }
    std::sort(names.begin(), names.end(), less);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), less));
}

}  // namespace
