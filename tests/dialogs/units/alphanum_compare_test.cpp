// Natural-order comparison and its sort keys: the table of orders a player sees in the lists, and the consistency a
// sort relies on (antisymmetry and transitivity over generated names); the two-word keys a list keeps order the same.
#include "dialogs/units/alphanum_compare.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

int sign(int v) { return (v > 0) - (v < 0); }

TEST(AlphanumCompare, OrdersNamesAsAPlayerReadsThem)
{
    struct Case {
        const char* left;
        const char* right;
        int order;
    };
    const Case cases[] = {
        {"2nd Bn 9", "2nd Bn 10", -1},
        {"2nd Bn 10", "2nd Bn 9", 1},
        {"A01", "A1", 0},                  // leading zeros compare equal
        {"A007b", "A7a", 1},               // ... and the text after them still counts
        {"A1", "AB", -1},                  // a digit before a letter
        {"AB", "A1", 1},
        {"", "", 0},
        {"", "A", -1},
        {"A", "", 1},
        {"Bn", "Bn 1", -1},                // the shorter text first
        {"12345678901234567890", "12345678901234567891", -1},  // runs past any integer
        {"99999999999999999999", "100000000000000000000", -1},
        {"4294967296", "1", 1},            // wraps to 0 in a 32-bit reading
        {"x2147483648", "x1", 1},          // overflows a signed 32-bit reading
        {"0", "00", 0},
        {"a", "b", -1},
        {"B", "a", -1},                    // bytes, not letters: capitals first
        {"\xc3\xa9", "e", -1},             // a lead byte orders as a negative byte
        // Keys of 16 bytes and more: the two leading words equal, the order settled past them.
        {"Battalion Groups", "Battalion Groupt", -1},            // exactly the two words
        {"Battalion Groups", "Battalion Groups A", -1},          // 16 bytes against 18
        {"Battalion Group 12 A", "Battalion Group 12 B", -1},    // differ after the words
        {"Battalion Group 012 B", "Battalion Group 12 B", 0},
        {"Battalion Group 9 Z", "Battalion Group 10 A", -1},     // the run's length inside the words
        {"Reconnaissance Squadron 7", "Reconnaissance Squadron", 1},
        {"Reconnaissance Squadron", "Reconnaissance Squadron", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sign(alphanumCompare(c.left, c.right)), c.order) << c.left << " | " << c.right;
        EXPECT_EQ(sign(alphanumSortKey(c.left).compare(alphanumSortKey(c.right))), c.order)
            << "key: " << c.left << " | " << c.right;
        EXPECT_EQ(sign(NaturalKey(c.left).compare(NaturalKey(c.right))), c.order)
            << "words: " << c.left << " | " << c.right;
        EXPECT_EQ(NaturalKey(c.left) < NaturalKey(c.right), c.order < 0) << c.left << " | " << c.right;
    }
}

// A comparison the sort can trust: antisymmetric, and transitive in both the order and the
// equality it implies, over names built from digits, letters, zeros and multi-byte characters.
TEST(AlphanumCompare, IsAConsistentOrderOverGeneratedNames)
{
    std::mt19937 random(7);
    const std::vector<std::string> pieces = {"0", "00", "1", "9", "10", "007", "a", "B", " ", "Bn", "\xc3\xa9", "99999999999999999999",
                                            std::string(254, '7'), std::string(255, '7'), std::string(300, '1')};
    std::vector<std::string> names;
    for (int i = 0; i < 300; ++i) {
        std::string name;
        for (int k = static_cast<int>(random() % 4); k >= 0; --k)
            name += pieces[random() % pieces.size()];
        names.push_back(name);
    }
    for (int i = 0; i < 20000; ++i) {
        const std::string& a = names[random() % names.size()];
        const std::string& b = names[random() % names.size()];
        const std::string& c = names[random() % names.size()];
        const int ab = sign(alphanumCompare(a, b));
        // The sort keys order exactly as the comparison does.
        ASSERT_EQ(sign(alphanumSortKey(a).compare(alphanumSortKey(b))), ab) << a << " | " << b;
        ASSERT_EQ(sign(NaturalKey(a).compare(NaturalKey(b))), ab) << "words: " << a << " | " << b;
        const int bc = sign(alphanumCompare(b, c));
        const int ac = sign(alphanumCompare(a, c));
        ASSERT_EQ(ab, -sign(alphanumCompare(b, a))) << a << " | " << b;
        if (ab == bc && ab != 0) {
            ASSERT_EQ(ac, ab) << a << " | " << b << " | " << c;
        }
        if (ab == 0) {
            ASSERT_EQ(ac, bc) << a << " | " << b << " | " << c;
        }
    }
}

}  // namespace
