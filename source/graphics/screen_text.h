// Text on the screen: through a configured font, or glyph by glyph from the 8 x 8 bitmap font
// when the font is switched to it; measuring, centring and presenting a text.
#pragma once

#include <string_view>

#include "platform/geometry.h"

class GameFont;

// Styles: 0 ordinary, 1 the second colour (the pink sheet), 2 bold or highlighted, 6 another
// colour of a configured font; add 4 to ask for the contrast backing, drawn while the text
// contrast option is on. The height variant is that of the map views (1 and 3 half height, 5
// double); texts outside the map take the full height of 0.
void renderText(int style, std::string_view utf8, int x, int y, GameFont& font, int heightVariant = 0);
platform::Size measureText(std::string_view utf8, GameFont& font, int heightVariant = 0);
// renderText, then the text's rectangle (a pixel around) presented unless noPresent.
void drawTextAt(int style, std::string_view utf8, int x, int y, bool noPresent, GameFont& font);
// Centred on centreX, not presented.
void drawLabel(std::string_view utf8, int centreX, int y, GameFont& font);
void drawCentredDocumentText(std::string_view utf8, int centreX, int y);
void drawCentredDocumentBold(std::string_view utf8, int centreX, int y);
void drawCentredEquipmentText(std::string_view utf8, int centreX, int y);
// Centred in the medium font and shown at once.
void drawCentredMediumText(std::string_view utf8, int centreX, int y);
// A 136 x 17 plate with the text centred in the editor font; style 2 in white.
void drawCaptionPlate(int x, int y, std::string_view utf8, int style);
