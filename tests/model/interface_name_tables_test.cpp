// Tests of the user-interface and opponent name tables: entries, gaps and language changes.
#include "model/interface_name_tables.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "model/name_table_lookup.h"
#include "text/game_text.h"

namespace {

// The sweep and the spot checks here rest on one property of the name tables: an entry refers to a
// text slot and reads it when asked, so a text replaced by key shows in the tables without
// rebuilding them. Tables of different lengths are flattened into one list for the sweep over
// their slots, while the other tests name particular entries, gaps and shared slots. The texts are
// program-wide state, so the language test has to restore the built-in ones before it ends, or
// tests run after it would read the replacements.
struct TableView {
    const char* name;
    const TextRef* entries;
    std::size_t size;
};

// N is deduced from the array reference, so the recorded size cannot disagree with the table. A
// plain pointer parameter would lose the length.
template <std::size_t N>
TableView view(const char* name, const TextRef (&table)[N])
{
    return {name, table, N};
}

// A table is swept only if it is listed here, so a new one must be added by hand. Building the
// list takes addresses and sizes without reading an entry.
const TableView allTables[] = {
    view("deployToolNames", deployToolNames),
    view("supplyToolNames", supplyToolNames),
    view("drawModeMessages", drawModeMessages),
    view("cautionTexts", cautionTexts),
    view("battleTypeNames", battleTypeNames),
    view("opponentBiasNames", opponentBiasNames),
    view("opponentGeneralOrdersNames", opponentGeneralOrdersNames),
    view("opponentIntelligenceNames", opponentIntelligenceNames),
    view("handicapNames", handicapNames),
    view("combatReportOptionNames", combatReportOptionNames),
    view("replacementColumnNames", replacementColumnNames),
    view("replacementSummaryColumnNames", replacementSummaryColumnNames),
    view("replacementPrompts", replacementPrompts),
    view("pbemEndTitles", pbemEndTitles),
    view("pbemEndMessages", pbemEndMessages),
    view("unitReportButtonHelp", unitReportButtonHelp),
    view("unitReportButtonInfo", unitReportButtonInfo),
    view("transportOrderNames", transportOrderNames),
    view("transportOrderHelp", transportOrderHelp),
    view("fontFaceNames", fontFaceNames),
};

TEST(InterfaceNameTables, EveryEntryIsAKeyedTextSlot)
{
    for (const TableView& t : allTables) {
        for (std::size_t i = 0; i < t.size; ++i) {
            // Gaps are legal, as in drawModeMessages[0] to [4], and have no slot to check.
            if (!t.entries[i].hasEntry())
                continue;
            // The text pointer is traced back to its slot number, which must lie from 0 to
            // kGameTextKeyedCount - 1. A text held outside the keyed slots could not be replaced
            // by key.
            const int slot = textSlotOf(t.entries[i].get());
            EXPECT_GE(slot, 0) << t.name << "[" << i << "]";
            EXPECT_LT(slot, kGameTextKeyedCount) << t.name << "[" << i << "]";
        }
    }
}

TEST(InterfaceNameTables, DefaultTexts)
{
    struct Case {
        const TextRef& entry;
        const char* text;
    };
    // Padding and short spellings are part of the expected text: "     Rate" has five leading
    // spaces and "End      " six trailing ones.
    const Case cases[] = {
        {deployToolNames[5], "Reentry Point"},
        {supplyToolNames[1], "Remove Supply"},
        {drawModeMessages[5], "Point draw mode selected."},
        {drawModeMessages[13], "Major river draw mode selected."},
        {cautionTexts[0], "Use Edit Environment to define the environment. (optional)"},
        {cautionTexts[24], "There is a problem with at least one event."},
        {battleTypeNames[6], "disengage"},
        {battleTypeNames[7], "overrun"},
        {opponentBiasNames[2], "Neutral"},
        {opponentGeneralOrdersNames[4], "Banzai"},
        {opponentIntelligenceNames[2], "Strong"},
        {handicapNames[2], "None"},
        {combatReportOptionNames[4], "On, Combat Chart"},
        {replacementColumnNames[1], "     Rate"},
        {replacementColumnNames[3], "End      "},
        {replacementSummaryColumnNames[4], "Lost"},
        {replacementPrompts[0], "Please enter the number of \"on hand\" systems."},
        {replacementPrompts[4], ""},
        {pbemEndTitles[3], "PBEM SCENARIO END"},
        {pbemEndMessages[3], "The scenario has ended by mutual agreement."},
        {unitReportButtonHelp[7], "Click here to change unit veteran status."},
        {unitReportButtonInfo[7], "This is the veteran / untried status button."},
        {transportOrderNames[4], "Board Helicptr"},
        {transportOrderHelp[5], "Click here to order your unit to board ships."},
        {fontFaceNames[0], "Abadi MT Condensed Light"},
        {fontFaceNames[45], "Lucinda Console"},
        {fontFaceNames[77], "Verdana Bold Italic"},
    };
    // EXPECT_STREQ tells an empty string from a null pointer, so replacementPrompts[4] must be an
    // entry with empty text, not a gap.
    for (const Case& c : cases)
        EXPECT_STREQ(c.entry.get(), c.text);
}

TEST(InterfaceNameTables, GapsAndSharedSlots)
{
    for (int mode = 0; mode <= 4; ++mode)
        EXPECT_FALSE(drawModeMessages[mode].hasEntry()) << mode;
    EXPECT_FALSE(transportOrderNames[0].hasEntry());
    EXPECT_FALSE(transportOrderHelp[0].hasEntry());
    // The handicap "None" is its own key, not the opponent's "None" of the same text.
    EXPECT_EQ(handicapNames[2].get(), NONE_STRING);
    // These checks compare addresses, not characters, so two slots that hold the same text still
    // count as different.
    EXPECT_NE(handicapNames[2].get(), NO_PO_STRING);
    // Same text, separate slots: a translation may tell them apart.
    EXPECT_NE(pbemEndTitles[0].get(), pbemEndTitles[1].get());
    EXPECT_EQ(deployToolNames[2].get(), supplyToolNames[0].get());
    // The seven unused bits share one slot, so they are not gaps, and one replacement of
    // NO_CAUTION changes them all.
    for (int bit = 25; bit <= 31; ++bit)
        EXPECT_EQ(cautionTexts[bit].get(), NO_CAUTION) << bit;
}

TEST(InterfaceNameTables, CautionTextKeepsItsBitInRange)
{
    EXPECT_STREQ(cautionText(24), "There is a problem with at least one event.");
    for (int bit = 25; bit <= 31; ++bit)
        EXPECT_STREQ(cautionText(bit), "") << bit;
    // -1 and 32 lie just outside the 32 bits. The lookup answers with an empty string there, never
    // null, so the result can be printed as it is.
    EXPECT_STREQ(cautionText(-1), "");
    EXPECT_STREQ(cautionText(32), "");
    // Index 3 is a gap in drawModeMessages, which nameOrEmpty also turns into an empty string.
    EXPECT_STREQ(nameOrEmpty(drawModeMessages, 3), "");
    EXPECT_STREQ(nameOrEmpty(transportOrderNames, 6), "");
}

TEST(InterfaceNameTables, LanguageChangeShowsInEveryTable)
{
    // Keys are given by name, and a refused key stops the test here, before the comparisons below
    // could fail for a misleading reason.
    ASSERT_TRUE(setGameText("PLACE_SUPPLY", "Nachschub setzen"));
    ASSERT_TRUE(setGameText("ON_HAND_STRING", "Vorhanden"));
    ASSERT_TRUE(setGameText("BOARD_HELICOPTERS_STRING", "Hubschrauber"));
    ASSERT_TRUE(setGameText("NO_CAUTION", "-"));
    EXPECT_STREQ(deployToolNames[2], "Nachschub setzen");
    EXPECT_STREQ(supplyToolNames[0], "Nachschub setzen");
    EXPECT_STREQ(replacementColumnNames[0], "Vorhanden");
    EXPECT_STREQ(replacementSummaryColumnNames[0], "Vorhanden");
    EXPECT_STREQ(transportOrderNames[4], "Hubschrauber");
    // The replacement "-" proves that bit 31 reads its slot. With the built-in empty text, the
    // answer would look the same as for a bit out of range.
    EXPECT_STREQ(cautionText(31), "-");

    restoreBuiltInTexts();
    EXPECT_STREQ(supplyToolNames[0], "Place Supply");
    EXPECT_STREQ(replacementSummaryColumnNames[0], "On Hand");
    EXPECT_STREQ(transportOrderNames[4], "Board Helicptr");
    EXPECT_STREQ(cautionText(31), "");
}

}  // namespace
