// Pens and brushes a drawing context holds, with GDI's styles and defaults.
#pragma once

#include "platform/color.h"

namespace platform {

enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Null };

// A width of 0 or 1 is the one-pixel pen. As with GDI's CreatePen, a styled pen wider than one
// pixel draws solid. The gaps of a styled pen take the context's background colour when its
// background mode is opaque (the game sets that colour to invertColor of the pen's colour).
struct Pen {
    PenStyle style = PenStyle::Solid;
    int width = 1;
    ColorRef color = rgb(0, 0, 0);
    friend bool operator==(const Pen&, const Pen&) = default;
};

enum class BrushStyle { Solid, Null };

struct Brush {
    BrushStyle style = BrushStyle::Solid;
    ColorRef color = rgb(255, 255, 255);
    friend bool operator==(const Brush&, const Brush&) = default;
};

inline Pen solidPen(ColorRef c, int width = 1) { return {PenStyle::Solid, width, c}; }
inline Pen nullPen() { return {PenStyle::Null, 1, 0}; }
inline Brush solidBrush(ColorRef c) { return {BrushStyle::Solid, c}; }
inline Brush nullBrush() { return {BrushStyle::Null, 0}; }

}  // namespace platform
