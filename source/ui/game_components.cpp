// Components that show game pictures: equipment silhouettes, the 3d image of the image selector,
// the icons of the editor palette, the tabs of tabbed dialogs and the cells of the combat chart.
#include "ui/game_components.h"

#include "equipment/equipment_record.h"
#include "fonts/font_table.h"
#include "fonts/game_font.h"
#include "graphics/bitmap_drawing.h"
#include "graphics/boxes.h"
#include "graphics/equipment_lines.h"
#include "graphics/screen_text.h"
#include "graphics/standard_bitmaps.h"
#include "mapview/unit_counters.h"
#include "model/name_tables.h"
#include "ui/text_components.h"

#include <algorithm>

namespace {

// Exclusive bound on paletteIcon / 128: the last icon that is drawn is 110 * 128 - 1 = 14079.
constexpr int kPaletteColourSets = 110;
constexpr const char* kChartCellFace = "Segoe Condensed Bold";

}  // namespace

EquipmentButtonComponent::EquipmentButtonComponent(int index)
    : BaseButtonComponent(true, "EquipmentButtonComponent"), equipmentIndex(index)
{
    setPreferredSize(50, 20);
}

// The index is checked at each drawing, not in the constructor, because the field is public and
// may change later. beginDraw runs first, so its work is done even for an index outside the table,
// which then paints nothing.
void EquipmentButtonComponent::draw(int parentX, int parentY, int layer)
{
    int dx = 0;
    int dy = 0;
    if (!beginDraw(parentX, parentY, layer, dx, dy) || equipmentIndex < 0 || equipmentIndex >= kEquipmentTableSize)
        return;
    drawEquipmentIcon(&equipmentTable[equipmentIndex], dx, dy);
}

// The source position is worked out once, column by column: with 15 icons to a column, icon 17 is
// column 1, row 2. Assigning iconNumber later does not move iconX and iconY. A negative number
// gives a useless position, which draw never reads.
EquipmentIconComponent::EquipmentIconComponent(int idValue, int icon)
    : BaseButtonComponent(true, "Icon"),
      iconNumber(icon),
      iconX((icon / kEquipmentIconsPerColumn) * kEquipmentIconWidth),
      iconY((icon % kEquipmentIconsPerColumn) * kEquipmentIconHeight)
{
    id = idValue;
    alignment = 7;
    setPreferredSize(kEquipmentIconWidth, kEquipmentIconHeight);
    // Icons 0 to 300, both ends included, lose the status text; other numbers keep what the base
    // class set.
    if (icon >= 0 && icon <= 300)
        toolTipStatus.clear();
}

// Does by hand what the other buttons leave to beginDraw, since this one must also paint while
// hidden. The position is stored before the context is checked, so lastDrawX and lastDrawY are
// updated even when nothing is painted.
void EquipmentIconComponent::draw(int parentX, int parentY, int layer)
{
    if (layer != drawLayer)
        return;
    const int dx = parentX + x + offsetX;
    const int dy = parentY + y + offsetY;
    lastDrawX = dx;
    lastDrawY = dy;
    platform::DrawContext* dc = currentDrawContext();
    // Drawn also while hidden: the select dialog shows every silhouette of its page.
    if (dc == nullptr || iconNumber < 0)
        return;
    drawStandardBitmap(*dc, dx, dy, kEquipmentIconWidth, kEquipmentIconHeight, equipment256Bitmap, iconX, iconY, false,
                       kSizeKindPlain);
}

IconComponent::IconComponent(int sourceX, int sourceY) : BaseComponent("Icon"), iconX(sourceX), iconY(sourceY)
{
    alignment = 1;
    setPreferredSize(kEquipmentIconWidth, kEquipmentIconHeight);
}

// Passes the preferred size as the size to draw, so changing that size after construction changes
// the drawn piece; EquipmentIconComponent passes fixed constants instead.
void IconComponent::draw(int parentX, int parentY, int layer)
{
    platform::DrawContext* dc = currentDrawContext();
    if (layer != drawLayer || !visible || dc == nullptr)
        return;
    drawStandardBitmap(*dc, parentX + x + offsetX, parentY + y + offsetY, preferredWidth, preferredHeight,
                       equipment256Bitmap, iconX, iconY, false, kSizeKindPlain);
}

// The drawn rectangle follows from the picture's size: 200 x 101 gives drawX 480 - 100 = 380 and
// drawY 140 - 50 = 90. Without a picture the size stays 0 x 0 and the position is (480, 140)
// itself. The preferred size is 900 x 100 whatever the picture measures.
D3IconComponent::D3IconComponent(int index) : BaseButtonComponent(true, "3D_Icon"), imageIndex(index)
{
    alignment = 8;
    setPreferredSize(900, 100);
    if (const UberBitmap* picture = d3IconPictureFor(index); picture != nullptr) {
        drawWidth = picture->width();
        drawHeight = picture->height();
    }
    drawX = 480 - drawWidth / 2;
    drawY = 140 - drawHeight / 2;
    preferredX = drawX;
    preferredY = drawY;
    // Guards the name table, in which an entry may be null; such an entry gives an empty status
    // text.
    if (index >= 0 && index < kD3IconPictureCount) {
        const char* name = d3IconNames[index];
        toolTipStatus = name != nullptr ? name : "";
    }
}

void D3IconComponent::draw(int /*parentX*/, int /*parentY*/, int layer)
{
    // The selector places the image itself: its own position, not the layout's, and also hidden.
    platform::DrawContext* dc = currentDrawContext();
    // The picture is looked up anew at each drawing, but its size was taken in the constructor: a
    // later change of imageIndex would draw the new picture with the old rectangle.
    const UberBitmap* picture = d3IconPictureFor(imageIndex);
    if (layer != drawLayer || dc == nullptr || picture == nullptr)
        return;
    drawBitmapRect(*dc, drawX, drawY, drawWidth, drawHeight, *picture, sourceX, sourceY, drawWidth, drawHeight);
}

IconPaletteButtonComponent::IconPaletteButtonComponent(int icon)
    : BaseButtonComponent(true, "IconPaletteButtonComponent"), paletteIcon(icon)
{
    setPreferredSize(31, 31);
}

void IconPaletteButtonComponent::draw(int parentX, int parentY, int layer)
{
    int dx = 0;
    int dy = 0;
    // The negative test cannot be dropped: -1 / 128 is 0 in C++ and would pass the upper bound.
    // Icon 300 has colours 300 / 128 = 2 and symbol 300 % 128 = 44.
    if (!beginDraw(parentX, parentY, layer, dx, dy) || paletteIcon < 0 || paletteIcon / 128 >= kPaletteColourSets)
        return;
    drawUnitIcon(paletteIcon, dx, dy);
}

// The caption is measured here only, so a caption changed later keeps the old size. A text of 60 x
// 22 pixels gives a tab of 68 x 40.
TabbarComponentHorizontal::TabbarComponentHorizontal(const std::string& text, const char* nameValue)
    : BaseButtonComponent(true, nameValue), caption(text)
{
    const TextExtent extent = dialogTextExtent(TitleScreenFont, caption);
    setPreferredSize(extent.width + 8, std::max(40, extent.height));
}

void TabbarComponentHorizontal::draw(int parentX, int parentY, int layer)
{
    int dx = 0;
    int dy = 0;
    if (!beginDraw(parentX, parentY, layer, dx, dy))
        return;
    // The selected tab stands two pixels lower, joined to the page under it.
    drawHorizontalTab(dx, isSelectedTab ? dy + 3 : dy + 1, effectiveWidth(), effectiveHeight(), isSelectedTab,
                      caption.c_str(), 0);
}

// The caption's extent is used crosswise, its height for the tab's width and its width for the
// tab's height. A text of 60 x 20 pixels gives max(26, 31) + 15 = 46 wide and 68 high.
TabbarComponentVertical::TabbarComponentVertical(const std::string& text, bool selected)
    : BaseButtonComponent(true, "TabbarComponentVertical"), caption(text), isSelectedTab(selected)
{
    const TextExtent extent = dialogTextExtent(ButtonTabFont, caption);
    captionHeight = extent.height;
    setPreferredSize(std::max(extent.height + 6, 31) + 15, extent.width + 8);
    // The layer is chosen only here; changing isSelectedTab afterwards alters the look but not the
    // layer.
    if (selected)
        drawLayer = 1;
}

void TabbarComponentVertical::draw(int parentX, int parentY, int layer)
{
    int dx = 0;
    int dy = 0;
    if (!beginDraw(parentX, parentY, layer, dx, dy))
        return;
    // The shift matches the 15 pixels the constructor added to the width, which stay free at the
    // left.
    drawVerticalTab(dx + 15, dy, effectiveHeight(), captionHeight, isSelectedTab, caption.c_str());
}

CombatChartCellComponent::CombatChartCellComponent(unsigned colour, int widthValue, int size, int weight,
                                                   bool extendHeight, bool extendWidth, const std::string& text,
                                                   const char* nameValue)
    : BaseButtonComponent(true, nameValue),
      cellColour(colour),
      cellWidth(widthValue),
      fontSize(size),
      fontWeight(weight),
      cellText(text)
{
    marginX = 2;
    marginY = 2;
    // The drawn height becomes 24 + 4 = 28 and the vertical margin goes to 0.
    if (extendHeight) {
        cellHeight += 4;
        marginY = 0;
    }
    // A width of 40 becomes 44 without a margin. Unlike the extra height, the extra width does
    // enter the preferred size below.
    if (extendWidth) {
        cellWidth += 4;
        marginX = 0;
    }
    // A taller cell reaches into the margin: the layout keeps the row height.
    setPreferredSize(cellWidth, 24);
}

void CombatChartCellComponent::draw(int parentX, int parentY, int layer)
{
    int dx = 0;
    int dy = 0;
    if (!beginDraw(parentX, parentY, layer, dx, dy))
        return;
    platform::DrawContext* dc = currentDrawContext();
    if (dc == nullptr)
        return;
    // The mask drops the top byte. This colour has red in the high byte while textColour has it in
    // the low one: pure red is 0xFF0000 here and 0x0000FF there. Filling comes before the text
    // test, so an empty cell still shows its colour.
    fillRectGdiPlus(*dc, cellColour & 0xFFFFFFu, dx, dy, cellWidth, cellHeight);
    if (cellText.empty())
        return;
    // A shared face is kept only while it matches this cell's size and weight. Otherwise this cell
    // alone gets a new one; cells sharing the old face keep it.
    if (font == nullptr || font->size() != fontSize || font->weight() != fontWeight)
        font = std::make_shared<ChartCellFont>(fontSize, fontWeight);
    // Must come right before measuring and drawing, as the shared face still carries the values of
    // the cell drawn before.
    GameFont& face = font->forCell(textColour, dropShadow);
    const platform::Size extent = face.textExtent(cellText, -1, 0);
    // Centres the text but starts it at least 3 pixels in: in a cell 44 wide, text of 20 starts at
    // 12, while text of 50 starts at 3 and runs past the right edge.
    const int tx = dx + (std::max(cellWidth, extent.width + 6) - extent.width) / 2;
    // The added 1 rounds an odd remainder down the cell: height 24 and text 15 give (9 + 1) / 2 =
    // 5.
    const int ty = dy + (std::max(cellHeight, extent.height + 6) - extent.height + 1) / 2;
    drawTextAt(0, cellText, tx, ty, true, face);
}

// Copies the button font's values at this moment, so TextButtonFont has to be set up first and
// later changes to it do not reach this face.
ChartCellFont::ChartCellFont(int size, int weight) : size_(size), weight_(weight), font_(std::make_unique<GameFont>())
{
    // Only the face, size and weight are the chart's; the colours are the button font's.
    const GameFont& base = TextButtonFont;
    FontSettings face;
    face.typeface = kChartCellFace;
    face.Size = size;
    face.Weight = weight;
    face.windowsFont = true;
    face.BackColor = base.BackColor;
    face.OutlineColor = base.OutlineColor;
    face.GoldColor = base.GoldColor;
    face.SilverColor = base.SilverColor;
    face.RedColor = base.RedColor;
    face.DropShadowColor = base.DropShadowColor;
    // Without a text colour in the button font, both text colours keep the defaults of
    // FontSettings.
    if (base.hasTextColor) {
        face.TextColor = base.TextColor;
        face.AlternateTextColor = base.AlternateTextColor;
    }
    font_->drawDc = TextButtonFont.drawDc;
    font_->configure(face);
    // Read after configure, so that these are the values the configured face really has; forCell
    // puts them back for cells without a colour.
    plainColour_ = font_->TextColor;
    plainHasColour_ = font_->hasTextColor;
    plainShadowColour_ = font_->DropShadowColor;
    plainShadow_ = font_->DropShadowSize;
    plainOffsetY_ = font_->OffsetYOverride;
}

// Defined here because the header only forward-declares GameFont, and unique_ptr needs the
// complete type to delete it.
ChartCellFont::~ChartCellFont() = default;

// Changes the one shared face in place, so the returned reference shows this cell's values only
// until the next call. Both branches set the same five fields; a field set in just one would leak
// from cell to cell. dropShadow is ignored when there is no textColour.
GameFont& ChartCellFont::forCell(std::optional<unsigned> textColour, int dropShadow)
{
    GameFont& f = *font_;
    if (textColour) {
        // The chart's own colours: text raised 2 pixels over a black shadow.
        f.TextColor = *textColour;
        f.hasTextColor = true;
        f.DropShadowSize = dropShadow;
        f.DropShadowColor = 0;
        f.OffsetYOverride = -2;
    } else {
        f.TextColor = plainColour_;
        f.hasTextColor = plainHasColour_;
        f.DropShadowSize = plainShadow_;
        f.DropShadowColor = plainShadowColour_;
        f.OffsetYOverride = plainOffsetY_;
    }
    return f;
}
