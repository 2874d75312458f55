// Strength figures built on the unit strength: display values, summaries, sums over a hex stack or
// a force, and the parts that combat's sums of a hex's attackers add up.
#include "model/strength_figures.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "model/attack_orders.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_stack_queries.h"
#include "model/hex_stacks.h"
#include "model/hex_weather.h"
#include "model/program_state.h"
#include "model/unit_classes.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"

// Turns the raw values of getUnitStrength into figures for counters and for combat. For display, a
// code is split into a kind and a mode, and displayFigure divides the strength by strengthScale,
// which stays zero until the first figure needs it. For combat, fourKinds fills a StrengthSummary,
// addStrengthSummary adds the parts up, and armorPercent has to be worked out again from the sums.
// Separately, the lists of each force's units on the map can be kept between openKeptUnitsOnMap
// and closeKeptUnitsOnMap.
std::int32_t strengthScale = 0;

namespace kept_units_state {

bool keeping = false;
int depth = 0;
std::shared_ptr<const std::vector<CUnitType*>> lists[2];

}  // namespace kept_units_state

// Only the outermost open decides whether lists are kept; the argument of a nested open is
// ignored. Each open needs its own close.
void openKeptUnitsOnMap(bool keep)
{
    if (kept_units_state::depth++ == 0)
        kept_units_state::keeping = keep;
}

void closeKeptUnitsOnMap()
{
    // A close without an open leaves the depth at zero, and an inner close only counts down, so
    // the lists last until the outermost one.
    if (kept_units_state::depth == 0 || --kept_units_state::depth > 0)
        return;
    kept_units_state::keeping = false;
    forgetKeptUnitsOnMap();
}

// Keeping stays on, so the next request builds a fresh list. A caller that still holds the old
// shared pointer keeps its vector alive.
void forgetKeptUnitsOnMap()
{
    for (auto& list : kept_units_state::lists)
        list.reset();
}

// Null means that no list is kept, which differs from an empty list. A kept list is a snapshot: it
// is handed out unchanged until it is forgotten.
std::shared_ptr<const std::vector<CUnitType*>> keptUnitsOnMap(int force)
{
    if (!kept_units_state::keeping || force < 0 || force > 1)
        return nullptr;
    auto& list = kept_units_state::lists[force];
    if (!list) {
        auto units = std::make_shared<std::vector<CUnitType*>>();
        walkForceTableOnMap(force, [&](CUnitType* unit) { units->push_back(unit); });
        list = std::move(units);
    }
    return list;
}

namespace {

void ensureStrengthScale()
{
    // computeStrengthScale yields at least 1, so the divisions in displayFigure are never by zero.
    // A scale already set is not refreshed here.
    if (strengthScale <= 0)
        computeStrengthScale();
}

// Kind and mode of a display code; `uncapped` for the codes shown without a cap.
struct DisplayKind {
    int kind;
    int mode;
    bool uncapped;
};

DisplayKind translateDisplayCode(int code)
{
    DisplayKind d{std::clamp(code, 0, 17), kModePlain, false};
    // These four codes lie 22 above their kind, the capped defending codes only 21. So 25 and 26
    // both read kind 4 defending, and only 26 is shown without a cap.
    switch (code) {
    case 22: return {0, kModeDefending, true};
    case 23: return {1, kModeDefending, true};
    case 26: return {4, kModeDefending, true};
    case 27: return {5, kModeDefending, true};
    default: break;
    }
    if (code >= 21)
        d = {std::clamp(code - 21, 0, 17), kModeDefending, false};
    return d;
}

// The figure of one strength as counters show it (shared by the unit and hex figures).
int displayFigure(int s, int kind, bool uncapped)
{
    if (kind == 8 || kind == 9 || kind == 11 || kind == 12)
        return std::clamp(s, 0, 99);
    // Kind 4 shows at least 1 even for a strength of zero; other kinds need a positive strength
    // for that.
    const int floor = s > 0 || kind == 4 ? 1 : 0;
    if (kind == 7 || kind == 16 || kind == 17)
        return std::max(floor, std::min(s, 99));
    if (kind == 15)
        return s;
    if (uncapped)
        return (s + strengthScale) / strengthScale;
    if (s < 1 && kind != 4)
        return 0;
    // The scaled figure is the whole quotient plus one: at scale 4, a strength of 10 gives 14 / 4
    // = 3, and 8 also gives 3.
    const int v = std::min((s + strengthScale) / strengthScale, kind == 0 ? 999 : 99);
    return std::max(floor, v);
}

void finishArmorPercent(StrengthSummary& s)
{
    s.armorPercent = s.defense != 0 ? s.armorDefense * 100 / s.defense : 0;
}

// Kinds 0, 1, 4 and 5 of a unit in one mode at distance 1; a ground unit on a limited attack
// counts half its fire.
StrengthSummary fourKinds(const CUnitType* unit, int mode, bool halveLimited)
{
    StrengthSummary s;
    s.antiArmor = getUnitStrength(unit, kStrengthAntiArmor, mode, 1, 0);
    s.antiPersonnel = getUnitStrength(unit, kStrengthAntiPersonnel, mode, 1, 0);
    // Each unit counts for at least 1 in defense, so a sum with any unit in it can serve as a
    // divisor.
    s.defense = std::max(getUnitStrength(unit, kStrengthDefense, mode, 1, 0), 1);
    s.armorDefense = getUnitStrength(unit, kStrengthArmorDefense, mode, 1, 0);
    // Only the two fire values are halved, rounding down (7 becomes 3); defense stays whole.
    if (halveLimited && isGroundUnit(unit) && unitStatus(unit) == kStatusLimitedAttack) {
        s.antiArmor /= 2;
        s.antiPersonnel /= 2;
    }
    return s;
}

}  // namespace

// armorPercent is left out because percentages cannot be added; callers work it out from the
// summed defenses.
void addStrengthSummary(StrengthSummary& total, const StrengthSummary& part)
{
    total.antiArmor += part.antiArmor;
    total.antiPersonnel += part.antiPersonnel;
    total.bombardment += part.bombardment;
    total.defense += part.defense;
    total.armorDefense += part.armorDefense;
}

int getMaxUnitStrength()
{
    int largest = 0;
    for (int i = 0; i < kUnitCount; ++i) {
        const CUnitType* unit = unitAt(i);
        if (!unitHasEquipment(unit) || isSeagoingNavalUnit(unit))
            continue;
        largest = std::max({largest, getUnitStrength(unit, kStrengthAntiPersonnel, kModePlain, 0, 0),
                            getUnitStrength(unit, kStrengthDefense, kModePlain, 0, 0)});
    }
    return largest;
}

void computeStrengthScale()
{
    const int largest = getMaxUnitStrength();
    // With a largest strength of 95 the scale is 3, and that unit shows (95 + 3) / 3 = 32. Below
    // 60 the scale is 1.
    strengthScale = largest < 31 ? 1 : largest / 30;
}

int getUnitDisplayStrength(const CUnitType* unit, int code)
{
    // Codes from 100 ask for the whole stack in the unit's hex: 104 shows kind 4 summed. This
    // comes before the equipment check, so the named unit itself may have none.
    if (code > 99)
        return isUnitInTable(unit) ? hexStackDisplayValue(unit->column, unit->row, code - 100) : 0;
    if (!unitHasEquipment(unit))
        return 0;
    ensureStrengthScale();
    const DisplayKind d = translateDisplayCode(code);
    const int mode = d.kind == kStrengthCommandSupport ? kModeRaw : d.mode;
    return displayFigure(getUnitStrength(unit, d.kind, mode, 0, 0), d.kind, d.uncapped);
}

int unitStrengthForKindCode(const CUnitType* unit, int code)
{
    if (!unitHasEquipment(unit))
        return 0;
    int mode = code >= 21 ? kModeDefending : kModePlain;
    // Here 22 means kind 1 defending, as the uncapped codes of translateDisplayCode are not known.
    // The result is not scaled either.
    const int kind = std::clamp(code >= 21 ? code - 21 : code, 0, 17);
    if (kind == kStrengthCommandSupport)
        mode = kModeRaw;
    const int s = getUnitStrength(unit, kind, mode, 0, 0);
    return s <= 1 && (s > 0 || kind == kStrengthDefense) ? 1 : s;
}

void accumulateHexStrength(const CUnitType* unit, int& total, int& count, int kind)
{
    if (!unitHasEquipment(unit))
        return;
    ++count;
    ensureStrengthScale();
    int mode = kModePlain;
    int k = kind;
    if (k >= 21) {
        k -= 21;
        mode = kModeDefending;
    }
    k = std::clamp(k, 0, 17);
    // Each unit is scaled before adding, so small units weigh more: at scale 4, two strengths of 1
    // add up to 2, while their sum scaled once would give 1.
    total += displayFigure(getUnitStrength(unit, k, k == kStrengthCommandSupport ? kModeRaw : mode, 0, 0), k, false);
}

int hexStackDisplayValue(int column, int row, int code)
{
    int total = 0;
    int count = 0;
    forEachUnitInHex(column, row, [&](CUnitType* unit) { accumulateHexStrength(unit, total, count, code); });
    return std::clamp(total, 0, 99);
}

StrengthSummary unitStrengthSummary(const CUnitType* unit, bool asAttacker, bool bombardOnly, bool defending,
                                    bool activeOnly)
{
    StrengthSummary out;
    if (!unitHasEquipment(unit))
        return out;
    if (bombardOnly) {
        // Returning before fourKinds keeps the minimum defense of 1 out of sums that collect fire
        // only.
        out.bombardment = getUnitStrength(unit, kStrengthBombardment, kModePlain, 1, 0) / 10;
        return out;
    }
    // With `defending` set and `asAttacker` clear the mode stays plain and `activeOnly` has no
    // effect; in the other cases `activeOnly` is looked at first.
    int mode = kModePlain;
    if (!defending)
        mode = activeOnly ? kModeRawActive : asAttacker ? kModeAttacking : kModeDefending;
    else if (asAttacker)
        mode = activeOnly ? kModeActive : kModeRaw;
    out = fourKinds(unit, mode, asAttacker && !defending);
    if (!isGroundUnit(unit))
        finishArmorPercent(out);
    return out;
}

StrengthSummary getHexStackSummary(int column, int row, bool defending)
{
    StrengthSummary total;
    if (!isOnMap(column, row))
        return total;
    CUnitType* unit = hexOccupant(makeHexStackRef(column, row));
    // The walk ends at the first unit without equipment and after nine units at the latest, so
    // circling links cannot hold it.
    for (int i = 0; i < 9 && unitHasEquipment(unit); ++i, unit = getNextUnitInHex(unit)) {
        addStrengthSummary(total, unitStrengthSummary(unit, false, false, defending, false));
        finishArmorPercent(total);
    }
    return total;
}

// The parts carry no armorPercent; finishAttackerSum sets it once all are added. Limited attacks
// are halved only when `activeOnly` is false.
StrengthSummary attackerStrengthPart(const CUnitType* unit, bool activeOnly)
{
    return fourKinds(unit, activeOnly ? kModeActive : kModeRawActive, !activeOnly);
}

StrengthSummary assaulterStrengthPart(const CUnitType* unit)
{
    return fourKinds(unit, kModeAttacking, true);
}

void finishAttackerSum(StrengthSummary& total)
{
    // A sum over no units still gets a defense of 1, which gives an armor share of 0.
    total.defense = std::max<std::int64_t>(total.defense, 1);
    finishArmorPercent(total);
}

bool mayFireAtRange(const CUnitType* unit)
{
    return isBombardmentUnit(unit) || isHeadquartersUnit(unit) || isCoastalArtilleryUnit(unit) ||
           isSeagoingNavalUnit(unit) || isAirUnit(unit) || isAttackHelicopterUnit(unit);
}

void addFireAtHex(StrengthSummary& total, const CUnitType* unit, int column, int row, bool asAttacker)
{
    // Each unit's bombardment was already divided by 10 and rounded down, so two units of 19 add 1
    // + 1 = 2, not 3.
    if (mayFireAtRange(unit) && contributesFireAt(unit, column, row))
        addStrengthSummary(total, unitStrengthSummary(unit, asAttacker, true, false, false));
}

StrengthSummary sumForceFireAtHex(int force, int column, int row, bool asAttacker)
{
    StrengthSummary total;
    forEachForceUnitOnMap(force, [&](CUnitType* unit) { addFireAtHex(total, unit, column, row, asAttacker); });
    return total;
}

std::int64_t hexForceStrengthOfKind(int column, int row, int kind, int force)
{
    // Any other kind answers 0 without walking the stack.
    if (kind != kStrengthCrossing && kind != kStrengthMajorFording)
        return 0;
    std::int64_t sum = 0;
    forEachPresentUnitInHex(column, row, [&](CUnitType* unit) {
        if (unitForce(unit) == force)
            sum += getUnitStrength(unit, kind, kModePlain, 0, 0);
    });
    return sum;
}

// Unlike hexForceStrengthOfKind, this counts the units of both forces.
std::int64_t hexTotalStrengthKind8(int column, int row)
{
    std::int64_t sum = 0;
    forEachPresentUnitInHex(
        column, row, [&](CUnitType* unit) { sum += getUnitStrength(unit, kStrengthEngineering, kModePlain, 0, 0); });
    return sum;
}
