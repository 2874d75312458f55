// The colour, scale and text-drawing settings kept beside the fonts in the fonts ini file.
#pragma once

#include "platform/color.h"
#include "platform/transform.h"

#include <cstdint>

// Values before the file is first read: colours and numbers 0, scale 1 (identity transform),
// no Unicode drawing. The loader sets them; the fonts editor changes them and saves.
extern platform::ColorRef goldColor;     // loaded and saved only
extern platform::ColorRef silverColor;   // loaded and saved only
extern platform::ColorRef redColor;      // loaded and saved only
extern std::uint32_t toolTipColor;       // 0xRRGGBB as written, without the byte exchange
extern std::int32_t toolTipAlpha;        // opacity of the tooltip fill, 0 to 255
extern std::int32_t toolTipDelay;        // loaded and saved only
extern float uiScaleFactor;
extern platform::Transform uiScaleTransform;  // scaling by uiScaleFactor on both axes
extern bool unicodeTextDrawing;          // draw text into a box at the offsets below
extern std::int32_t unicodeOffsetX;
extern std::int32_t unicodeOffsetY;

float getUiScaleFactor();
// Sets uiScaleFactor and the two scale members of uiScaleTransform.
void setUiScaleFactor(float factor);
// The tooltip fill as a pixel: alpha (low byte of toolTipAlpha) above the RGB colour.
std::uint32_t toolTipFillArgb();
// Back to the values before the first read (for tests and a full reload).
void resetDisplaySettings();
