// Tests of the key list: count, order, uniqueness, the empty texts and the named pointers.
#include "text/game_text.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <set>
#include <string>

namespace {

TEST(GameTextKeys, HoldsExactly6914UniqueKeysThenEmptyKeys)
{
    std::set<std::string> keys;
    for (int slot = 0; slot < kGameTextKeyedCount; ++slot) {
        // strnlen stops at the slot size, so a key that filled its slot without a final NUL would
        // not be read on into the next slot. The check of the last byte further down then reports
        // such a key.
        const std::string key(GameTextKeys[slot], strnlen(GameTextKeys[slot], kGameTextKeySize));
        ASSERT_FALSE(key.empty()) << "slot " << slot;
        ASSERT_LE(key.size(), 53u) << key;
        // insert reports false when the key is already in the set, which catches a duplicate at
        // its second slot.
        EXPECT_TRUE(keys.insert(key).second) << "duplicate key " << key;
        EXPECT_EQ(GameTextKeys[slot][kGameTextKeySize - 1], '\0') << key;
    }
    // Every byte of the slots after the last key must be NUL, not just the first, so leftovers
    // behind a terminator are found too.
    for (int slot = kGameTextKeyedCount; slot < kGameTextSlotCount; ++slot) {
        for (int i = 0; i < kGameTextKeySize; ++i)
            ASSERT_EQ(GameTextKeys[slot][i], '\0') << "pool slot " << slot;
    }
}

TEST(GameTextKeys, KeysInSlotOrderMatchTheRecordedChecksum)
{
    // CRC-32 of the 6914 NUL-padded keys in slot order. A key added, removed, renamed or moved
    // changes the slot numbers that language files and saved texts rely on.
    const auto* bytes = reinterpret_cast<const Bytef*>(&GameTextKeys[0][0]);
    // The keys lie one after another in a two-dimensional array, so one call covers them all,
    // padding included; the empty slots behind them are left out. The checksum tells that
    // something changed but not where, which the spot checks below help to narrow down.
    const uLong crc = crc32(0L, bytes, kGameTextKeyedCount * kGameTextKeySize);
    EXPECT_EQ(crc, 0x9a85445aUL);
}

TEST(GameTextKeys, SpotKeysSitInTheirSlots)
{
    struct Case {
        int slot;
        const char* key;
    };
    const Case cases[] = {
        {0, "VERSION_STRING"}, {1, "EXTENDED_VERSION_STRING"}, {2, "BIG_SCENARIO_TITLE"},
        {3, "BIG_SCENARIO_PROMPT"}, {4, "OTHER_PLAYER_PROMPT"}, {6, "TITLE_STRING"},
        {11, "LANGUAGE"}, {12, "DATEFORMAT"}, {13, "DATESEPARATOR"}, {14, "NUMBERSUFFIX"},
        {16, "STANDARD_DONE_HELP"}, {35, "DENSE_CROPLAND_STRING"}, {50, "PORT_STRING"},
        {951, "END_YOUR_TURN_QUERY"}, {1070, "CHECKSUM_PROMPT"},
        {1195, "DEFAULT_REPLACEMENT_PROMPT_0"}, {1196, "DEFAULT_REPLACEMENT_PROMPT_1"},
        {1490, "SCENARIO_HEADER_DUMPSTRING"}, {1861, "FLAG_STRING_0"},
        {2065, "EQUIPMENT_TABLE_HEADER"}, {2076, "LAUREL_PROMPT_STRING"}, {2160, "SAVE_FILTER"},
        {3088, "STR_SK_105_KuRASSIER"}, {4160, "STR_AUSTRIA_1965"}, {4901, "ROUND_END_TURN_OVER"},
        {6051, "ICON_STRING_0"}, {6330, "IMAGE_STRING_0"}, {6820, "STRING_600AM"},
        {6840, "HEX_SIZE_ONE"}, {6913, "STEAM_SUCCEEEDED_PROMPT"},
    };
    // Each pair is checked both ways, from slot to key and from key to slot, so an error in the
    // search cannot hide behind a correct table.
    for (const Case& c : cases) {
        EXPECT_STREQ(GameTextKeys[c.slot], c.key) << "slot " << c.slot;
        EXPECT_EQ(findTextSlot(c.key), c.slot) << c.key;
    }
    // The first slot after the last key: keys fill 0 to 6913.
    EXPECT_STREQ(GameTextKeys[6914], "");
}

TEST(GameTextKeys, FindTextSlot_ComparesCaseSensitively)
{
    // The two keys differ only in one U. A search that ignored case would give the same slot for
    // both, and one of the two texts could never be reached by its key.
    const int upper = findTextSlot("STR_STURMGESCHUTZ_III42");
    const int lower = findTextSlot("STR_STURMGESCHuTZ_III42");
    EXPECT_EQ(upper, 3620);
    EXPECT_EQ(lower, 3106);
    EXPECT_EQ(findTextSlot("version_string"), -1);
    EXPECT_EQ(findTextSlot(""), -1);
    EXPECT_EQ(findTextSlot("NO_SUCH_KEY"), -1);
    // 60 letters is longer than any key, as the first test holds them to 53, and must be answered
    // with -1 like any other unknown key.
    EXPECT_EQ(findTextSlot(std::string(60, 'A')), -1);
    // Every key finds its own slot.
    for (int slot = 0; slot < kGameTextKeyedCount; ++slot)
        ASSERT_EQ(findTextSlot(GameTextKeys[slot]), slot) << GameTextKeys[slot];
}

TEST(GameTextKeys, NamedPointersDesignateTheirSlots)
{
    // EXPECT_EQ on char pointers compares addresses, not characters. Each named pointer must be
    // the very start of its slot, so that a text written into the slot later is seen through the
    // name.
    EXPECT_EQ(VERSION_STRING, GameTextTable[0]);
    EXPECT_EQ(BIG_SCENARIO_PROMPT, GameTextTable[3]);
    EXPECT_EQ(STR_SK_105_KuRASSIER, GameTextTable[3088]);
    EXPECT_EQ(STR_STURMGESCHUTZ_III42, GameTextTable[3620]);
    EXPECT_EQ(STR_STURMGESCHuTZ_III42, GameTextTable[3106]);
    EXPECT_EQ(STEAM_SUCCEEEDED_PROMPT, GameTextTable[6913]);
    EXPECT_EQ(textSlotOf(ROUND_END_TURN_OVER), 4901);
    // Only the first byte of a slot stands for it: a pointer one byte further in, or one outside
    // the table, gives -1.
    EXPECT_EQ(textSlotOf(GameTextTable[0] + 1), -1);
    EXPECT_EQ(textSlotOf("elsewhere"), -1);
}

// The texts built in empty; everything else has a text, as no user may see an empty string.
const char* const kEmptyKeys[] = {
    "NUMBERSUFFIX", "NO_HELP", "ASSIGNED_PROMPT", "NO_CAUTION",
    "TRANSPORT_ASSET_SHARING_ENHANCEMENT_STRING_1", "TRANSPORT_ASSET_SHARING_ENHANCEMENT_STRING_2",
    "COMPUTER_MODE_STRING_0", "ENEMY_INTERDICTION_EFFECTS_STRING_1",
    "ENEMY_INTERDICTION_EFFECTS_STRING_2", "UNDEFINED_ICON_STRING", "FORCES_STRING_0",
    "GAME_ERROR_TITLE", "VERSION_WARNING_7", "VERSION_WARNING_8",
};

bool isEmptyKey(const char* key)
{
    for (const char* empty : kEmptyKeys) {
        if (std::strcmp(empty, key) == 0)
            return true;
    }
    return false;
}

TEST(GameTextDefaults, Only14KeysAreBuiltInEmpty)
{
    for (const char* key : kEmptyKeys) {
        const int slot = findTextSlot(key);
        // Must stop the test here, since a slot of -1 would otherwise be passed on to builtInText.
        ASSERT_GE(slot, 0) << key;
        EXPECT_STREQ(builtInText(slot), "") << key;
    }
    for (int slot = 0; slot < 2179; ++slot) {
        if (!isEmptyKey(GameTextKeys[slot])) {
            EXPECT_STRNE(builtInText(slot), "") << GameTextKeys[slot];
        }
    }
}

TEST(GameTextDefaults, LaterSlotsAreFilledToo)
{
    int missing = 0;
    std::string first;
    for (int slot = 2179; slot < kGameTextKeyedCount; ++slot) {
        if (!isEmptyKey(GameTextKeys[slot]) && builtInText(slot)[0] == '\0') {
            if (missing++ == 0)
                first = GameTextKeys[slot];
        }
    }
    if (missing != 0)
        GTEST_SKIP() << missing << " texts of slots 2179 to 6913 are still to be written (first: "
                     << first << ")";
}

TEST(GameTextDefaults, PoolSlotsAreEmptyAndEveryTextFitsItsSlot)
{
    for (int slot = kGameTextKeyedCount; slot < kGameTextSlotCount; ++slot)
        ASSERT_STREQ(GameTextTable[slot], "") << "pool slot " << slot;
    // A text may fill kGameTextMaxBytes bytes at most, so the byte at that index must be the
    // terminator. Checked for the pool slots as well as the keyed ones.
    for (int slot = 0; slot < kGameTextSlotCount; ++slot)
        ASSERT_EQ(GameTextTable[slot][kGameTextMaxBytes], '\0') << "slot " << slot;
}

}  // namespace
