// The map editor's terrain palette in the classic control panel column: the tiles of the 45
// palette items in a hex grid of three columns, which tile lies under the mouse, scrolling, and
// the box of the terrain the editor draws.
#pragma once

inline constexpr int kPaletteItems = 45;        // 0 open terrain, 1..34 features, 35..44 map marks
inline constexpr int kNoPaletteItem = 45;
inline constexpr int kPaletteTileWidth = 51;
inline constexpr int kPaletteTileHeight = 44;
inline constexpr int kPaletteMaxRows = 12;

// The palette's place: the area, its tile rows and the first tile's corner.
struct PaletteArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int rows = 0;
    int tileX = 0;
    int tileY = 0;
};
// The area for the current layout and program state.
PaletteArea terrainPaletteArea();
// Tile rows in an area this tall: (height - 50) div 44, 0..12.
int paletteRowsForHeight(int height);
// Where item `item` of the grid is drawn (column c = its place in the row of three; the middle
// column lies half a tile lower); false when it is not shown.
bool paletteTileOrigin(const PaletteArea& area, int item, int& x, int& y);

// The item in the first tile (a multiple of 3, 0..42 - 3 rows) and the rows last drawn.
extern int paletteScroll;
extern int paletteRows;
// The terrain the editor draws: palette items 0..34 as they are, 35..44 stored as 38..47.
extern int currentTerrainItem;
// The stored value of a palette item and the other way round (45 for no item).
int storedTerrainItem(int paletteItem);

// The title "TERRAIN PALETTE" and the tiles.
void drawTerrainPalette();
void drawPaletteTiles();
// The item under the mouse, 45 for none; with `select` it becomes the current terrain.
int pickEditorPaletteItem(bool select);
// Scrolls by `step` rows (a whole page of rows per step with `page`), within 0..42 - 3 rows.
void scrollTerrainPalette(int step, bool page);
// The box of the current terrain over the top of the panel column.
void drawCurrentTerrainBox();
// The cell of "editor_items" a map mark shows: palette items 35..44 and stored values 38..47.
int paletteItemCell(int paletteItem);
// The name of a stored value (terrain names; map marks 3 lower); "" above 47.
const char* storedTerrainName(int stored);
