// The standard bitmaps: the program's fixed pictures as global objects, empty until the
// graphics loaders fill them, and the tables that tell each loader which objects it loads under
// which name and prefix.
#pragma once

#include <cstdint>

#include "graphics/uber_bitmap.h"

// Which variant prefixes a loader loads a standard bitmap for.
enum class BitmapPrefix : std::uint8_t {
    None,          // without prefix only
    IconSet,       // the prefix of the icon set being loaded; reloaded when the icon set changes
    Small,         // always "s_"
    Flags,         // without, "h_" and "s_", by display setting
    Roundels,      // without and "h_"
    NoneAndSmall,  // without and "s_"
};

// One standard bitmap as its loader sees it: the object (it carries its base name), the
// prefixes it is loaded for, and the player option that gives its alpha (null: opaque load).
struct StandardBitmapEntry {
    UberBitmap* bitmap;
    BitmapPrefix prefix;
    const char* alphaOption;
};

// ---- Screen bitmaps, in the order loadScreenBitmaps loads them ----
extern UberBitmap zrvn4MainBackgroundBitmap;
extern UberBitmap zrvn4LogoBitmap;
extern UberBitmap tolmarLogoBitmap;
extern UberBitmap outerPlaqueBitmap;
extern UberBitmap innerPlaqueBitmap;
extern UberBitmap groupPlaqueBitmap;
extern UberBitmap descriptionBackgroundBitmap;
extern UberBitmap combatBackground1Bitmap;
extern UberBitmap combatBackground2Bitmap;
extern UberBitmap combatBackground3Bitmap;
extern UberBitmap combatBackground4Bitmap;
extern UberBitmap standardButtonsBitmap;
extern UberBitmap standardButtons25pxNormalBitmap;
extern UberBitmap standardButtons25pxDownBitmap;
extern UberBitmap standardButtons25pxHoverBitmap;
extern UberBitmap standardButtons25pxDownHoverBitmap;
extern UberBitmap standardButtonsSmallerNormalBitmap;
extern UberBitmap standardButtonsSmallerDownBitmap;
extern UberBitmap standardButtonsSmallerHoverBitmap;
extern UberBitmap standardButtonsSmallerDownHoverBitmap;
extern UberBitmap standardButtonsNormalBitmap;
extern UberBitmap standardButtonsDownBitmap;
extern UberBitmap standardButtonsHoverBitmap;
extern UberBitmap standardButtonsDownHoverBitmap;
extern UberBitmap scrollbarBitmap;
extern UberBitmap wideButtonsBitmap;
extern UberBitmap wideTextButtonsBitmap;
extern UberBitmap doubleWideTextButtonsBitmap;
extern UberBitmap boxesBitmap;
extern UberBitmap tabsBitmap;
extern UberBitmap textButtonsBitmap;
extern UberBitmap flagsBitmap;
extern UberBitmap flagRoundelsBitmap;
extern UberBitmap unitViewBitmap;
extern UberBitmap unitViewNewBitmap;
extern UberBitmap smallUnitViewNewBitmap;
extern UberBitmap healthPiesBitmap;
extern UberBitmap screenNumbersBitmap;
extern UberBitmap supplyStateBitmap;
extern UberBitmap checkBoxSmallBitmap;
extern UberBitmap checkBoxLargeBitmap;
extern UberBitmap arrowsBitmap;
extern UberBitmap screenArrowheadsBitmap;
extern UberBitmap zrvFontBitmap;
extern UberBitmap zrvBoldFontBitmap;
extern UberBitmap zrvFontPinkBitmap;
extern UberBitmap screwsBitmap;
extern UberBitmap terrainInfoOutlineBitmap;
extern UberBitmap equipment256Bitmap;

// ---- Map bitmaps, one icon set at a time ----
extern UberBitmap mapNumbersBitmap;
extern UberBitmap counterPipsBitmap;
extern UberBitmap counterBackgroundShadowBitmap;
extern UberBitmap mapArrowheadsBitmap;
extern UberBitmap tilesMiscBitmap;
extern UberBitmap tilesHillsBitmap;
extern UberBitmap tilesHillsOverlayBitmap;
extern UberBitmap tilesHUrbanBitmap;
extern UberBitmap tilesCForestBitmap;
extern UberBitmap tilesDForestBitmap;
extern UberBitmap tilesMForestBitmap;
extern UberBitmap tilesTForestBitmap;
extern UberBitmap tilesSWaterBitmap;
extern UberBitmap tilesSlWaterBitmap;
extern UberBitmap tilesScWaterBitmap;
extern UberBitmap tilesDWaterBitmap;
extern UberBitmap tilesDcWaterBitmap;
extern UberBitmap tilesRiverBitmap;
extern UberBitmap tilesFloodedMarshBitmap;
extern UberBitmap tilesMarshBitmap;
extern UberBitmap tilesMountainousBitmap;
extern UberBitmap tilesImpassableBitmap;
extern UberBitmap tilesImprovedRoadBitmap;
extern UberBitmap tilesRoadBitmap;
extern UberBitmap tilesLCultivatedBitmap;
extern UberBitmap tilesHCultivatedBitmap;
extern UberBitmap tilesLUrbanBitmap;
extern UberBitmap tilesRlUrbanBitmap;
extern UberBitmap tilesRhUrbanBitmap;
extern UberBitmap tilesRailroadBitmap;
extern UberBitmap tilesDamagedRailroadBitmap;
extern UberBitmap tilesDamagedRailroadDamagedBridgeBitmap;
extern UberBitmap tilesRailroadDamagedBridgeBitmap;
extern UberBitmap tilesRoadDamagedBridgeBitmap;
extern UberBitmap tilesImprovedRoadDamagedBridgeBitmap;
extern UberBitmap tilesSandyBitmap;
extern UberBitmap tilesFortifiedLineBitmap;
extern UberBitmap tilesEscarpmentBitmap;
extern UberBitmap tilesMajorEscarpmentBitmap;
extern UberBitmap tilesBadlandsBitmap;
extern UberBitmap tilesDryRiverBitmap;
extern UberBitmap tilesCanalBitmap;
extern UberBitmap tilesMajorCanalBitmap;
extern UberBitmap tilesRSandyBitmap;
extern UberBitmap tilesAridBitmap;
extern UberBitmap tilesRockyBitmap;
extern UberBitmap tilesSnowBitmap;
extern UberBitmap tilesMudBitmap;
extern UberBitmap tilesFrozenBitmap;
extern UberBitmap tilesRoadSnowBitmap;
extern UberBitmap supplyTilesBitmap;
extern UberBitmap bordersBitmap;
extern UberBitmap tilesMajorRiverBitmap;
extern UberBitmap brassCursorBitmap;
extern UberBitmap steelCursorBitmap;
extern UberBitmap hexOutlineBitmap;
extern UberBitmap movementArrowsBitmap;
extern UberBitmap mapOptional0Bitmap;
extern UberBitmap mapOptional1Bitmap;
extern UberBitmap mapOptional2Bitmap;
extern UberBitmap mapOptional3Bitmap;
extern UberBitmap mapOptional4Bitmap;
extern UberBitmap mapOptional5Bitmap;
extern UberBitmap mapOptional6Bitmap;
extern UberBitmap mapOptional7Bitmap;
extern UberBitmap mapOptional8Bitmap;
extern UberBitmap mapOptional9Bitmap;

// ---- Mini-map tiles; "microtiles_misc" twice: the mini-map's and the one the Tiny views use
// for single pixels of unit markers ----
extern UberBitmap microtilesHUrbanBitmap;
extern UberBitmap microtilesHillsBitmap;
extern UberBitmap microtilesLUrbanBitmap;
extern UberBitmap microtilesMarshBitmap;
extern UberBitmap microtilesMiscBitmap;
extern UberBitmap unitMarkerMicrotilesBitmap;
extern UberBitmap microtilesMountainBitmap;
extern UberBitmap microtilesSandyBitmap;
extern UberBitmap microtilesAridBitmap;
extern UberBitmap microtilesWaterBitmap;
extern UberBitmap microtilesDeepWaterBitmap;

// ---- Other single bitmaps ----
extern UberBitmap d3BasesBitmap;           // "d3_bases", without prefix and "s_"
extern UberBitmap frameBitmap;             // "blackframe256" (the loader may pick the neutral frame)
extern UberBitmap combatViewStuffBitmap;   // "combatviewstuff"
extern UberBitmap counterScratchBitmap;    // scratch picture of the unit counter drawing
extern UberBitmap clearedMapBitmap;        // emptied by every map bitmap load
extern UberBitmap panelPictureBitmap;      // drawn by one of the map-side panels

// The loaders' tables, in load order.
extern const StandardBitmapEntry screenBitmapTable[49];
extern const StandardBitmapEntry mapBitmapTable[67];
extern const StandardBitmapEntry microtileBitmapTable[11];
extern const StandardBitmapEntry otherBitmapTable[6];

// ---- Arrays ----
inline constexpr int kCounterColourCount = 110;  // colour part of a unit's icon field, 0..109
inline constexpr int kD3IconPictureCount = 387;  // indexed as d3IconNames
inline constexpr int kTerrainBackgroundCount = 12;         // terrain features 0..11
inline constexpr int kTerrainOverlayBackgroundCount = 22;  // terrain features 12..33
inline constexpr int kFirstOverlayFeature = 12;

// Composed sheets of the 128 unit symbols per colour (cells of 31 by 31, 16 to a row).
extern UberBitmap counterSheets[kCounterColourCount];
extern UberBitmap smallCounterSheets[kCounterColourCount];
// The two counter symbol bases.
extern UberBitmap counterSymbolBases[2];
// The 3-D icon pictures, by 3-D icon number.
extern UberBitmap d3IconPictures[kD3IconPictureCount];
// Backgrounds of the macro terrain view by feature, and their base names.
extern UberBitmap terrainBackgrounds[kTerrainBackgroundCount];
extern const char* const terrainBackgroundNames[kTerrainBackgroundCount];
// Overlay backgrounds by feature - 12; a null name is a feature that has none and stays empty
// (rocky, escarpments, wadi, canals, fortified line).
extern UberBitmap terrainOverlayBackgrounds[kTerrainOverlayBackgroundCount];
extern const char* const terrainOverlayBackgroundNames[kTerrainOverlayBackgroundCount];

// Bounds-checked access for indexes that come from data. A unit colour outside 0..109 takes
// sheet 0, as the counter drawing does; a terrain feature without a background gives null.
UberBitmap& counterSheetFor(int colour);
UberBitmap& smallCounterSheetFor(int colour);
UberBitmap* d3IconPictureFor(int icon);
UberBitmap* terrainBackgroundFor(int feature);
UberBitmap* terrainOverlayBackgroundFor(int feature);
