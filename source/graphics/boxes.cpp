// Boxes, plates, faces and fills from the skin pictures.
#include "graphics/boxes.h"

#include <algorithm>

#include "fonts/font_table.h"
#include "graphics/bitmap_drawing.h"
#include "graphics/bitmap_sets.h"
#include "platform/draw_target.h"
#include "options/picture_options.h"
#include "graphics/presentation.h"
#include "graphics/screen_layout.h"
#include "graphics/screen_text.h"
#include "graphics/standard_bitmaps.h"

namespace {

constexpr platform::ColorRef kMarkingRed = platform::rgb(200, 63, 63);

// A source rectangle in a sheet. Pieces are copied at their own size and cut where space runs out,
// not stretched.
struct Piece {
    int sx;
    int sy;
    int width;
    int height;
};

// The pieces of a nine-slice picture by column: left, middle, right; each top, middle, bottom.
struct NineSlice {
    // Indexed by column, then row. A column's width is read from its top piece alone, so the
    // widths of the middle and bottom pieces have no effect; the heights of the top, middle and
    // bottom pieces are each used.
    Piece columns[3][3];
    int cap;  // width of the right column and height of the bottom row
};

// The pieces lie in source rows 0 to 31. The other plate variants reuse this table with a row
// offset added, so their pieces must keep the same layout further down the sheet.
constexpr NineSlice kTextPlate{{
                                   {{0, 0, 10, 10}, {0, 11, 10, 10}, {0, 22, 10, 10}},
                                   {{20, 0, 10, 10}, {20, 11, 10, 10}, {20, 22, 10, 10}},
                                   {{50, 0, 10, 10}, {50, 11, 10, 10}, {50, 22, 10, 10}},
                               },
                               10};
constexpr NineSlice kLargeBox{{
                                  {{60, 0, 30, 30}, {151, 31, 30, 30}, {60, 31, 30, 30}},
                                  {{120, 0, 30, 30}, {0, 0, 60, 60}, {120, 31, 30, 30}},
                                  {{91, 0, 30, 30}, {151, 0, 30, 30}, {91, 31, 30, 30}},
                              },
                              30};

// One column: the top piece, middle pieces until the bottom cap, the bottom piece.
void drawSliceColumn(platform::DrawContext& dc, const UberBitmap& sheet, const Piece (&pieces)[3], int x, int y,
                     int columnWidth, int height, int cap, int sourceYOffset, int alpha)
{
    // Source and target sizes are equal, so nothing is scaled. Zero or negative sizes are skipped
    // here, which lets the code below pass cut-down remainders without testing them.
    const auto piece = [&](const Piece& p, int top, int pieceHeight) {
        if (columnWidth > 0 && pieceHeight > 0)
            alphaBlendBitBlt(dc, x, top, columnWidth, pieceHeight, sheet, p.sx, p.sy + sourceYOffset, columnWidth,
                             pieceHeight, alpha);
    };
    // The top piece gives way to the bottom cap: with height 15 and cap 10 only its first 5 rows
    // are drawn. When the height is below the cap this turns negative, the top piece is skipped,
    // and the clamp two lines on makes the bottom piece start at y.
    int covered = std::min(pieces[0].height, height - cap);
    piece(pieces[0], y, covered);
    covered = std::max(covered, 0);
    // Height 45 with cap 10 and pieces 10 high: the top covers 10 rows, the middle repeats with
    // 10, 10 and a last cut of 5, and the bottom starts at 35. Each pass covers at least one row,
    // so the loop ends.
    while (covered < height - cap) {
        const int h = std::min(pieces[1].height, height - cap - covered);
        piece(pieces[1], y + covered, h);
        covered += h;
    }
    piece(pieces[2], y + covered, pieces[2].height);
}

// Runs the same scheme across the width that drawSliceColumn runs down the height: left column,
// middle columns until the right cap, right column. A sheet without a picture draws nothing.
void drawNineSlice(platform::DrawContext& dc, const UberBitmap& sheet, const NineSlice& slice, int x, int y, int width,
                   int height, int sourceYOffset, int alpha)
{
    if (!sheet.hasImage())
        return;
    int covered = std::min(slice.columns[0][0].width, width - slice.cap);
    drawSliceColumn(dc, sheet, slice.columns[0], x, y, covered, height, slice.cap, sourceYOffset, alpha);
    covered = std::max(covered, 0);
    while (covered < width - slice.cap) {
        const int w = std::min(slice.columns[1][0].width, width - slice.cap - covered);
        drawSliceColumn(dc, sheet, slice.columns[1], x + covered, y, w, height, slice.cap, sourceYOffset, alpha);
        covered += w;
    }
    drawSliceColumn(dc, sheet, slice.columns[2], x + covered, y, slice.columns[2][0].width, height, slice.cap,
                    sourceYOffset, alpha);
}

// Skips empty or negative sizes, so a box too small for its 4-pixel border, whose inside would be
// width - 8 or height - 8, simply gets no background.
void piece(platform::DrawContext& dc, const UberBitmap& sheet, int x, int y, int width, int height, int sx, int sy)
{
    if (width > 0 && height > 0)
        drawStandardBitmap(dc, x, y, width, height, sheet, sx, sy, false, kSizeKindPlain);
}

// The sheets go through screenPictureInUse because some pictures of the screen set are read only
// when first drawn; using the globals directly could draw from a sheet that is still empty.
const UberBitmap& smallButtonSheet(int state)
{
    switch (state) {
    case 1: return screenPictureInUse(standardButtons25pxDownBitmap);
    case 2: return screenPictureInUse(standardButtons25pxHoverBitmap);
    case 3: return screenPictureInUse(standardButtons25pxDownHoverBitmap);
    default: return screenPictureInUse(standardButtons25pxNormalBitmap);
    }
}

}  // namespace

void drawBoxFrame(platform::DrawContext& dc, int x, int y, int width, int height, FrameStyle style)
{
    if (!frameBitmap.hasImage())
        return;
    const int offset = style == FrameStyle::B ? 55 : 0;
    // The top and bottom edges run between the 4-pixel borders in 88-pixel tiles. A box 200 wide
    // has 192 to cover: 88, 88 and a last cut of 16.
    for (int at = x + 4; at < x + width - 4; at += 88) {
        const int w = std::max(std::min(x + width - 4 - at, 88), 0);
        piece(dc, frameBitmap, at, y, w, 4, 5, offset);
        piece(dc, frameBitmap, at, y + height - 4, w, 4, 5, offset + 51);
    }
    // The side edges work the same way in tiles of 46 rows, so a box 100 high takes exactly two.
    for (int at = y + 4; at < y + height - 4; at += 46) {
        const int h = std::max(std::min(y + height - 4 - at, 46), 0);
        piece(dc, frameBitmap, x, at, 4, h, 0, offset + 4);
        piece(dc, frameBitmap, x + width - 4, at, 4, h, 94, offset + 4);
    }
    // The corners come last: they are 5 pixels square while the edges begin 4 pixels in, so each
    // corner covers the end pixel of the edges it meets.
    piece(dc, frameBitmap, x, y, 5, 5, 0, offset);
    piece(dc, frameBitmap, x + width - 5, y, 5, 5, 94, offset);
    piece(dc, frameBitmap, x, y + height - 5, 5, 5, 0, offset + 51);
    piece(dc, frameBitmap, x + width - 5, y + height - 5, 5, 5, 94, offset + 51);
}

void drawBoxBackground(platform::DrawContext& dc, int x, int y, int width, int height, const UberBitmap& plaque)
{
    if (pictureOptions.textContrast == 2) {
        dc.fillRect(platform::Rect{x + 4, y + 4, x + width - 4, y + height - 4}, kMaximumContrastFill);
        return;
    }
    // The source position is the inside's screen position less the plaque's origin. With
    // plaqueOrigin.x at 10, a box at x 110 draws from x 114 and reads source column 104; moving a
    // box therefore changes which part of the texture it shows.
    piece(dc, plaque, x + 4, y + 4, width - 8, height - 8, x - plaqueOrigin.x + 4, y - plaqueOrigin.y + 4);
}

void drawFramedBackground(platform::DrawContext& dc, int x, int y, int width, int height, const UberBitmap& plaque,
                          FrameStyle style)
{
    // The solid fill goes over the frame's inner corners; a plaque lies under the frame.
    if (pictureOptions.textContrast == 2) {
        drawBoxFrame(dc, x, y, width, height, style);
        drawBoxBackground(dc, x, y, width, height, plaque);
    } else {
        drawBoxBackground(dc, x, y, width, height, plaque);
        drawBoxFrame(dc, x, y, width, height, style);
    }
}

void drawBox(platform::DrawContext& dc, int x, int y, int width, int height, int kind, bool noPresent)
{
    // Kinds 4 to 7 draw the same large box. The default, which also takes 0 and 3, leaves the
    // inside as it was, so whatever was drawn there before stays visible.
    switch (kind) {
    case 1: drawFramedBackground(dc, x, y, width, height, outerPlaqueBitmap, FrameStyle::A); break;
    case 2: drawFramedBackground(dc, x, y, width, height, innerPlaqueBitmap, FrameStyle::B); break;
    case 4:
    case 5:
    case 6:
    case 7: drawLargeBox(dc, x, y, width, height); break;
    default: drawBoxFrame(dc, x, y, width, height, FrameStyle::A); break;
    }
    if (!noPresent)
        presentRect(x, y, width, height, false);
}

void drawTextPlate(platform::DrawContext& dc, int variant, int x, int y, int width, int height)
{
    // Added to each piece's source row: the left middle piece at row 11 is read from row 45 for
    // variant 1 and from row 121 for variant 8. Any other variant uses the table as it stands.
    const int offset = variant == 1 ? 34 : variant == 8 ? 110 : 0;
    drawNineSlice(dc, textButtonsBitmap, kTextPlate, x, y, width, height, offset, 255);
}

void drawLargeBox(platform::DrawContext& dc, int x, int y, int width, int height)
{
    // The option is clamped to 0 to 255 before it is used as the blend alpha; text plates pass a
    // fixed 255 instead.
    drawNineSlice(dc, boxesBitmap, kLargeBox, x, y, width, height, 0,
                  std::clamp(pictureOptions.outerBackgroundAlpha, 0, 255));
}

void drawSmallButton(int x, int y, int icon, int state, bool framed, bool noPresent)
{
    platform::DrawContext* dc = currentDrawContext();
    if (dc == nullptr)
        return;
    // The frame goes first because its background covers the face's area. It is 33 square: the
    // 25-pixel face plus 4 on each side.
    if (framed) {
        drawFramedBackground(*dc, x - 4, y - 4, 33, 33, innerPlaqueBitmap, FrameStyle::B);
        if (!noPresent)
            presentRect(x - 4, y - 4, 33, 33, false);
    }
    icon = std::max(icon, 0);
    // Icons run down the sheet, 100 to a column, below a first row of cells that is passed over.
    // Icon 203 is column 2, row 3, read from x 50, y 100. Negative icons have been turned into
    // icon 0.
    piece(*dc, smallButtonSheet(state), x, y, 25, 25, (icon / 100) * 25, (icon % 100) * 25 + 25);
    if (!noPresent)
        presentRect(x, y, 25, 25, false);
}

void drawVerticalStretchButton(int x, int y, int width, int height, int icon)
{
    platform::DrawContext* dc = currentDrawContext();
    if (dc == nullptr)
        return;
    icon = std::max(icon, 0);
    // The same numbering as the small buttons with 50-pixel cells: icon 103 is read from x 50, y
    // 200.
    const int column = (icon / 100) * 50;
    const int row = (icon % 100) * 50 + 50;
    const UberBitmap& sheet = screenPictureInUse(standardButtonsNormalBitmap);
    piece(*dc, sheet, x, y, width, 8, column, row);
    // Only the middle stretches: 6 rows from the centre of the cell repeat between the 8-row ends.
    // At height 30 there are 14 rows to fill, drawn as 6, 6 and 2; at 16 or less the loop draws
    // nothing.
    for (int at = y + 8; at < y + height - 8; at += 6)
        piece(*dc, sheet, x, at, width, std::min(6, y + height - 8 - at), column, row + 21);
    piece(*dc, sheet, x, y + height - 8, width, 8, column, row + 42);
}

void drawScrollTrack(int x, int y, int height)
{
    platform::DrawContext* dc = currentDrawContext();
    if (dc == nullptr)
        return;
    // The sunken channel, tiled down the whole bar.
    for (int at = y; at < y + height; at += 16)
        piece(*dc, scrollbarBitmap, x, at, 18, std::min(16, y + height - at), 19, 21);
}

void drawScrollThumb(int x, int y, int length)
{
    platform::DrawContext* dc = currentDrawContext();
    if (dc == nullptr)
        return;
    // The raised thumb: its top cap, the body repeated, its bottom cap.
    for (int at = y + 6; at < y + length - 6; at += 6)
        piece(*dc, scrollbarBitmap, x, at, 18, std::min(6, y + length - 6 - at), 0, 26);
    // The caps are drawn after the body. On a thumb shorter than 12 they overlap, and the bottom
    // cap, drawn last, wins.
    piece(*dc, scrollbarBitmap, x, y, 18, 6, 0, 19);
    piece(*dc, scrollbarBitmap, x, y + length - 6, 18, 6, 0, 33);
}

void drawHorizontalTab(int x, int y, int width, int height, bool selected, const char* label, int colourStyle)
{
    platform::DrawContext* dc = currentDrawContext();
    if (dc == nullptr)
        return;
    // The unselected tab's pieces lie 110 columns to the right of the selected ones; keep both
    // offsets in step.
    const int body = selected ? 9 : 119;
    const int cap = selected ? 0 : 110;
    const auto tile = [&](int at, int top, int w, int h, int sx, int sy) {
        if (w > 0 && h > 0)
            alphaBlendBitBlt(*dc, at, top, w, h, tabsBitmap, sx, sy, w, h, 255);
    };
    // The lower band is a single piece of height - 14 rows, so it must fit in the sheet below
    // source row 12. It runs between the caps only.
    if (height > 22)
        for (int at = x + 8; at < x + width - 8; at += 14)
            tile(at, y + 14, std::min(14, x + width - 8 - at), height - 14, body, 12);
    for (int at = x + 8; at < x + width - 8; at += 14)
        tile(at, y, std::min(14, x + width - 8 - at), std::min(height, 14), body, 0);
    tile(x, y, 8, std::min(height, 14), cap, 0);
    tile(x + width - 8, y, 8, std::min(height, 14), cap + 101, 0);
    if (label == nullptr || *label == '\0')
        return;
    const platform::Size size = measureText(label, ButtonTabFont);
    // Centres the label with a shift of 4: a 60-wide text on a 100-wide tab starts at x + 24. It
    // ends 8 pixels above the bottom, and 4 higher on an unselected tab.
    renderText(colourStyle == 2 ? 2 : 0, label, x + 4 + (width - size.width) / 2,
               y + height - 8 - size.height - (selected ? 0 : 4), ButtonTabFont);
}

void drawVerticalTab(int x, int y, int height, int textHeight, bool selected, const char* label)
{
    platform::DrawContext* dc = currentDrawContext();
    if (dc == nullptr)
        return;
    // The three rows of the unselected tab each lie 110 above the selected ones.
    const int middleRow = selected ? 180 : 70;
    const int topRow = selected ? 171 : 61;
    const int bottomRow = selected ? 272 : 162;
    // Each piece in two columns: the 26-pixel body and the 7-pixel strip at its right.
    const auto piece = [&](int top, int h, int sy) {
        if (h <= 0)
            return;
        alphaBlendBitBlt(*dc, x - 1, top, 26, h, boxesBitmap, 0, sy, 26, h, 255);
        // Repeats source columns 19 to 25 of the body to widen it. The tab thus covers x - 1 to x
        // + 31, which a caller that presents it must allow for.
        alphaBlendBitBlt(*dc, x + 25, top, 7, h, boxesBitmap, 19, sy, 7, h, 255);
    };
    for (int at = y + 8; at < y + height - 8; at += 14)
        piece(at, std::min(14, y + height - 8 - at), middleRow);
    piece(y, 8, topRow);
    // This piece has 9 rows from y + height - 8, so it reaches one row past the given height.
    piece(y + height - 8, 9, bottomRow);
    if (label == nullptr || *label == '\0')
        return;
    // The label runs upwards, centred along the tab.
    const platform::Size size = measureText(label, ButtonTabFont);
    // The text is drawn at 0, 0, so the translation sets where it begins: its lower end. With
    // height 120 and a text 60 long it starts at y + 90 and runs up to y + 30.
    const platform::Transform saved = dc->setTransform(platform::Transform::rotation(-90).then(
        platform::Transform::translation(x + (26 - textHeight) / 2, y + (height + size.width) / 2)));
    renderText(2, label, 0, 0, ButtonTabFont);
    // Without this, everything drawn later in the same context would stay rotated.
    dc->setTransform(saved);
}

void drawWideButtonFace(WideFace face, int cell, int x, int y)
{
    platform::DrawContext* dc = currentDrawContext();
    if (dc == nullptr || cell < 1 || cell > 2)
        return;
    struct Sheet {
        const UberBitmap* bitmap;
        int width;
        int height;
    };
    // Indexed by the value of WideFace, so the rows must follow the order of its enumerators, and
    // a new face needs a row here.
    const Sheet sheets[] = {{&wideButtonsBitmap, 55, 20}, {&wideTextButtonsBitmap, 160, 34},
                            {&doubleWideTextButtonsBitmap, 160, 34}};
    const Sheet& sheet = sheets[static_cast<int>(face)];
    drawStandardBitmap(*dc, x, y, sheet.width, sheet.height, *sheet.bitmap, cell * sheet.width, 0, false,
                       kSizeKindPlain);
    // Straight onto the window: the map input shows it at once.
    presentRect(x, y, sheet.width, sheet.height, false);
}

void fillRectColour(platform::DrawContext& dc, int x, int y, int width, int height, platform::ColorRef colour,
                    bool noPresent)
{
    dc.fillRect(platform::Rect{x, y, x + width - 1, y + height - 1}, colour);
    if (!noPresent)
        presentRect(x, y, width, height, false);
}

void fillRectGdiPlus(platform::DrawContext& dc, unsigned rrggbb, int x, int y, int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    // The mask drops the top byte, so a colour that carries alpha, such as 0xFF102030, fills as
    // 0x102030.
    dc.fillRect(platform::Rect{x, y, x + width, y + height}, platform::colorFromRrggbb(rrggbb & 0xFFFFFFu));
}

void fillSwatch(platform::DrawContext& dc, unsigned rrggbb, int x, int y) { fillRectGdiPlus(dc, rrggbb, x, y, 20, 20); }

// Uses the same plaque origin and contrast test as the inner boxes, so the restored patch joins
// the texture around it without a seam. There is no 4-pixel inset: the whole rectangle is covered,
// including any frame inside it.
void clearRect(int x, int y, int width, int height, bool noPresent)
{
    platform::DrawContext* dc = currentDrawContext();
    if (dc == nullptr)
        return;
    if (pictureOptions.textContrast == 2)
        dc->fillRect(platform::Rect{x, y, x + width, y + height}, kMaximumContrastFill);
    else
        drawBitmapRect(*dc, x, y, width, height, innerPlaqueBitmap, x - plaqueOrigin.x, y - plaqueOrigin.y, width,
                       height);
    if (!noPresent)
        presentRect(x, y, width, height, false);
}

void drawRedLine(int x1, int y1, int x2, int y2)
{
    platform::DrawContext* dc = currentDrawContext();
    if (dc == nullptr)
        return;
    const platform::Pen previous = dc->selectPen(platform::solidPen(kMarkingRed, 2));
    dc->moveTo({x1, y1});
    dc->lineTo({x2, y2});
    // Puts the caller's pen back, so later lines in this context are not drawn red.
    dc->selectPen(previous);
}
