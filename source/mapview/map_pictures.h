// Pictures of the whole map as JPEG files: the mini-map's picture at two pixels per hex, the map
// in a view mode with its place names, and the per-turn pictures of the map movies. The big
// picture is drawn band by band and encoded as it goes, so it is never held whole.
#pragma once

#include "mapview/microview.h"
#include "platform/geometry.h"
#include "platform/surface.h"

#include <cstdint>
#include <functional>
#include <string>

// How a failure reaches the player: the alert of a command, or a log line for the pictures
// written unasked at the end of a turn.
enum class PictureFailureReport { Alert, Log };

// The mini-map picture's size for the map: (2 x largest column + 24) down to a multiple of 4, by
// 2 x largest row + 24.
platform::Size miniMapPictureSize();
// Draws every hex of the map into the picture, last column and row first.
void drawMiniMapPicture(platform::Surface& picture);
// The picture written as a JPEG at the "JPegQuality" option. False, reported, when it cannot be
// made or written; an old file of the name then stays whole.
bool saveMiniMapPicture(Microview& view, const std::string& utf8Path,
                        PictureFailureReport report = PictureFailureReport::Alert);

// The whole-map picture's size in a view mode.
platform::Size mapPictureSize(int viewMode);
// Receives `rows` rows of the picture, 3 bytes (red, green, blue) a pixel; false stops the drawing.
using MapPictureRows = std::function<bool(const std::uint8_t* rgb, int rows)>;
// Draws the whole map in the current view (place names as the option says, as whole labels after
// the hexes) into bands of `bandRows` rows, each drawn in pieces at most `pieceWidth` wide, and
// hands each band on in order. The pixels do not depend on the band and piece sizes.
bool drawMapPictureInBands(int bandRows, int pieceWidth, const MapPictureRows& sink);
// The whole map as a JPEG in a view mode (the mini-map's picture while the screen shows 2d Ultra
// Tiny). The view shown, the drawing targets, the place-name option and the cursor are put back
// in every case. False when nothing was written; the failure is reported as asked.
bool exportMapImage(const std::string& utf8Path, int viewMode,
                    PictureFailureReport report = PictureFailureReport::Alert);
// The symbols of a place's markup beside its label, for the hex box at (x, y) of the place's own
// hex; false when the place does not lie there or its name has no symbol code.
bool drawPlaceSymbols(int place, int column, int row, int x, int y);

// The per-turn picture of the map movies: the whole map in the current view, or the mini-map's
// picture. A bare file name goes into the Saves folder. Failures go to the log.
void saveMapPicture(const std::string& path, bool wholeMap);
