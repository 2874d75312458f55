// The standard bitmap objects and the loaders' tables of them.
#include "graphics/standard_bitmaps.h"

// Every object starts empty: no image, no file name, no cached variant.

STANDARD_BITMAP_CONSTINIT UberBitmap zrvn4MainBackgroundBitmap{"ZRVN4_mainbackground"};
// The string in braces is the base name by which a loader finds the picture. It can differ from
// the identifier, as with standardButtonsBitmap and "Standardbuttons256", so renaming an object
// leaves its picture alone while editing the string changes it. These definitions run in the same
// order as the rows of screenBitmapTable, which makes the two lists easy to compare.
STANDARD_BITMAP_CONSTINIT UberBitmap zrvn4LogoBitmap{"ZRVN4_logo"};
STANDARD_BITMAP_CONSTINIT UberBitmap tolmarLogoBitmap{"TolmarLogo"};
STANDARD_BITMAP_CONSTINIT UberBitmap outerPlaqueBitmap{"outerPlaque"};
STANDARD_BITMAP_CONSTINIT UberBitmap innerPlaqueBitmap{"innerPlaque"};
STANDARD_BITMAP_CONSTINIT UberBitmap groupPlaqueBitmap{"groupPlaque"};
// Has a picture of its own but no alpha option of its own: its row in screenBitmapTable names
// "GroupBackgroundAlpha", the same option as groupPlaqueBitmap.
STANDARD_BITMAP_CONSTINIT UberBitmap descriptionBackgroundBitmap{"descriptionBackground"};
STANDARD_BITMAP_CONSTINIT UberBitmap combatBackground1Bitmap{"combatBackground1"};
STANDARD_BITMAP_CONSTINIT UberBitmap combatBackground2Bitmap{"combatBackground2"};
STANDARD_BITMAP_CONSTINIT UberBitmap combatBackground3Bitmap{"combatBackground3"};
STANDARD_BITMAP_CONSTINIT UberBitmap combatBackground4Bitmap{"combatBackground4"};
STANDARD_BITMAP_CONSTINIT UberBitmap standardButtonsBitmap{"Standardbuttons256"};
// The button pictures come as a grid: three size groups (25px, smaller and the one without a size
// word) times four states (NORMAL, DOWN, HOVER, DOWNHOVER), which makes twelve objects beside the
// plain "Standardbuttons256". Size and state are part of the base name, not a variant prefix, so
// each combination needs its own object and its own table row.
STANDARD_BITMAP_CONSTINIT UberBitmap standardButtons25pxNormalBitmap{"Standardbuttons256-25px-NORMAL"};
STANDARD_BITMAP_CONSTINIT UberBitmap standardButtons25pxDownBitmap{"Standardbuttons256-25px-DOWN"};
STANDARD_BITMAP_CONSTINIT UberBitmap standardButtons25pxHoverBitmap{"Standardbuttons256-25px-HOVER"};
STANDARD_BITMAP_CONSTINIT UberBitmap standardButtons25pxDownHoverBitmap{"Standardbuttons256-25px-DOWNHOVER"};
STANDARD_BITMAP_CONSTINIT UberBitmap standardButtonsSmallerNormalBitmap{"Standardbuttons256-smaller-NORMAL"};
STANDARD_BITMAP_CONSTINIT UberBitmap standardButtonsSmallerDownBitmap{"Standardbuttons256-smaller-DOWN"};
STANDARD_BITMAP_CONSTINIT UberBitmap standardButtonsSmallerHoverBitmap{"Standardbuttons256-smaller-HOVER"};
STANDARD_BITMAP_CONSTINIT UberBitmap standardButtonsSmallerDownHoverBitmap{"Standardbuttons256-smaller-DOWNHOVER"};
STANDARD_BITMAP_CONSTINIT UberBitmap standardButtonsNormalBitmap{"Standardbuttons256-NORMAL"};
STANDARD_BITMAP_CONSTINIT UberBitmap standardButtonsDownBitmap{"Standardbuttons256-DOWN"};
STANDARD_BITMAP_CONSTINIT UberBitmap standardButtonsHoverBitmap{"Standardbuttons256-HOVER"};
STANDARD_BITMAP_CONSTINIT UberBitmap standardButtonsDownHoverBitmap{"Standardbuttons256-DOWNHOVER"};
STANDARD_BITMAP_CONSTINIT UberBitmap scrollbarBitmap{"scrollbar"};
STANDARD_BITMAP_CONSTINIT UberBitmap wideButtonsBitmap{"widebuttons"};
STANDARD_BITMAP_CONSTINIT UberBitmap wideTextButtonsBitmap{"widetextbuttons"};
STANDARD_BITMAP_CONSTINIT UberBitmap doubleWideTextButtonsBitmap{"doublewidetextbuttons"};
STANDARD_BITMAP_CONSTINIT UberBitmap boxesBitmap{"boxes"};
STANDARD_BITMAP_CONSTINIT UberBitmap tabsBitmap{"tabs"};
STANDARD_BITMAP_CONSTINIT UberBitmap textButtonsBitmap{"textButtons"};
// The base name stays without a prefix here; the display setting decides which variants are
// wanted, and the table row says so with BitmapPrefix::Flags.
STANDARD_BITMAP_CONSTINIT UberBitmap flagsBitmap{"flags"};
STANDARD_BITMAP_CONSTINIT UberBitmap flagRoundelsBitmap{"FlagRoundels"};
STANDARD_BITMAP_CONSTINIT UberBitmap unitViewBitmap{"unitview"};
STANDARD_BITMAP_CONSTINIT UberBitmap unitViewNewBitmap{"unitviewNew"};
// Shares the base name "unitviewNew" with the object above. The difference lies in the table: this
// one is loaded with BitmapPrefix::Small and the other with BitmapPrefix::None, so the two hold
// different variants of one picture and must stay separate objects.
STANDARD_BITMAP_CONSTINIT UberBitmap smallUnitViewNewBitmap{"unitviewNew"};
STANDARD_BITMAP_CONSTINIT UberBitmap healthPiesBitmap{"healthpies"};
// "numbers" is used twice: this object belongs to the screen set and is loaded without a prefix,
// while mapNumbersBitmap takes the prefix of the current icon set. Merging them would make the
// screen's digits change with the map's icon set.
STANDARD_BITMAP_CONSTINIT UberBitmap screenNumbersBitmap{"numbers"};
STANDARD_BITMAP_CONSTINIT UberBitmap supplyStateBitmap{"supplystate"};
STANDARD_BITMAP_CONSTINIT UberBitmap checkBoxSmallBitmap{"checkBoxSmall"};
STANDARD_BITMAP_CONSTINIT UberBitmap checkBoxLargeBitmap{"checkBoxLarge"};
STANDARD_BITMAP_CONSTINIT UberBitmap arrowsBitmap{"arrows"};
// Same split as for "numbers": this is the screen's copy without a prefix, and mapArrowheadsBitmap
// is the icon set's copy.
STANDARD_BITMAP_CONSTINIT UberBitmap screenArrowheadsBitmap{"arrowheads"};
STANDARD_BITMAP_CONSTINIT UberBitmap zrvFontBitmap{"zrvfont"};
STANDARD_BITMAP_CONSTINIT UberBitmap zrvBoldFontBitmap{"zrvboldfont"};
STANDARD_BITMAP_CONSTINIT UberBitmap zrvFontPinkBitmap{"zrvfont-pink"};
STANDARD_BITMAP_CONSTINIT UberBitmap screwsBitmap{"screws"};
STANDARD_BITMAP_CONSTINIT UberBitmap terrainInfoOutlineBitmap{"h_TerrainInfoOutline"};
STANDARD_BITMAP_CONSTINIT UberBitmap equipment256Bitmap{"equipment256"};

// From here to mapOptional9Bitmap the objects belong to mapBitmapTable, where each row has
// BitmapPrefix::IconSet. One object therefore stands for the same picture in whichever icon set is
// loaded, and its contents are replaced when the set changes.
STANDARD_BITMAP_CONSTINIT UberBitmap mapNumbersBitmap{"numbers"};
STANDARD_BITMAP_CONSTINIT UberBitmap counterPipsBitmap{"counterPips"};
STANDARD_BITMAP_CONSTINIT UberBitmap counterBackgroundShadowBitmap{"CounterBackgroundShadow"};
STANDARD_BITMAP_CONSTINIT UberBitmap mapArrowheadsBitmap{"arrowheads"};
STANDARD_BITMAP_CONSTINIT UberBitmap tilesMiscBitmap{"tiles_misc"};
STANDARD_BITMAP_CONSTINIT UberBitmap tilesHillsBitmap{"tiles_hills"};
STANDARD_BITMAP_CONSTINIT UberBitmap tilesHillsOverlayBitmap{"tiles_hills_overlay"};
STANDARD_BITMAP_CONSTINIT UberBitmap tilesHUrbanBitmap{"tiles_h_urban"};
STANDARD_BITMAP_CONSTINIT UberBitmap tilesCForestBitmap{"tiles_c_forest"};
STANDARD_BITMAP_CONSTINIT UberBitmap tilesDForestBitmap{"tiles_d_forest"};
STANDARD_BITMAP_CONSTINIT UberBitmap tilesMForestBitmap{"tiles_m_forest"};
STANDARD_BITMAP_CONSTINIT UberBitmap tilesTForestBitmap{"tiles_t_forest"};
STANDARD_BITMAP_CONSTINIT UberBitmap tilesSWaterBitmap{"tiles_s_water"};
STANDARD_BITMAP_CONSTINIT UberBitmap tilesSlWaterBitmap{"tiles_sl_water"};
STANDARD_BITMAP_CONSTINIT UberBitmap tilesScWaterBitmap{"tiles_sc_water"};
STANDARD_BITMAP_CONSTINIT UberBitmap tilesDWaterBitmap{"tiles_d_water"};
STANDARD_BITMAP_CONSTINIT UberBitmap tilesDcWaterBitmap{"tiles_dc_water"};
STANDARD_BITMAP_CONSTINIT UberBitmap tilesRiverBitmap{"tiles_river"};
STANDARD_BITMAP_CONSTINIT UberBitmap tilesFloodedMarshBitmap{"tiles_floodedmarsh"};
STANDARD_BITMAP_CONSTINIT UberBitmap tilesMarshBitmap{"tiles_marsh"};
STANDARD_BITMAP_CONSTINIT UberBitmap tilesMountainousBitmap{"tiles_mountainous"};
STANDARD_BITMAP_CONSTINIT UberBitmap tilesImpassableBitmap{"tiles_impassable"};
STANDARD_BITMAP_CONSTINIT UberBitmap tilesImprovedRoadBitmap{"tiles_improvedroad"};
STANDARD_BITMAP_CONSTINIT UberBitmap tilesRoadBitmap{"tiles_road"};
STANDARD_BITMAP_CONSTINIT UberBitmap tilesLCultivatedBitmap{"tiles_l_cultivated"};
STANDARD_BITMAP_CONSTINIT UberBitmap tilesHCultivatedBitmap{"tiles_h_cultivated"};
STANDARD_BITMAP_CONSTINIT UberBitmap tilesLUrbanBitmap{"tiles_l_urban"};
STANDARD_BITMAP_CONSTINIT UberBitmap tilesRlUrbanBitmap{"tiles_rl_urban"};
STANDARD_BITMAP_CONSTINIT UberBitmap tilesRhUrbanBitmap{"tiles_rh_urban"};
// Railroads have four pictures because damage to the track and damage to a bridge are combined:
// neither, track, track and bridge, bridge alone. The road and the improved road have just two
// each, the normal one and the one with a damaged bridge.
STANDARD_BITMAP_CONSTINIT UberBitmap tilesRailroadBitmap{"tiles_railroad"};
STANDARD_BITMAP_CONSTINIT UberBitmap tilesDamagedRailroadBitmap{"tiles_damaged_railroad"};
STANDARD_BITMAP_CONSTINIT UberBitmap tilesDamagedRailroadDamagedBridgeBitmap{"tiles_damaged_railroad_damaged_bridge"};
STANDARD_BITMAP_CONSTINIT UberBitmap tilesRailroadDamagedBridgeBitmap{"tiles_railroad_damaged_bridge"};
STANDARD_BITMAP_CONSTINIT UberBitmap tilesRoadDamagedBridgeBitmap{"tiles_road_damaged_bridge"};
STANDARD_BITMAP_CONSTINIT UberBitmap tilesImprovedRoadDamagedBridgeBitmap{"tiles_improvedroad_damaged_bridge"};
STANDARD_BITMAP_CONSTINIT UberBitmap tilesSandyBitmap{"tiles_sandy"};
STANDARD_BITMAP_CONSTINIT UberBitmap tilesFortifiedLineBitmap{"tiles_fortifiedline"};
STANDARD_BITMAP_CONSTINIT UberBitmap tilesEscarpmentBitmap{"tiles_escarpment"};
STANDARD_BITMAP_CONSTINIT UberBitmap tilesMajorEscarpmentBitmap{"tiles_major_escarpment"};
STANDARD_BITMAP_CONSTINIT UberBitmap tilesBadlandsBitmap{"tiles_badlands"};
STANDARD_BITMAP_CONSTINIT UberBitmap tilesDryRiverBitmap{"tiles_dry_river"};
STANDARD_BITMAP_CONSTINIT UberBitmap tilesCanalBitmap{"tiles_canal"};
STANDARD_BITMAP_CONSTINIT UberBitmap tilesMajorCanalBitmap{"tiles_major_canal"};
STANDARD_BITMAP_CONSTINIT UberBitmap tilesRSandyBitmap{"tiles_r_sandy"};
STANDARD_BITMAP_CONSTINIT UberBitmap tilesAridBitmap{"tiles_arid"};
STANDARD_BITMAP_CONSTINIT UberBitmap tilesRockyBitmap{"tiles_rocky"};
STANDARD_BITMAP_CONSTINIT UberBitmap tilesSnowBitmap{"tiles_snow"};
STANDARD_BITMAP_CONSTINIT UberBitmap tilesMudBitmap{"tiles_mud"};
STANDARD_BITMAP_CONSTINIT UberBitmap tilesFrozenBitmap{"tiles_frozen"};
STANDARD_BITMAP_CONSTINIT UberBitmap tilesRoadSnowBitmap{"tiles_road_snow"};
STANDARD_BITMAP_CONSTINIT UberBitmap supplyTilesBitmap{"supply"};
STANDARD_BITMAP_CONSTINIT UberBitmap bordersBitmap{"borders"};
STANDARD_BITMAP_CONSTINIT UberBitmap tilesMajorRiverBitmap{"tiles_major_river"};
STANDARD_BITMAP_CONSTINIT UberBitmap brassCursorBitmap{"brass_cursor"};
STANDARD_BITMAP_CONSTINIT UberBitmap steelCursorBitmap{"steel_cursor"};
STANDARD_BITMAP_CONSTINIT UberBitmap hexOutlineBitmap{"hexoutline"};
STANDARD_BITMAP_CONSTINIT UberBitmap movementArrowsBitmap{"movement_arrows"};
// The ten optional pictures are separate objects, not an array, so the digit in the name can't be
// used as an index. Code that wants them by number needs its own list or their rows in
// mapBitmapTable, where they are the last ten, at indexes 57 to 66.
STANDARD_BITMAP_CONSTINIT UberBitmap mapOptional0Bitmap{"mapOptional0"};
STANDARD_BITMAP_CONSTINIT UberBitmap mapOptional1Bitmap{"mapOptional1"};
STANDARD_BITMAP_CONSTINIT UberBitmap mapOptional2Bitmap{"mapOptional2"};
STANDARD_BITMAP_CONSTINIT UberBitmap mapOptional3Bitmap{"mapOptional3"};
STANDARD_BITMAP_CONSTINIT UberBitmap mapOptional4Bitmap{"mapOptional4"};
STANDARD_BITMAP_CONSTINIT UberBitmap mapOptional5Bitmap{"mapOptional5"};
STANDARD_BITMAP_CONSTINIT UberBitmap mapOptional6Bitmap{"mapOptional6"};
STANDARD_BITMAP_CONSTINIT UberBitmap mapOptional7Bitmap{"mapOptional7"};
STANDARD_BITMAP_CONSTINIT UberBitmap mapOptional8Bitmap{"mapOptional8"};
STANDARD_BITMAP_CONSTINIT UberBitmap mapOptional9Bitmap{"mapOptional9"};

STANDARD_BITMAP_CONSTINIT UberBitmap microtilesHUrbanBitmap{"microtiles_h_urban"};
STANDARD_BITMAP_CONSTINIT UberBitmap microtilesHillsBitmap{"microtiles_hills"};
STANDARD_BITMAP_CONSTINIT UberBitmap microtilesLUrbanBitmap{"microtiles_l_urban"};
STANDARD_BITMAP_CONSTINIT UberBitmap microtilesMarshBitmap{"microtiles_marsh"};
STANDARD_BITMAP_CONSTINIT UberBitmap microtilesMiscBitmap{"microtiles_misc"};
// Has the same base name and the same prefix rule as microtilesMiscBitmap, so both start from the
// same picture. They are still two objects with separate state, and each has its own row in
// microtileBitmapTable.
STANDARD_BITMAP_CONSTINIT UberBitmap unitMarkerMicrotilesBitmap{"microtiles_misc"};
STANDARD_BITMAP_CONSTINIT UberBitmap microtilesMountainBitmap{"microtiles_mountain"};
STANDARD_BITMAP_CONSTINIT UberBitmap microtilesSandyBitmap{"microtiles_sandy"};
STANDARD_BITMAP_CONSTINIT UberBitmap microtilesAridBitmap{"microtiles_arid"};
STANDARD_BITMAP_CONSTINIT UberBitmap microtilesWaterBitmap{"microtiles_water"};
STANDARD_BITMAP_CONSTINIT UberBitmap microtilesDeepWaterBitmap{"microtiles_deep_water"};

STANDARD_BITMAP_CONSTINIT UberBitmap d3BasesBitmap{"d3_bases"};
STANDARD_BITMAP_CONSTINIT UberBitmap frameBitmap{"blackframe256"};
STANDARD_BITMAP_CONSTINIT UberBitmap combatViewStuffBitmap{"combatviewstuff"};
// This object and the next two are built without a base name, unlike the single bitmaps above.
// They still have rows in otherBitmapTable, so code that walks that table meets entries whose
// object names no picture and must not count on a name being there.
STANDARD_BITMAP_CONSTINIT UberBitmap counterScratchBitmap;
STANDARD_BITMAP_CONSTINIT UberBitmap clearedMapBitmap;
STANDARD_BITMAP_CONSTINIT UberBitmap panelPictureBitmap;

// The arrays from here on hold objects without base names, and none of them appears in the four
// loader tables. Whatever fills them has to supply the name or the contents for each element. This
// array has one element per unit colour, so the index is the colour itself, 0 to 109.
STANDARD_BITMAP_CONSTINIT UberBitmap counterSheets[kCounterColourCount]{};
// Parallel to counterSheets: the same colour number selects the matching element in both, so the
// two sizes must keep the same length.
STANDARD_BITMAP_CONSTINIT UberBitmap smallCounterSheets[kCounterColourCount]{};
STANDARD_BITMAP_CONSTINIT UberBitmap counterSymbolBases[2]{};
// The index is the 3-D icon number, 0 to 386. The order of the elements is tied to d3IconNames, so
// a change there shifts which picture an icon number gets.
STANDARD_BITMAP_CONSTINIT UberBitmap d3IconPictures[kD3IconPictureCount]{};
// Element i goes with terrainBackgroundNames[i]; for this array the index is also the terrain
// feature number.
STANDARD_BITMAP_CONSTINIT UberBitmap terrainBackgrounds[kTerrainBackgroundCount]{};
// Element i goes with terrainOverlayBackgroundNames[i] and with feature i + 12. Elements whose
// name is null exist merely to keep the index arithmetic simple, and terrainOverlayBackgroundFor
// does not hand them out.
STANDARD_BITMAP_CONSTINIT UberBitmap terrainOverlayBackgrounds[kTerrainOverlayBackgroundCount]{};

// The size is written out here and in the header, and the two must agree or the file won't
// compile. Too many rows are also an error, but too few are not: the remaining rows would be
// filled with a null bitmap pointer, so a removed row needs both sizes lowered. Eight rows name an
// alpha option, and six of those share "GroupBackgroundAlpha", so that one option affects the
// group and description plaques and all four combat backgrounds. Flags, roundels and the small
// unit view are the three rows with a prefix rule other than None.
const StandardBitmapEntry screenBitmapTable[49] = {
    {&zrvn4MainBackgroundBitmap, BitmapPrefix::None, nullptr},
    {&zrvn4LogoBitmap, BitmapPrefix::None, nullptr},
    {&tolmarLogoBitmap, BitmapPrefix::None, nullptr},
    {&outerPlaqueBitmap, BitmapPrefix::None, "OuterBackgroundAlpha"},
    {&innerPlaqueBitmap, BitmapPrefix::None, "InnerBackgroundAlpha"},
    {&groupPlaqueBitmap, BitmapPrefix::None, "GroupBackgroundAlpha"},
    {&descriptionBackgroundBitmap, BitmapPrefix::None, "GroupBackgroundAlpha"},
    {&combatBackground1Bitmap, BitmapPrefix::None, "GroupBackgroundAlpha"},
    {&combatBackground2Bitmap, BitmapPrefix::None, "GroupBackgroundAlpha"},
    {&combatBackground3Bitmap, BitmapPrefix::None, "GroupBackgroundAlpha"},
    {&combatBackground4Bitmap, BitmapPrefix::None, "GroupBackgroundAlpha"},
    {&standardButtonsBitmap, BitmapPrefix::None, nullptr},
    {&standardButtons25pxNormalBitmap, BitmapPrefix::None, nullptr},
    {&standardButtons25pxDownBitmap, BitmapPrefix::None, nullptr},
    {&standardButtons25pxHoverBitmap, BitmapPrefix::None, nullptr},
    {&standardButtons25pxDownHoverBitmap, BitmapPrefix::None, nullptr},
    {&standardButtonsSmallerNormalBitmap, BitmapPrefix::None, nullptr},
    {&standardButtonsSmallerDownBitmap, BitmapPrefix::None, nullptr},
    {&standardButtonsSmallerHoverBitmap, BitmapPrefix::None, nullptr},
    {&standardButtonsSmallerDownHoverBitmap, BitmapPrefix::None, nullptr},
    {&standardButtonsNormalBitmap, BitmapPrefix::None, nullptr},
    {&standardButtonsDownBitmap, BitmapPrefix::None, nullptr},
    {&standardButtonsHoverBitmap, BitmapPrefix::None, nullptr},
    {&standardButtonsDownHoverBitmap, BitmapPrefix::None, nullptr},
    {&scrollbarBitmap, BitmapPrefix::None, nullptr},
    {&wideButtonsBitmap, BitmapPrefix::None, nullptr},
    {&wideTextButtonsBitmap, BitmapPrefix::None, nullptr},
    {&doubleWideTextButtonsBitmap, BitmapPrefix::None, nullptr},
    {&boxesBitmap, BitmapPrefix::None, nullptr},
    {&tabsBitmap, BitmapPrefix::None, nullptr},
    {&textButtonsBitmap, BitmapPrefix::None, nullptr},
    {&flagsBitmap, BitmapPrefix::Flags, nullptr},
    {&flagRoundelsBitmap, BitmapPrefix::Roundels, nullptr},
    {&unitViewBitmap, BitmapPrefix::None, nullptr},
    {&unitViewNewBitmap, BitmapPrefix::None, nullptr},
    {&smallUnitViewNewBitmap, BitmapPrefix::Small, nullptr},
    {&healthPiesBitmap, BitmapPrefix::None, nullptr},
    {&screenNumbersBitmap, BitmapPrefix::None, nullptr},
    {&supplyStateBitmap, BitmapPrefix::None, nullptr},
    {&checkBoxSmallBitmap, BitmapPrefix::None, nullptr},
    {&checkBoxLargeBitmap, BitmapPrefix::None, nullptr},
    {&arrowsBitmap, BitmapPrefix::None, nullptr},
    {&screenArrowheadsBitmap, BitmapPrefix::None, nullptr},
    {&zrvFontBitmap, BitmapPrefix::None, nullptr},
    {&zrvBoldFontBitmap, BitmapPrefix::None, nullptr},
    {&zrvFontPinkBitmap, BitmapPrefix::None, nullptr},
    {&screwsBitmap, BitmapPrefix::None, nullptr},
    {&terrainInfoOutlineBitmap, BitmapPrefix::None, nullptr},
    {&equipment256Bitmap, BitmapPrefix::None, nullptr},
};

// Every row has the same rule, IconSet with no alpha option, so the whole table is loaded opaque
// and is due again when the icon set changes. A map picture that should survive such a change
// belongs in another table. A new map picture takes four edits: the extern declaration, the
// definition, the row here, and the size both here and in the header.
const StandardBitmapEntry mapBitmapTable[67] = {
    {&mapNumbersBitmap, BitmapPrefix::IconSet, nullptr},
    {&counterPipsBitmap, BitmapPrefix::IconSet, nullptr},
    {&counterBackgroundShadowBitmap, BitmapPrefix::IconSet, nullptr},
    {&mapArrowheadsBitmap, BitmapPrefix::IconSet, nullptr},
    {&tilesMiscBitmap, BitmapPrefix::IconSet, nullptr},
    {&tilesHillsBitmap, BitmapPrefix::IconSet, nullptr},
    {&tilesHillsOverlayBitmap, BitmapPrefix::IconSet, nullptr},
    {&tilesHUrbanBitmap, BitmapPrefix::IconSet, nullptr},
    {&tilesCForestBitmap, BitmapPrefix::IconSet, nullptr},
    {&tilesDForestBitmap, BitmapPrefix::IconSet, nullptr},
    {&tilesMForestBitmap, BitmapPrefix::IconSet, nullptr},
    {&tilesTForestBitmap, BitmapPrefix::IconSet, nullptr},
    {&tilesSWaterBitmap, BitmapPrefix::IconSet, nullptr},
    {&tilesSlWaterBitmap, BitmapPrefix::IconSet, nullptr},
    {&tilesScWaterBitmap, BitmapPrefix::IconSet, nullptr},
    {&tilesDWaterBitmap, BitmapPrefix::IconSet, nullptr},
    {&tilesDcWaterBitmap, BitmapPrefix::IconSet, nullptr},
    {&tilesRiverBitmap, BitmapPrefix::IconSet, nullptr},
    {&tilesFloodedMarshBitmap, BitmapPrefix::IconSet, nullptr},
    {&tilesMarshBitmap, BitmapPrefix::IconSet, nullptr},
    {&tilesMountainousBitmap, BitmapPrefix::IconSet, nullptr},
    {&tilesImpassableBitmap, BitmapPrefix::IconSet, nullptr},
    {&tilesImprovedRoadBitmap, BitmapPrefix::IconSet, nullptr},
    {&tilesRoadBitmap, BitmapPrefix::IconSet, nullptr},
    {&tilesLCultivatedBitmap, BitmapPrefix::IconSet, nullptr},
    {&tilesHCultivatedBitmap, BitmapPrefix::IconSet, nullptr},
    {&tilesLUrbanBitmap, BitmapPrefix::IconSet, nullptr},
    {&tilesRlUrbanBitmap, BitmapPrefix::IconSet, nullptr},
    {&tilesRhUrbanBitmap, BitmapPrefix::IconSet, nullptr},
    {&tilesRailroadBitmap, BitmapPrefix::IconSet, nullptr},
    {&tilesDamagedRailroadBitmap, BitmapPrefix::IconSet, nullptr},
    {&tilesDamagedRailroadDamagedBridgeBitmap, BitmapPrefix::IconSet, nullptr},
    {&tilesRailroadDamagedBridgeBitmap, BitmapPrefix::IconSet, nullptr},
    {&tilesRoadDamagedBridgeBitmap, BitmapPrefix::IconSet, nullptr},
    {&tilesImprovedRoadDamagedBridgeBitmap, BitmapPrefix::IconSet, nullptr},
    {&tilesSandyBitmap, BitmapPrefix::IconSet, nullptr},
    {&tilesFortifiedLineBitmap, BitmapPrefix::IconSet, nullptr},
    {&tilesEscarpmentBitmap, BitmapPrefix::IconSet, nullptr},
    {&tilesMajorEscarpmentBitmap, BitmapPrefix::IconSet, nullptr},
    {&tilesBadlandsBitmap, BitmapPrefix::IconSet, nullptr},
    {&tilesDryRiverBitmap, BitmapPrefix::IconSet, nullptr},
    {&tilesCanalBitmap, BitmapPrefix::IconSet, nullptr},
    {&tilesMajorCanalBitmap, BitmapPrefix::IconSet, nullptr},
    {&tilesRSandyBitmap, BitmapPrefix::IconSet, nullptr},
    {&tilesAridBitmap, BitmapPrefix::IconSet, nullptr},
    {&tilesRockyBitmap, BitmapPrefix::IconSet, nullptr},
    {&tilesSnowBitmap, BitmapPrefix::IconSet, nullptr},
    {&tilesMudBitmap, BitmapPrefix::IconSet, nullptr},
    {&tilesFrozenBitmap, BitmapPrefix::IconSet, nullptr},
    {&tilesRoadSnowBitmap, BitmapPrefix::IconSet, nullptr},
    {&supplyTilesBitmap, BitmapPrefix::IconSet, nullptr},
    {&bordersBitmap, BitmapPrefix::IconSet, nullptr},
    {&tilesMajorRiverBitmap, BitmapPrefix::IconSet, nullptr},
    {&brassCursorBitmap, BitmapPrefix::IconSet, nullptr},
    {&steelCursorBitmap, BitmapPrefix::IconSet, nullptr},
    {&hexOutlineBitmap, BitmapPrefix::IconSet, nullptr},
    {&movementArrowsBitmap, BitmapPrefix::IconSet, nullptr},
    {&mapOptional0Bitmap, BitmapPrefix::IconSet, nullptr},
    {&mapOptional1Bitmap, BitmapPrefix::IconSet, nullptr},
    {&mapOptional2Bitmap, BitmapPrefix::IconSet, nullptr},
    {&mapOptional3Bitmap, BitmapPrefix::IconSet, nullptr},
    {&mapOptional4Bitmap, BitmapPrefix::IconSet, nullptr},
    {&mapOptional5Bitmap, BitmapPrefix::IconSet, nullptr},
    {&mapOptional6Bitmap, BitmapPrefix::IconSet, nullptr},
    {&mapOptional7Bitmap, BitmapPrefix::IconSet, nullptr},
    {&mapOptional8Bitmap, BitmapPrefix::IconSet, nullptr},
    {&mapOptional9Bitmap, BitmapPrefix::IconSet, nullptr},
};

// The rows use no prefix, so these tiles do not depend on the icon set and need no reload when it
// changes. "microtiles_misc" appears through two rows because two objects carry that name.
const StandardBitmapEntry microtileBitmapTable[11] = {
    {&microtilesHUrbanBitmap, BitmapPrefix::None, nullptr},
    {&microtilesHillsBitmap, BitmapPrefix::None, nullptr},
    {&microtilesLUrbanBitmap, BitmapPrefix::None, nullptr},
    {&microtilesMarshBitmap, BitmapPrefix::None, nullptr},
    {&microtilesMiscBitmap, BitmapPrefix::None, nullptr},
    {&unitMarkerMicrotilesBitmap, BitmapPrefix::None, nullptr},
    {&microtilesMountainBitmap, BitmapPrefix::None, nullptr},
    {&microtilesSandyBitmap, BitmapPrefix::None, nullptr},
    {&microtilesAridBitmap, BitmapPrefix::None, nullptr},
    {&microtilesWaterBitmap, BitmapPrefix::None, nullptr},
    {&microtilesDeepWaterBitmap, BitmapPrefix::None, nullptr},
};

// d3BasesBitmap is the one row in the four tables that asks for two fixed variants, the plain one
// and "s_". The last three rows point to objects without a base name; being listed here puts them
// within reach of the same loop as the named ones.
const StandardBitmapEntry otherBitmapTable[6] = {
    {&d3BasesBitmap, BitmapPrefix::NoneAndSmall, nullptr},
    {&frameBitmap, BitmapPrefix::None, nullptr},
    {&combatViewStuffBitmap, BitmapPrefix::None, nullptr},
    {&counterScratchBitmap, BitmapPrefix::None, nullptr},
    {&clearedMapBitmap, BitmapPrefix::None, nullptr},
    {&panelPictureBitmap, BitmapPrefix::None, nullptr},
};

// The position is the feature number, so the order is fixed: "bk_hills" at 5 is what feature 5
// shows. None of the twelve names is null, which is why terrainBackgroundFor checks just the
// range, while the overlay lookup has to check the name as well.
const char* const terrainBackgroundNames[kTerrainBackgroundCount] = {
    "bk_open",  // 0
    "bk_arid",  // 1
    "bk_sandy",  // 2
    "bk_sandy_rough",  // 3
    "bk_badlands",  // 4
    "bk_hills",  // 5
    "bk_mountains",  // 6
    "bk_mountains_impassable",  // 7
    "bk_marsh",  // 8
    "bk_marsh_flooded",  // 9
    "bk_water_shallow",  // 10
    "bk_water_deep",  // 11
};

// Indexed by feature - 12. Rocky (18), the escarpments (19, 20), wadi (21), the canals (24, 25)
// and the fortified line (30) have no background.
const char* const terrainOverlayBackgroundNames[kTerrainOverlayBackgroundCount] = {
    "bk_cultivated",  // 0, feature 12
    "bk_cultivated",  // 1, feature 13
    "bk_urban_light",  // 2, feature 14
    "bk_urban_heavy",  // 3, feature 15
    "bk_urban_light_ruin",  // 4, feature 16
    "bk_urban_heavy_ruin",  // 5, feature 17
    nullptr,  // 6, feature 18
    nullptr,  // 7, feature 19
    nullptr,  // 8, feature 20
    nullptr,  // 9, feature 21
    "bk_river",  // 10, feature 22
    "bk_river",  // 11, feature 23
    nullptr,  // 12, feature 24
    nullptr,  // 13, feature 25
    "bk_forest_c",  // 14, feature 26
    "bk_forest_d",  // 15, feature 27
    "bk_forest_m",  // 16, feature 28
    "bk_forest_t",  // 17, feature 29
    nullptr,  // 18, feature 30
    "bk_road",  // 19, feature 31
    "bk_road_improved",  // 20, feature 32
    "bk_railroad",  // 21, feature 33
};

// Returns a reference to the shared global sheet, not a copy, so what a caller draws into it is
// seen by every other user of that colour. There is no failure result: a bad colour can't be told
// from colour 0 by looking at the return value.
UberBitmap& counterSheetFor(int colour)
{
    // Both ends are tested before indexing, as the colour is signed: 109 gives the last sheet,
    // while 110 and -1 both give sheet 0.
    return counterSheets[colour >= 0 && colour < kCounterColourCount ? colour : 0];
}

// Uses the same fallback as counterSheetFor, so for any colour the large and the small sheet come
// from the same index. Change the rule in both or a unit with a bad colour would look different at
// the two sizes.
UberBitmap& smallCounterSheetFor(int colour)
{
    return smallCounterSheets[colour >= 0 && colour < kCounterColourCount ? colour : 0];
}

UberBitmap* d3IconPictureFor(int icon)
{
    // 386 gives the last element; 387 and -1 give null.
    return icon >= 0 && icon < kD3IconPictureCount ? &d3IconPictures[icon] : nullptr;
}

// Covers features 0 to 11, and terrainOverlayBackgroundFor covers those from 12 up, so no feature
// gets a result from both. Feature 5 gives an element here and null there; feature 12 does the
// reverse. Code that handles any feature has to ask both and accept null from either.
UberBitmap* terrainBackgroundFor(int feature)
{
    // No offset is needed because the feature number is the index. The upper limit is exclusive:
    // 11 is the last feature with an element, and 12 already belongs to the overlays.
    return feature >= 0 && feature < kTerrainBackgroundCount ? &terrainBackgrounds[feature] : nullptr;
}

// Null has two causes that the caller can't tell apart: a feature outside 12 to 33, or one inside
// that range that has no background, such as 18.
UberBitmap* terrainOverlayBackgroundFor(int feature)
{
    // Turns the feature into an index shared by the name table and the bitmap array: feature 12
    // becomes 0 and feature 33 becomes 21. Base terrain gives a negative number, for example 11
    // becomes -1, so the result has to stay signed for the next test to catch it.
    const int entry = feature - kFirstOverlayFeature;
    // The order of the tests matters: || stops at the first true one, so the name table is read
    // only once the index is known to lie within 0 to 21. Feature 34 gives 22 and stops at the
    // second test; feature 18 gives 6, passes both range tests and is turned away by its null
    // name.
    if (entry < 0 || entry >= kTerrainOverlayBackgroundCount || terrainOverlayBackgroundNames[entry] == nullptr)
        return nullptr;
    // Features that share a name still get separate objects: 22 and 23 both use "bk_river" but
    // lead to elements 10 and 11, so filling one does not fill the other.
    return &terrainOverlayBackgrounds[entry];
}
