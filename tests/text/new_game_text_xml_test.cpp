// Tests of NewGameText.xml: its exact layout, escaping, xmllint, and the round trip through the reader.
#include "text/new_game_text_xml.h"

#include "language_test_support.h"
#include "text/game_text.h"
#include "text/game_text_xml.h"
#include "text/language_switch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

using language_test::LanguageTest;

class NewGameTextXmlTest : public LanguageTest {};

std::vector<std::string> linesOf(const std::string& content)
{
    std::vector<std::string> lines;
    std::istringstream in(content);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Every menu with its entries, as one comparable text.
std::string describe(const std::vector<MenuEntry>& entries)
{
    std::string out;
    for (const MenuEntry& entry : entries) {
        out += std::to_string(static_cast<int>(entry.kind)) + ":" + std::to_string(entry.id) + ":" + entry.text;
        if (entry.kind == MenuEntry::Kind::popup) {
            out += '{';
            out += describe(entry.children);
            out += '}';
        }
        out += ";";
    }
    return out;
}

TEST_F(NewGameTextXmlTest, NewGameTextXml_HasTheExactLayout)
{
    const std::string content = newGameTextXml(resourceMenu);
    EXPECT_EQ(content.find("\r\n<"), std::string::npos);   // lines end with LF; CR only inside texts
    EXPECT_NE(content.find("v=\"Scenario Header:\r\n\"/>\n"), std::string::npos);
    EXPECT_NE(content.substr(0, 3), "\xEF\xBB\xBF");
    const std::vector<std::string> lines = linesOf(content);
    ASSERT_GT(lines.size(), 6917u);
    EXPECT_EQ(lines[0], "<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    EXPECT_EQ(lines[1], "<ZRVN>");
    EXPECT_EQ(lines[2], "<strings>");
    EXPECT_EQ(lines[3], "<s_0 t=\"VERSION_STRING\" v=\"Version 3.0.0.17\"/>");
    const std::string lastText = "<s_6913 t=\"STEAM_SUCCEEEDED_PROMPT\" v=\"Succeeded\"/>";
    EXPECT_NE(content.find(lastText + "\n</strings>\n<menus>\n<MENU s=\"EDITOR_MENU\">\n"), std::string::npos);
    EXPECT_TRUE(content.ends_with("</MENU>\n</menus>\n</ZRVN>\n"));

    const std::string vcr = "<MENU s=\"VCR_MENU\">\n"
                            "  <MENU s=\"Playback\">\n"
                            "  <I id=\"40140\" t=\"0\" s=\"&amp;Rewind\" />\n"
                            "  <I id=\"40141\" t=\"0\" s=\"Sto&amp;p\" />\n"
                            "  <I id=\"40142\" t=\"0\" s=\"&amp;Play\" />\n"
                            "  <I id=\"0\" t=\"2048\" s=\"\" />\n"
                            "  <I id=\"40139\" t=\"0\" s=\"&amp;Exit\" />\n"
                            "  </MENU>\n"
                            "</MENU>\n</menus>\n";
    EXPECT_NE(content.find(vcr), std::string::npos);
    std::size_t at = 0;
    for (std::string_view name : kMenuNames) {
        const std::size_t found = content.find("<MENU s=\"" + std::string(name) + "\">\n", at);
        ASSERT_NE(found, std::string::npos) << name;
        at = found;
    }
}

TEST_F(NewGameTextXmlTest, EscapedLanguageText_EscapesTheFiveAndKeepsTheRest)
{
    EXPECT_EQ(escapedLanguageText("Your opponent's|game version|is different."),
              "Your opponent&apos;s|game version|is different.");
    EXPECT_EQ(escapedLanguageText("a&b<c>d\"e"), "a&amp;b&lt;c&gt;d&quot;e");
    EXPECT_EQ(escapedLanguageText("K\xC3\xBCrassier\r\n\t"), "K\xC3\xBCrassier\r\n\t");
    EXPECT_EQ(escapedLanguageText(std::string("x\x01y\x1Fz", 5)), "xyz");
}

TEST_F(NewGameTextXmlTest, WriteMenuXml_IndentsPopupsTwoBlanksALevelUpToThree)
{
    MenuDefinition oob;
    ASSERT_TRUE(builtInMenu("OOB_MENU", oob));
    std::string out;
    writeMenuXml(out, "OOB_MENU", oob.entries, 0);
    EXPECT_NE(out.find("\n  <MENU s=\"&amp;Edit\">\n"), std::string::npos);
    EXPECT_NE(out.find("\n    <MENU s=\"Modify Current &amp;Force\">\n"), std::string::npos);
    EXPECT_NE(out.find("\n      <MENU s=\"Unit &amp;Equipment\">\n      <I id=\"40181\" t=\"0\" s=\"&amp;Add Equipment\" />\n"),
              std::string::npos);
}

TEST_F(NewGameTextXmlTest, RoundTrip_ReadingTheWrittenFileChangesNothingAndLogsNothing)
{
    // Texts with every special character, raw line ends and non-ASCII letters, as a translation has.
    ASSERT_TRUE(setGameText("BIG_SCENARIO_TITLE", "\"<N&O>\" l'\xC3\xA9t\xC3\xA9"));
    ASSERT_TRUE(setGameText("MESSAGEBOX_TITLE", "two\r\nlines\tand a tab"));
    ASSERT_TRUE(writeNewGameTextXml());
    const std::string written = language_test::readFile(newGameTextXmlPath());
    ASSERT_FALSE(written.empty());

    std::vector<std::string> before;
    for (int slot = 0; slot < kGameTextSlotCount; ++slot)
        before.emplace_back(GameTextTable[slot]);
    language_test::writeFile(gameTextXmlPath(), written);
    EXPECT_EQ(readGameTextXml(gameTextXmlPath()), LanguageFileStatus::loaded);
    for (int slot = 0; slot < kGameTextSlotCount; ++slot)
        ASSERT_EQ(before[static_cast<std::size_t>(slot)], GameTextTable[slot]) << GameTextKeys[slot];

    for (std::string_view name : kMenuNames) {
        MenuDefinition fromFile;
        ASSERT_TRUE(loadGameTextMenu(gameTextXmlPath(), name, fromFile)) << name;
        EXPECT_EQ(describe(fromFile.entries), describe(resourceMenu(name).entries)) << name;
    }
    EXPECT_TRUE(log().empty());
    EXPECT_TRUE(alerts().empty());

    // Written again from what was read: the same bytes.
    ASSERT_TRUE(writeNewGameTextXml());
    EXPECT_EQ(language_test::readFile(newGameTextXmlPath()), written);
}

TEST_F(NewGameTextXmlTest, WrittenFileIsWellFormedForXmllint)
{
    if (std::system("command -v xmllint >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xmllint is not installed (package libxml2-utils); the check is skipped";
    ASSERT_TRUE(setGameText("MESSAGEBOX_TITLE", "a & b < c > \"d\" 'e'\r\n"));
    ASSERT_TRUE(writeNewGameTextXml());
    const std::string command = "xmllint --noout '" + newGameTextXmlPath() + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

TEST_F(NewGameTextXmlTest, WriteNewGameTextXml_FailsWithoutAFolder)
{
    EXPECT_FALSE(writeNewGameTextXml(documents.file("no such folder/NewGameText.xml"), resourceMenu));
    LanguageFolders none;
    setLanguageFolders(none);
    EXPECT_FALSE(writeNewGameTextXml());
}

}  // namespace
