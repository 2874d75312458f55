// The program's picture sets: the screen set, the map set of one view, the 3d bases, the mini-map
// tiles and the single pictures, when each is loaded and how each is emptied again; and the
// set-up of a scenario's graphics.
#pragma once

#include <array>
#include <string_view>

#include "graphics/uber_bitmap.h"
#include "platform/surface.h"

// Whether the hill overlay sheet has a picture after the last map set load.
extern bool hillsOverlayLoaded;
// One cell of "d3_bases": 28 x 16 in the 3d Small view, 56 x 32 otherwise.
extern int d3BaseCellWidth;
extern int d3BaseCellHeight;

// The save-under area of the classic popup box (632 x 481) and the drawing operations' capture
// picture (160 x 160); null surfaces while the screen set is not loaded.
extern platform::Surface popupSaveUnder;
extern platform::Surface captureSurface;

// The mini-map's tile picture of each terrain feature 0..34.
inline constexpr int kMicrotileFeatureCount = 35;
extern const std::array<UberBitmap*, kMicrotileFeatureCount> microtileSheets;

// The screen set; false when "outerPlaque" has no picture (the screen cannot be drawn). Its last
// part, the view's map set and the counter sheets built from it, can be left for later: the
// start-up does so when a game waits to be played, whose own graphics set-up builds them for its
// forces.
enum class CounterSheets { build, leaveForLater };
bool loadScreenBitmaps(CounterSheets sheets = CounterSheets::build);
// Builds the part left for later, if it was: the entry screen calls it before it is shown.
void buildCounterSheetsLeftForLater();
bool releaseScreenBitmaps();
// A picture of the screen set as drawing needs it: the set leaves some to be read here, when they
// are first drawn, with the pixels the set's own load gives. Any other picture is returned as it is.
const UberBitmap& screenPictureInUse(UberBitmap& bitmap);
// The box frame picture by text contrast: the black one at maximum contrast.
void loadFrame();
void loadMicrotiles();
void releaseMicrotiles();
// The map set for a view prefix; terrain sheets of features no hex has are left out in play.
void loadMapBitmaps(std::string_view prefix);
void releaseMapBitmaps();
// Frees the map set's variants of every view but these two (the counter parts keep their Huge
// variant) and, when neither is a 3d view, the 3d equipment atlases: a view switched to later
// reads its pictures again.
void releaseOtherViewsMapBitmaps(int viewMode, int keptView);
// "d3_bases" in both 3d sizes and the 3d equipment atlases.
void load3dBaseBitmaps();
// Builds them when they are not built yet: the 3d views call it before drawing figures, so a
// game played in the 2d views never decodes them.
void ensure3dBaseBitmaps();
// The 387 figures in the yellow tint for the equipment editor's 3d picture choice, and emptied
// again when it closes.
void loadD3SelectionPictures();
void releaseD3SelectionPictures();
// A dialog's full-screen background by name; false at maximum text contrast or when missing.
bool loadSplashBackground(UberBitmap& bitmap, std::string_view name);
// Reads every picture file again (the "^" key and the reload command).
void reloadGraphics();

// The graphics set-up of a scenario just read: folders, equipment and every picture set, in
// order, with the start lines of the log.
void setUpScenarioGraphics(std::string_view title, bool reloadEquipment, std::string_view folder,
                           std::string_view path);
// Installs setUpScenarioGraphics as the scenario reader's graphics set-up.
void installScenarioGraphicsSetup();
