// Dividers and decorations.
#include "ui/decorations.h"

#include "combat/battle_table.h"
#include "graphics/bitmap_drawing.h"
#include "graphics/boxes.h"
#include "graphics/flag_boxes.h"
#include "graphics/screen_blits.h"
#include "graphics/standard_bitmaps.h"
#include "graphics/unit_view_cells.h"
#include "model/name_tables.h"
#include "model/program_state.h"
#include "ui/scaled_drawing.h"
#include "ui/stack_panels.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

// Drawing goes layer by layer: a component paints only in the pass whose number equals its own
// drawLayer, and an invisible one paints in none.
bool drawsOn(const BaseComponent& c, int layer)
{
    return layer == c.drawLayer && c.visible;
}

// Without a current draw context nothing is painted, so callers need no check of their own.
void drawPiece(int x, int y, int width, int height, const UberBitmap& sheet, int sx, int sy)
{
    if (platform::DrawContext* dc = currentDrawContext())
        drawStandardBitmap(*dc, x, y, width, height, sheet, sx, sy, false, kSizeKindPlain);
}

// The name of a flag for the status line of its tooltip; empty outside the table.
std::string flagName(int flag)
{
    if (flag < 0 || flag >= kFlagCount)
        return {};
    // An entry inside the table may still be null, and building a std::string from a null pointer
    // is undefined, so it becomes the empty name.
    const char* name = flagNames[flag].get();
    return name != nullptr ? name : "";
}

// A fixed divider: a 2-pixel line `lineY` below the top when it is aligned to the top or the
// bottom, else over its whole rectangle.
void drawFixedLine(const BaseComponent& c, int x, int y, int lineY, void (*line)(int, int, int, int))
{
    // With these alignments the component may be taller than its line. The top divider is 10 high
    // with its line at 8, which fills rows 8 and 9; the bottom one has it at 4, in rows 4 and 5.
    if (c.alignment == 1 || c.alignment == 5)
        line(x, y + lineY, c.effectiveWidth(), 2);
    else
        line(x, y, c.effectiveWidth(), c.effectiveHeight());
}

}  // namespace

void BaseDividerComponent::drawLine(int x, int y, int width, int height)
{
    // One sheet pixel, at (151, 62), is stretched over the whole rectangle, so the line's colour
    // comes from the sheet and not from a constant here.
    drawUberBitmapStretched(x, y, width, height, boxesBitmap, 151, 62, 1, 1, false);
}

TitleDividerComponent::TitleDividerComponent() : BaseDividerComponent("fixedDivider")
{
    setLayout(-1, 1, -1, -1, 320, 2);
    marginX = 12;
    marginY = 4;
}

void TitleDividerComponent::draw(int parentX, int parentY, int layer)
{
    if (drawsOn(*this, layer))
        drawLine(parentX + left() + 4, parentY + top(), effectiveWidth(), effectiveHeight());
}

SubTitleFixedDividerComponent::SubTitleFixedDividerComponent() : BaseDividerComponent("fixedDivider")
{
    setLayout(-1, 1, -1, -1, 320, 2);
}

void SubTitleFixedDividerComponent::draw(int parentX, int parentY, int layer)
{
    if (drawsOn(*this, layer))
        drawFixedLine(*this, parentX + left(), parentY + top(), 8, drawLine);
}

TopFixedDividerComponent::TopFixedDividerComponent() : BaseDividerComponent("fixedDivider")
{
    setLayout(-1, 1, -1, -1, 320, 10);
    marginY = 4;
}

void TopFixedDividerComponent::draw(int parentX, int parentY, int layer)
{
    if (drawsOn(*this, layer))
        drawFixedLine(*this, parentX + left(), parentY + top(), 8, drawLine);
}

BottomFixedDividerComponent::BottomFixedDividerComponent(int type) : BaseDividerComponent("fixedDivider")
{
    // Another type skips the layout and the margin; draw then goes by whatever alignment the base
    // constructor left.
    if (type == 1 || type == 5) {
        setLayout(-1, type, -1, -1, 320, 10);
        marginY = 4;
    }
}

void BottomFixedDividerComponent::draw(int parentX, int parentY, int layer)
{
    if (drawsOn(*this, layer))
        drawFixedLine(*this, parentX + left(), parentY + top(), 4, drawLine);
}

VarDividerComponent::VarDividerComponent() : BaseDividerComponent("varDivider")
{
    setLayout(-1, 1, -1, -1, kSizeStretch, 1);
    marginY = 4;
}

void VarDividerComponent::draw(int parentX, int parentY, int layer)
{
    if (drawsOn(*this, layer))
        drawLine(parentX + left(), parentY + top(), effectiveWidth(), effectiveHeight());
}

FullDividerComponent::FullDividerComponent(int type) : BaseDividerComponent("fullDivider")
{
    // The stretched dimension set here is also what draw looks at to choose the axis that spans
    // the dialog: width for type 1, height for type 7.
    if (type == 1) {
        setLayout(-1, 1, -1, -1, kSizeStretch, 1);
        marginY = 4;
    } else if (type == 7) {
        setLayout(-1, 7, -1, -1, 1, kSizeStretch);
        marginX = 4;
    }
}

void FullDividerComponent::draw(int parentX, int parentY, int layer)
{
    if (!drawsOn(*this, layer))
        return;
    // The line spans the dialog and not the panel it sits in, so its extent comes from the topmost
    // ancestor.
    const BaseComponent* outermost = this;
    while (outermost->parent != nullptr)
        outermost = outermost->parent;
    int lx = parentX + left();
    int ly = parentY + top();
    int w = effectiveWidth();
    int h = effectiveHeight();
    // Only the stretched axis is replaced; the other keeps the component's own place and
    // thickness. With an outermost panel 600 wide the line is 600 - 30 = 570 wide.
    if (preferredWidth == kSizeStretch) {
        lx = parentX + outermost->left() + 15;
        w = outermost->effectiveWidth() - 30;
    }
    if (preferredHeight == kSizeStretch) {
        ly = parentY + outermost->top() + 15;
        h = outermost->effectiveHeight() - 30;
    }
    drawLine(lx, ly, w, h);
}

RoundelComponent::RoundelComponent(int flagIndex, int newAlignment)
    : BaseButtonComponent(false, "Roundel"), flagIndex(flagIndex)
{
    setLayout(-1, newAlignment, -1, -1, 50, 50);
    // An index outside the flag table leaves the status empty, and updateHoverStatus then falls
    // back to the panel's default status.
    toolTipStatus = flagName(flagIndex);
}

void RoundelComponent::draw(int parentX, int parentY, int layer)
{
    int dx = 0;
    int dy = 0;
    // dx and dy are used only when beginDraw returns true. The roundel is set one pixel lower than
    // that origin.
    if (beginDraw(parentX, parentY, layer, dx, dy))
        drawRoundelBox(flagIndex, dx, dy + 1, framed, roundelSize);
}

FlagComponent::FlagComponent(int newId, int flagIndex, bool framed, int newAlignment)
    : BaseButtonComponent(false, "Flag"), flagIndex(flagIndex), framed(framed)
{
    setLayout(newId, newAlignment, -1, -1, 25, 15);
    // Only a framed flag gets margins, 4 pixels on both axes; an unframed one keeps the defaults.
    if (framed)
        marginX = marginY = 4;
    toolTipStatus = flagName(flagIndex);
}

void FlagComponent::draw(int parentX, int parentY, int layer)
{
    int dx = 0;
    int dy = 0;
    if (beginDraw(parentX, parentY, layer, dx, dy))
        drawFlagBox(flagIndex, dx, dy, framed);
}

ColorSwatchComponent::ColorSwatchComponent(unsigned colour, const char* name)
    : BaseButtonComponent(false, name), colour(colour)
{
    setLayout(-1, 0, -1, -1, 31, 31);
}

void ColorSwatchComponent::draw(int parentX, int parentY, int layer)
{
    int dx = 0;
    int dy = 0;
    if (!beginDraw(parentX, parentY, layer, dx, dy))
        return;
    if (platform::DrawContext* dc = currentDrawContext())
        fillSwatch(*dc, colour, dx, dy);
}

CooperationComponent::CooperationComponent(int newAlignment, int cooperationLevel)
    : BaseComponent("Cooperation"), cooperationLevel(cooperationLevel)
{
    setLayout(-1, newAlignment, -1, -1, 14, 24);
}

void CooperationComponent::draw(int parentX, int parentY, int layer)
{
    // The sheet is indexed by the level, so a level outside 0 to 2 would cut out some other part
    // of it; nothing is drawn instead.
    if (!drawsOn(*this, layer) || cooperationLevel < 0 || cooperationLevel > 2)
        return;
    // Centres the 14 x 24 mark in the space the layout gave it: in a width of 20 it starts (20 -
    // 14) / 2 = 3 pixels in.
    const int dx = parentX + left() + (effectiveWidth() - preferredWidth) / 2;
    const int dy = parentY + top() + (effectiveHeight() - preferredHeight) / 2;
    // The marks lie below one another on the sheet, 24 pixels apart, so level 2 is cut from y =
    // 48.
    drawPiece(dx, dy, 14, 24, combatViewStuffBitmap, 0, cooperationLevel * 24);
}

// Whole tenths, rounded down and held to 0 to 15: 73 gives 7, 99 gives 9, and 150 and 400 both
// give 15. Negative percentages fall under the first test and give 0.
int healthPieIndex(int percent)
{
    if (percent <= 9)
        return 0;
    return std::min(percent / 10, 15);
}

// Finds the sheet cell of a pie. It clamps the index itself, since callers may pass any number.
// Index 7 gives column 3 in row 1, which HealthpieComponent::draw cuts out at x = 3 * 33 = 99 and
// y = 30.
SheetCell healthPieCell(int pieIndex)
{
    // Tenths 1 to 9 run right to left from column 9; 10 and above left to right from column 10.
    static constexpr std::array<int, 16> columns{0, 9, 8, 7, 6, 5, 4, 3, 2, 1, 10, 11, 12, 13, 14, 15};
    return {columns[static_cast<std::size_t>(std::clamp(pieIndex, 0, 15))], 1};
}

HealthpieComponent::HealthpieComponent(int percent)
    : BaseButtonComponent(false, "healthpieComponent"), pieIndex(healthPieIndex(percent))
{
    scaled = true;
    setLayout(-1, 0, -1, -1, 33, 30);
}

void HealthpieComponent::draw(int parentX, int parentY, int layer)
{
    int dx = 0;
    int dy = 0;
    if (!beginDraw(parentX, parentY, layer, dx, dy))
        return;
    const SheetCell cell = healthPieCell(pieIndex);
    // Only the target size goes through scaledSize; the source stays one 33 x 30 cell. The pie is
    // shifted 8 pixels left and 3 down from the component's origin.
    drawUberBitmapStretched(dx - 8, dy + 3, scaledSize(33, true), scaledSize(30, true), healthPiesBitmap,
                            cell.column * 33, cell.row * 30, 33, 30, false);
}

ProgressComponent::ProgressComponent(int newAlignment, bool sideMode, bool isScaled)
    : BaseComponent("Progress"), sideMode(sideMode)
{
    scaled = isScaled;
    // The width of 156 holds twelve pips at the pitch of 13 that draw uses.
    setLayout(-1, newAlignment, -1, -1, 156, 12);
}

PipCounts progressPips(const ProgressComponent& progress)
{
    if (progress.sideMode) {
        // In side mode pipCount and filledPips are ignored. The planned time is clamped because
        // the row has ten pips, so a value of 12 fills ten.
        const int used = std::clamp(plannedCombatTime(currentSide, 999, 999), 0, 10);
        return {10, used};
    }
    // The count is raised to 0 first, because std::clamp needs its upper bound not below its lower
    // one. The defaults of -1 give no pips; a pipCount of 5 with filledPips 8 gives five, all
    // filled.
    const int shown = std::max(progress.pipCount, 0);
    return {shown, std::clamp(progress.filledPips, 0, shown)};
}

void ProgressComponent::draw(int parentX, int parentY, int layer)
{
    if (!drawsOn(*this, layer))
        return;
    const int dx = parentX + left();
    const int dy = parentY + top();
    // Declared outside the condition so that the transform, once made, lives until draw returns
    // and covers the bar and the pips alike.
    std::optional<ScaledTransform> scaling;
    if (scaled)
        scaling.emplace(dx, dy);
    // The bar comes from 12-pixel pieces 40 apart: a width of 156 gives pieces at 0, 40, 80 and
    // 120. preferredHeight doubles as the source y on the sheet, so changing the height also
    // changes what is cut out.
    for (int at = 0; at < preferredWidth; at += 40)
        drawPiece(dx + at, dy, 12, 12, boxesBitmap, 40, preferredHeight);
    constexpr int pitch = 13;
    const int size = kUnitViewPipSize;
    if (singlePipMode) {
        // The marker is the lit pip with its ring, so it stands out on the bare bar.
        if (singlePip != -1)
            drawPiece(dx + singlePip * pitch, dy, size, size, unitViewNewBitmap, kUnitViewPipX, kUnitViewPipY[2]);
        // In this mode the pip counts and side mode have no effect; a singlePip of -1 leaves just
        // the bar.
        return;
    }
    const PipCounts pips = progressPips(*this);
    // With ten shown and four filled, pips 0 to 3 use the second sheet position and 4 to 9 the
    // first. The last one stands 9 * 13 = 117 pixels from the left.
    for (int i = 0; i < pips.shown; ++i)
        drawPiece(dx + i * pitch, dy, size, size, unitViewNewBitmap, kUnitViewPipX,
                  kUnitViewPipY[i < pips.filled ? 1 : 0]);
}

void CustomDrawComponent::draw(int parentX, int parentY, int layer)
{
    // Calling an empty std::function throws, so a component whose dialog has set no draw function
    // stays blank.
    if (drawsOn(*this, layer) && drawFunction)
        drawFunction(this, parentX, parentY);
}
