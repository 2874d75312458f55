// The 39 font objects and the built-in defaults of their ini sections.
#include "fonts/font_table.h"

#include "text/game_text.h"

// Defines the configured font objects and fills FontTable with the text each ini key falls back
// on. A table row pairs one object with its section, its display name and the settings in which
// fonts differ; entry() adds the shared settings and puts all of them in FontEntry's order. Code
// that walks the table reaches the object through the row's pointer, so a new font needs an object
// here, its extern declaration, a row and a larger kFontCount. The table holds nothing but
// addresses and literals, so constinit can demand that it is built at compile time, whatever the
// start-up order of the objects themselves.
GameFont DocumentFont;
GameFont MediumFont;
GameFont DialogMediumFont;
GameFont EquipmentDialogMediumFont;
GameFont SmallFont;
GameFont ObjectiveFont;
GameFont ToolTipFont;
GameFont SupplyFont;
GameFont SmallSupplyFont;
GameFont HugeSupplyFont;
GameFont PlaceNameFont;
// The defaults of PlaceNameFont and its numbered variants differ only in size and text colour: 10,
// 20, 10 and 7 points, with 0x00BFFF for the one ending in 2 and 0xe7c900 for the others.
GameFont PlaceNameFont1;
GameFont PlaceNameFont2;
GameFont PlaceNameFont3;
// This group repeats the sizes 10, 20, 10 and 7 of the PlaceNameFont group. Its defaults differ in
// weight (900 against 700) and vertical offset (3 against -2); the spacing texts "0" and "0.5"
// both read as 0.
GameFont SmallPlaceNameFont;
GameFont SmallPlaceNameFont1;
GameFont SmallPlaceNameFont2;
GameFont SmallPlaceNameFont3;
// This group is no larger in Size: it too starts at 10, 20, 10 and 7 points. Spacing 1 and
// negative vertical offsets set it apart, -3 for this font and -5 for the numbered ones.
GameFont HugePlaceNameFont;
GameFont HugePlaceNameFont1;
GameFont HugePlaceNameFont2;
GameFont HugePlaceNameFont3;
GameFont UnitInfoSmallFont;
GameFont UnitInfoMediumFont;
GameFont UnitInfoValueFont;
// Starts with the same defaults as UnitInfoValueFont except for the drop shadow, which is off
// here.
GameFont UnitInfoFixedFont;
GameFont StatusBarFont;
GameFont FixedStatusBarFont;
// Shares its defaults with TextButtonFont except for a height override of 8 and the lack of an
// alternate text colour.
GameFont WideButtonFont;
GameFont TextButtonFont;
GameFont TitleScreenFont;
GameFont TitleFont;
GameFont SubtitleFont;
GameFont MapFont;
GameFont SmallMapFont;
// Its defaults equal those of SmallMapFont; the separate object and section let the ini file set
// the two apart.
GameFont HugeMapFont;
GameFont ButtonTabFont;
GameFont EditorFont;
GameFont EditorEquipmentFont;

namespace {

// The settings in which the fonts differ, in the order of the table below.
struct FontDefaultsRow {
    // Each row needs an object of its own: fonts are read in table order, so with a shared object
    // the later row would overwrite the settings of the earlier one.
    GameFont* font;
    // Must be unique, since findFontEntry returns the first exact match. Renaming a section cuts
    // it off from values already in a user's file: the next read finds no keys under the new name
    // and adds the defaults there.
    const char* section;
    // The address of the text pointer, not the text. The address is a compile-time constant even
    // if the pointer is not, and a reader that follows it gets the text in force at that moment.
    const char* const* displayName;
    // May carry style words, as in "Cambria Italic" or "Segoe Condensed Bold"; weight is still
    // given in its own column.
    const char* face;
    // In points, as decimal text; a negative number would ask for a cell height instead. Reading
    // accepts -400 to 400.
    const char* size;
    // Accepted from 0 to 1000; the rows use 500, 700 and 900.
    const char* weight;
    const char* spacing;  // "0.5" reads as 0: only the leading integer counts
    // "1" for DocumentFont and DialogMediumFont, "0" for the other rows.
    const char* lineSpacing;
    // Negative texts are refused on reading, unlike those of the offsets. A refused default would
    // leave nothing to fall back on, so the text here must stay within 0 to 1000.
    const char* heightOverride;
    // May be negative: ButtonTabFont uses "-12" and SupplyFont "1", while the other rows stay at
    // "0".
    const char* offsetXOverride;
    // May be negative too; the rows run from "-5" to "3".
    const char* offsetYOverride;
    // Width and colour are separate settings, so "0" here does not empty outlineColor: MediumFont
    // has width "0" and still carries 0x343b2a.
    const char* outlineWidth;
    // Runs from "0" to "3" in the table; reading accepts -100 to 100.
    const char* dropShadowSize;
    // Needs a readable colour even where the size is "0", because the text is read for every font.
    // It may not be "", as only the two text colours are skipped when empty.
    const char* dropShadowColor;
    // Read and stored although entry() sets Background to "N" for every row, so a file that
    // switches the background on finds a colour already there.
    const char* backColor;
    const char* outlineColor;
    // Filled in for every row here. With "" the reader would skip it and FontSettings would keep
    // its own initial value.
    const char* textColor;
    // Often "". The empty text is then what getIniValue returns for a missing key, and
    // readFontEntry leaves the alternate colour unset instead of reporting an unusable value.
    const char* alternateTextColor;
};

// Every font shares the rest: no width override, no background, drawn with its typeface, and
// the same gold, silver and red.
constexpr FontEntry entry(const FontDefaultsRow& r)
{
    // The order is that of FontEntry's members, not of the row, and nearly all of them are const
    // char*, so the compiler would accept two swapped texts without a word. For MediumFont the
    // result begins "12", "500", "0", "0", "0", then the shared width override "0", and ends with
    // the object, the section, "Segoe Condensed Bold" and the display name. Returning by value is
    // fine although the row is a temporary, because only pointers to literals and global objects
    // are copied. A member added to FontEntry must be added here at the same place.
    return FontEntry{
        r.size, r.weight, r.spacing, r.lineSpacing, r.heightOverride, "0", r.offsetXOverride, r.offsetYOverride,
        "N", r.outlineWidth, r.dropShadowSize, r.dropShadowColor, "Y", r.backColor, r.outlineColor,
        "0xEFD814", "0xF5F5F5", "0xFF0000", r.textColor, r.alternateTextColor,
        r.font, r.section, r.face, r.displayName,
    };
}

}  // namespace

// Colour texts are 0xRRGGBB in either letter case; "" means no colour of the font's own.
constinit const FontEntry FontTable[kFontCount] = {
    // Columns as in FontDefaultsRow: font, section, display name, Font, Size, Weight, Spacing,
    // LineSpacing, HeightOverride, OffsetXOverride, OffsetYOverride, OutlineWidth, DropShadowSize,
    // DropShadowColor, BackColor, OutlineColor, TextColor, AlternateTextColor.
    entry({&DocumentFont,              "DocumentFont",              &DOCUMENT_FONT_STRING,                "Consolas",             "10", "700", "0",   "1", "0", "0",   "0",  "0", "0", "0",        "0x7F7F7F", "0",        "0xEFD814", ""}),
    entry({&MediumFont,                "MediumFont",                &MEDIUM_FONT_STRING,                  "Segoe Condensed Bold", "12", "500", "0",   "0", "0", "0",   "0",  "0", "1", "0x343b2a", "0x7F7F7F", "0x343b2a", "0xEFD814", ""}),
    entry({&DialogMediumFont,          "DialogMediumFont",          &DIALOG_MEDIUM_FONT_STRING,           "Segoe Condensed Bold", "12", "500", "0",   "1", "0", "0",   "0",  "0", "1", "0x343b2a", "0x7F7F7F", "0x343b2a", "0xEFD814", "0xCEFFFF"}),
    entry({&EquipmentDialogMediumFont, "EquipmentDialogMediumFont", &EQUIPMENT_DIALOG_MEDIUM_FONT_STRING, "Segoe Condensed Bold", "10", "500", "1",   "0", "0", "0",   "0",  "0", "1", "0x343b2a", "0x7F7F7F", "0x343b2a", "0xEFD814", "0xffffff"}),
    entry({&SmallFont,                 "SmallFont",                 &SMALL_FONT_STRING,                   "Segoe UI",             "10", "900", "1",   "0", "0", "0",   "0",  "0", "0", "0",        "0x7F7F7F", "0",        "0xEFD814", ""}),
    entry({&ObjectiveFont,             "ObjectiveFont",             &OBJECTIVE_FONT_STRING,               "Segoe Condensed Bold", "12", "900", "0",   "0", "0", "0",   "0",  "1", "1", "0x0b0b0b", "0xFFFFFF", "0x0b0b0b", "0xb6e6e9", ""}),
    entry({&ToolTipFont,               "ToolTipFont",               &TOOLTIP_FONT_STRING,                 "Arial",                "11", "500", "0",   "0", "0", "0",   "0",  "0", "0", "0",        "0x7F7F7F", "0",        "0xF8F8F8", ""}),
    entry({&SupplyFont,                "SupplyFont",                &SUPPLY_FONT_STRING,                  "Segoe Condensed Bold", "9",  "500", "1",   "0", "0", "1",   "0",  "1", "0", "0",        "0x7F7F7F", "0",        "0xF5F5F5", "0x00BFFF"}),
    entry({&SmallSupplyFont,           "SmallSupplyFont",           &SMALL_SUPPLY_FONT_STRING,            "Segoe Condensed Bold", "7",  "500", "1",   "0", "0", "0",   "0",  "1", "0", "0",        "0x7F7F7F", "0",        "0xF5F5F5", "0x00BFFF"}),
    entry({&HugeSupplyFont,            "HugeSupplyFont",            &HUGE_SUPPLY_FONT_STRING,             "Segoe Condensed Bold", "11", "500", "1",   "0", "0", "0",   "0",  "1", "0", "0",        "0x7F7F7F", "0",        "0xF5F5F5", "0x00BFFF"}),
    entry({&PlaceNameFont,             "PlaceNameFont",             &PLACENAME_FONT_STRING,               "Cambria Italic",       "10", "700", "0.5", "0", "0", "0",   "-2", "1", "2", "0x080808", "0x7F7F7F", "0x080808", "0xe7c900", ""}),
    entry({&PlaceNameFont1,            "PlaceNameFont1",            &PLACENAME1_FONT_STRING,              "Cambria Italic",       "20", "700", "0.5", "0", "0", "0",   "-2", "1", "2", "0x080808", "0x7F7F7F", "0x080808", "0xe7c900", ""}),
    entry({&PlaceNameFont2,            "PlaceNameFont2",            &PLACENAME2_FONT_STRING,              "Cambria Italic",       "10", "700", "0.5", "0", "0", "0",   "-2", "1", "2", "0x080808", "0x7F7F7F", "0x080808", "0x00BFFF", ""}),
    entry({&PlaceNameFont3,            "PlaceNameFont3",            &PLACENAME3_FONT_STRING,              "Cambria Italic",       "7",  "700", "0.5", "0", "0", "0",   "-2", "1", "2", "0x080808", "0x7F7F7F", "0x080808", "0xe7c900", ""}),
    entry({&SmallPlaceNameFont,        "SmallPlaceNameFont",        &SMALL_PLACENAME_FONT_STRING,         "Cambria Italic",       "10", "900", "0",   "0", "0", "0",   "3",  "1", "2", "0x080808", "0x7F7F7F", "0x080808", "0xe7c900", ""}),
    entry({&SmallPlaceNameFont1,       "SmallPlaceNameFont1",       &SMALL_PLACENAME1_FONT_STRING,        "Cambria Italic",       "20", "900", "0",   "0", "0", "0",   "3",  "1", "2", "0x080808", "0x7F7F7F", "0x080808", "0xe7c900", ""}),
    entry({&SmallPlaceNameFont2,       "SmallPlaceNameFont2",       &SMALL_PLACENAME2_FONT_STRING,        "Cambria Italic",       "10", "900", "0",   "0", "0", "0",   "3",  "1", "2", "0x080808", "0x7F7F7F", "0x080808", "0x00BFFF", ""}),
    entry({&SmallPlaceNameFont3,       "SmallPlaceNameFont3",       &SMALL_PLACENAME3_FONT_STRING,        "Cambria Italic",       "7",  "900", "0",   "0", "0", "0",   "3",  "1", "2", "0x080808", "0x7F7F7F", "0x080808", "0xe7c900", ""}),
    entry({&HugePlaceNameFont,         "HugePlaceNameFont",         &HUGE_PLACENAME_FONT_STRING,          "Cambria Italic",       "10", "900", "1",   "0", "0", "0",   "-3", "1", "2", "0x080808", "0x7F7F7F", "0x080808", "0xe7c900", ""}),
    entry({&HugePlaceNameFont1,        "HugePlaceNameFont1",        &HUGE_PLACENAME1_FONT_STRING,         "Cambria Italic",       "20", "900", "1",   "0", "0", "0",   "-5", "1", "2", "0x080808", "0x7F7F7F", "0x080808", "0xe7c900", ""}),
    entry({&HugePlaceNameFont2,        "HugePlaceNameFont2",        &HUGE_PLACENAME2_FONT_STRING,         "Cambria Italic",       "10", "900", "1",   "0", "0", "0",   "-5", "1", "3", "0x080808", "0x7F7F7F", "0x080808", "0x00BFFF", ""}),
    entry({&HugePlaceNameFont3,        "HugePlaceNameFont3",        &HUGE_PLACENAME3_FONT_STRING,         "Cambria Italic",       "7",  "900", "1",   "0", "0", "0",   "-5", "1", "3", "0x080808", "0x7F7F7F", "0x080808", "0xe7c900", ""}),
    entry({&UnitInfoSmallFont,         "UnitInfoSmallFont",         &UNIT_INFO_SMALL_FONT_STRING,         "Segoe Condensed Bold", "13", "900", "1",   "0", "0", "0",   "0",  "0", "1", "0x0e0e0e", "0x7F7F7F", "0x080808", "0xEFD814", "0xFFFFFF"}),
    entry({&UnitInfoMediumFont,        "UnitInfoMediumFont",        &UNIT_INFO_MEDIUM_FONT_STRING,        "Segoe Condensed Bold", "11", "900", "0",   "0", "0", "0",   "2",  "0", "1", "0x0e0e0e", "0x7F7F7F", "0",        "0xEFD814", ""}),
    entry({&UnitInfoValueFont,         "UnitInfoValueFont",         &UNIT_INFO_VALUE_FONT_STRING,         "Segoe Condensed",      "8",  "900", "1",   "0", "0", "0",   "0",  "0", "1", "0x0e0e0e", "0x7F7F7F", "0",        "0xEFD814", ""}),
    entry({&UnitInfoFixedFont,         "UnitInfoFixedFont",         &UNIT_INFO_FIXED_FONT_STRING,         "Segoe Condensed",      "8",  "900", "1",   "0", "0", "0",   "0",  "0", "0", "0",        "0x7F7F7F", "0",        "0xEFD814", ""}),
    entry({&StatusBarFont,             "StatusBarFont",             &STATUS_BAR_FONT_STRING,              "Segoe Condensed",      "9",  "900", "1",   "0", "0", "0",   "0",  "2", "0", "0x080808", "0",        "0x343b2a", "0xEFD814", ""}),
    entry({&FixedStatusBarFont,        "FixedStatusBarFont",        &FIXED_STATUS_BAR_FONT_STRING,        "Times New Roman",      "8",  "900", "1",   "0", "0", "0",   "0",  "0", "0", "0",        "0x7F7F7F", "0",        "0xEFD814", ""}),
    entry({&WideButtonFont,            "WideButtonFont",            &WIDE_BUTTON_FONT_STRING,             "Segoe Condensed Bold", "12", "500", "0",   "0", "8", "0",   "-2", "0", "1", "0x343b2a", "0x7F7F7F", "0x343b2a", "0xEFD814", ""}),
    entry({&TextButtonFont,            "TextButtonFont",            &TEXT_BUTTON_FONT_STRING,             "Segoe Condensed Bold", "12", "500", "0",   "0", "0", "0",   "-2", "0", "1", "0x343b2a", "0x7F7F7F", "0x343b2a", "0xEFD814", "0xffffff"}),
    entry({&TitleScreenFont,           "TitleScreenFont",           &TITLE_SCREEN_FONT_STRING,            "Cambria Bold",         "20", "500", "1",   "0", "0", "0",   "0",  "0", "2", "0x343b2a", "0x7F7F7F", "0x343b2a", "0xdde2c7", ""}),
    entry({&TitleFont,                 "TitleFont",                 &TITLE_FONT_STRING,                   "Cambria Bold",         "20", "700", "1",   "0", "0", "0",   "0",  "0", "2", "0x343b2a", "0x7F7F7F", "0",        "0xF5F5F5", ""}),
    entry({&SubtitleFont,              "SubtitleFont",              &SUBTITLE_FONT_STRING,                "Cambria Bold",         "14", "700", "1",   "0", "0", "0",   "2",  "0", "2", "0x343b2a", "0x7F7F7F", "0",        "0xF5F5F5", ""}),
    entry({&MapFont,                   "MapFont",                   &MAP_FONT_STRING,                     "Verdana",              "8",  "900", "0",   "0", "0", "0",   "0",  "1", "0", "0",        "0x7F7F7F", "0x28383a", "0xaadfe7", ""}),
    entry({&SmallMapFont,              "SmallMapFont",              &SMALL_MAP_FONT_STRING,               "Verdana",              "8",  "900", "1",   "0", "0", "0",   "0",  "1", "0", "0",        "0x7F7F7F", "0",        "0xaadfe7", ""}),
    entry({&HugeMapFont,               "HugeMapFont",               &HUGE_MAP_FONT_STRING,                "Verdana",              "8",  "900", "1",   "0", "0", "0",   "0",  "1", "0", "0",        "0x7F7F7F", "0",        "0xaadfe7", ""}),
    entry({&ButtonTabFont,             "ButtonTabFont",             &BUTTON_TAB_FONT_STRING,              "Segoe Condensed Bold", "13", "900", "1",   "0", "0", "-12", "-5", "0", "1", "0x0e0e0e", "0x7F7F7F", "0x080808", "0xF5F5F5", ""}),
    entry({&EditorFont,                "EditorFont",                &EDITOR_FONT_STRING,                  "Verdana",              "8",  "900", "1",   "0", "0", "0",   "0",  "1", "0", "0",        "0x7F7F7F", "0",        "0xEFD814", ""}),
    entry({&EditorEquipmentFont,       "EditorEquipmentFont",       &EDITOR_EQUIPMENT_FONT_STRING,        "Verdana",              "7",  "900", "1",   "0", "0", "0",   "0",  "1", "0", "0",        "0x7F7F7F", "0",        "0xEFD814", ""}),
};
