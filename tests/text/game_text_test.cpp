// Tests of the text table at run time: start-up conversion, slot writes, defaults and formats.
#include "text/game_text.h"

#include "base/text_conversion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Every test starts and ends with the table as the process starts it.
class GameTextTest : public ::testing::Test {
protected:
    // The table is shared by the whole process and the tests write into it, so without the reset a
    // test would see the texts of the one before. The reset also brings back the state before
    // conversion, which lets each test run convertTextsToUtf8 afresh.
    void SetUp() override { resetTextsToProcessStart(); }
    // Resets once more so that tests outside this fixture, which read the same table, do not find
    // the last text written here.
    void TearDown() override { resetTextsToProcessStart(); }
};

TEST_F(GameTextTest, ConvertTextsToUtf8_ConvertsAccentedTextsAndLeavesAsciiAlone)
{
    EXPECT_STREQ(STR_SK_105_KuRASSIER, "SK 105 K\xFCrassier");   // Windows-1252 before
    convertTextsToUtf8();
    // The single byte FC has become C3 BC, the UTF-8 form of the same letter.
    EXPECT_STREQ(STR_SK_105_KuRASSIER, "SK 105 K\xC3\xBCrassier");
    EXPECT_STREQ(VERSION_STRING, "Version 3.0.0.17");
    for (int slot = 0; slot < kGameTextKeyedCount; ++slot) {
        ASSERT_TRUE(isValidUtf8(GameTextTable[slot])) << GameTextKeys[slot];
        ASSERT_STREQ(GameTextTable[slot], builtInText(slot)) << GameTextKeys[slot];
    }
    for (int slot = kGameTextKeyedCount; slot < kGameTextSlotCount; ++slot)
        ASSERT_STREQ(GameTextTable[slot], "") << "pool slot " << slot;
}

TEST_F(GameTextTest, ConvertTextsToUtf8_RunsOnlyOnce)
{
    convertTextsToUtf8();
    // A second pass that took C3 BC for Windows-1252 would turn the two bytes into two wrong
    // letters of two bytes each.
    convertTextsToUtf8();
    EXPECT_STREQ(STR_SK_105_KuRASSIER, "SK 105 K\xC3\xBCrassier");
}

TEST_F(GameTextTest, ConvertTextsToUtf8_CutsGrownTextAtAWholeCharacterAndKeepsUndefinedBytes)
{
    // Pool slots are used because they start out filled with NULs: the memset calls below write no
    // terminator and rely on the one already there.
    const int grown = kGameTextKeyedCount + 5;
    const int odd = kGameTextKeyedCount + 6;
    const int undefined = kGameTextKeyedCount + 7;
    std::memset(GameTextTable[grown], '\xE9', 200);                   // 200 x "é"
    GameTextTable[odd][0] = 'a';
    std::memset(GameTextTable[odd] + 1, '\xE9', 200);
    std::strcpy(GameTextTable[undefined], "K\xFC\x81x");
    convertTextsToUtf8();
    // 200 letters grow to 400 bytes; 127 whole letters of two bytes make 254, the most a slot
    // takes.
    EXPECT_EQ(std::strlen(GameTextTable[grown]), 254u);
    // One byte for the a and 126 letters make 253. One more letter would need 255, so the last
    // byte stays unused rather than holding half a character.
    EXPECT_EQ(std::strlen(GameTextTable[odd]), 253u);
    EXPECT_TRUE(isValidUtf8(GameTextTable[odd]));
    // The byte 81 stands for no character in Windows-1252. The whole text is then left as it was,
    // even the FC that could have been converted.
    EXPECT_STREQ(GameTextTable[undefined], "K\xFC\x81x");
}

TEST_F(GameTextTest, WriteTextSlot_CutsAtAWholeCharacterAndIsSeenThroughThePointer)
{
    const char* const namePointer = STR_MYSTeRE_IV;   // as a name table of another file holds it
    const int slot = textSlotOf(namePointer);
    ASSERT_TRUE(writeTextSlot(slot, "Myst\xC3\xA8re IV (FR)"));
    EXPECT_STREQ(namePointer, "Myst\xC3\xA8re IV (FR)");

    // 253 letters and a two-byte one make 255 bytes, one too many. The last letter is dropped
    // whole and the write still counts as a success.
    const std::string longText = std::string(253, 'a') + "\xC3\xA8";
    ASSERT_TRUE(writeTextSlot(slot, longText));
    EXPECT_EQ(std::strlen(namePointer), 253u);
    EXPECT_TRUE(isValidUtf8(namePointer));
}

TEST_F(GameTextTest, WriteTextSlot_RefusesBadSlotsAndInvalidUtf8)
{
    // Valid slots run from 0 to kGameTextSlotCount - 1; the last of them is written further down.
    EXPECT_FALSE(writeTextSlot(-1, "x"));
    EXPECT_FALSE(writeTextSlot(kGameTextSlotCount, "x"));
    EXPECT_FALSE(writeTextSlot(3, "bad \xFF byte"));
    convertTextsToUtf8();
    // The refused write changed nothing, so slot 3 still holds its built-in text once converted.
    EXPECT_STREQ(BIG_SCENARIO_PROMPT, builtInText(3));
    EXPECT_TRUE(writeTextSlot(kGameTextSlotCount - 1, "pool text"));
    EXPECT_STREQ(GameTextTable[kGameTextSlotCount - 1], "pool text");
    clearTextPool();
    EXPECT_STREQ(GameTextTable[kGameTextSlotCount - 1], "");
}

TEST_F(GameTextTest, SetGameText_FindsTheKeyAndRestoreBringsTheDefaultBack)
{
    EXPECT_TRUE(setGameText("STANDARD_DONE_HELP", "Hier klicken zum Beenden."));
    EXPECT_STREQ(STANDARD_DONE_HELP, "Hier klicken zum Beenden.");
    EXPECT_FALSE(setGameText("standard_done_help", "x"));
    EXPECT_FALSE(setGameText("NO_SUCH_KEY", "x"));
    restoreBuiltInTexts();
    EXPECT_STREQ(STANDARD_DONE_HELP, "Click here to exit.");
    // Restoring gives the UTF-8 form although this test never converted the table, unlike
    // resetTextsToProcessStart, which gives back the byte FC.
    EXPECT_STREQ(STR_SK_105_KuRASSIER, "SK 105 K\xC3\xBCrassier");
}

TEST(GameTextFormat, FormatSignature_ListsTheArgumentsAFormatConsumes)
{
    struct Case {
        const char* text;
        bool valid;
        const char* signature;
    };
    // A signature has one entry for each argument, in order, without flags, width or precision.
    // The fifth text reads as s, f, d, d, d, ld, lld, Lf, p: %x, %c and %hd count as a plain d,
    // while l, ll and L are kept. A star takes an int of its own, hence "dd" for %*d, and %% takes
    // nothing.
    const Case cases[] = {
        {"plain text", true, ""},
        {"Turn Used(%d0%%)", true, "d"},
        {"Rounds(Start/Length/Total) : %d/%d/%d, Turn over", true, "ddd"},
        {"%d(%d)", true, "dd"},
        {"%-5s|%05.2f|%x|%c|%hd|%ld|%lld|%Lf|%p", true, "sfdddldlldLfp"},
        {"%*d", true, "dd"},
        {"%.*s", true, "ds"},
        {"100%", false, ""},
        {"%n", false, ""},
        {"%1$d", false, ""},
        {"%| level?", false, ""},
        {"%q", false, ""},
    };
    for (const Case& c : cases) {
        std::string signature = "unchanged";
        EXPECT_EQ(formatSignature(c.text, signature), c.valid) << c.text;
        // For an invalid text only the return value is checked, so callers should not rely on what
        // the signature then holds.
        if (c.valid) {
            EXPECT_EQ(signature, c.signature) << c.text;
        }
    }
}

TEST(GameTextFormat, TheFormatTextsAreKnown)
{
    for (const char* key : {"ROUND_END_NO_ATTACKER", "ROUND_END_NO_DEFENDER", "ROUND_END_TURN_OVER",
                            "ROUND_END_BOMBARDMENT_OVER", "ROUND_END_ERROR", "ROUND_END_MAXRPB_EXCEEDED",
                            "LAUREL_PROMPT_STRING", "LAUREL_INFO_STRING", "CURRENT_RANGE1_STRING",
                            "CURRENT_RANGE2_STRING"})
        EXPECT_TRUE(isFormatTextSlot(findTextSlot(key))) << key;
    EXPECT_FALSE(isFormatTextSlot(findTextSlot("DEFAULT_REPLACEMENT_PROMPT_1")));
    EXPECT_FALSE(isFormatTextSlot(0));
}

TEST_F(GameTextTest, FormatGameText_FormatsWithTheBuiltInText)
{
    // The 0 after %d is a plain character of the text, so 7 is shown as 70.
    EXPECT_EQ(formatGameText(LAUREL_PROMPT_STRING, 7), "Turn Used(70%)");
}

TEST_F(GameTextTest, FormatGameText_RefusesAReplacementWithOtherConversions)
{
    const int slot = textSlotOf(LAUREL_PROMPT_STRING);
    // A translation with the same conversions is taken.
    EXPECT_TRUE(writeTextSlot(slot, "Tour utilis\xC3\xA9 (%d0 %%)"));
    EXPECT_EQ(formatGameText(LAUREL_PROMPT_STRING, 4), "Tour utilis\xC3\xA9 (40 %)");
    // Other conversions are refused and the text in force stays.
    for (const char* hostile : {"Turn %s", "Turn %d %d", "Turn %n", "Turn %d0%", "Turn used", "%ld"}) {
        // Both ways of writing must refuse these. "Turn used" fails for dropping the argument,
        // "%ld" for expecting a long where an int is passed, and "Turn %d0%" for its lone percent
        // sign at the end.
        EXPECT_FALSE(writeTextSlot(slot, hostile)) << hostile;
        EXPECT_FALSE(setGameText("LAUREL_PROMPT_STRING", hostile)) << hostile;
    }
    EXPECT_STREQ(LAUREL_PROMPT_STRING, "Tour utilis\xC3\xA9 (%d0 %%)");
}

TEST_F(GameTextTest, FormatGameText_FallsBackToTheDefaultWhenTheSlotWasWrittenAround)
{
    convertTextsToUtf8();
    // Copying straight into the slot skips the check in writeTextSlot. formatGameText must
    // therefore compare the text again when it is used: four %s would read arguments that were
    // never passed.
    std::strcpy(GameTextTable[textSlotOf(LAUREL_PROMPT_STRING)], "%s%s%s%s");
    EXPECT_EQ(formatGameText(LAUREL_PROMPT_STRING, 3), "Turn Used(30%)");
}

TEST_F(GameTextTest, FormatGameText_GivesNothingForWrongArgumentsOrPlainTexts)
{
    // The arguments have to match the signature "d" exactly: a string, a second int or a double
    // gives an empty result instead of a formatting call. VERSION_STRING is refused even without
    // arguments, because its slot is not one of the format texts.
    EXPECT_EQ(formatGameText(LAUREL_PROMPT_STRING, "text"), "");
    EXPECT_EQ(formatGameText(LAUREL_PROMPT_STRING, 1, 2), "");
    EXPECT_EQ(formatGameText(LAUREL_PROMPT_STRING, 1.5), "");
    EXPECT_EQ(formatGameText(VERSION_STRING), "");
}

}  // namespace
