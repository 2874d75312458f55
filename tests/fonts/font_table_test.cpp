// The font table: 39 distinct fonts in section order, their built-in defaults and display names.
#include "fonts/font_table.h"

#include "text/game_text.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

// Walks the table by position and looks each row up by name as well, so the order and the lookup
// are proved against the same list.
TEST(FontTable, HoldsThirtyNineDistinctFontsInSectionOrder)
{
    // Sized by kFontCount: a surplus name would not compile, and a missing one would leave a null
    // pointer at the end that no section name equals.
    const char* const order[kFontCount] = {
        "DocumentFont", "MediumFont", "DialogMediumFont", "EquipmentDialogMediumFont", "SmallFont", "ObjectiveFont",
        "ToolTipFont", "SupplyFont", "SmallSupplyFont", "HugeSupplyFont", "PlaceNameFont", "PlaceNameFont1",
        "PlaceNameFont2", "PlaceNameFont3", "SmallPlaceNameFont", "SmallPlaceNameFont1", "SmallPlaceNameFont2",
        "SmallPlaceNameFont3", "HugePlaceNameFont", "HugePlaceNameFont1", "HugePlaceNameFont2",
        "HugePlaceNameFont3", "UnitInfoSmallFont", "UnitInfoMediumFont", "UnitInfoValueFont", "UnitInfoFixedFont",
        "StatusBarFont", "FixedStatusBarFont", "WideButtonFont", "TextButtonFont", "TitleScreenFont", "TitleFont",
        "SubtitleFont", "MapFont", "SmallMapFont", "HugeMapFont", "ButtonTabFont", "EditorFont",
        "EditorEquipmentFont",
    };
    // Collects the address of each row's font. A set drops repeats, so two rows sharing one
    // GameFont would leave it smaller than kFontCount at the end.
    std::set<const GameFont*> fonts;
    for (int i = 0; i < kFontCount; ++i) {
        const FontEntry& e = FontTable[i];
        EXPECT_STREQ(e.sectionName, order[i]);
        // Compares addresses, not contents: the lookup must hand back the table's own row. It
        // would also fail if an earlier row carried the same section name and was found first.
        EXPECT_EQ(findFontEntry(order[i]), &e);
        // Fatal, unlike the checks around it, so that a null pointer never enters the set and
        // counts as a distinct font.
        ASSERT_NE(e.gameFont, nullptr);
        fonts.insert(e.gameFont);
        // Must stop the test here, because the next line reads through this pointer.
        ASSERT_NE(e.displayName, nullptr);
        // displayName points at a text pointer, so it is followed once to get the text itself. A
        // slot of 0 or more means the text was found among the game texts.
        EXPECT_GE(textSlotOf(*e.displayName), 0) << e.sectionName;
        // Shared by every font.
        EXPECT_STREQ(e.WidthOverride, "0");
        // The settings are held as text, so flags, numbers and colours alike are compared
        // character by character.
        EXPECT_STREQ(e.Background, "N");
        EXPECT_STREQ(e.windowsFont, "Y");
        EXPECT_STREQ(e.GoldColor, "0xEFD814");
        EXPECT_STREQ(e.SilverColor, "0xF5F5F5");
        EXPECT_STREQ(e.RedColor, "0xFF0000");
        EXPECT_STRNE(e.TextColor, "") << e.sectionName;  // every font has its own text colour
    }
    EXPECT_EQ(fonts.size(), static_cast<std::size_t>(kFontCount));
    // The lookup is case-sensitive, and a name that matches no row gives null.
    EXPECT_EQ(findFontEntry("documentfont"), nullptr);
    // The set above proves only that the fonts differ from each other. These two lines tie the
    // first row and the last, index 38 of 39, to the font objects they must fill.
    EXPECT_EQ(FontTable[0].gameFont, &DocumentFont);
    EXPECT_EQ(FontTable[38].gameFont, &EditorEquipmentFont);
}

// Picks rows whose values stand out and finds them by section name, so it does not depend on their
// position. It also covers the wording of the display names, which the full table of defaults
// below leaves out.
TEST(FontTable, RowsKeepTheirIndividualDefaults)
{
    struct Case {
        const char* section;
        const char* face;
        const char* size;
        const char* spacing;
        const char* heightOverride;
        const char* offsetX;
        const char* offsetY;
        const char* backColor;
        const char* textColor;
        const char* alternate;
        const char* displayName;
    };
    // The picks include a fractional spacing (PlaceNameFont2, 0.5), a height override
    // (WideButtonFont, 8), offsets negative on both axes (ButtonTabFont, -12 and -5) and a back
    // colour of plain "0" (StatusBarFont).
    const Case cases[] = {
        {"DocumentFont", "Consolas", "10", "0", "0", "0", "0", "0x7F7F7F", "0xEFD814", "", "Document Font"},
        {"DialogMediumFont", "Segoe Condensed Bold", "12", "0", "0", "0", "0", "0x7F7F7F", "0xEFD814", "0xCEFFFF",
         "Dialog Medium Font"},
        {"ObjectiveFont", "Segoe Condensed Bold", "12", "0", "0", "0", "0", "0xFFFFFF", "0xb6e6e9", "",
         "Objective Font"},
        {"SupplyFont", "Segoe Condensed Bold", "9", "1", "0", "1", "0", "0x7F7F7F", "0xF5F5F5", "0x00BFFF",
         "Supply Font"},
        {"PlaceNameFont2", "Cambria Italic", "10", "0.5", "0", "0", "-2", "0x7F7F7F", "0x00BFFF", "",
         "Placename2 Font"},
        {"HugePlaceNameFont", "Cambria Italic", "10", "1", "0", "0", "-3", "0x7F7F7F", "0xe7c900", "",
         "Huge Placename Font"},
        {"StatusBarFont", "Segoe Condensed", "9", "1", "0", "0", "0", "0", "0xEFD814", "", "Status Bar Font"},
        {"WideButtonFont", "Segoe Condensed Bold", "12", "0", "8", "0", "-2", "0x7F7F7F", "0xEFD814", "",
         "Wide Button Font"},
        {"ButtonTabFont", "Segoe Condensed Bold", "13", "1", "0", "-12", "-5", "0x7F7F7F", "0xF5F5F5", "",
         "Button Tab Font"},
        {"EditorEquipmentFont", "Verdana", "7", "1", "0", "0", "0", "0x7F7F7F", "0xEFD814", "",
         "Editor Equipment Font"},
    };
    for (const Case& c : cases) {
        const FontEntry* e = findFontEntry(c.section);
        // Ends the test on a failed lookup, since each check below reads through the pointer.
        ASSERT_NE(e, nullptr) << c.section;
        EXPECT_STREQ(e->Font, c.face) << c.section;
        EXPECT_STREQ(e->Size, c.size) << c.section;
        EXPECT_STREQ(e->Spacing, c.spacing) << c.section;
        EXPECT_STREQ(e->HeightOverride, c.heightOverride) << c.section;
        EXPECT_STREQ(e->OffsetXOverride, c.offsetX) << c.section;
        EXPECT_STREQ(e->OffsetYOverride, c.offsetY) << c.section;
        EXPECT_STREQ(e->BackColor, c.backColor) << c.section;
        EXPECT_STREQ(e->TextColor, c.textColor) << c.section;
        EXPECT_STREQ(e->AlternateTextColor, c.alternate) << c.section;
        // Goes from the row's text to its slot and from the slot to the built-in wording, so the
        // row must point at the right game text and that text must have the right default.
        EXPECT_STREQ(builtInText(textSlotOf(*e->displayName)), c.displayName) << c.section;
    }
}

// Rows are matched by index here, not by name, so a font added to or moved in FontTable needs the
// same change in this list.
TEST(FontTable, EveryFontHasTheDefaultOfEachSetting)
{
    // The whole table of defaults, column by column as the fonts ini names them; "" is no
    // colour of the font's own.
    struct Row {
        // The rows below are filled by position and all members are strings, so swapping two
        // members or two columns would still compile and would only show up as failed comparisons.
        // In the DocumentFont row, "10", "700", "0", "1" are size, weight, spacing and line
        // spacing.
        const char *section, *face, *size, *weight, *spacing, *lineSpacing, *heightOverride, *offsetX, *offsetY;
        const char *outlineWidth, *dropShadowSize, *dropShadowColor, *backColor, *outlineColor, *textColor,
            *alternateTextColor;
    };
    const Row rows[kFontCount] = {
        {"DocumentFont", "Consolas", "10", "700", "0", "1", "0", "0", "0", "0", "0", "0", "0x7F7F7F", "0", "0xEFD814", ""},
        {"MediumFont", "Segoe Condensed Bold", "12", "500", "0", "0", "0", "0", "0", "0", "1", "0x343b2a", "0x7F7F7F", "0x343b2a", "0xEFD814", ""},
        {"DialogMediumFont", "Segoe Condensed Bold", "12", "500", "0", "1", "0", "0", "0", "0", "1", "0x343b2a", "0x7F7F7F", "0x343b2a", "0xEFD814", "0xCEFFFF"},
        {"EquipmentDialogMediumFont", "Segoe Condensed Bold", "10", "500", "1", "0", "0", "0", "0", "0", "1", "0x343b2a", "0x7F7F7F", "0x343b2a", "0xEFD814", "0xffffff"},
        {"SmallFont", "Segoe UI", "10", "900", "1", "0", "0", "0", "0", "0", "0", "0", "0x7F7F7F", "0", "0xEFD814", ""},
        {"ObjectiveFont", "Segoe Condensed Bold", "12", "900", "0", "0", "0", "0", "0", "1", "1", "0x0b0b0b", "0xFFFFFF", "0x0b0b0b", "0xb6e6e9", ""},
        {"ToolTipFont", "Arial", "11", "500", "0", "0", "0", "0", "0", "0", "0", "0", "0x7F7F7F", "0", "0xF8F8F8", ""},
        {"SupplyFont", "Segoe Condensed Bold", "9", "500", "1", "0", "0", "1", "0", "1", "0", "0", "0x7F7F7F", "0", "0xF5F5F5", "0x00BFFF"},
        {"SmallSupplyFont", "Segoe Condensed Bold", "7", "500", "1", "0", "0", "0", "0", "1", "0", "0", "0x7F7F7F", "0", "0xF5F5F5", "0x00BFFF"},
        {"HugeSupplyFont", "Segoe Condensed Bold", "11", "500", "1", "0", "0", "0", "0", "1", "0", "0", "0x7F7F7F", "0", "0xF5F5F5", "0x00BFFF"},
        {"PlaceNameFont", "Cambria Italic", "10", "700", "0.5", "0", "0", "0", "-2", "1", "2", "0x080808", "0x7F7F7F", "0x080808", "0xe7c900", ""},
        {"PlaceNameFont1", "Cambria Italic", "20", "700", "0.5", "0", "0", "0", "-2", "1", "2", "0x080808", "0x7F7F7F", "0x080808", "0xe7c900", ""},
        {"PlaceNameFont2", "Cambria Italic", "10", "700", "0.5", "0", "0", "0", "-2", "1", "2", "0x080808", "0x7F7F7F", "0x080808", "0x00BFFF", ""},
        {"PlaceNameFont3", "Cambria Italic", "7", "700", "0.5", "0", "0", "0", "-2", "1", "2", "0x080808", "0x7F7F7F", "0x080808", "0xe7c900", ""},
        {"SmallPlaceNameFont", "Cambria Italic", "10", "900", "0", "0", "0", "0", "3", "1", "2", "0x080808", "0x7F7F7F", "0x080808", "0xe7c900", ""},
        {"SmallPlaceNameFont1", "Cambria Italic", "20", "900", "0", "0", "0", "0", "3", "1", "2", "0x080808", "0x7F7F7F", "0x080808", "0xe7c900", ""},
        {"SmallPlaceNameFont2", "Cambria Italic", "10", "900", "0", "0", "0", "0", "3", "1", "2", "0x080808", "0x7F7F7F", "0x080808", "0x00BFFF", ""},
        {"SmallPlaceNameFont3", "Cambria Italic", "7", "900", "0", "0", "0", "0", "3", "1", "2", "0x080808", "0x7F7F7F", "0x080808", "0xe7c900", ""},
        {"HugePlaceNameFont", "Cambria Italic", "10", "900", "1", "0", "0", "0", "-3", "1", "2", "0x080808", "0x7F7F7F", "0x080808", "0xe7c900", ""},
        {"HugePlaceNameFont1", "Cambria Italic", "20", "900", "1", "0", "0", "0", "-5", "1", "2", "0x080808", "0x7F7F7F", "0x080808", "0xe7c900", ""},
        {"HugePlaceNameFont2", "Cambria Italic", "10", "900", "1", "0", "0", "0", "-5", "1", "3", "0x080808", "0x7F7F7F", "0x080808", "0x00BFFF", ""},
        {"HugePlaceNameFont3", "Cambria Italic", "7", "900", "1", "0", "0", "0", "-5", "1", "3", "0x080808", "0x7F7F7F", "0x080808", "0xe7c900", ""},
        {"UnitInfoSmallFont", "Segoe Condensed Bold", "13", "900", "1", "0", "0", "0", "0", "0", "1", "0x0e0e0e", "0x7F7F7F", "0x080808", "0xEFD814", "0xFFFFFF"},
        {"UnitInfoMediumFont", "Segoe Condensed Bold", "11", "900", "0", "0", "0", "0", "2", "0", "1", "0x0e0e0e", "0x7F7F7F", "0", "0xEFD814", ""},
        {"UnitInfoValueFont", "Segoe Condensed", "8", "900", "1", "0", "0", "0", "0", "0", "1", "0x0e0e0e", "0x7F7F7F", "0", "0xEFD814", ""},
        {"UnitInfoFixedFont", "Segoe Condensed", "8", "900", "1", "0", "0", "0", "0", "0", "0", "0", "0x7F7F7F", "0", "0xEFD814", ""},
        {"StatusBarFont", "Segoe Condensed", "9", "900", "1", "0", "0", "0", "0", "2", "0", "0x080808", "0", "0x343b2a", "0xEFD814", ""},
        {"FixedStatusBarFont", "Times New Roman", "8", "900", "1", "0", "0", "0", "0", "0", "0", "0", "0x7F7F7F", "0", "0xEFD814", ""},
        {"WideButtonFont", "Segoe Condensed Bold", "12", "500", "0", "0", "8", "0", "-2", "0", "1", "0x343b2a", "0x7F7F7F", "0x343b2a", "0xEFD814", ""},
        {"TextButtonFont", "Segoe Condensed Bold", "12", "500", "0", "0", "0", "0", "-2", "0", "1", "0x343b2a", "0x7F7F7F", "0x343b2a", "0xEFD814", "0xffffff"},
        {"TitleScreenFont", "Cambria Bold", "20", "500", "1", "0", "0", "0", "0", "0", "2", "0x343b2a", "0x7F7F7F", "0x343b2a", "0xdde2c7", ""},
        {"TitleFont", "Cambria Bold", "20", "700", "1", "0", "0", "0", "0", "0", "2", "0x343b2a", "0x7F7F7F", "0", "0xF5F5F5", ""},
        {"SubtitleFont", "Cambria Bold", "14", "700", "1", "0", "0", "0", "2", "0", "2", "0x343b2a", "0x7F7F7F", "0", "0xF5F5F5", ""},
        {"MapFont", "Verdana", "8", "900", "0", "0", "0", "0", "0", "1", "0", "0", "0x7F7F7F", "0x28383a", "0xaadfe7", ""},
        {"SmallMapFont", "Verdana", "8", "900", "1", "0", "0", "0", "0", "1", "0", "0", "0x7F7F7F", "0", "0xaadfe7", ""},
        {"HugeMapFont", "Verdana", "8", "900", "1", "0", "0", "0", "0", "1", "0", "0", "0x7F7F7F", "0", "0xaadfe7", ""},
        {"ButtonTabFont", "Segoe Condensed Bold", "13", "900", "1", "0", "0", "-12", "-5", "0", "1", "0x0e0e0e", "0x7F7F7F", "0x080808", "0xF5F5F5", ""},
        {"EditorFont", "Verdana", "8", "900", "1", "0", "0", "0", "0", "1", "0", "0", "0x7F7F7F", "0", "0xEFD814", ""},
        {"EditorEquipmentFont", "Verdana", "7", "900", "1", "0", "0", "0", "0", "1", "0", "0", "0x7F7F7F", "0", "0xEFD814", ""},
    };
    // Relies on both arrays having kFontCount entries. A row left out of the list would be all
    // null pointers, which differ from any string and so fail.
    for (int i = 0; i < kFontCount; ++i) {
        const Row& r = rows[i];
        const FontEntry& e = FontTable[i];
        // Adds the section name to each failure message in this pass, which is why the checks
        // below do not print it themselves.
        SCOPED_TRACE(r.section);
        // When this fails along with many others, the two lists are out of step; when it passes, a
        // failure below is a single wrong default.
        EXPECT_STREQ(e.sectionName, r.section);
        EXPECT_STREQ(e.Font, r.face);
        EXPECT_STREQ(e.Size, r.size);
        EXPECT_STREQ(e.Weight, r.weight);
        EXPECT_STREQ(e.Spacing, r.spacing);
        // Two rows differ from "0" here: DocumentFont and DialogMediumFont have "1".
        EXPECT_STREQ(e.LineSpacing, r.lineSpacing);
        // WideButtonFont is the one row with a value other than "0", namely "8".
        EXPECT_STREQ(e.HeightOverride, r.heightOverride);
        EXPECT_STREQ(e.OffsetXOverride, r.offsetX);
        EXPECT_STREQ(e.OffsetYOverride, r.offsetY);
        EXPECT_STREQ(e.OutlineWidth, r.outlineWidth);
        EXPECT_STREQ(e.DropShadowSize, r.dropShadowSize);
        // A shadow colour can be set while the shadow size is 0, as in StatusBarFont with
        // "0x080808", so the two columns have to be checked separately.
        EXPECT_STREQ(e.DropShadowColor, r.dropShadowColor);
        EXPECT_STREQ(e.BackColor, r.backColor);
        EXPECT_STREQ(e.OutlineColor, r.outlineColor);
        // The case of the hex digits counts: "0xe7c900" and "0xE7C900" are the same colour but
        // would not match here.
        EXPECT_STREQ(e.TextColor, r.textColor);
        // An empty string and a null pointer are different to this check, so a font with no
        // alternate colour must hold "" and not null.
        EXPECT_STREQ(e.AlternateTextColor, r.alternateTextColor);
    }
    // The settings every font shares are checked with the table's order above.
}
