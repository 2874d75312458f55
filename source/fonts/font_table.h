// The 39 configured fonts: the font object each kind of text is drawn with, and the table of
// their ini sections and built-in defaults.
#pragma once

#include "fonts/game_font.h"

inline constexpr int kFontCount = 39;

// One configured font's built-in defaults, each the text its ini key would hold. Constant data:
// the table is complete before any code runs, and a key missing from the file falls back on it.
struct FontEntry {
    const char* Size;
    const char* Weight;
    const char* Spacing;
    const char* LineSpacing;
    const char* HeightOverride;
    const char* WidthOverride;
    const char* OffsetXOverride;
    const char* OffsetYOverride;
    const char* Background;
    const char* OutlineWidth;
    const char* DropShadowSize;
    const char* DropShadowColor;
    const char* windowsFont;
    const char* BackColor;
    const char* OutlineColor;
    const char* GoldColor;
    const char* SilverColor;
    const char* RedColor;
    const char* TextColor;           // "" for none
    const char* AlternateTextColor;  // "" for none
    GameFont* gameFont;              // this entry's own font object (not owned)
    const char* sectionName;         // its section in the fonts ini
    const char* Font;                // typeface
    const char* const* displayName;  // the text pointer of its name in the fonts editor
};

// In section order, which is also the order fonts are read, written, released and cleared.
extern const FontEntry FontTable[kFontCount];

// The font objects. Each drawing uses its role's font directly.
extern GameFont DocumentFont;
extern GameFont MediumFont;
extern GameFont DialogMediumFont;
extern GameFont EquipmentDialogMediumFont;
extern GameFont SmallFont;
extern GameFont ObjectiveFont;
extern GameFont ToolTipFont;
extern GameFont SupplyFont;
extern GameFont SmallSupplyFont;
extern GameFont HugeSupplyFont;
extern GameFont PlaceNameFont;
extern GameFont PlaceNameFont1;
extern GameFont PlaceNameFont2;
extern GameFont PlaceNameFont3;
extern GameFont SmallPlaceNameFont;
extern GameFont SmallPlaceNameFont1;
extern GameFont SmallPlaceNameFont2;
extern GameFont SmallPlaceNameFont3;
extern GameFont HugePlaceNameFont;
extern GameFont HugePlaceNameFont1;
extern GameFont HugePlaceNameFont2;
extern GameFont HugePlaceNameFont3;
extern GameFont UnitInfoSmallFont;
extern GameFont UnitInfoMediumFont;
extern GameFont UnitInfoValueFont;
extern GameFont UnitInfoFixedFont;
extern GameFont StatusBarFont;
extern GameFont FixedStatusBarFont;
extern GameFont WideButtonFont;
extern GameFont TextButtonFont;
extern GameFont TitleScreenFont;
extern GameFont TitleFont;
extern GameFont SubtitleFont;
extern GameFont MapFont;
extern GameFont SmallMapFont;
extern GameFont HugeMapFont;
extern GameFont ButtonTabFont;
extern GameFont EditorFont;
extern GameFont EditorEquipmentFont;

// The entry of a section name (exact), or null.
const FontEntry* findFontEntry(std::string_view sectionName);

// Empties every font's text-extent cache; run at the start of every side's turn.
void clearFontTextCaches();
// Releases every font's platform fonts; before a reload and at shutdown, before the toolkit ends.
void releaseFonts();
