// Unit counters in the 2d views, and the 3d figures and their bases.
#include "mapview/unit_counters.h"

#include <algorithm>
#include <string>

#include "options/player_options.h"
#include "options/display_preferences.h"
#include "model/program_state.h"
#include "model/hex_weather.h"
#include "equipment/equipment_record.h"
#include "graphics/bitmap_drawing.h"
#include "graphics/bitmap_sets.h"
#include "graphics/counter_sheets.h"
#include "graphics/hex_facing.h"
#include "graphics/map_geometry.h"
#include "mapview/map_markers.h"
#include "graphics/standard_bitmaps.h"
#include "model/attack_orders.h"
#include "model/formation_record.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/movement_allowance.h"
#include "model/scenario_state.h"
#include "model/strength_figures.h"
#include "model/unit_classes.h"
#include "model/unit_helpers.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "platform/draw_context.h"

namespace {

// Draws units into the current draw context: counters and map dots in the 2d views, figures and
// bases in the 3d ones. An icon code packs two things, the colour scheme (code / 128) and the
// symbol (code % 128); drawUnitCounter resolves both and draws what the view kind asks for. The
// Large and Huge views go on to drawCounterExtras, which adds size, status, supply, emphasis,
// movement bar, numbers and attack arrow. Those two views share cached sheets that hold one
// variant at a time, so useCounterVariant must run before a sheet is read. What an enemy counter
// reveals depends on counterViewingForce and on whether the scenario is over.
constexpr int kLargeView = 0;
constexpr int kSmallView = 1;
constexpr int kTinyView = 4;
constexpr int kHugeView = 5;
constexpr int kUltraTinyView = 6;

constexpr int kSymbolsPerRow = 16;
constexpr int kNumbersBand = 7;  // one band of the numbers sheet per scheme (Large pixels)
constexpr int kDigitSize = 6;

// Symbols the counter shows in place of the unit's own.
constexpr int kSymbolStatus22 = 127;
constexpr int kSymbolStatus26 = 124;
constexpr int kSymbolOnTrain = 126;
constexpr int kSymbolEmbarked = 125;
constexpr int kSymbolSnowOnly = 87;
constexpr int kSymbolLightOnly = 86;
constexpr int kSymbolPlain = 10;

bool inPlay() { return isGameInPlay(); }
bool simpleRulesInPlay() { return inPlay() && advancedRulesAreOff(); }
bool scenarioOver() { return scenarioVariables.scenarioIsOver != 0; }
bool isAirCounter(const CUnitType* unit) { return isAirUnit(unit) || isAttackHelicopterUnit(unit); }
// Gate for details the other side should not see; once the scenario is over it opens for both
// forces.
bool ownOrOver(const CUnitType* unit) { return unitForce(unit) == counterViewingForce() || scenarioOver(); }

// The Huge view keeps its own variants of the counter pictures in the cache.
void useCounterVariant(UberBitmap& bitmap, int viewKind)
{
    // Every view but Huge maps to the Large slot. The restore is skipped when the right variant is
    // already loaded, so a run of counters in one view does not reload the sheet each time.
    const int slot = viewKind == kHugeView ? kHugeView : kLargeView;
    if (bitmap.current.iconSet != slot || !bitmap.hasImage())
        bitmap.Restore(slot);
}

// A cell of the numbers sheet: (sx, band sy) in Large pixels, doubled in the Huge view.
void drawNumbersCell(platform::DrawContext& dc, int x, int y, int width, int height, int sx, int scheme, int s)
{
    // For size 3, sx is 60 + 57 = 117; with scheme 2 in the Huge view the cell is read at (234,
    // 28) and is 38 by 12 pixels.
    drawBitmapRect(dc, x, y, width * s, height * s, counterNumbers, sx * s, scheme * kNumbersBand * s, width * s,
                   height * s);
}

// The status mark's offset into the mark strip; -1 when the status has none.
int statusMarkOffset(const CUnitType* unit)
{
    // Offsets are in Large pixels, three to a mark; the caller doubles them for the Huge view.
    const int status = unitStatus(unit);
    if (isAirCounter(unit)) {
        // An enemy aircraft shows no mark at all, whereas an enemy ground unit still shows
        // statuses 3 to 5 and hides only 6 and 7.
        if (!ownOrOver(unit))
            return -1;
        switch (status) {
        case 3: return 15;
        case 4: return 18;
        case 5: return 21;
        case 23: return 3;
        default: return -1;
        }
    }
    if (!isGroundUnit(unit))
        return -1;
    switch (status) {
    case 3: return 6;
    case 4: return 9;
    case 5: return 12;
    case 6: return ownOrOver(unit) ? 3 : -1;
    case 7: return ownOrOver(unit) ? 0 : -1;
    default: return -1;
    }
}

// The attack arrowhead toward the unit's target hex.
void drawAttackArrow(platform::DrawContext& dc, const CUnitType* unit, int x, int y, int s)
{
    // Directions run clockwise in eight steps from north. A hex has no side to the east or west,
    // which is why 2 and 6 have no case.
    const int direction = hexFacingToward(unit->targetColumn, unit->targetRow, unit->column, unit->row).direction;
    struct Arrow {
        int cell, dx, dy, largeShiftX, largeShiftY;
    };
    Arrow arrow{7, 1, 1, -1, -2};  // north-west, and anything that names no side
    switch (direction) {
    case 0: arrow = {0, 10, 1, 0, -1}; break;
    case 1: arrow = {1, 20, 1, 0, -2}; break;
    case 3: arrow = {3, 20, 19, 0, 0}; break;
    case 4: arrow = {4, 10, 19, 0, 0}; break;
    case 5: arrow = {5, 1, 19, -1, 0}; break;
    default: break;
    }
    // The offsets are Large pixels from the counter's corner: direction 3 lands at x + 20, y + 19,
    // the lower right.
    int ax = x + arrow.dx * s;
    int ay = y + arrow.dy * s;
    if (s == 1) {
        ax += arrow.largeShiftX;
        ay += arrow.largeShiftY;
    } else {
        // The Huge counter starts 15 pixels left of and above (x, y), so the doubled offset is
        // shifted to match: direction 3 gives x + 40 - 15 = x + 25 and y + 38 - 15 = y + 23.
        ax -= 15;
        ay -= 15;
    }
    const int size = 10 * s;
    drawStandardBitmap(dc, ax, ay, size, size, mapArrowheadsBitmap, 0, arrow.cell * size, false, kSizeKindPlain);
}

void drawCounterExtras(platform::DrawContext& dc, const CUnitType* unit, int x, int y, bool withExtras,
                       bool wholeKinds, int viewKind)
{
    const bool huge = viewKind == kHugeView;
    const int s = huge ? 2 : 1;
    const int scheme = counterScheme(unit->iconId);
    // Has to precede the size, status and emphasis marks below, which read counterNumbers at
    // coordinates of the chosen variant.
    useCounterVariant(counterNumbers, viewKind);
    // The sheet has cells for sizes 0 to 11; another value draws no size mark instead of reading a
    // neighbouring picture.
    if (isGroundUnit(unit) && unit->size >= 0 && unit->size <= 11)
        drawNumbersCell(dc, huge ? x - 4 : x + 6, huge ? y - 12 : y + 3, 19, 6, 60 + 19 * unit->size, scheme, s);
    // With the extras off, only the symbol and the size mark remain; status, supply, bar, numbers
    // and arrow all go.
    if (!withExtras || mapOptions.unitVisibility == 0)
        return;
    if (!simpleRulesInPlay()) {
        const int offset = statusMarkOffset(unit);
        // The base is not simply doubled: the Huge marks begin at 595, not at 592. Offset 9 reads
        // from 305 in Large and from 613 in Huge.
        if (offset >= 0)
            drawBitmapRect(dc, huge ? x + 37 : x + 27, huge ? y + 10 : y + 13, 3 * s, 5 * s, counterNumbers,
                           (huge ? 595 : 296) + offset * s, scheme * kNumbersBand * s, 3 * s, 5 * s);
    }
    bool barDrawn = false;
    // Outside the play state supply, emphasis and the movement bar appear for either force; in
    // play they are kept to the viewing side until the scenario ends.
    if (ownOrOver(unit) || !isPlayState()) {
        if (!simpleRulesInPlay()) {
            // One bitmap holds both sizes: level 2 is read at (20, 6) for the Huge view and at
            // (10, 0) for Large.
            const int level = getUnitConditionLevel(unit);
            if (huge)
                drawStandardBitmap(dc, x + 34, y - 11, 10, 10, supplyStateBitmap, 10 * level, 6, false,
                                   kSizeKindPlain);
            else
                drawStandardBitmap(dc, x + 24, y + 2, 5, 5, supplyStateBitmap, 5 * level, 0, false, kSizeKindPlain);
            if (unit->emphasis >= 0 && unit->emphasis <= 2) {
                // One mark for emphasis 0, up to three for 2, stacked so that the column stays
                // centred on y + 15. Three marks in Large begin at y + 9, y + 13 and y + 17.
                const int count = unit->emphasis + 1;
                for (int i = 0; i < count; ++i)
                    drawNumbersCell(dc, huge ? x - 12 : x + 2, y + 15 - 2 * s * count + i * 4 * s, 4, 4, 291, scheme,
                                    s);
            }
        }
        // Drawn before the numbers because they share the same strip of the counter; the other way
        // round the bar would cover the digits. The result also decides the colour of the digits.
        barDrawn = drawMovementBar(unit, x, y, viewKind);
    }
    drawCounterNumbers(unit, x, y, wholeKinds, viewKind, barDrawn);
    // Tested against the viewing force alone, so an enemy's attack arrow stays hidden even when
    // the scenario is over.
    if (unitForce(unit) == counterViewingForce() && hasAttackOrder(unit))
        drawAttackArrow(dc, unit, x, y, s);
}

// A number's digits from the numbers sheet, starting at (x, y).
void drawDigits(platform::DrawContext& dc, const std::string& digits, int x, int y, int scheme, int s)
{
    // Anything but a digit is passed over without moving x, so a minus sign leaves no gap.
    for (const char c : digits)
        if (c >= '0' && c <= '9') {
            drawNumbersCell(dc, x, y, kDigitSize, kDigitSize, (c - '0') * kDigitSize, scheme, s);
            x += kDigitSize * s;
        }
}

int digitsWidth(const std::string& digits) { return static_cast<int>(digits.size()) * kDigitSize; }

}  // namespace

int counterScheme(int iconCode)
{
    // Code 300 gives scheme 2, with symbol 44 left over. A scheme outside the colour table falls
    // back to 0, so the result can index the sheets directly.
    const int scheme = iconCode / 128;
    return scheme >= 0 && scheme < kCounterColourCount ? scheme : 0;
}

int counterViewingForce()
{
    // While a single computer side takes its turn, the view stays with the other force:
    // computerSides 1 and currentSide 1 give 0. With any other value of computerSides the side to
    // move is the viewer.
    if (inPlay() && (computerSides == 0 || computerSides == 1) && computerSides == currentSide)
        return 1 - currentSide;
    return currentSide;
}

int counterSymbol(const CUnitType* unit, bool secondary)
{
    if (unit == nullptr)
        return -1;
    int symbol = unit->iconId % 128;  // signed: a negative field names no symbol
    // The first match wins: status 22, then 26, then train, then ship. The weather symbols are
    // looked at only when none of these applies.
    if (isUnitInTable(unit) && unitHasEquipment(unit) && unitStatus(unit) == 22)
        symbol = kSymbolStatus22;
    else if (isUnitInTable(unit) && unitHasEquipment(unit) && unitStatus(unit) == 26)
        symbol = kSymbolStatus26;
    else if (isOnTrain(unit))
        symbol = kSymbolOnTrain;
    else if (isShipEmbarked(unit))
        symbol = kSymbolEmbarked;
    else if (symbol == kSymbolSnowOnly) {
        // Symbol 87 gives way to the plain one on a map hex without snow; off the map it is kept,
        // as there is no hex to ask.
        const HexRef hex = makeHexRef(unit->column, unit->row);
        if (hex.isOnMap() && !hex.isSnowy())
            symbol = kSymbolPlain;
    } else if (symbol == kSymbolLightOnly) {
        // Symbol 86 likewise becomes plain where the hex temperature reads 0, and also for a unit
        // that is not valid.
        if (!isValidUnit(unit) || (isOnMap(unit->column, unit->row) && hexTemperature(unit->column, unit->row) == 0))
            symbol = kSymbolPlain;
    }
    // The secondary symbol replaces whatever was worked out above, so transport, status and
    // weather never alter it.
    if (secondary) {
        if (unit->secondaryIconId < 0)
            return -1;
        symbol = unit->secondaryIconId % 128;
    }
    return symbol >= 0 && symbol < 128 ? symbol : -1;
}

void drawUnitCounter(const CUnitType* unit, int x, int y, bool withExtras, bool wholeKinds, int viewKind,
                     bool secondary, bool shadow)
{
    platform::DrawContext* dc = currentDrawContext();
    if (dc == nullptr || unit == nullptr)
        return;
    // A result of -1 ends the drawing here, so a unit without a usable symbol shows nothing at
    // all, not even its numbers.
    const int symbol = counterSymbol(unit, secondary);
    if (symbol < 0)
        return;
    const int scheme = counterScheme(unit->iconId);
    // Symbol 124 sits at column 12, row 7, since 7 * 16 + 12 = 124.
    const int column = symbol % kSymbolsPerRow;
    const int row = symbol / kSymbolsPerRow;
    switch (viewKind) {
    case kSmallView: {
        drawStandardBitmap(*dc, x, y, 17, 16, smallCounterSheetFor(scheme), column * 17, row * 16, false,
                           kSizeKindPlain);
        // In the Small view an enemy counter is the bare symbol; the movement pip is for the
        // viewing side, or for both once the scenario is over.
        if (!inPlay() || !ownOrOver(unit))
            return;
        // State 2 reads the pip at 5 + 13 = 18. State 0 draws none.
        const int state = unitMovementState(unit);
        if (state >= 1 && state <= 3)
            drawStandardBitmap(*dc, x + 2, y + 11, 13, 3, counterPipsBitmap, 5 + 13 * (state - 1), 2, false,
                               kSizeKindPlain);
        // The planned pip is the fourth cell (5 + 39 = 44) and goes down in the same spot after
        // the state pip, so it is the one seen.
        if (unitFormationPlanned(unit))
            drawStandardBitmap(*dc, x + 2, y + 11, 13, 3, counterPipsBitmap, 44, 2, false, kSizeKindPlain);
        return;
    }
    case kTinyView:
    case kUltraTinyView: {
        // The force's map colour, as on the mini-map: the force number itself names no colour.
        drawStandardBitmap(*dc, x, y, 1, 1, unitMarkerMicrotilesBitmap, 2, forceUnitDotRow(unitForce(unit)), false,
                           viewKind == kTinyView ? kSizeKindEightfold : kSizeKindEightfoldDot);
        return;
    }
    case kLargeView:
    case kHugeView: {
        const bool huge = viewKind == kHugeView;
        UberBitmap& sheet = counterSheetFor(scheme);
        // Must come before the cell is read, because cells are 31 pixels wide in one variant and
        // 62 in the other.
        useCounterVariant(sheet, viewKind);
        // The shadow goes down first: it is clear under the counter anyway, and a shadow picture
        // that is not can never darken the counter's face.
        if (shadow) {
            const int size = huge ? 68 : 35;
            drawStandardBitmap(*dc, huge ? x - 17 : x - 1, huge ? y - 17 : y - 1, size, size,
                               counterBackgroundShadowBitmap, 0, 0, false, kSizeKindPlain);
        }
        // The doubled cell starts 15 pixels further up and left, so callers pass the same (x, y)
        // for both views and the counter grows about its centre.
        const int cell = huge ? 62 : 31;
        drawStandardBitmap(*dc, huge ? x - 15 : x, huge ? y - 15 : y, cell, cell, sheet, column * cell, row * cell,
                           false, kSizeKindPlain);
        drawCounterExtras(*dc, unit, x, y, withExtras, wholeKinds, viewKind);
        return;
    }
    default:
        return;  // the 3d views draw figures
    }
}

// Gives the cell of the movement pip or bar: 1 to 3, or 0 for no mark. The tests run in order of
// priority, so a later one counts only when the earlier ones let the unit through.
int unitMovementState(const CUnitType* unit)
{
    if (!isUnitInTable(unit))
        return 0;
    const int status = unitStatus(unit);
    // Status 23 rules out a mark for ground units only; aircraft and attack helicopters use that
    // status too and go on.
    if (status == 9 || status == 22 || (status == 23 && !isAirCounter(unit)))
        return 0;
    const FormationRecord* formation = getUnitFormation(unit);
    if (formation != nullptr && formation->state == 1 && isActiveOnMap(unit))
        return 0;
    // Without advanced rules the finer states are not told apart, and each unit that got this far
    // is in state 1.
    if (advancedRulesAreOff())
        return 1;
    // This bit outranks the status: a unit with status 13 that carries it is in state 3, not 1.
    if ((unit->characteristics & 0x800) != 0)
        return 3;
    return status == 13 ? 1 : 2;
}

bool unitFormationPlanned(const CUnitType* unit)
{
    if (programState != kStateMovePlanning || !isUnitInTable(unit))
        return false;
    const FormationRecord* formation = getUnitFormation(unit);
    // The order is kept in the low 16 bits, so the rest is masked off before comparing. Any order
    // but manual counts as planned.
    return formation != nullptr && (formation->orders & 0xFFFF) != kOrdersManual;
}

// Returns whether a bar was drawn, because drawCounterNumbers must then pick digits that can be
// read on it.
bool drawMovementBar(const CUnitType* unit, int x, int y, int viewKind)
{
    platform::DrawContext* dc = currentDrawContext();
    if (dc == nullptr || !isUnitInTable(unit))
        return false;
    const bool huge = viewKind == kHugeView;
    const int s = huge ? 2 : 1;
    const int barX = huge ? x - 9 : x + 3;
    const auto bar = [&](int barY, int sx) {
        drawStandardBitmap(*dc, barX, barY, 25 * s, 6 * s, counterPipsBitmap, sx * s, 5 * s, false, kSizeKindPlain);
    };
    if (inPlay()) {
        const int barY = huge ? y + 30 : y + 23;
        bool drawn = false;
        const int state = unitMovementState(unit);
        if (state >= 1 && state <= 3) {
            // The bar cells start at 10, 35 and 60 for states 1 to 3; the planned bar follows at
            // 85 and covers the state bar when both apply.
            bar(barY, 10 + 25 * (state - 1));
            drawn = true;
        }
        if (unitFormationPlanned(unit)) {
            bar(barY, 85);
            drawn = true;
        }
        return drawn;
    }
    if (programState != kStateDeploymentEditor)
        return false;
    const FormationRecord* formation = getUnitFormation(unit);
    if (formation == nullptr)
        return false;
    // In the deployment editor the bar shows the formation's orders instead of movement, borrowing
    // the cells of states 1 and 3. Orders not listed draw no bar, and the numbers then keep the
    // counter's own colours.
    const int orders = static_cast<int>(formation->orders & 0xFFFF);
    const int barY = huge ? y + 28 : y + 23;
    switch (orders) {
    case kOrdersStatic:
    case kOrdersWait:
    case kOrdersHold:
    case kOrdersDelay:
    case kOrdersManual: bar(barY, 10); return true;
    case kOrdersGarrison: bar(barY, 60); return true;
    default: return false;
    }
}

// Finds the scheme with the lowest numbers colour value. A zero colour ends the list, and a tie
// goes to the earlier scheme: colours 90, 20, 20, 0 give scheme 1. An empty list gives scheme 0.
int movementBarNumbersScheme()
{
    int best = 0;
    int bestColour = 0;
    for (int scheme = 0; scheme < kCounterColourCount; ++scheme) {
        const int colour = unitColorSets[scheme].numbers;
        if (colour == 0)
            break;
        if (bestColour == 0 || colour < bestColour) {
            best = scheme;
            bestColour = colour;
        }
    }
    return best;
}

void drawCounterNumbers(const CUnitType* unit, int x, int y, bool wholeKinds, int viewKind, bool barDrawn)
{
    platform::DrawContext* dc = currentDrawContext();
    if (dc == nullptr || !isUnitInTable(unit))
        return;
    const bool huge = viewKind == kHugeView;
    const int s = huge ? 2 : 1;
    const int scheme = barDrawn ? movementBarNumbersScheme() : counterScheme(unit->iconId);
    useCounterVariant(counterNumbers, viewKind);
    const int option = mapOptions.unitIconKind;
    if (option >= 1 && option <= 4) {
        const auto kindOf = [&](int i) {
            // Options 1 to 4 each own two neighbouring entries; option 3 reads entries 4 and 5.
            const int kind = shellFileOptions.userIcons[(option - 1) * 2 + i];
            // Unless whole kinds are asked for, only the last two digits count: 203 is shown as
            // kind 3.
            return wholeKinds ? kind : kind % 100;
        };
        const std::string first = std::to_string(getUnitDisplayStrength(unit, kindOf(0)));
        const std::string second = std::to_string(getUnitDisplayStrength(unit, kindOf(1)));
        if (huge) {
            drawDigits(*dc, first, x - 1 - digitsWidth(first) / 2, y + 30, scheme, s);
            drawDigits(*dc, second, x + 30 - digitsWidth(second) / 2, y + 37, scheme, s);
        } else {
            drawDigits(*dc, first, x + 8 - digitsWidth(first) / 2, y + 23, scheme, s);
            drawDigits(*dc, second, x + 23 - digitsWidth(second) / 2, y + 23, scheme, s);
        }
        return;
    }
    int value = 0;
    if (option == 5) {
        // Movement left, counted in road hexes and rounded down: 25 points at a road cost of 10
        // show 2. A road cost of zero or less is taken as 1, which avoids dividing by zero.
        value = unit->movementLeft / (scenarioVariables.roadCost > 0 ? scenarioVariables.roadCost : 1);
    } else if (option == 6) {
        const int full = unit->fullMovement;
        // Tenths of the full allowance already used, rounded down: 40 full with 30 usable gives 10
        // * 10 / 40 = 2. The wider type keeps the product from overflowing, and a full allowance
        // of 0 shows 0.
        value = full != 0 ? static_cast<int>((static_cast<long long>(full) - getUnitUsableMovement(unit)) * 10 / full)
                          : 0;
    } else {
        return;
    }
    const std::string text = std::to_string(value);
    drawDigits(*dc, text, x - digitsWidth(text) / 2 + 16, huge ? y + 30 : y + 23, scheme, s);
}

void drawUnitIcon(int iconCode, int x, int y)
{
    platform::DrawContext* dc = currentDrawContext();
    // Works from the bare code, with no unit behind it, so transport, status and weather symbols
    // never appear here.
    const int symbol = iconCode % 128;
    if (dc == nullptr || symbol < 0)
        return;
    // The palettes show 31-pixel cells even while the map shows huge counters.
    UberBitmap& sheet = counterSheetFor(counterScheme(iconCode));
    useCounterVariant(sheet, kLargeView);
    drawStandardBitmap(*dc, x, y, 31, 31, sheet, (symbol % kSymbolsPerRow) * 31, (symbol / kSymbolsPerRow) * 31, false,
                       kSizeKindPlain);
}

const UberBitmap& smallIconSheet(const CUnitType* unit)
{
    // Without a unit the sheet of scheme 0 is returned, so the reference is always to a real
    // sheet.
    return smallCounterSheetFor(unit != nullptr ? counterScheme(unit->iconId) : 0);
}

void drawSmallUnitIcon(const CUnitType* unit, int x, int y)
{
    platform::DrawContext* dc = currentDrawContext();
    if (dc == nullptr || !isUnitInTable(unit))
        return;
    // Takes the unit's own symbol instead of asking counterSymbol, so a unit on a train or ship
    // keeps its usual picture.
    const int symbol = unit->iconId % 128;
    if (symbol < 0)
        return;
    drawStandardBitmap(*dc, x, y, 17, 16, smallIconSheet(unit), (symbol % kSymbolsPerRow) * 17,
                       (symbol / kSymbolsPerRow) * 16, false, kSizeKindPlain);
}

void drawUnitSupplyDot(int x, int y, const CUnitType* unit)
{
    platform::DrawContext* dc = currentDrawContext();
    if (dc == nullptr || advancedRulesAreOff() || !isUnitInTable(unit) || !unitHasEquipment(unit))
        return;
    // The same 5-pixel cells that the Large counter uses for its supply mark.
    drawStandardBitmap(*dc, x, y, 5, 5, supplyStateBitmap, 5 * getUnitConditionLevel(unit), 0, false,
                       kSizeKindPlain);
}

namespace {

constexpr int kHeadquartersFigure = 181;

// The figure a unit shows: the headquarters figure for a headquarters symbol, else the 3d picture
// of the equipment in its first slot.
int unitFigure(const CUnitType* unit)
{
    const int symbol = unit->iconId % 128;
    const int secondary = unit->secondaryIconId >= 0 ? unit->secondaryIconId % 128 : -1;
    // Symbols 0 and 1 count as headquarters whether they are the main or the secondary symbol; -1
    // stands for no secondary and matches neither.
    if (isValidUnit(unit) && (symbol == 0 || symbol == 1 || secondary == 0 || secondary == 1))
        return kHeadquartersFigure;
    const int type = unit->slots[0].type;
    // A slot type outside the equipment table yields figure 0, and the clamp keeps a table value
    // within the pictures, so the result can index the atlas entries.
    const int figure = type >= 0 && type < kEquipmentTypeCount ? equipmentTable[type].EQUIP2 : 0;
    return std::clamp(figure, 0, kD3PictureCount - 1);
}

// The frame of the six a figure holds, by the unit's characteristics.
int figureFrame(const CUnitType* unit, bool plain)
{
    if (plain)
        return 4;
    struct Bit {
        std::uint32_t bit;
        int frame;
    };
    // The first bit in this order wins: a unit with both 0x2000 and 0x4000 shows frame 0.
    constexpr Bit kFrames[] = {{0x2000, 0}, {0x4000, 1}, {0x8000, 2}, {0x10000, 3}};
    for (const Bit& b : kFrames)
        if ((unit->characteristics & b.bit) != 0)
            return b.frame;
    // With none of the four bits set, 0x20000 decides between frame 4, which plain figures also
    // use, and frame 5.
    return (unit->characteristics & 0x20000) == 0 ? 5 : 4;
}

}  // namespace

void drawUnitFigure(const CUnitType* unit, int x, int y, bool plain)
{
    platform::DrawContext* dc = currentDrawContext();
    const int force = unitForce(unit);
    // There is one atlas for each of the two forces, so a higher force number must stop here
    // before it is used as an index.
    if (dc == nullptr || force > 1)
        return;
    // Comes before the atlas and its entries are read, since it prepares the 3d pictures.
    ensure3dBaseBitmaps();
    const UberBitmap& atlas = d3EquipmentAtlases[force];
    D3AtlasEntry entry = d3AtlasEntries[force][unitFigure(unit)];
    if (entry.top >= kD3AtlasHeight)
        entry = d3AtlasEntries[force][0];  // a figure the atlas lacks shows the default one
    // Tested again because the default figure may be missing from the atlas as well; then nothing
    // is drawn.
    if (entry.top >= kD3AtlasHeight || entry.frameWidth <= 0)
        return;
    const int frame = figureFrame(unit, plain);
    // Here (x, y) is the middle of the figure, not its corner as with the counters. Frames lie
    // side by side, so frame 4 starts four frame widths in.
    drawStandardBitmap(*dc, x - entry.frameWidth / 2, y - entry.height / 2, entry.frameWidth, entry.height, atlas,
                       frame * entry.frameWidth, entry.top, false, kSizeKindPlain);
}

void drawUnitBase(const CUnitType* unit, int x, int y)
{
    platform::DrawContext* dc = currentDrawContext();
    if (dc == nullptr || !isUnitInTable(unit))
        return;
    // One base per colour group of five schemes.
    const int group = std::clamp(unit->iconId / 640, 0, kCounterColourCount / 5 - 1);
    drawStandardBitmap(*dc, x - d3BaseCellWidth / 2, y - d3BaseCellHeight / 2, d3BaseCellWidth, d3BaseCellHeight,
                       d3BasesBitmap, 0, d3BaseCellHeight * group, false, kSizeKindPlain);
}
