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

constexpr int kPaletteColourSets = 110;
constexpr const char* kChartCellFace = "Segoe Condensed Bold";

// Every setting of a font, so that a face swapped in for one drawing can be undone.
FontSettings settingsOf(const GameFont& font)
{
    FontSettings s;
    s.typeface = font.typeface;
    s.Size = font.Size;
    s.Weight = font.Weight;
    s.Spacing = font.Spacing;
    s.LineSpacing = font.LineSpacing;
    s.HeightOverride = font.HeightOverride;
    s.WidthOverride = font.WidthOverride;
    s.OffsetXOverride = font.OffsetXOverride;
    s.OffsetYOverride = font.OffsetYOverride;
    s.Background = font.Background;
    s.OutlineWidth = font.OutlineWidth;
    s.DropShadowSize = font.DropShadowSize;
    s.DropShadowColor = font.DropShadowColor;
    s.windowsFont = font.isWindowsFont();
    s.BackColor = font.BackColor;
    s.OutlineColor = font.OutlineColor;
    s.GoldColor = font.GoldColor;
    s.SilverColor = font.SilverColor;
    s.RedColor = font.RedColor;
    if (font.hasTextColor) {
        s.TextColor = font.TextColor;
        s.AlternateTextColor = font.AlternateTextColor;
    }
    return s;
}

// The chart's face at the cell's size and weight for the life of the guard; the font's own
// settings come back afterwards, also when drawing is left by an exception.
class ChartCellFace {
public:
    ChartCellFace(GameFont& font, int size, int weight, std::optional<unsigned> textColour, int dropShadow)
        : font_(font), saved_(settingsOf(font))
    {
        FontSettings face;
        face.typeface = kChartCellFace;
        face.Size = size;
        face.Weight = weight;
        face.windowsFont = true;
        if (textColour) {
            face.OffsetYOverride = -2;
            face.TextColor = *textColour;
            face.DropShadowSize = dropShadow;
        }
        face.BackColor = saved_.BackColor;
        face.OutlineColor = saved_.OutlineColor;
        face.GoldColor = saved_.GoldColor;
        face.SilverColor = saved_.SilverColor;
        face.RedColor = saved_.RedColor;
        face.DropShadowColor = textColour ? 0 : saved_.DropShadowColor;  // the chart's shadow is black
        font_.configure(face);
        font_.clearTextCache();
    }
    ~ChartCellFace()
    {
        font_.configure(saved_);
        font_.clearTextCache();
    }
    ChartCellFace(const ChartCellFace&) = delete;
    ChartCellFace& operator=(const ChartCellFace&) = delete;

private:
    GameFont& font_;
    FontSettings saved_;
};

}  // namespace

EquipmentButtonComponent::EquipmentButtonComponent(int index)
    : BaseButtonComponent(true, "EquipmentButtonComponent"), equipmentIndex(index)
{
    setPreferredSize(50, 20);
}

void EquipmentButtonComponent::draw(int parentX, int parentY, int layer)
{
    int dx = 0;
    int dy = 0;
    if (!beginDraw(parentX, parentY, layer, dx, dy) || equipmentIndex < 0 || equipmentIndex >= kEquipmentTableSize)
        return;
    drawEquipmentIcon(&equipmentTable[equipmentIndex], dx, dy);
}

EquipmentIconComponent::EquipmentIconComponent(int idValue, int icon)
    : BaseButtonComponent(true, "Icon"),
      iconNumber(icon),
      iconX((icon / kEquipmentIconsPerColumn) * kEquipmentIconWidth),
      iconY((icon % kEquipmentIconsPerColumn) * kEquipmentIconHeight)
{
    id = idValue;
    alignment = 7;
    setPreferredSize(kEquipmentIconWidth, kEquipmentIconHeight);
    if (icon >= 0 && icon <= 300)
        toolTipStatus.clear();
}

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

void IconComponent::draw(int parentX, int parentY, int layer)
{
    platform::DrawContext* dc = currentDrawContext();
    if (layer != drawLayer || !visible || dc == nullptr)
        return;
    drawStandardBitmap(*dc, parentX + x + offsetX, parentY + y + offsetY, preferredWidth, preferredHeight,
                       equipment256Bitmap, iconX, iconY, false, kSizeKindPlain);
}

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
    if (index >= 0 && index < kD3IconPictureCount) {
        const char* name = d3IconNames[index];
        toolTipStatus = name != nullptr ? name : "";
    }
}

void D3IconComponent::draw(int /*parentX*/, int /*parentY*/, int layer)
{
    // The selector places the image itself: its own position, not the layout's, and also hidden.
    platform::DrawContext* dc = currentDrawContext();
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
    if (!beginDraw(parentX, parentY, layer, dx, dy) || paletteIcon < 0 || paletteIcon / 128 >= kPaletteColourSets)
        return;
    drawUnitIcon(paletteIcon, dx, dy);
}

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

TabbarComponentVertical::TabbarComponentVertical(const std::string& text, bool selected)
    : BaseButtonComponent(true, "TabbarComponentVertical"), caption(text), isSelectedTab(selected)
{
    const TextExtent extent = dialogTextExtent(ButtonTabFont, caption);
    captionHeight = extent.height;
    setPreferredSize(std::max(extent.height + 6, 31) + 15, extent.width + 8);
    if (selected)
        drawLayer = 1;
}

void TabbarComponentVertical::draw(int parentX, int parentY, int layer)
{
    int dx = 0;
    int dy = 0;
    if (!beginDraw(parentX, parentY, layer, dx, dy))
        return;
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
    if (extendHeight) {
        cellHeight += 4;
        marginY = 0;
    }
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
    fillRectGdiPlus(*dc, cellColour & 0xFFFFFFu, dx, dy, cellWidth, cellHeight);
    if (cellText.empty())
        return;
    const platform::Size extent = TextButtonFont.textExtent(cellText, -1, 0);
    const int tx = dx + (std::max(cellWidth, extent.width + 6) - extent.width) / 2;
    const int ty = dy + (std::max(cellHeight, extent.height + 6) - extent.height + 1) / 2;
    const ChartCellFace face(TextButtonFont, fontSize, fontWeight, textColour, dropShadow);
    drawTextAt(0, cellText, tx, ty, true, TextButtonFont);
}
