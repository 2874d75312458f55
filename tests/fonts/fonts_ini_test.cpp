// The fonts ini file: defaults without a file, one small file per edge case of reading, the exact
// layout of a save, round trips, failures that must leave the file alone, and a second reader.
#include "fonts/fonts_ini.h"

#include "fonts/display_settings.h"
#include "fonts/setting_text.h"
#include "fonts_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace fonts_testing;
using platform::rgb;

namespace {

// A font section's keys as a file made by a read lists them (the reverse of the reading order).
const std::vector<std::string> kReadLayoutKeys = {
    "AlternateTextColor", "TextColor", "RedColor", "SilverColor", "GoldColor", "OutlineColor", "BackColor",
    "windowsFont", "DropShadowColor", "DropShadowSize", "OutlineWidth", "Background", "OffsetYOverride",
    "OffsetXOverride", "WidthOverride", "HeightOverride", "LineSpacing", "Spacing", "Weight", "Size", "Font",
};
// And as a save lists them: two pairs change places.
const std::vector<std::string> kSaveLayoutKeys = {
    "AlternateTextColor", "TextColor", "RedColor", "SilverColor", "GoldColor", "OutlineColor", "BackColor",
    "windowsFont", "DropShadowColor", "DropShadowSize", "OutlineWidth", "Background", "OffsetXOverride",
    "OffsetYOverride", "WidthOverride", "HeightOverride", "Spacing", "LineSpacing", "Weight", "Size", "Font",
};

// The 13 head lines with the texts a read writes when there is no file. The order is the file's
// order, so index 13 is the first font section. expectLayout compares these up to the "=", while
// tests that expect default settings compare the whole lines.
const std::vector<std::string> kHeadLines = {
    " [Colors]", " ToolTipDelay=10", " ToolTipAlpha=204", " ToolTipColor=0x0C0C0C", " Red=0xFF0000",
    " Silver=0xF5F5F5", " Gold=0xEFD814", " [Scaling]", " Graphics=1.00", " [Unicode]", " UnicodeFonty=0",
    " UnicodeFontx=0", " UnicodeFont=N",
};

// A line up to and including its "=", or the whole line when it has none.
std::string keyPart(const std::string& line)
{
    // " Red=0xFF0000" becomes " Red=", and " [Scaling]" comes back whole, so a section line is
    // still compared in full while a key line may hold any value.
    const std::size_t eq = line.find('=');
    return eq == std::string::npos ? line : line.substr(0, eq + 1);
}

// Checks that a whole file holds the head and then every font section with these keys.
void expectLayout(const std::string& bytes, const std::vector<std::string>& keys)
{
    // Works by position: the head is compared first, then one running index walks through the font
    // sections, so an extra, missing or swapped line shows up as a mismatch.
    const std::vector<std::string> lines = fileLines(bytes);
    // 13 head lines plus 39 fonts of 22 lines each (a section line and 21 keys) make 13 + 858 =
    // 871. A font or key added to the program changes this number, and the 829 in the Python test
    // with it. It is an ASSERT because the loops below index lines by position and need them all
    // to be there.
    ASSERT_EQ(lines.size(), 871u);
    // The last line must be ended too. A file that stops after its last value would still split
    // into the right number of lines.
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    for (std::size_t i = 0; i < kHeadLines.size(); ++i)
        EXPECT_EQ(keyPart(lines[i]), keyPart(kHeadLines[i]));
    // Steps once for each line compared from here on, so sections must follow one another in the
    // order of FontTable with nothing between them.
    std::size_t at = kHeadLines.size();
    for (const FontEntry& e : FontTable) {
        EXPECT_EQ(lines[at++], " [" + std::string(e.sectionName) + "]");
        for (const std::string& key : keys)
            EXPECT_EQ(keyPart(lines[at++]), " " + key + "=") << e.sectionName;
    }
}

}  // namespace

using FontsIni = FontsTest;

// A load does two things, and both are checked here: it puts the settings in force, and it writes
// back a file completed with the default text of each key that was missing.
TEST_F(FontsIni, NoFileGivesTheBuiltInFontsAndCreatesACompleteFile)
{
    EXPECT_TRUE(loadFontSettings());
    const std::string bytes = iniBytes();
    expectLayout(bytes, kReadLayoutKeys);
    const std::vector<std::string> lines = fileLines(bytes);
    for (std::size_t i = 0; i < kHeadLines.size(); ++i)
        EXPECT_EQ(lines[i], kHeadLines[i]);
    // DocumentFont as built in, its keys at their default texts.
    const std::vector<std::string> document = {" [DocumentFont]", " AlternateTextColor=", " TextColor=0xEFD814",
                                               " RedColor=0xFF0000", " SilverColor=0xF5F5F5", " GoldColor=0xEFD814",
                                               " OutlineColor=0", " BackColor=0x7F7F7F", " windowsFont=Y",
                                               " DropShadowColor=0", " DropShadowSize=0", " OutlineWidth=0",
                                               " Background=N", " OffsetYOverride=0", " OffsetXOverride=0",
                                               " WidthOverride=0", " HeightOverride=0", " LineSpacing=1",
                                               " Spacing=0", " Weight=700", " Size=10", " Font=Consolas"};
    // The 13 head lines come first, so DocumentFont's section line is at index 13 and its last
    // key, Font, at 13 + 21 = 34.
    for (std::size_t i = 0; i < document.size(); ++i)
        EXPECT_EQ(lines[13 + i], document[i]);

    EXPECT_STREQ(DocumentFont.typeface, "Consolas");
    EXPECT_STREQ(DocumentFont.sectionName, "DocumentFont");
    // 10 points are 13.33 pixels at 4/3 pixel per point, rounded to 13. The height is stored
    // negative.
    EXPECT_EQ(DocumentFont.logFont.height, -13);
    EXPECT_EQ(DocumentFont.Weight, 700);
    // The file text 0xEFD814 is red, green, blue from the left, while a ColorRef holds red in its
    // lowest byte, so the same colour reads 0x0014D8EF here.
    EXPECT_EQ(DocumentFont.TextColor, 0x0014D8EFu);
    EXPECT_EQ(DocumentFont.BackColor, rgb(0x7F, 0x7F, 0x7F));
    EXPECT_EQ(DocumentFont.OutlineWidth, 0);
    EXPECT_EQ(DocumentFont.DropShadowSize, 0);
    EXPECT_FALSE(DocumentFont.Background);
    EXPECT_FALSE(DocumentFont.fullHeightFont.isNull());
    EXPECT_EQ(DialogMediumFont.AlternateTextColor, 0x00FFFFCEu);
    // The key is read as a whole number, so the default text "0.5" gives 0.
    EXPECT_EQ(PlaceNameFont.Spacing, 0);  // "0.5"
    EXPECT_EQ(WideButtonFont.HeightOverride, 8);
    EXPECT_EQ(ButtonTabFont.OffsetXOverride, -12);
    // Holds for each font in the table, not just the few checked by name above.
    for (const FontEntry& e : FontTable) {
        EXPECT_TRUE(e.gameFont->hasTextColor) << e.sectionName;
        EXPECT_TRUE(e.gameFont->isWindowsFont()) << e.sectionName;
    }

    EXPECT_EQ(goldColor, 0x0014D8EFu);
    EXPECT_EQ(silverColor, 0x00F5F5F5u);
    EXPECT_EQ(redColor, 0x000000FFu);
    // Kept in the order of the file text, unlike the three colours above. This grey has equal
    // bytes and looks the same either way; the colour test below uses red to tell the orders
    // apart.
    EXPECT_EQ(toolTipColor, 0x0C0C0Cu);
    // The alpha goes into the top byte above the colour: 204 is 0xCC, which with 0x0C0C0C gives
    // 0xCC0C0C0C.
    EXPECT_EQ(toolTipFillArgb(), 0xCC0C0C0Cu);
    EXPECT_EQ(toolTipDelay, 10);
    EXPECT_EQ(getUiScaleFactor(), 1.0f);
    EXPECT_TRUE(uiScaleTransform.isIdentity());
    EXPECT_FALSE(unicodeTextDrawing);

    // An empty file is read exactly as no file.
    const std::string fromNothing = bytes;
    // The first load left a complete file behind, so it has to be emptied before the second load
    // can start from nothing again.
    writeIni("");
    EXPECT_TRUE(loadFontSettings());
    EXPECT_EQ(iniBytes(), fromNothing);
}

TEST_F(FontsIni, PartialSectionsAreCompletedAroundWhatTheyHold)
{
    // A last line without a line end counts too.
    writeIni("[TitleFont]\r\nSize=14");
    EXPECT_TRUE(loadFontSettings());
    EXPECT_EQ(TitleFont.Size, 14);
    // The size from the file has to reach the font that is built, not just the Size field.
    EXPECT_EQ(TitleFont.logFont.height, -pointsToPixels(14));
    EXPECT_STREQ(TitleFont.typeface, "Cambria Bold");
    EXPECT_EQ(TitleFont.Weight, 700);
    EXPECT_EQ(TitleFont.DropShadowSize, 2);
    EXPECT_EQ(TitleFont.TextColor, rgb(0xF5, 0xF5, 0xF5));

    const std::vector<std::string> lines = fileLines(iniBytes());
    // The total is the same as for a new file: the section that was already there is completed in
    // place and not added a second time further down.
    ASSERT_EQ(lines.size(), 871u);
    // The section that was there stays first, its new keys above the one it held, the last
    // added first.
    EXPECT_EQ(lines[0], " [TitleFont]");
    EXPECT_EQ(lines[1], " AlternateTextColor=");
    EXPECT_EQ(lines[20], " Font=Cambria Bold");
    EXPECT_EQ(lines[21], " Size=14");
    EXPECT_EQ(lines[22], " [Colors]");
}

TEST_F(FontsIni, EmptyValuesAndLowerCaseKeysTakeTheDefault)
{
    // Three cases in one section: a key in the wrong case, a key with an empty value, and a value
    // in the wrong case. The second section has an empty face name. The plain "\n" line ends are
    // accepted as well.
    writeIni("[DocumentFont]\nsize=12\nWeight=\nBackground=n\n[MapFont]\nFont=\n");
    EXPECT_TRUE(loadFontSettings());
    // Keys are matched by case, so "size=12" is an unknown key and Size takes its default of 10.
    EXPECT_EQ(DocumentFont.Size, 10);
    EXPECT_EQ(DocumentFont.Weight, 700);
    EXPECT_TRUE(DocumentFont.Background);  // only "N" is no
    EXPECT_STREQ(MapFont.typeface, "Verdana");

    const std::vector<std::string> lines = fileLines(iniBytes());
    // "Size" is added below the section line, the keys added after it above it; "size" stays.
    EXPECT_EQ(lines[0], " [DocumentFont]");
    EXPECT_EQ(lines[1], " AlternateTextColor=");
    EXPECT_EQ(lines[18], " Size=10");
    EXPECT_EQ(lines[19], " Font=Consolas");
    EXPECT_EQ(lines[20], " size=12");
    EXPECT_EQ(lines[21], " Weight=700");  // the empty value got the default where it stands
    EXPECT_EQ(lines[22], " Background=n");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), " size=12"), 1);
}

TEST_F(FontsIni, ColourNotationsAndTheMisorderedSilver)
{
    struct Case {
        const char* text;
        platform::ColorRef expected;
    };
    // The number's prefix sets its base: 0x is hexadecimal, a leading 0 octal, anything else
    // decimal. "255" and "0377" are both 0x0000FF, which is blue and so 0x00FF0000 as a ColorRef.
    // Text without a number gives 0, which is black and not the default.
    const Case cases[] = {
        {"0xFF0000", 0x000000FFu}, {"255", 0x00FF0000u}, {"0xff0000", 0x000000FFu}, {"0", 0u},
        {"none", 0u},              {"0377", 0x00FF0000u},
        {"0x1FFFFFFFF", 0x00F8F8F8u},  // beyond 32 bits: ToolTipFont's default
    };
    // Each case replaces the whole file and loads again, so no text carries over from the case
    // before.
    for (const Case& c : cases) {
        writeIni(std::string("[ToolTipFont]\nTextColor=") + c.text + "\n");
        loadFontSettings();
        EXPECT_EQ(ToolTipFont.TextColor, c.expected) << c.text;
        EXPECT_TRUE(ToolTipFont.hasTextColor);
    }

    writeIni("[Colors]\nSilver=0xCEFFFF\nToolTipColor=0xFF0000\nRed=0x00FF00\n");
    loadFontSettings();
    // This one text for Silver is read as 0xFFFFCE, its bytes in the opposite order, while the
    // file keeps it as written.
    EXPECT_EQ(silverColor, platform::colorFromRrggbb(0xFFFFCE));
    EXPECT_EQ(toolTipColor, 0xFF0000u);  // red, as every colour text reads
    EXPECT_EQ(redColor, rgb(0, 255, 0));
    // The file keeps the text it held.
    EXPECT_NE(iniBytes().find(" Silver=0xCEFFFF\r\n"), std::string::npos);

    // The same number in lower case is read as it stands. The exception depends on the exact text
    // and not on the value, so comparing parsed numbers would break this case.
    writeIni("[Colors]\nSilver=0xceffff\n");
    loadFontSettings();
    EXPECT_EQ(silverColor, platform::colorFromRrggbb(0xCEFFFF));
}

TEST_F(FontsIni, OddNumbersAreReadWithRangeChecks)
{
    struct Case {
        const char* line;
        // A pointer to member lets one loop check a different int field of DocumentFont for each
        // case.
        int GameFont::* field;
        int expected;  // the default of DocumentFont where the text is unusable
    };
    // Digits are read up to the first character that does not fit, so "12pt" gives 12. The default
    // is taken when there is no number, when it overflows, or when it is outside the key's range,
    // as with Size=100000, Spacing=200 and HeightOverride=-4. Negative values are accepted for
    // Spacing and the offsets.
    const Case cases[] = {
        {"Spacing=0.5", &GameFont::Spacing, 0},
        {"Spacing= 3", &GameFont::Spacing, 3},
        {"Spacing=-5", &GameFont::Spacing, -5},
        {"Spacing=abc", &GameFont::Spacing, 0},
        {"Spacing=99999999999", &GameFont::Spacing, 0},
        {"Spacing=200", &GameFont::Spacing, 0},
        {"Size=12pt", &GameFont::Size, 12},
        {"Size=-2147483649", &GameFont::Size, 10},
        {"Size=100000", &GameFont::Size, 10},
        {"Weight=0x2BC", &GameFont::Weight, 0},  // decimal keys read "0" and stop at the x
        {"OffsetXOverride=-7", &GameFont::OffsetXOverride, -7},
        {"OutlineWidth=2147483647", &GameFont::OutlineWidth, 0},
        {"HeightOverride=-4", &GameFont::HeightOverride, 0},
    };
    for (const Case& c : cases) {
        // Empties the log for each case, so messages from earlier cases do not pile up.
        headlessHost().clear();
        writeIni(std::string("[DocumentFont]\n") + c.line + "\n");
        loadFontSettings();
        EXPECT_EQ(DocumentFont.*c.field, c.expected) << c.line;
        // The file keeps what the user wrote.
        EXPECT_NE(iniBytes().find(std::string(" ") + c.line + "\r\n"), std::string::npos) << c.line;
    }
    // An unusable value is reported with the default taken.
    headlessHost().clear();
    writeIni("[DocumentFont]\nSpacing=abc\n");
    loadFontSettings();
    ASSERT_FALSE(headlessHost().log.empty());
    // The report names the section, the key and the text as written, so a user can find the line
    // in the file.
    EXPECT_NE(headlessHost().log.back().line.find("[DocumentFont] Spacing=abc"), std::string::npos);

    struct HeadCase {
        const char* text;
        float scale;
    };
    // Trailing text after a number is ignored, as in "1.25x". Zero, negative, not-a-number,
    // infinite and huge factors all fall back to 1.0. The accepted factors are exact in binary, so
    // comparing with == is sound.
    const HeadCase scales[] = {{"1.5", 1.5f}, {"1.25x", 1.25f}, {"abc", 1.0f}, {"0", 1.0f}, {"-1", 1.0f},
                               {"nan", 1.0f}, {"inf", 1.0f},    {"1e9", 1.0f}};
    for (const HeadCase& c : scales) {
        writeIni(std::string("[Scaling]\nGraphics=") + c.text + "\n");
        loadFontSettings();
        EXPECT_EQ(getUiScaleFactor(), c.scale) << c.text;
        // The transform has to follow the factor on both axes, with no shear.
        EXPECT_EQ(uiScaleTransform.m11, c.scale) << c.text;
        EXPECT_EQ(uiScaleTransform.m22, c.scale) << c.text;
        EXPECT_EQ(uiScaleTransform.m12, 0);
    }

    writeIni("[Unicode]\nUnicodeFont=n\nUnicodeFontx=5\nUnicodeFonty=7\n[Colors]\nToolTipAlpha=0x80\nToolTipDelay=012\n");
    loadFontSettings();
    // As with Background, the lower case "n" does not count as no, so it switches the Unicode
    // drawing on.
    EXPECT_TRUE(unicodeTextDrawing);
    EXPECT_EQ(unicodeOffsetX, 5);
    EXPECT_EQ(unicodeOffsetY, 7);
    // This key accepts hexadecimal, unlike Weight in the font sections, where 0x2BC stops at the x
    // and gives 0.
    EXPECT_EQ(toolTipAlpha, 0x80);
    EXPECT_EQ(toolTipDelay, 10);  // octal 012

    writeIni("[Unicode]\nUnicodeFont=N\nUnicodeFontx=left\nUnicodeFonty=99999999999\n[Colors]\nToolTipAlpha=300\n");
    loadFontSettings();
    EXPECT_FALSE(unicodeTextDrawing);
    EXPECT_EQ(unicodeOffsetX, 0);
    EXPECT_EQ(unicodeOffsetY, 0);
    // 300 does not fit the 0 to 255 of an alpha byte, so the default 204 is taken and the value is
    // not clamped to 255.
    EXPECT_EQ(toolTipAlpha, 204);

    writeIni("[SmallFont]\nwindowsFont=N\n");
    loadFontSettings();
    EXPECT_FALSE(SmallFont.isWindowsFont());
    // Without a Windows font the metrics are those of the 8 x 8 bitmap font, whatever the
    // section's size says.
    EXPECT_EQ(SmallFont.charWidth, 8);
    EXPECT_EQ(SmallFont.lineHeight, 8);
}

TEST_F(FontsIni, OverLongFaceNamesAreCutForUseButKeptInTheFile)
{
    // 39 characters; the "X" added below makes 40. No installed font is expected to have the name,
    // so the fallback face is used.
    const std::string forty = "Abcdefghij Klmnopqrst Uvwxyz 0123456789";
    ASSERT_EQ(forty.size(), 39u);
    writeIni("[MapFont]\nFont=" + forty + "X\n");
    loadFontSettings();
    // The face name is cut to 31 characters, both in typeface and in the description the font is
    // built from.
    EXPECT_EQ(std::string(MapFont.typeface), forty.substr(0, 31));
    EXPECT_EQ(MapFont.logFont.face, forty.substr(0, 31));
    EXPECT_TRUE(MapFont.fullHeightFont.usesFallbackFace());
    EXPECT_NE(iniBytes().find(" Font=" + forty + "X\r\n"), std::string::npos);

    // A save writes the face in use; 31 characters are written whole.
    EXPECT_TRUE(saveFontsIni());
    EXPECT_NE(iniBytes().find(" Font=" + forty.substr(0, 31) + "\r\n"), std::string::npos);
}

TEST_F(FontsIni, UnknownSectionsAndCommentsSurviveAReadButNotASave)
{
    // Holds an unknown section, a comment above any section, a "#" line with an "=" in it, and a
    // ";" comment directly above a key.
    writeIni("; my fonts\n[Mystery]\nfoo=bar\n[DocumentFont]\n# old=1\n; why\nSize=11\n");
    loadFontSettings();
    EXPECT_EQ(DocumentFont.Size, 11);
    const std::string read = iniBytes();
    // The write-back keeps the order of the lines but sets its own form: "\r\n" line ends and one
    // space before sections and keys, none before the opening comment.
    EXPECT_TRUE(read.starts_with("; my fonts\r\n [Mystery]\r\n foo=bar\r\n [DocumentFont]\r\n")) << read.substr(0, 60);
    // The "#" line goes through with the blank after its "#" dropped, so the search is for
    // "#old=1".
    EXPECT_NE(read.find("#old=1\r\n"), std::string::npos);
    EXPECT_NE(read.find("; why\r\n Size=11\r\n"), std::string::npos);

    EXPECT_TRUE(saveFontsIni());
    const std::string saved = iniBytes();
    // A save builds the file from the settings in memory and not from the old text, so nothing but
    // the known sections and keys comes out.
    expectLayout(saved, kSaveLayoutKeys);
    EXPECT_EQ(saved.find("Mystery"), std::string::npos);
    EXPECT_EQ(saved.find(';'), std::string::npos);
    EXPECT_EQ(saved.find('#'), std::string::npos);
}

TEST_F(FontsIni, SaveWritesTheSettingsInForceInItsExactLayout)
{
    loadFontSettings();
    DocumentFont.hasTextColor = false;  // both colour keys are written anyway
    DocumentFont.OutlineColor = 0;
    EXPECT_TRUE(saveFontsIni());
    const std::string saved = iniBytes();
    expectLayout(saved, kSaveLayoutKeys);
    const std::vector<std::string> lines = fileLines(saved);
    for (std::size_t i = 0; i < kHeadLines.size(); ++i)
        EXPECT_EQ(lines[i], kHeadLines[i]);
    EXPECT_EQ(lines[13], " [DocumentFont]");
    // DocumentFont has no alternate colour, so a save writes its field, 0, as six digits, where a
    // read leaves the text empty.
    EXPECT_EQ(lines[14], " AlternateTextColor=0x000000");
    EXPECT_EQ(lines[15], " TextColor=0xEFD814");
    // A read adds the default text "0" for this key, while a save writes the same colour with six
    // digits.
    EXPECT_EQ(lines[19], " OutlineColor=0x000000");
    EXPECT_EQ(lines[30], " Spacing=0");
    EXPECT_EQ(lines[31], " LineSpacing=1");
    // No file with the .tmp ending may stay beside the ini file once the save is done.
    EXPECT_FALSE(fs::exists(iniPath() + ".tmp"));
}

TEST_F(FontsIni, SaveThenReadGivesEverySettingBackAndTheSameBytes)
{
    // The values changed below differ from the defaults, so a setting that is lost on the way
    // cannot pass by falling back to its default.
    loadFontSettings();
    TitleFont.Size = 14;
    TitleFont.OffsetXOverride = 3;
    TitleFont.OffsetYOverride = -4;
    TitleFont.DropShadowColor = rgb(1, 2, 3);
    TitleFont.windowsFont = false;
    TitleFont.Background = true;
    // 31 characters is the longest face that is kept; snprintf adds the closing zero within the
    // size of the array.
    std::snprintf(TitleFont.typeface, sizeof TitleFont.typeface, "%s", std::string(31, 'T').c_str());
    toolTipColor = 0x123456;
    toolTipAlpha = 99;
    setUiScaleFactor(1.25f);
    unicodeTextDrawing = true;
    unicodeOffsetY = -3;
    ASSERT_TRUE(saveFontsIni());
    const std::string saved = iniBytes();

    // Forget everything, then read the saved file.
    resetDisplaySettings();
    // Resets the fonts as well as the display settings, so the values checked below can come from
    // nowhere but the file.
    for (const FontEntry& e : FontTable)
        resetFont(*e.gameFont);
    ASSERT_TRUE(loadFontSettings());
    EXPECT_EQ(iniBytes(), saved);  // nothing was missing, so the write-back is the file read
    EXPECT_EQ(TitleFont.Size, 14);
    EXPECT_EQ(TitleFont.OffsetXOverride, 3);
    EXPECT_EQ(TitleFont.OffsetYOverride, -4);
    EXPECT_EQ(TitleFont.DropShadowColor, rgb(1, 2, 3));
    EXPECT_FALSE(TitleFont.isWindowsFont());
    EXPECT_TRUE(TitleFont.Background);
    EXPECT_EQ(std::string(TitleFont.typeface), std::string(31, 'T'));
    EXPECT_EQ(toolTipColor, 0x123456u);
    EXPECT_EQ(toolTipAlpha, 99);
    EXPECT_EQ(getUiScaleFactor(), 1.25f);
    EXPECT_TRUE(unicodeTextDrawing);
    EXPECT_EQ(unicodeOffsetY, -3);

    // A second save of what was read must match byte for byte. Any rounding or change of notation
    // between writing and reading would show here.
    ASSERT_TRUE(saveFontsIni());
    EXPECT_EQ(iniBytes(), saved);
}

TEST_F(FontsIni, FontsKeepAlternateColoursTheirSectionsDoNotSet)
{
    // Set before the load. The default text of this key is empty for DocumentFont, and an empty
    // colour leaves the field as it was.
    DocumentFont.AlternateTextColor = rgb(7, 8, 9);
    loadFontSettings();
    EXPECT_EQ(DocumentFont.AlternateTextColor, rgb(7, 8, 9));
}

TEST_F(FontsIni, AFileThatCannotBeReadIsLeftAlone)
{
    // A folder where the file should be: defaults in force, nothing written.
    fs::create_directory(iniPath());
    // False tells the caller that the file was not read and completed, but the built-in settings
    // are in force all the same.
    EXPECT_FALSE(loadFontSettings());
    EXPECT_TRUE(fs::is_directory(iniPath()));
    EXPECT_STREQ(DocumentFont.typeface, "Consolas");
    EXPECT_FALSE(headlessHost().log.empty());
    // remove deletes a folder only if it is empty. It has to go before a file can take the same
    // path.
    fs::remove(iniPath());

    // A read-only file: a save changes nothing on disk.
    writeIni("[DocumentFont]\nSize=11\n");
    fs::permissions(iniPath(), fs::perms::owner_read);
    EXPECT_FALSE(saveFontsIni());
    // The result is false although the values were read: Size is 11 below. The section lacks most
    // keys, so the load had to write and could not.
    EXPECT_FALSE(loadFontSettings());  // the read-back cannot write either
    EXPECT_EQ(iniBytes(), "[DocumentFont]\nSize=11\n");
    EXPECT_EQ(DocumentFont.Size, 11);
    // Gives the write permission back, so the read-only state ends with this test.
    fs::permissions(iniPath(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(FontsIni, OverLongPathsAndNoFolderMeanNoFile)
{
    // Pad the folder so that the full path is exactly the longest accepted, then one more.
    const std::size_t base = folder_.size() + 1 + std::string(kFontsIniName).size() + 1;
    // Leaves more than 10 characters for the padded name and keeps the unsigned subtractions below
    // from wrapping around.
    ASSERT_LT(base, kMaxFontsIniPath - 10) << "the temporary folder's path is too long for this test";
    const std::string fits = folder_ + "/" + std::string(kMaxFontsIniPath - base, 'd');
    const std::string tooLong = folder_ + "/" + std::string(kMaxFontsIniPath - base + 1, 'e');
    fs::create_directory(fits);
    fs::create_directory(tooLong);

    setFontsIniFolder(fits);
    // The limit itself is still accepted, and the file is created there.
    EXPECT_EQ(fontsIniPath().size(), kMaxFontsIniPath);
    EXPECT_TRUE(loadFontSettings());
    EXPECT_TRUE(fs::exists(fontsIniPath()));

    setFontsIniFolder(tooLong);
    // One character over the limit gives an empty path. The path is not cut, so nothing is written
    // under a shortened name.
    EXPECT_EQ(fontsIniPath(), "");
    EXPECT_FALSE(loadFontSettings());
    EXPECT_FALSE(saveFontsIni());
    EXPECT_TRUE(fs::is_empty(tooLong));
    EXPECT_STREQ(DocumentFont.typeface, "Consolas");

    // An empty folder means there is no ini file at all: the load reports false, yet the built-in
    // fonts are in force.
    setFontsIniFolder({});
    EXPECT_FALSE(loadFontSettings());
    EXPECT_EQ(DocumentFont.Size, 10);
}

TEST_F(FontsIni, PythonConfigparserReadsWhatWeWrite)
{
    // command -v returns a status other than 0 when python3 is not found, and the test is then
    // skipped and not failed.
    if (std::system("command -v python3 > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 is not installed; the second reader is not run";
    loadFontSettings();
    ASSERT_TRUE(saveFontsIni());
    const std::string script = folder_ + "/read.py";
    const std::string out = folder_ + "/python.txt";
    // Strict mode makes Python fail on a repeated section or key. The optionxform line keeps the
    // case of the keys, which would otherwise be lowered, and without interpolation a "%" in a
    // value is plain text. A line indented deeper than the key before it would be read as its
    // continuation, so the equal indent of all saved lines matters.
    writeBytes(script,
               "import configparser, sys\n"
               "p = configparser.ConfigParser(delimiters=('=',), comment_prefixes=('#', ';'),\n"
               "                              inline_comment_prefixes=None, strict=True, interpolation=None)\n"
               "p.optionxform = str\n"
               "with open(sys.argv[1], encoding='utf-8') as f:\n"
               "    p.read_file(f)\n"
               "with open(sys.argv[2], 'w', encoding='utf-8', newline='\\n') as o:\n"
               "    for s in p.sections():\n"
               "        for k, v in p.items(s, raw=True):\n"
               "            o.write(s + '\\t' + k + '\\t' + v + '\\n')\n");
    // The quotes keep a path with blanks in it together as one argument.
    const std::string command = "python3 '" + script + "' '" + iniPath() + "' '" + out + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    std::string expected;
    // Our own parser lists the same file in the script's form: section, key and value with tabs
    // between. The order counts as well, since the two texts are compared whole.
    for (const IniRecord& r : CIniFile::parse(iniBytes()))
        if (!r.isSection())
            expected += r.section + "\t" + r.key + "\t" + r.value + "\n";
    EXPECT_EQ(readBytes(out), expected);
    // 10 head keys plus 39 fonts of 21 keys are 829, so two readers that both dropped the same
    // keys could not pass.
    EXPECT_EQ(std::count(expected.begin(), expected.end(), '\n'), 829);
}
