// A drawing context: the target surface and the drawing state GDI keeps in a device context,
// with the line, shape and text operations that use it.
#pragma once

#include "platform/color.h"
#include "platform/fonts.h"
#include "platform/geometry.h"
#include "platform/pen_brush.h"
#include "platform/region.h"
#include "platform/surface.h"
#include "platform/transform.h"

#include <memory>
#include <span>
#include <string_view>

namespace platform {

enum class BackgroundMode { Transparent = 1, Opaque = 2 };

// Kept for callers that set and restore it; every stretch samples the nearest pixel, which is
// what ColorOnColor (the only mode the game uses) does.
enum class StretchMode { BlackOnWhite = 1, WhiteOnBlack = 2, ColorOnColor = 3, Halftone = 4 };

// Flags of drawTextInBox, as DrawText's DT_ values.
enum TextFormat : unsigned {
    TextLeft = 0x0000,
    TextCenter = 0x0001,
    TextRight = 0x0002,
    TextVCenter = 0x0004,
    TextBottom = 0x0008,
    TextWordBreak = 0x0010,
    TextSingleLine = 0x0020,
    TextNoClip = 0x0100,
};

class DrawContext {
public:
    // GDI's defaults: black text on a white opaque background, black one-pixel pen, white brush,
    // no clip, identity transform, current position (0, 0).
    DrawContext();
    explicit DrawContext(Surface* target);
    ~DrawContext();
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    // The surface drawn on (not owned). Selecting another returns the previous one.
    Surface* target() const;
    Surface* selectTarget(Surface* surface);

    ColorRef setTextColor(ColorRef c);
    ColorRef textColor() const;
    ColorRef setBackgroundColor(ColorRef c);
    ColorRef backgroundColor() const;
    BackgroundMode setBackgroundMode(BackgroundMode m);
    BackgroundMode backgroundMode() const;
    StretchMode setStretchMode(StretchMode m);
    StretchMode stretchMode() const;
    Point setBrushOrigin(Point p);
    Point brushOrigin() const;
    Pen selectPen(const Pen& p);
    Pen pen() const;
    Brush selectBrush(const Brush& b);
    Brush brush() const;
    Font selectFont(const Font& f);
    Font font() const;
    int setCharacterExtra(int extra);
    int characterExtra() const;

    // Clip, in device pixels (the world transform does not apply to it). A copy of the region
    // is kept, so callers may drop theirs at once, as the game does with GDI regions.
    void setClipRegion(const Region& r);
    void setClipRect(const Rect& r) { setClipRegion(Region(r)); }
    void intersectClipRect(const Rect& r);
    void clearClip();
    bool hasClip() const;
    Region clipRegion() const;  // the surface bounds when there is no clip
    // The device pixels drawing may touch: surface bounds within the clip.
    Region effectiveClip() const;

    // World transform (GDI's advanced mode); identity means none.
    Transform setTransform(const Transform& t);
    Transform transform() const;
    void resetTransform() { setTransform(Transform::identity()); }

    // Lines draw with the pen and leave out their last pixel, as LineTo.
    Point moveTo(Point p);
    Point currentPosition() const;
    bool lineTo(Point p);
    bool polyline(std::span<const Point> points);
    // Outline with the pen, inside with the brush (alternate fill).
    bool polygon(std::span<const Point> points);
    bool ellipse(const Rect& box);
    bool rectangle(const Rect& box);

    // FillRect: the rectangle without its right and bottom edges, no pen.
    bool fillRect(const Rect& r, const Brush& b);
    bool fillRect(const Rect& r, ColorRef c) { return fillRect(r, solidBrush(c)); }
    // FrameRect: a one-pixel border just inside the rectangle.
    bool frameRect(const Rect& r, const Brush& b);

    // Paths: between beginPath and endPath, moveTo, lineTo and polyline record instead of drawing.
    void beginPath();
    void endPath();
    void abortPath();
    bool strokePath();
    bool fillPath();

    // Text in the selected font and text colour; (x, y) is the top-left of the text cell. In
    // opaque mode the cell is filled with the background colour first.
    bool textOut(int x, int y, std::string_view utf8);
    // As ExtTextOut with a clipping rectangle.
    bool textOutClipped(int x, int y, std::string_view utf8, const Rect& clipBox);
    // As DrawText: within the box, aligned by TextFormat flags; returns the text height drawn.
    int drawTextInBox(std::string_view utf8, const Rect& box, unsigned format);
    Size textExtent(std::string_view utf8) const;
    TextMetrics textMetrics() const;

    ColorRef pixel(Point p) const;
    bool setPixel(Point p, ColorRef c);

    struct Impl;
    Impl* impl() const { return d_.get(); }

private:
    std::unique_ptr<Impl> d_;
};

}  // namespace platform
