// The local orders decision of a formation of the computer side, and the formation target search.
#include "opponent/local_orders.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "model/formation_figures.h"
#include "model/formation_table.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_marks.h"
#include "model/hex_stack_queries.h"
#include "model/hex_texts.h"
#include "model/name_tables.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "engine/region_reach.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_record.h"
#include "model/unit_table.h"
#include "opponent/area_security.h"
#include "opponent/computer_interrupt.h"
#include "opponent/po_log.h"
#include "opponent/unit_positions.h"

namespace {

// Decides what a formation of the computer side does this move and where it heads. Local strengths
// give a bias from 0 (flee) to 4 (all-out attack), tables turn the bias and the standing orders
// into a local order, and supply, flank and side-wide security then correct that order. The small
// functions in the middle compute from their arguments alone, while setFormationLocalOrders runs
// the sequence and leaves the result in the shared poLocalOrders, poLocalEmphasis,
// poFormationCenter and poFormationTarget. The steps depend on each other: the centre must be
// known before strengths are measured, and standing orders are updated before they are looked up.
// The array here is indexed by order code minus kLocalBugOut.
constexpr const char* kLocalOrdersNames[] = {"Bug out",      "Pull back",     "Consolidate",
                                             "Mop up",       "Push forward",  "Move forward",
                                             "Lunge forward", "Expand",       "Local Security",
                                             "Do nothing"};
constexpr const char* kEmphasisNames[] = {"Minimize losses", "Limit losses", "Ignore losses"};

// Column 999 is off the map, so onMap() on a location doubles as the test for whether a target was
// found.
constexpr PoLocation kNoLocation{999, 999, 0};

// Longer than any straight line across the largest map.
constexpr int kLineCapacity = 2 * kMapSize + 8;

int enemySide() { return currentSide == 0 ? 1 : 0; }

FormationRecord* sideFormation(int index) { return formationAt(currentSide, index); }

// The slots of the track the side has chosen; a track number out of range (a hostile file) reads
// track 0.
const Objective* sideTrack(const FormationRecord* formation)
{
    int track = (currentSide == 0 || currentSide == 1) ? forceVariables.currentTrack[currentSide] : 0;
    if (track < 0 || track >= kObjectiveTracks)
        track = 0;
    return formation->objectives[track];
}

bool onMap(const PoLocation& at) { return isOnMap(at.column, at.row); }

PoLocation locationOf(const Objective& slot)
{
    PoLocation at;
    // Clamping before the cast keeps a wild value off the map. A column of 70000 becomes 999,
    // whereas a plain cast to 16 bits would wrap it to 4464 and lose the plain 999 marker.
    at.column = static_cast<std::int16_t>(std::clamp(slot.column, -1, 999));
    at.row = static_cast<std::int16_t>(std::clamp(slot.row, -1, 999));
    at.value = static_cast<std::int16_t>(std::clamp(slot.value, -32768, 32767));
    return at;
}

PoLocation centreOf(const FormationRecord* formation)
{
    const FormationCentre centre = formationAverages(formation);
    return PoLocation{centre.column, centre.row, centre.weight};
}

std::string ordersName(int orders)
{
    if (orders < 0 || orders >= 14)
        return {};
    // Both an index outside the table and an entry without text give an empty string, so the
    // result can be passed straight to the log.
    const char* text = formationOrdersNames[orders].get();
    return text != nullptr ? text : "";
}

bool isSlotHexSecure(const Objective& slot)
{
    // Start and end are the same hex, so the test concerns the slot itself and not a stretch of
    // ground leading to it.
    return isAreaSecure(slot.column, slot.row, slot.column, slot.row, 0, poSearchRadius);
}

// Walks the straight line from the centre toward `to` and answers the first hex that will do as
// the formation's target: `to` itself when `acceptEnd` allows, or a hex secure toward `to` from
// which `to` can be reached.
template <typename AcceptEnd>
PoLocation firstTargetOnLine(const PoLocation& centre, const PoLocation& to, AcceptEnd acceptEnd)
{
    // The line needs both ends on the map: a formation without units formed on the map has no
    // centre to walk from.
    if (!onMap(centre) || !onMap(to))
        return kNoLocation;
    // The line routine fills plain pairs of int, and the array of two ints has the layout it
    // expects. The buffer lives on the heap and is sized for the longest line.
    std::vector<std::array<int, 2>> line(kLineCapacity);
    const int count = hexLineBetween(centre.column, centre.row, to.column, to.row,
                                     reinterpret_cast<int(*)[2]>(line.data()), kLineCapacity);
    // Clamping the count keeps the loop inside the buffer, and a negative count simply means no
    // hexes.
    for (int i = 0; i < std::clamp(count, 0, kLineCapacity); ++i) {
        const int column = line[i][0];
        const int row = line[i][1];
        if (!isOnMap(column, row))
            continue;
        // The end hex is judged by acceptEnd alone. The security test below does not apply to it,
        // which is how an objective that is not secure can still become the target.
        if (column == to.column && row == to.row) {
            if (acceptEnd())
                return PoLocation{static_cast<std::int16_t>(column), static_cast<std::int16_t>(row), 0};
            continue;
        }
        // A hex on the way must be secure toward the end and also have a route to it. The first
        // such hex wins, so the target tends to lie near the centre and not near the end.
        if (isAreaSecure(column, row, to.column, to.row, 3, poSearchRadius) &&
            !isHexUnreachable(column, row, to.column, to.row))
            return PoLocation{static_cast<std::int16_t>(column), static_cast<std::int16_t>(row), 0};
    }
    return kNoLocation;
}

// The side's supply points taken in table order, own-held ones or the others.
PoLocation targetFromSupplyPoints(const PoLocation& centre, bool ownHeld, PoLocation& reference)
{
    const int side = currentSide;
    if (side != 0 && side != 1)
        return kNoLocation;
    for (const SupplyPoint& point : supplyPoints[side]) {
        if (point.column == 999)
            continue;
        // A point off the map cannot be walked to; it gives no target.
        if (!isOnMap(point.column, point.row))
            continue;
        // Comparing the ownership result with ownHeld lets one loop serve both passes: with true
        // it keeps the side's own points, with false all the others.
        if ((hexOwner(point.column, point.row) == side) != ownHeld)
            continue;
        if (isHexUnreachable(point.column, point.row, centre.column, centre.row))
            continue;
        const PoLocation entry{static_cast<std::int16_t>(point.column),
                               static_cast<std::int16_t>(point.row), 0};
        // The reference is set before the line is walked, so it stays at the last reachable point
        // even when no target comes of it. formationTarget later faces the formation toward it. A
        // point on which the centre already stands counts as reference but not as target.
        reference = entry;
        if (entry.column == centre.column && entry.row == centre.row)
            continue;
        const PoLocation found = firstTargetOnLine(centre, entry, [&] {
            if (ownHeld)
                return true;
            // An enemy-held point is taken only now and then while the enemy sits on it.
            return !isHexOfForce(entry.column, entry.row, enemySide()) || rnd(1, 100) < 50;
        });
        if (onMap(found))
            return found;
    }
    return kNoLocation;
}

void logPlan() { poLog(9, localOrdersText()); }

}  // namespace

std::string localOrdersName(int code)
{
    if (code < kLocalBugOut || code > kLocalDoNothing)
        return {};
    return kLocalOrdersNames[code - kLocalBugOut];
}

std::string emphasisName(int emphasis)
{
    if (emphasis < 0 || emphasis > 2)
        return {};
    return kEmphasisNames[emphasis];
}

// The thresholds use integer division. Under stand with an enemy strength of 100, an own strength
// of 32 gives 1 (32 is below 33), 33 gives 2 and 100 gives 3. Under advance in a land fight, 16
// gives 2 because 48 is below 50, and 17 gives 3. Outside a land fight, advance and banzai leave
// the incoming bias as it is.
int localBiasFromStrengths(int generalOrders, int own, int enemy, bool landFight, int bias,
                           std::string& text)
{
    // This text survives only on the paths that return the incoming bias unchanged. All other
    // paths go through set(), which keeps the word and the number together.
    char undefined[48];
    std::snprintf(undefined, sizeof undefined, "  undefined bias - %d", bias);
    text = undefined;
    const auto set = [&](int value, const char* word) {
        text = word;
        return value;
    };
    switch (generalOrders) {
    case kPoFlee:
        if (own >= enemy)
            return set(2, "STAND");
        if (own > enemy / 2)
            return set(1, "RETREAT");
        return set(0, "FLEE");
    case kPoRetreat:
        if (own >= enemy)
            return set(2, "STAND");
        return set(1, "RETREAT");
    case kPoStand:
        if (own >= enemy)
            return set(3, "ADVANCE");
        if (own < enemy / 3)
            return set(1, "RETREAT");
        return set(2, "STAND");
    case kPoAdvance:
        if (!landFight)
            return bias;
        if (3 * own < enemy / 2)
            return set(2, "STAND");
        return set(3, "ADVANCE");
    case kPoBanzai:
        if (!landFight)
            return bias;
        if (own < enemy / 2)
            return set(2, "STAND");
        if (own < enemy)
            return set(3, "ADVANCE");
        return set(4, "BANZAI");
    default:
        return bias;
    }
}

// The bounds keep a bias of 0 to 4 inside that range, which the order tables need. Emphasis 0
// turns 3 into 2 and leaves 0 alone, emphasis 2 turns 3 into 4 and leaves 4 alone. Other emphasis
// values, including damaged ones, change nothing.
int adjustBiasForEmphasis(int emphasis, int bias)
{
    if (emphasis == 0 && bias > 0)
        return bias - 1;
    if (emphasis == 2 && bias < 4)
        return bias + 1;
    return bias;
}

int localOrdersForStandingOrders(int standingOrders, int bias)
{
    // This check guards the array index below, as the bias may have come through from the general
    // orders unchanged.
    if (bias < 0 || bias > 4)
        return kLocalDoNothing;
    // Each row is read by bias, from fleeing on the left to all-out attack on the right. A bias of
    // 3 gives order 12 for defenders, 14 for attackers and 17 for a screen, while defenders stay
    // at 12 however strong they are.
    static constexpr int kDefend[5] = {10, 11, 12, 12, 12};
    static constexpr int kAttack[5] = {10, 11, 12, 14, 16};
    static constexpr int kScreen[5] = {10, 11, 19, 17, 17};
    static constexpr int kIndependent[5] = {10, 11, 12, 14, 14};
    switch (standingOrders) {
    case kOrdersDefend:
        return kDefend[bias];
    case kOrdersAttack:
    case kOrdersSecure:
    case kOrdersAdvance:
        return kAttack[bias];
    case kOrdersScreen:
        return kScreen[bias];
    case kOrdersIndependent:
        return kIndependent[bias];
    default:
        return kLocalDoNothing;
    }
}

// Takes the order back once for an open flank. Consolidate and push forward change at any
// intelligence level, the other three cases only at level 2. Bug out, pull back, mop up, lunge and
// expand pass through unchanged. The returns prevent a chain such as push forward to mop up and on
// to something weaker.
int insecureFlankOrders(int orders, int intelligence, bool idleMayPullBack)
{
    if (orders == kLocalConsolidate)
        return kLocalPullBack;
    if (orders == kLocalPushForward)
        return kLocalMopUp;
    if (intelligence == 2) {
        if (orders == kLocalMoveForward)
            return kLocalMopUp;
        if (orders == kLocalSecurity)
            return kLocalPullBack;
        if (orders == kLocalDoNothing && idleMayPullBack)
            return kLocalPullBack;
    }
    return orders;
}

int sideSecurityOrders(int orders, bool allSecure, bool hasTarget, bool hardPressed)
{
    const bool retreating = orders == kLocalBugOut || orders == kLocalPullBack;
    // When the whole side is secure, nobody needs to run and nobody needs to dash: retreats become
    // local security, and moving or lunging becomes pushing forward. Otherwise a retreat without
    // anywhere to go becomes consolidate.
    if (allSecure) {
        if (retreating)
            orders = kLocalSecurity;
        else if (orders == kLocalMoveForward || orders == kLocalLungeForward)
            orders = kLocalPushForward;
    } else if (retreating && !hasTarget) {
        orders = kLocalConsolidate;
    }
    if (hardPressed)
        orders = std::min(orders, static_cast<int>(kLocalConsolidate));
    return orders;
}

// The result is compared with a roll from 1 to 100 that must be lower, so 15 means rolls of 1 to
// 14. The default of 0, which bug out gets, rules out standing down.
int standDownThreshold(int orders)
{
    switch (orders) {
    case kLocalPullBack:
    case kLocalLungeForward:
    case kLocalExpand:
    case kLocalSecurity:
        return 5;
    case kLocalConsolidate:
    case kLocalMopUp:
    case kLocalPushForward:
        return 15;
    case kLocalMoveForward:
        return 25;
    case kLocalDoNothing:
        return 99;
    default:
        return 0;
    }
}

// Defensive orders turn offensive when a slot is insecure, and offensive ones turn back when all
// is secure and nothing needs gathering. The pairs are defend with attack, and screen with secure.
// Advance also ends in screen. Without a change the whole word is returned, so the previous orders
// in its high half survive.
std::uint32_t standingOrdersAfterSecurity(std::uint32_t ordersWord, bool anyInsecure, bool needsGathering)
{
    const std::uint32_t orders = ordersWord & 0xFFFF;
    // The orders in force move into the high half, where the previous orders are kept.
    const auto change = [&](std::uint32_t newOrders) { return (orders << 16) | newOrders; };
    switch (orders) {
    case kOrdersDefend:
        return anyInsecure ? change(kOrdersAttack) : ordersWord;
    case kOrdersScreen:
        return anyInsecure ? change(kOrdersSecure) : ordersWord;
    case kOrdersAttack:
        return anyInsecure || needsGathering ? ordersWord : change(kOrdersDefend);
    case kOrdersSecure:
    case kOrdersAdvance:
        return anyInsecure || needsGathering ? ordersWord : change(kOrdersScreen);
    default:
        return ordersWord;
    }
}

// Standing orders outside the five listed ones, such as independent, are never rewritten here.
// Slots off the map are skipped, so a track without a single usable slot counts as secure and
// turns attack orders into defence unless gathering is needed.
void updateFormationOrders(int formation)
{
    FormationRecord* record = sideFormation(formation);
    if (record == nullptr)
        return;
    const int orders = formationOrders(record);
    const bool watched = orders == kOrdersDefend || orders == kOrdersScreen || orders == kOrdersAttack ||
                         orders == kOrdersSecure || orders == kOrdersAdvance;
    if (!watched)
        return;
    // Secure orders hold their ground against a lone enemy unit as well.
    const int mode = orders == kOrdersSecure ? 2 : 0;
    const Objective* track = sideTrack(record);
    bool anyInsecure = false;
    for (int i = 0; i < kObjectivesPerTrack && !anyInsecure; ++i) {
        const Objective& slot = track[i];
        anyInsecure = isOnMap(slot.column, slot.row) &&
                      !isAreaSecure(slot.column, slot.row, slot.column, slot.row, mode, poSearchRadius);
    }
    // The gathering question is put only when its answer can matter, that is, when offensive
    // orders would otherwise turn defensive.
    const bool turnsDefensive = !anyInsecure && orders != kOrdersDefend && orders != kOrdersScreen;
    const bool needsGathering = turnsDefensive && formationNeedsGathering();
    record->orders = standingOrdersAfterSecurity(record->orders, anyInsecure, needsGathering);
}

// The bias parameter works both ways: it comes in as the general orders, serves as the fallback
// where strengths do not decide, and goes out adjusted. Both strengths are measured around
// poFormationCenter, which the caller must have set for this formation.
void setLocalOrdersBias(int formation, int& bias)
{
    const FormationRecord* record = sideFormation(formation);
    if (record == nullptr)
        return;
    const int side = currentSide;
    const int naval = formationLeadIsNaval() ? 1 : 0;
    int strength[2] = {0, 0};
    for (int force = 0; force < 2; ++force) {
        int mode = naval;
        // Only the own force is measured in this other mode, and only while the side retreats with
        // intelligence of at least 1. The naval choice carries over, giving 3 for land and 4 for
        // naval formations.
        if (force == side && poGeneralOrders == kPoRetreat && poIntelligenceLevel() >= 1)
            mode = naval + 3;
        strength[force] = localStrength(force, poFormationCenter.column, poFormationCenter.row, mode);
    }
    const int own = (side == 0 || side == 1) ? strength[side] : 0;
    const int enemy = strength[enemySide()];
    poLogf(6, "  PO local strength: %d", own);
    poLogf(6, "  Enemy local strength: %d", enemy);

    const bool landFight = isGroundUnit(selectedUnit) && !formationAllOnDeepWater();
    std::string text;
    bias = localBiasFromStrengths(poGeneralOrders, own, enemy, landFight, bias, text);
    poLogf(6, "  Local orders bias: %s.", text.c_str());

    // The adjustment comes after the bias has been logged, so the log shows the result of the
    // strengths first and the effect of loss tolerance separately.
    const int adjusted = adjustBiasForEmphasis(record->emphasis, bias);
    if (adjusted < bias)
        poLog(6, "   Formation local orders bias decreased due to limited loss tolerance.");
    else if (adjusted > bias)
        poLog(6, "   Formation local orders bias increased due to ignore loss tolerance.");
    bias = adjusted;
}

int localOrdersFromBias(int formation, int bias)
{
    const FormationRecord* record = sideFormation(formation);
    if (record == nullptr)
        return kLocalDoNothing;
    return localOrdersForStandingOrders(formationOrders(record), bias);
}

std::string localOrdersText()
{
    const FormationRecord* record = selectedFormation;
    const std::string name = record != nullptr ? std::string(formationName(record)) : std::string();
    const std::string centre = locationText(poFormationCenter.column, poFormationCenter.row);
    const std::string orders = localOrdersName(poLocalOrders);
    const std::string emphasis = emphasisName(poLocalEmphasis);
    std::string text = " Move " + name + " at (" + centre + ") with formation local orders and emphasis " +
                       orders + "," + emphasis;
    // Only retreats name a destination, because the target is what they run to. The text is built
    // from the shared state, so it describes whatever was decided last.
    if (poLocalOrders == kLocalBugOut || poLocalOrders == kLocalPullBack)
        return text + " towards(" + locationText(poFormationTarget.column, poFormationTarget.row) + ").";
    return text + ".";
}

// Tries the most advanced secure slot, then supply points the side holds, then the others, and
// finally the first objective. Mode 2 returns the raw find without that last fallback, mode 1
// turns it into a defensive position and mode 0 into a retreat position. A track whose slot 0 is
// off the map gives no target in any mode.
PoLocation formationTarget(int formation, int mode)
{
    PoLocation target = kNoLocation;
    const FormationRecord* record = sideFormation(formation);
    if (record == nullptr)
        return target;
    const Objective* track = sideTrack(record);
    const PoLocation first = locationOf(track[0]);
    if (!isOnMap(track[0].column, track[0].row))
        return target;

    const PoLocation centre = centreOf(record);
    PoLocation reference = centre;
    const int k = mostAdvancedSecureSlot(formation);
    if (k >= 0 && k < kNoSlot) {
        const PoLocation slot = locationOf(track[k]);
        // The reference moves to the slot even when the formation already stands there. In that
        // case no target is taken from it and the supply points are tried next.
        reference = slot;
        if (slot.column != centre.column || slot.row != centre.row)
            target = firstTargetOnLine(centre, slot, [] { return true; });
    }
    // An interrupt returns whatever has been found so far, possibly nothing, and skips the
    // conversion that modes 0 and 1 would make. Callers must therefore accept an off-map answer.
    if (pollComputerInterrupt())
        return target;

    if (!onMap(target))
        target = targetFromSupplyPoints(centre, true, reference);
    if (pollComputerInterrupt())
        return target;

    if (!onMap(target))
        target = targetFromSupplyPoints(centre, false, reference);
    if (pollComputerInterrupt())
        return target;

    // Leaving mode 2 without this fallback is what lets it answer that there is no target.
    // hasFormationTarget depends on that.
    if (!onMap(target) && mode != 2)
        target = first;

    switch (mode) {
    case 2:
        return target;
    case 1:
        return defensivePosition(target, reference);
    case 0: {
        const CUnitType* unit = selectedUnit;
        // The selected unit decides how the retreat position is sought: 1 if its way to the
        // reference is secure, 2 if not or if no valid unit is selected.
        const bool secure = isValidUnit(unit) &&
                            isAreaSecure(unit->column, unit->row, reference.column, reference.row, 1, 1);
        return localRetreatPosition(secure ? 1 : 2, target);
    }
    default:
        return target;
    }
}

bool hasFormationTarget()
{
    // An index at or beyond the limit means that the selected formation is not in the force's
    // table, and the search is not started.
    const int index = formationIndex(selectedFormation);
    if (index >= kFormationsPerForce)
        return false;
    return onMap(formationTarget(index, 2));
}

// Works in a fixed order: standing orders, centre, bias, order from the tables, supply, flank,
// side-wide security, emphasis, and standing down. Each later step may overrule the order left by
// the earlier ones. The formation stays selected afterwards, because the helpers called without
// arguments work on shared state.
void setFormationLocalOrders(int formation)
{
    FormationRecord* record = sideFormation(formation);
    if (record == nullptr)
        return;
    selectedFormation = record;
    const std::string name(formationName(record));
    const Objective* track = sideTrack(record);

    // 1-3: what the formation starts from.
    poLog(6, "");
    poLogf(6, "  Setting orders for formation %s.", name.c_str());
    poLogf(6, "  Formation original orders %s.", ordersName(formationOrders(record)).c_str());
    poLog(6, "  Formation objectives:");
    for (int i = 0; i < kObjectivesPerTrack; ++i) {
        const Objective& slot = track[i];
        if (!isOnMap(slot.column, slot.row))
            continue;
        poLogf(6, "   objective %d: %d,%d%s", i, slot.column, slot.row,
               isSlotHexSecure(slot) ? "." : " (enemy controlled).");
    }
    const int advanced = mostAdvancedSecureSlot(formation);
    if (advanced >= 0 && advanced < kNoSlot)
        poLogf(6, "  Most advanced secure objective: objective %d.", advanced);
    else
        poLog(6, "  No objectives are secure.");

    // 4: standing orders, centre and bias.
    int bias = poGeneralOrders;
    poLocalOrders = kLocalConsolidate;
    // These three calls must keep their order. The standing orders may be rewritten here and are
    // looked up later by localOrdersFromBias, and the centre has to be in place before the
    // strengths around it are measured.
    updateFormationOrders(formation);
    poFormationCenter = centreOf(record);
    setLocalOrdersBias(formation, bias);

    bool emphasisSet = false;
    // Only state 1 goes through the decision. In any other state the formation does nothing,
    // though emphasis and standing down are still worked out below.
    if (record->state == 1) {
        // 5-6: the orders from the bias.
        poLocalOrders = localOrdersFromBias(formation, bias);
        logPlan();

        // 7: a formation out of supply runs for its supply or lunges for its objective.
        if (formationLacksSupply()) {
            // Losses are ignored when supply is lacking, and the flag keeps the emphasis step
            // below from replacing this value. It also rules out standing down, which requires
            // another emphasis.
            poLocalEmphasis = 2;
            emphasisSet = true;
            const Objective& first = track[0];
            const HexRef hex = makeHexRef(first.column, first.row);
            const bool dryLand = hex.isPlayableHex() && !hex.hexHasWater();
            // Ownership is asked only for a playable hex without water. For the rest, -1 matches
            // neither side, so the formation lunges.
            const int owner = dryLand ? hexOwner(first.column, first.row) : -1;
            if (dryLand && (owner == enemySide() ||
                            (owner == currentSide && testHexFlag(first.column, first.row, currentSide)))) {
                // Setting the bias to 0 also affects the flank test below, which then uses mode 1.
                // The lunge leaves the bias alone, so its flank mode still follows the strengths.
                bias = 0;
                poLocalOrders = kLocalBugOut;
                poLog(6, "   Formation local orders bias increased to flee due to lack of supply.");
            } else {
                poLocalOrders = kLocalLungeForward;
                poLog(6, "   Formation local orders bias increased to lunge due to lack of supply.");
            }
        }

        // 8-10: the target and the flank toward it.
        poFormationTarget = formationTarget(formation, 2);
        const int flankMode = bias < 3 ? 1 : 0;
        // The else branch means more than a secure flank. It is also taken when there is no target
        // on the map or the formation is entirely at sea, and a consolidating formation can then
        // still be sent forward.
        if (onMap(poFormationTarget) && !formationAllAtSea() &&
            !isAreaSecure(poFormationCenter.column, poFormationCenter.row, poFormationTarget.column,
                          poFormationTarget.row, flankMode, poSearchRadius)) {
            poLog(6, "   Formation flank is not secure.");
            const bool idleMayPullBack = formationOrders(record) != kOrdersManual && record->state == 1;
            poLocalOrders = insecureFlankOrders(poLocalOrders, poIntelligenceLevel(), idleMayPullBack);
        } else {
            // Consolidating is overruled when there is ground to take. With a spread radius of 3,
            // a most advanced secure slot 4 hexes away gives move forward, and one at 3 keeps the
            // order. Without such a slot, a formation at the map edge looks at the last secure
            // slot, and one elsewhere moves forward outright.
            if (poLocalOrders == kLocalConsolidate) {
                poLog(6, "    Consider consolidation override.");
                const PoLocation centre = poFormationCenter;
                const int k = mostAdvancedSecureSlot(formation);
                if (k >= 0 && k < kNoSlot) {
                    const Objective& slot = track[k];
                    const int radius = formationSpreadRadius();
                    poLogf(6, "    Normal override? - center:%d,%d; objective:%d,%d; sec radius:%d.",
                           centre.column, centre.row, slot.column, slot.row, radius);
                    if (hexDistance(centre.column, centre.row, slot.column, slot.row) > radius) {
                        poLocalOrders = kLocalMoveForward;
                        poLog(6, "    Override orders: move forward");
                    } else {
                        poLog(6, "    Do not override orders.");
                    }
                } else if (makeHexRef(centre.column, centre.row).isMapEdgeHex()) {
                    const int last = lastSecureSlot();
                    if (last >= 0 && last < kNoSlot) {
                        const Objective& slot = track[last];
                        poLogf(6, "    Map edge override? - center:%d,%d; objective:%d,%d; sec radius:%d.",
                               centre.column, centre.row, slot.column, slot.row, formationSpreadRadius());
                        // At the map edge any distance above 0 is enough, so the formation does
                        // not linger on its entry hex even when the slot is within its spread
                        // radius.
                        if (hexDistance(centre.column, centre.row, slot.column, slot.row) > 0) {
                            poLocalOrders = kLocalMoveForward;
                            poLog(6, "    Override orders: move forward from map edge.");
                        } else {
                            poLog(6, "    Do not override orders.");
                        }
                    } else {
                        poLog(6, "  No objectives are secure.");
                    }
                } else {
                    poLocalOrders = kLocalMoveForward;
                    poLog(6, "    Override orders: Take starting objective.");
                }
            }
            poLog(6, "   Formation flank is secure.");
        }

        // 11: the side as a whole, and a formation under pressure.
        const bool allSecure = allFormationsSecure();
        const bool retreating = poLocalOrders == kLocalBugOut || poLocalOrders == kLocalPullBack;
        // The target search is long and may draw random numbers, so it runs only when its answer
        // counts: for a retreating formation on a side that is not fully secure.
        const bool target = !allSecure && retreating && hasFormationTarget();
        // This also applies to orders given for lack of supply. If the whole side is secure, bug
        // out ends as local security and lunge forward as push forward, while the emphasis of 2
        // remains.
        poLocalOrders = sideSecurityOrders(poLocalOrders, allSecure, target, formationAirborneReady(record));
    } else {
        poLocalOrders = kLocalDoNothing;
    }

    // 12: emphasis.
    if (!emphasisSet) {
        // An emphasis outside 0..2 (a damaged file) is read as the default, limit losses.
        const int own = record->emphasis >= 0 && record->emphasis <= 2 ? record->emphasis : 1;
        // A general emphasis of 1 leaves the choice to the formation, any other value overrides
        // it. With general 1 and own 2 the result is 2, with general 0 and own 2 it is 0.
        poLocalEmphasis = poGeneralEmphasis == 1 ? own : poGeneralEmphasis;
    }
    logPlan();

    // 14: a worn-out formation may stand down for the move, at the start of a phase only.
    if (poIntelligenceLevel() == 2 && poLocalEmphasis != 2 &&
        formationReadinessSupplyAverage(record) < 50 && turnRoundsUsed == 0) {
        const int threshold = standDownThreshold(poLocalOrders);
        if (threshold > 0 && rnd(1, 100) < threshold) {
            poLocalOrders = kLocalDoNothing;
            // State 3 outlasts this call. As long as it stands, the test for state 1 above fails
            // and the formation gets no other order than to do nothing.
            record->state = 3;
        }
    }
    logPlan();
}
