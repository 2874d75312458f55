// Tests of reading GameText.xml: texts in slot order with their stop rules, broken files, menus.
#include "text/game_text_xml.h"

#include "language_test_support.h"
#include "text/game_text.h"
#include "text/menu_definition.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using language_test::LanguageTest;
using language_test::fixture;

// Adds nothing to LanguageTest; it gives these tests a suite name of their own.
class GameTextXmlTest : public LanguageTest {};

// The texts a fixture leaves in slots 0..9 and the one log line it writes ("" for none).
struct TextCase {
    const char* file;
    std::vector<std::string> texts;   // expected texts of the first slots ("*" = built-in)
    // With null only the number of log lines and the category are checked by the loop; the test
    // after it compares the wording for those two files.
    const char* logLine;              // the log line, when not checked below
};

TEST_F(GameTextXmlTest, ReadGameTextXml_StopsAtTheFirstNodeOutOfPlaceAndKeepsEarlierTexts)
{
    const TextCase cases[] = {
        {"gaps.xml",
         {"Gap text 0", "Gap text 1", "Gap text 2", "Gap text 3", "Gap text 4", "*", "*"},
         "Language node not fouund : s_5"},
        {"wrong_key.xml",
         {"Key text 0", "Key text 1", "Key text 2", "Key text 3", "Key text 4", "Key text 5", "Key text 6", "*", "*"},
         nullptr},
        {"wrong_case.xml", {"Case text 0", "Case text 1", "Case text 2", "*", "*"}, "Language node not fouund : s_3"},
        {"missing_attributes.xml",
         {"Missing text 0", "", "*", "*"},
         nullptr},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.file);
        // All cases run within one test, so texts and log must be put back by hand. Otherwise the
        // texts of the previous file would stand where "*" expects the built-in ones, and the log
        // would hold more than one line.
        restoreBuiltInTexts();
        headlessHost().clear();
        // Stopping early still counts as loaded: the texts read up to that point stay in force.
        EXPECT_EQ(readGameTextXml(fixture(c.file)), LanguageFileStatus::loaded);
        for (std::size_t slot = 0; slot < c.texts.size(); ++slot) {
            const std::string expected = c.texts[slot] == "*" ? builtInText(static_cast<int>(slot)) : c.texts[slot];
            EXPECT_EQ(GameTextTable[slot], expected) << "slot " << slot;
        }
        // The stop is logged once, not once for each slot left unread.
        ASSERT_EQ(log().size(), 1u);
        EXPECT_EQ(log()[0].category, "Start    :");
        if (c.logLine != nullptr) {
            EXPECT_EQ(log()[0].line, c.logLine);
        }
        EXPECT_TRUE(alerts().empty());
    }
}

TEST_F(GameTextXmlTest, ReadGameTextXml_LogLinesNameTheExpectedNodeAndKey)
{
    // The raw line feed of the file's key cannot start a forged log line.
    readGameTextXml(fixture("wrong_key.xml"));
    ASSERT_EQ(log().size(), 1u);
    const std::string key7 = GameTextKeys[7];
    // The line gives the expected node, the expected key and the key found in the file. The line
    // feed is dropped from the found key, so its two halves run together on one line.
    EXPECT_EQ(log()[0].line, "Language node different t)ext : s_7,'" + key7 + "','NOT_THE_KEYStart    :forged line'");

    headlessHost().clear();
    readGameTextXml(fixture("missing_attributes.xml"));
    ASSERT_EQ(log().size(), 1u);
    // A node without a key is reported like one with a wrong key, the key found being empty.
    EXPECT_EQ(log()[0].line, "Language node different t)ext : s_2,'" + std::string(GameTextKeys[2]) + "',''");
}

TEST_F(GameTextXmlTest, ReadGameTextXml_CutsLongValuesAtAWholeCharacter)
{
    readGameTextXml(fixture("long_value.xml"));
    // The value is cut at the 254 bytes a slot takes; as the empty log below shows, a cut is not
    // reported.
    EXPECT_EQ(std::string(GameTextTable[0]), std::string(254, 'x'));
    EXPECT_EQ(std::strlen(GameTextTable[1]), 254u);   // 127 two-byte letters
    EXPECT_TRUE(log().empty());
}

TEST_F(GameTextXmlTest, ReadGameTextXml_KeepsRawLineEndsAndEntitiesOfValues)
{
    readGameTextXml(fixture("raw_line_ends.xml"));
    // The XML standard has parsers turn raw line ends in attribute values into spaces. These texts
    // need their line breaks, so the reader must hand the bytes over unchanged while still
    // decoding entities, as the next line checks.
    EXPECT_STREQ(GameTextTable[0], "Line one\r\nLine two\tTabbed");
    EXPECT_STREQ(GameTextTable[1], "A & B <C> \"D\" 'E'");
}

TEST_F(GameTextXmlTest, ReadGameTextXml_BrokenFilesAreReportedOnceAndChangeNothing)
{
    for (const char* name : {"broken.xml", "wrong_root.xml", "empty.xml"}) {
        SCOPED_TRACE(name);
        // A copy of its own, so that no earlier test has reported this file already.
        const std::string path = documents.file(std::string("copy_") + name);
        language_test::copyFixture(name, path);
        headlessHost().clear();
        // An empty file counts as malformed, not as absent, so the user is told about it.
        EXPECT_EQ(readGameTextXml(path), LanguageFileStatus::malformed);
        EXPECT_STREQ(GameTextTable[0], builtInText(0));
        ASSERT_EQ(alerts().size(), 1u);
        EXPECT_EQ(alerts()[0].title, "XML Parsing error");
        // Looks for a part of the message only, leaving the rest of its wording free to change.
        EXPECT_NE(alerts()[0].text.find("built-in texts and menus stay in use"), std::string::npos);
        ASSERT_EQ(log().size(), 1u);

        // Read again (as every menu switch does): logged, not announced again.
        EXPECT_EQ(readGameTextXml(path), LanguageFileStatus::malformed);
        // The host is not cleared between the two reads, so these are totals: still one alert, but
        // a second log line.
        EXPECT_EQ(alerts().size(), 1u);
        EXPECT_EQ(log().size(), 2u);
    }
}

TEST_F(GameTextXmlTest, ReadGameTextXml_MissingFileOrFolderIsSilent)
{
    EXPECT_EQ(readGameTextXml(documents.file("GameText.xml")), LanguageFileStatus::absent);
    // A folder where the file should be is treated like a missing file.
    EXPECT_EQ(readGameTextXml(documents.path()), LanguageFileStatus::absent);
    EXPECT_TRUE(log().empty());
    EXPECT_TRUE(alerts().empty());
}

TEST_F(GameTextXmlTest, ReadGameTextXml_RefusesFormatTextsWhoseConversionsDiffer)
{
    const int laurel = textSlotOf(LAUREL_PROMPT_STRING);
    const int turnOver = textSlotOf(ROUND_END_TURN_OVER);
    // Reading stops at the first missing node, so the file needs every node up to the higher of
    // the two slots: last + 1 nodes are s_0 to s_last.
    const int last = std::max(laurel, turnOver);
    const std::string path = documents.file("GameText.xml");
    language_test::writeFile(path, language_test::textFileWith(last + 1, {
        {laurel, "%s%s%s%n"},                                  // an attack on the stack
        {turnOver, "Runden : %d/%d/%d, Zug vorbei"},           // a sound translation
        {0, "Version traduite"},
    }));
    readGameTextXml(path);
    EXPECT_STREQ(LAUREL_PROMPT_STRING, builtInText(laurel));
    // This slot, 4901, comes after the refused one at 2076. Its new text shows that a refused text
    // is skipped and, unlike a wrong key, does not end the reading.
    EXPECT_STREQ(ROUND_END_TURN_OVER, "Runden : %d/%d/%d, Zug vorbei");
    EXPECT_STREQ(VERSION_STRING, "Version traduite");
    ASSERT_EQ(log().size(), 1u);
    // The line names the slot and its key but leaves out the refused text.
    EXPECT_EQ(log()[0].line, "Language node text refused : s_" + std::to_string(laurel) + ",LAUREL_PROMPT_STRING");
}

TEST_F(GameTextXmlTest, ReadGameTextXml_NeverWritesThePoolPastTheLastKey)
{
    std::string content = language_test::textFileWith(kGameTextKeyedCount);
    const std::string tail = "</strings>";
    // The extra node follows directly on the last valid one, s_6913, so the reader reaches it
    // without having stopped earlier. Its number is that of the first pool slot.
    content.insert(content.find(tail), "<s_6914 t=\"\" v=\"pool text\"/>\n");
    const std::string path = documents.file("GameText.xml");
    language_test::writeFile(path, content);
    readGameTextXml(path);
    EXPECT_STREQ(GameTextTable[kGameTextKeyedCount], "");
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0].line, "Language node past the last text : s_6914");
}

// ---- Menus ----

TEST_F(GameTextXmlTest, LoadGameTextMenu_ReadsItemsSeparatorsAndPopupsByElementName)
{
    MenuDefinition menu;
    ASSERT_TRUE(loadGameTextMenu(fixture("menus.xml"), "GAME_MENU", menu));   // s="game_menu" serves
    // The definition carries the canonical name, not the spelling found in the file.
    EXPECT_EQ(menu.name, "GAME_MENU");
    ASSERT_EQ(menu.entries.size(), 1u);
    const MenuEntry& file = menu.entries[0];
    EXPECT_EQ(file.kind, MenuEntry::Kind::popup);
    EXPECT_EQ(file.text, "&Fichier");

    struct Expected {
        MenuEntry::Kind kind;
        int id;
        const char* text;
    };
    const Expected expected[] = {
        {MenuEntry::Kind::command, 40011, "&Ouvrir"},
        {MenuEntry::Kind::separator, 0, ""},
        {MenuEntry::Kind::command, 40004, "&Quitter"},
        {MenuEntry::Kind::command, 40999, "lower-case menu is an item"},   // "menu" is not "MENU"
        {MenuEntry::Kind::command, 0, "No id"},
        {MenuEntry::Kind::command, 40005, "Flags ignored"},
        {MenuEntry::Kind::command, 40006, "Popup flag ignored"},        // t="16" makes no popup
        {MenuEntry::Kind::separator, 0, ""},                             // 2048 with other bits
        {MenuEntry::Kind::command, 40015, ""},                           // no caption: empty
    };
    // An assertion, because the loop indexes children by the length of the expected list.
    ASSERT_EQ(file.children.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(file.children[i].kind, expected[i].kind);
        EXPECT_EQ(file.children[i].id, expected[i].id);
        EXPECT_EQ(file.children[i].text, expected[i].text);
        // None of these may have children, not even the lower-case menu element, which is read as
        // a plain item.
        EXPECT_TRUE(file.children[i].children.empty());
    }
}

TEST_F(GameTextXmlTest, LoadGameTextMenu_EmptyMenuIsUsedAndMissingOnesAreNotFound)
{
    MenuDefinition menu;
    ASSERT_TRUE(loadGameTextMenu(fixture("menus.xml"), "EDITOR_MENU", menu));
    // A menu that is present but empty is a success, which lets the caller tell it from one the
    // file does not have. The missing ones return false and leave no log line.
    EXPECT_TRUE(menu.entries.empty());
    EXPECT_FALSE(loadGameTextMenu(fixture("menus.xml"), "VCR_MENU", menu));
    EXPECT_FALSE(loadGameTextMenu(fixture("gaps.xml"), "GAME_MENU", menu));           // no "menus"
    EXPECT_FALSE(loadGameTextMenu(documents.file("absent.xml"), "GAME_MENU", menu));
    EXPECT_TRUE(log().empty());
}

TEST_F(GameTextXmlTest, LoadGameTextMenu_DropsPopupsBeyondTheDepthLimit)
{
    MenuDefinition menu;
    ASSERT_TRUE(loadGameTextMenu(fixture("deep_menu.xml"), "GAME_MENU", menu));
    // Too deep a menu is not refused as a whole; it is kept down to the limit.
    EXPECT_EQ(menuDepth(menu.entries), kMenuDepthLimit);
    // The items of the deepest popup kept are still there; the popups below it are gone.
    const MenuEntry* popup = &menu.entries[0];
    // Each popup in the file holds an item at index 0 and the next popup at index 1. Starting at
    // depth 1, the loop takes kMenuDepthLimit - 1 steps and ends at the deepest popup kept.
    for (int depth = 1; depth < kMenuDepthLimit; ++depth)
        popup = &popup->children[1];
    // Only the item is left here, as the popup at index 1 would lie beyond the limit.
    ASSERT_EQ(popup->children.size(), 1u);
    // The item ids count up from 41000 at depth 1, so the one at the limit has kMenuDepthLimit - 1
    // added.
    EXPECT_EQ(popup->children[0].id, 41000 + kMenuDepthLimit - 1);
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0].line, "Language menu nested too deep : GAME_MENU");
}

TEST_F(GameTextXmlTest, LoadGameTextMenu_CutsAMenuOfTooManyEntriesShort)
{
    std::string content = "<ZRVN><menus><MENU s=\"GAME_MENU\"><MENU s=\"Many\">";
    // Writes 100 items more than the limit, so the cut falls inside the popup "Many" and the
    // entries after it come too late.
    for (int i = 0; i < kMenuEntryLimit + 100; ++i)
        content += "<I id=\"" + std::to_string(i) + "\" s=\"x\"/>";
    content += "</MENU><I id=\"1\" s=\"after\"/><MENU s=\"More\"/></MENU></menus></ZRVN>";
    const std::string path = documents.file("GameText.xml");
    language_test::writeFile(path, content);
    MenuDefinition menu;
    ASSERT_TRUE(loadGameTextMenu(path, "GAME_MENU", menu));
    ASSERT_EQ(menu.entries.size(), 1u);   // nothing after the cut, and one log line however deep it fell
    // The popup itself counts as one entry, which leaves room for one item fewer than the limit.
    EXPECT_EQ(menu.entries[0].children.size(), static_cast<std::size_t>(kMenuEntryLimit - 1));
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0].line, "Language menu cut short : GAME_MENU");
}

TEST_F(GameTextXmlTest, LoadGameTextMenu_BrokenFileGivesNoMenu)
{
    const std::string path = documents.file("GameText.xml");
    language_test::copyFixture("broken.xml", path);
    MenuDefinition menu;
    EXPECT_FALSE(loadGameTextMenu(path, "GAME_MENU", menu));
    // Reading a menu announces a broken file just as reading the texts does.
    EXPECT_EQ(alerts().size(), 1u);
}

TEST(LogTextTest, WithoutControlCharacters_DropsEveryControlByte)
{
    // The literal is split after \x7F because a hex escape takes every hex digit that follows, and
    // the e is one. Only the escape byte itself is dropped; the printable "[31m" behind it stays.
    EXPECT_EQ(withoutControlCharacters("a\nb\rc\td\x7F" "e\x1B[31m"), "abcde[31m");
    // Bytes above 7F are no control characters here, so UTF-8 letters come through whole.
    EXPECT_EQ(withoutControlCharacters("K\xC3\xBCrassier"), "K\xC3\xBCrassier");
}

}  // namespace
