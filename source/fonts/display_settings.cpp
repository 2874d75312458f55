// The colour, scale and text-drawing settings kept beside the fonts.
#include "fonts/display_settings.h"

// Holds the display settings as plain globals open to any code that includes the header. Change
// the scale through setUiScaleFactor, which keeps the factor and the transform in step.
platform::ColorRef goldColor = 0;
platform::ColorRef silverColor = 0;
platform::ColorRef redColor = 0;
std::uint32_t toolTipColor = 0;
std::int32_t toolTipAlpha = 0;
std::int32_t toolTipDelay = 0;
float uiScaleFactor = 1.0f;
platform::Transform uiScaleTransform{};  // the identity
bool unicodeTextDrawing = false;
std::int32_t unicodeOffsetX = 0;
std::int32_t unicodeOffsetY = 0;

float getUiScaleFactor() { return uiScaleFactor; }

void setUiScaleFactor(float factor)
{
    uiScaleFactor = factor;
    uiScaleTransform.m11 = factor;
    uiScaleTransform.m22 = factor;
}

std::uint32_t toolTipFillArgb()
{
    // Alpha 0x80 over colour 0x102030 gives 0x80102030. The colour must fit in 24 bits, or the sum
    // would alter the alpha.
    return (static_cast<std::uint32_t>(toolTipAlpha & 0xFF) << 24) + toolTipColor;
}

void resetDisplaySettings()
{
    goldColor = silverColor = redColor = 0;
    toolTipColor = 0;
    toolTipAlpha = toolTipDelay = 0;
    uiScaleFactor = 1.0f;
    uiScaleTransform = platform::Transform::identity();
    unicodeTextDrawing = false;
    unicodeOffsetX = unicodeOffsetY = 0;
}
