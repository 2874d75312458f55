// Components that show units: the cascade of counters of a hex, the pictures of the unit view,
// the tiny unit symbol and the large counter button.
#include "ui/unit_components.h"

#include "options/display_preferences.h"
#include "fonts/display_settings.h"
#include "graphics/bitmap_drawing.h"
#include "graphics/standard_bitmaps.h"
#include "mapview/unit_counters.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/unit_table.h"
#include "ui/scaled_drawing.h"

#include <optional>

namespace {

constexpr int kGuerrillaIcon = 111;
// drawUnitCounter's view kinds: the large counters are the Huge view's, the small ones the Large.
constexpr int kHugeCounters = 5;
constexpr int kLargeCounters = 0;

// The mask drops bit 7 and above, so an icon id of 239 (111 + 128) counts as well as 111 itself. A
// negative secondary id has to be ruled out before masking, because -17 & 0x7F is also 111.
bool isGuerrilla(const CUnitType* unit)
{
    const bool second = unit->secondaryIconId >= 0 && (unit->secondaryIconId & 0x7F) == kGuerrillaIcon;
    return (unit->iconId & 0x7F) == kGuerrillaIcon || second;
}

// The counters stay visible while a panel draws them, whatever the map shows.
class ForcedUnitVisibility {
public:
    ForcedUnitVisibility() : saved_(mapOptions.unitVisibility) { mapOptions.unitVisibility = 1; }
    ~ForcedUnitVisibility() { mapOptions.unitVisibility = saved_; }
    // A copy would write the saved value back a second time, possibly after another drawing had
    // changed the setting.
    ForcedUnitVisibility(const ForcedUnitVisibility&) = delete;
    ForcedUnitVisibility& operator=(const ForcedUnitVisibility&) = delete;

private:
    std::int32_t saved_;
};

}  // namespace

// The given unit starts as both anchor and selection, so it is drawn on top until hoverTest picks
// another. stackUnit stays the anchor that collectUnits starts from, and hovering changes only
// selectedUnit.
UnitStackComponent::UnitStackComponent(CUnitType* unit, UnitStackLook look)
    : BaseComponent("UnitStackComponent"),
      stackUnit(unit),
      selectedUnit(unit),
      showAll(look.showAll),
      counterFlag(look.counterFlag),
      largeCounters(look.largeCounters)
{
    scaled = look.scaled;
    if (largeCounters)
        setPreferredSize(70, 94);
    else
        setPreferredSize(39, 63);
    // The handler holds this object's address, so it must not be called once the component is
    // gone.
    onHoverTest = [this](int px, int py) { return hoverTest(px, py); };
}

std::vector<CUnitType*> UnitStackComponent::collectUnits() const
{
    std::vector<CUnitType*> units;
    if (!isUnitInTable(stackUnit))
        return units;
    CUnitType* unit = stackUnit;
    // On the map the walk starts at the head of the hex, so units stacked above stackUnit are
    // shown too. Off the map it starts at stackUnit itself.
    if (isOnMap(stackUnit->column, stackUnit->row))
        unit = unitAt(hexUnitHead[hexIndex(stackUnit->column, stackUnit->row)]);
    // The status is that of stackUnit, not of the unit being walked. When it is set, the loop ends
    // after the first unit, whether that one was kept or hidden.
    const bool onlyFirst = unitStatus(stackUnit) == kStatusHelicopterLifted;
    // A chain read from a file may circle: the walk is bounded as every other.
    for (int steps = 0; isUnitInTable(unit) && steps < kLongestStackWalk; ++steps) {
        const bool hidden = unitStatus(unit) != kStatusMoving && isValidUnit(unit) && isGuerrilla(unit) && !showAll;
        if (!hidden)
            units.push_back(unit);
        // The limit counts kept units only: a hidden guerrilla takes a step of the walk but none
        // of the nine places.
        if (static_cast<int>(units.size()) >= kMostCounters || onlyFirst)
            break;
        CUnitType* next = getNextUnitInHex(unit);
        // A next unit without equipment ends the walk, so whatever is linked behind it is not
        // collected either.
        if (!unitHasEquipment(next))
            break;
        unit = next;
    }
    return units;
}

void UnitStackComponent::draw(int parentX, int parentY, int layer)
{
    if (layer != drawLayer || !visible)
        return;
    const int px = parentX + x + offsetX;
    const int py = parentY + y + offsetY;
    // The position is recorded once the layer and visibility tests pass, even if there turns out
    // to be no counter to draw.
    lastDrawX = px;
    lastDrawY = py;
    // It needs a name to live until draw returns. An unnamed temporary would restore the setting
    // at the end of this statement, before any counter is drawn.
    const ForcedUnitVisibility forced;
    const std::vector<CUnitType*> units = collectUnits();
    if (units.empty())
        return;
    const int o = largeCounters ? 15 : 0;
    const int view = largeCounters ? kHugeCounters : kLargeCounters;
    // Declared outside the condition so that the transform, when there is one, lasts through all
    // the drawing below.
    std::optional<ScaledTransform> scaling;
    if (scaled)
        scaling.emplace(px + o - 18, py + o - 15);
    const int last = static_cast<int>(units.size()) - 1;
    int selectedPlace = -1;
    // Drawn from the last unit to the first, so that earlier units cover later ones. With three
    // small counters the offsets are (2, 8), (1, 4) and (0, 0). The selected unit is left out
    // here, and only its place is remembered.
    for (int k = last; k >= 0; --k) {
        if (units[k] == selectedUnit) {
            selectedPlace = k;
            continue;
        }
        drawUnitCounter(units[k], px + o + k, py + o + 4 * k, false, counterFlag, view, false, k == last);
    }
    // Drawn last, the selected counter covers its neighbours but keeps its place in the cascade.
    // The place is still -1 when the selected unit is not among those collected, and then the loop
    // has already drawn everything.
    if (selectedPlace >= 0)
        drawUnitCounter(selectedUnit, px + o + selectedPlace, py + o + 4 * selectedPlace, showAll, counterFlag, view,
                        false, selectedPlace == last);
}

bool UnitStackComponent::hoverTest(int px, int py)
{
    const std::vector<CUnitType*> units = collectUnits();
    const int w = largeCounters ? 63 : 32;
    const int h = largeCounters ? 66 : 35;
    CUnitType* found = nullptr;
    for (int k = 0; k < static_cast<int>(units.size()); ++k) {
        // These are the same steps as in draw, so the two must change together. For the third
        // small counter, unscaled, k = 2 gives x from 2 to 34 and y from 8 to 43, edges included.
        const int left = scaledSize(k, scaled);
        const int top = scaledSize(4 * k, scaled);
        const bool inside = px >= left && px <= scaledSize(k + w, scaled) && py >= top &&
                            py <= scaledSize(4 * k + h, scaled);
        if (!inside)
            continue;
        // Where counters overlap, the choice follows what is seen: the lowest index wins as the
        // one drawn over the others, unless the selected unit is also under the point. With the
        // second of two small counters selected, the point (5, 10) lies in both and the selection
        // stays.
        if (found == nullptr || units[k] == selectedUnit)
            found = units[k];
    }
    if (found == nullptr)
        return false;
    if (found != selectedUnit) {
        // The selection is updated before the callback, which can therefore read it. Moving within
        // the same counter calls nothing, and leaving the stack keeps the last selection.
        selectedUnit = found;
        if (onSelect)
            onSelect(found);
    }
    return true;
}

// On failure the cell is left as it was, so the result has to be checked before the cell is used.
bool unitViewCell(int viewIndex, UnitViewCell& cell)
{
    if (viewIndex < 0 || viewIndex >= static_cast<int>(std::size(kUnitViewCells)))
        return false;
    cell = kUnitViewCells[viewIndex];
    return true;
}

namespace {

// Where a unit view draws, or nothing: outside its layer, hidden, without a drawing target, or
// for an index from a damaged file, which would read past the table.
struct UnitViewDraw {
    platform::DrawContext* dc;
    int x;
    int y;
    UnitViewCell cell;
};
std::optional<UnitViewDraw> beginUnitViewDraw(BaseButtonComponent& view, int viewIndex, int parentX, int parentY,
                                              int layer)
{
    UnitViewDraw d{currentDrawContext(), 0, 0, {}};
    // beginDraw comes first because it fills in the position. The callers dereference the drawing
    // target without a test of their own and rely on this one.
    if (!view.beginDraw(parentX, parentY, layer, d.x, d.y) || !unitViewCell(viewIndex, d.cell) || d.dc == nullptr)
        return std::nullopt;
    return d;
}

}  // namespace

UnitViewNewComponent::UnitViewNewComponent(int alignmentValue, int index)
    : BaseButtonComponent(true, "UnitViewNewComponent"), viewIndex(index)
{
    alignment = alignmentValue;
    scaled = true;
    setPreferredSize(40, 40);
}

UnitViewNewComponent::UnitViewNewComponent(int idValue, int alignmentValue, int index, int offsetXValue,
                                           int offsetYValue)
    : BaseButtonComponent(true, "UnitViewNewComponent"),
      viewIndex(index),
      pictureOffsetX(offsetXValue),
      pictureOffsetY(offsetYValue)
{
    id = idValue;
    alignment = alignmentValue;
    setPreferredSize(40, 40);
}

void UnitViewNewComponent::draw(int parentX, int parentY, int layer)
{
    // The picture offset moves the destination, not the piece taken from the sheet. A cell at
    // column 2, row 1 is read from (80, 40), always 40 x 40, and stretched to the component's
    // effective size.
    if (const auto d = beginUnitViewDraw(*this, viewIndex, parentX, parentY, layer))
        alphaDrawAt(*d->dc, d->x + pictureOffsetX, d->y + pictureOffsetY, effectiveWidth(), effectiveHeight(),
                    unitViewNewBitmap, d->cell.column * 40, d->cell.row * 40, 40, 40);
}

SmallUnitViewNewComponent::SmallUnitViewNewComponent(int alignmentValue, int index)
    : BaseButtonComponent(true, "SmallUnitViewNewComponent"), viewIndex(index)
{
    alignment = alignmentValue;
    setPreferredSize(20, 20);
}

void SmallUnitViewNewComponent::draw(int parentX, int parentY, int layer)
{
    // Unlike the large view, this one copies 20 x 20 to 20 x 20 without stretching, and sits a
    // fixed 3 pixels lower.
    if (const auto d = beginUnitViewDraw(*this, viewIndex, parentX, parentY, layer))
        drawBitmapRect(*d->dc, d->x + pictureOffsetX, d->y + 3, 20, 20, smallUnitViewNewBitmap, d->cell.column * 20,
                       d->cell.row * 20, 20, 20);
}

TinyUnitSymbolComponent::TinyUnitSymbolComponent(const CUnitType* unitValue) : BaseComponent("Symbol"), unit(unitValue)
{
    alignment = 7;
    setPreferredSize(11, 10);
}

void TinyUnitSymbolComponent::draw(int parentX, int parentY, int layer)
{
    // The unit is tested at each draw, not once in the constructor, since it may stop being valid
    // while the component still points to it.
    if (layer != drawLayer || !visible || !isValidUnit(unit))
        return;
    drawSmallUnitIcon(unit, parentX + x + offsetX, parentY + y + offsetY);
}

IconButtonComponent::IconButtonComponent(const CUnitType* unitValue, bool flag)
    : BaseButtonComponent(true, "IconButtonComponent"), unit(unitValue), counterFlag(flag)
{
    setPreferredSize(62, 62);
}

void IconButtonComponent::draw(int parentX, int parentY, int layer)
{
    int dx = 0;
    int dy = 0;
    int slot = 0;
    // The slot number is not used afterwards; the call only decides whether there is a counter to
    // draw.
    if (!beginDraw(parentX, parentY, layer, dx, dy) || !firstEquipmentSlot(unit, true, slot))
        return;
    // A huge counter reaches 15 pixels up and left of the corner it is given: inside the button.
    const int inset = counterSize == kHugeCounters ? 15 : 0;
    drawUnitCounter(unit, dx + inset, dy + inset, true, !counterFlag, counterSize, false, false);
}
