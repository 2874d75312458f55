// The air campaign between the phases: the per-hex air picture, the furballs of a turn start and
// the interdiction levels of a side start.
#include "combat/air_campaign.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "combat/air_log.h"
#include "combat/attrition.h"
#include "combat/battle_roles.h"
#include "combat/combat_inventory.h"
#include "combat/fire_contributions.h"
#include "combat/support_fire.h"
#include "model/attack_orders.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/map_scale.h"
#include "model/random_numbers.h"
#include "model/random_skip.h"
#include "model/scenario_records.h"
#include "model/scenario_state.h"
#include "model/strength_figures.h"
#include "combat/fire_targets.h"
#include "base/text_helpers.h"
#include "model/unit_classes.h"
#include "model/unit_quality.h"
#include "model/unit_record.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"

namespace {

// Runs the air war between the phases in two entry runs that share one preparation: shuffle each
// force's aircraft into a list, mark battle roles, and sum both forces' air attack and defence for
// each playable hex. The turn-start run then draws random hexes and fights a furball where both
// forces show defence. The side-start run instead spreads bombing strength over enemy land hexes
// as interdiction levels in terrainGrid and averages them per force. Both depend on the shared
// generator state, so the order of loops, tests and draws is part of the result, and the levels
// must be cleared by the picture before any unit adds to them.
constexpr int kAirToAir = 2;
constexpr int kAirDefence = 4;
constexpr int kBombard = 6;
constexpr int kMaxInterdiction = 75;

bool onMapWithEquipment(const CUnitType* unit) { return isUnitOnMap(unit) && unitHasEquipment(unit); }

// The addition of the air support totals, so that the picture holds exactly their sums.
std::int32_t saturatingAdd(std::int32_t total, long long value)
{
    // The sum is formed in 64 bits and only then cut, so it sticks at the limit instead of
    // wrapping: 2147483640 plus 10 gives 2147483647.
    return static_cast<std::int32_t>(std::clamp<long long>(total + value, INT32_MIN, INT32_MAX));
}

bool isLandHex(const HexRef& hex) { return hex.isPlayableHex() && !hex.hexHasDeepWater() && !hex.hexHasShallowWater(); }

// The masked value is compared directly with force numbers 0 and 1, which works only while the
// mask is the lowest bit.
int hexOwnerForce(const HexRef& hex) { return hex.tile->ownerAndWeather & kHexOwnerForce2; }

// What the support test of one aircraft costs in draws when the hex lies beyond its reach.
struct ReachInfo {
    bool candidate = false;  // an air unit on the map with equipment: its reach is looked at
    int column = 0;
    int row = 0;
    int range = 1;           // hexes closer than this may be supported
    int firstDraws = 0;      // the air-superiority reaction test, always failing out of reach
    int secondDraws = 0;     // the second reaction test, made only over a hex holding aircraft
};

// The draw counts must match what canSupportHex draws for an aircraft out of reach, because
// buildAirPicture jumps the generator by them instead of making the calls. A unit that is no
// candidate keeps zero counts and so adds nothing to any jump.
ReachInfo reachOf(const CUnitType* unit)
{
    ReachInfo info;
    if (!isAirUnit(unit) || !onMapWithEquipment(unit))
        return info;
    info.candidate = true;
    info.column = unit->column;
    info.row = unit->row;
    int range = unitMaxFireRange(unit);
    // A negative maxRange sets no limit of its own; zero or more can only shorten the fire range.
    // With a fire range of 8 and a maxRange of 5 the result is 5, which covers distances 0 to 4.
    if (unit->maxRange >= 0 && unit->maxRange < range)
        range = unit->maxRange;
    // At least 1, so that the aircraft's own hex, at distance 0, is still tested.
    info.range = std::max(1, range);
    const bool airSuperiority = unitStatus(unit) == 4;
    // Beyond the range the reaction chance is 0 or less, so the first percent draw fails.
    info.firstDraws = airSuperiority && isAirToAirCapable(unit) ? 1 : 0;
    info.secondDraws = airSuperiority && (hasAirCapabilityBit8(unit) || isActiveOnMap(unit)) ? 1 : 0;
    return info;
}

void logAirMissionProgress()
{
    gameHost().showProgressText("PREPARING NEW TURN");
    for (int force = 0; force < 2; ++force)
        gameHost().showProgressText("Checking air missions: " + std::string(forceName(force)));
}

// The shared start of both runs; false during a cease-fire, when nothing more happens.
bool prepareAirPicture(bool turnStart, std::vector<CUnitType*> (&airLists)[2], std::vector<AirPictureHex>& picture)
{
    for (int force = 0; force < 2; ++force)
        airLists[force] = collectAirList(force);
    logAirMissionProgress();
    if (scenarioVariables.ceaseFire != 0) {
        // Called for its side effect: the sum is dropped, but the counted units still get their
        // battle role during a cease-fire.
        for (int force = 0; force < 2; ++force)
            sumSideAirValue(force);
        for (int force = 0; force < 2; ++force) {
            // Just the force averages are reset here. The per-hex levels keep their values on this
            // path, since buildAirPicture, which clears them, is not reached.
            forceVariables.interdiction[force] = 0;
            if (turnStart)
                forceVariables.recentAirLosses[force] = 0;
        }
        return false;
    }
    for (int force = 0; force < 2; ++force) {
        if (turnStart)
            forceVariables.recentAirLosses[force] = 0;
        sumSideAirValue(force);
    }
    // Comes after sumSideAirValue, so the battle roles are already marked when the picture reads
    // the fire strengths.
    buildAirPicture(airLists, picture);
    return true;
}

// Works in two passes: the first commits units and completes both forces' sums, the second deals
// the losses. Smiting inside the first pass would let early losses weaken the totals that later
// units are measured against.
void resolveFurball(const std::vector<CUnitType*> (&airLists)[2], int column, int row)
{
    // Wide sums: a few hundred strong aircraft overflow the 16 bits such totals once had.
    long long attack[2] = {0, 0};
    long long defence[2] = {0, 0};
    std::vector<std::pair<int, CUnitType*>> committed;
    for (int force = 0; force < 2; ++force) {
        for (CUnitType* unit : airLists[force]) {
            if (!canSupportHex(unit, column, row, false, true))
                continue;
            setUnitBattleRole(unit, 1, true);
            // Both strengths are read before supply is spent and proficiency raised, so neither
            // change can alter what the unit brings to this furball.
            attack[force] += unitFireStrengthAtHex(unit, column, row, kAirToAir);
            defence[force] += unitFireStrengthAtHex(unit, column, row, kAirDefence);
            spendFurballSupply(unit);
            raiseUnitProficiency(unit);
            committed.emplace_back(getUnitIndex(unit), unit);
        }
    }
    // The support test is made afresh here and may turn out differently from the one behind the
    // picture, so a side can end up with no defence after all. The units committed so far have
    // then already spent their supply and raised their proficiency.
    if (defence[0] == 0 || defence[1] == 0)
        return;
    // The lists arrive shuffled; sorting by table index makes the losses fall in table order
    // whatever the shuffle was.
    std::sort(committed.begin(), committed.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [index, unit] : committed) {
        const int own = unitForce(unit);
        const long long enemyAttack = attack[1 - own];
        logCategoryLine("AIRCombat:",
                        printfText("Committed to furball: %s. enemy attack: %lld, friendly defense: %lld.",
                                      getUnitFullName(unit).c_str(), enemyAttack, defence[own]));
        // An enemy attack of 400 against an own defence of 99 gives 400 * 25 / 100 = 100. Every
        // unit of a force gets the same figure, as it rests on the force's totals and not on the
        // unit's own strength. The cap comes before the cast, so a huge quotient cannot turn
        // negative.
        const long long smite = enemyAttack * 25 / (defence[own] + 1);
        smiteUnit(unit, static_cast<int>(std::min<long long>(smite, 2147483647LL)), 14, 0, true, 0);
    }
}

// Air units on status 3 qualify with any equipment. Other units need the helicopter icon type, as
// main or secondary icon, and at least one slot with a max above 0.
bool isInterdictionFlier(const CUnitType* unit)
{
    if (unitStatus(unit) != 3 || !unitHasEquipment(unit))
        return false;
    if (isAirUnit(unit))
        return true;
    const bool helicopterIcon = iconTypeOf(unit->iconId) == 108 ||
                                (unit->secondaryIconId != -1 && iconTypeOf(unit->secondaryIconId) == 108);
    if (!helicopterIcon || unitStatus(unit) == kStatusEliminated || unitStatus(unit) == kStatusDivided)
        return false;
    for (const EquipmentSlot& slot : unit->slots)
        if (slot.max > 0)
            return true;
    return false;
}

// One interdiction unit's share of the levels on the other force's hexes within its reach.
void addInterdictionOfUnit(CUnitType* unit, int force, const std::vector<AirPictureHex>& picture)
{
    int reach = unitMaxFireRange(unit);
    if (unit->maxRange >= 0 && unit->maxRange < reach)
        reach = unit->maxRange;
    // A reach of -1 makes the column range below empty, so the unit touches no hex and leaves
    // through the zero count.
    reach = std::clamp(reach, -1, 2 * kMapSize);  // beyond the map's width it reaches no further
    const int other = 1 - force;
    struct Share {
        int index;
        long long value;
    };
    // Shares are held back until the scan is over, because the divisor needs the full number of
    // hexes reached.
    std::vector<Share> shares;
    long long reached = 0;
    const int firstColumn = std::max(0, unit->column - reach);
    const int lastColumn = std::min(mapMaxColumn, unit->column + reach);
    // The rows are taken one wider than the reach on both sides; hexDistance then decides exactly
    // which hexes count, the reach itself included.
    const int firstRow = std::max(0, unit->row - reach - 1);
    const int lastRow = std::min(mapMaxRow, unit->row + reach + 1);
    for (int c = firstColumn; c <= lastColumn; ++c) {
        for (int r = firstRow; r <= lastRow; ++r) {
            const HexRef hex = makeHexRef(c, r);
            if (!isLandHex(hex) || hexOwnerForce(hex) != other ||
                hexDistance(unit->column, unit->row, c, r) > reach)
                continue;
            // Counted before the share is known, so hexes that yield nothing still dilute the
            // others.
            ++reached;
            const AirPictureHex& at = picture[static_cast<std::size_t>(hexIndex(c, r))];
            const long long a = unitFireStrengthAtHex(unit, c, r, kBombard);
            const long long d = unitFireStrengthAtHex(unit, c, r, kAirDefence);
            // The floor of 1 keeps the division valid where the enemy has no air attack. With a =
            // 40, d = 10, own defence 50 and enemy attack 120 the share is 40 * 60 / 120 = 20;
            // with no enemy attack the minimum holds it at the full 40.
            const long long enemyAttack = std::max<long long>(1, at.attack[other]);
            // Kept wide: a strong bomber's share would wrap in 16 bits and be lost.
            const long long v = std::max<long long>(0, std::min(a, a * (d + at.defence[force]) / enemyAttack));
            if (v > 0)
                shares.push_back({hexIndex(c, r), v});
        }
    }
    if (reached == 0)
        return;
    const int km = static_cast<int>(kmPerHex(1.0f));
    // The effect thins out with the area of a hex: for 10 km hexes and 50 hexes reached the
    // divisor is 50 * 100 = 5000. A share of 20 then gives 4000 / 5000, so 0 whole points and
    // about four chances in five of one.
    const long long scale = std::max(1, km * km);
    const long long divisor = reached * scale;
    const int drawLimit = static_cast<int>(std::min<long long>(divisor, 2147483647LL));
    for (const Share& share : shares) {
        long long q = share.value * 200 / divisor;
        // The remainder is rounded up by chance, so small shares still add up over the turns.
        if (rnd(0, drawLimit) < share.value * 200 % divisor)
            ++q;
        std::uint8_t& level = terrainGrid[share.index].interdiction;
        // Several units may add to the same hex, so the cap applies to the running level: 60 plus
        // 30 stops at 75. It also keeps the value within the byte.
        level = static_cast<std::uint8_t>(std::clamp<long long>(level + q, 0, kMaxInterdiction));
    }
}

}  // namespace

std::vector<CUnitType*> collectAirList(int force)
{
    std::vector<CUnitType*> units;
    if (force < 0 || force > 1)
        return units;
    // Refills the force's part of the shared index table, which the loop below reads at once.
    shuffleIndices(force);
    const int base = force * kUnitsPerForce;
    for (int i = 0; i < kUnitsPerForce; ++i) {
        // The remainder is taken before the base is added, so the index stays inside this force's
        // block whether the stored entry is relative or already offset by the base.
        CUnitType* unit = unitAt(base + shuffledIndices[base + i] % kUnitsPerForce);
        if (isAirUnit(unit) || isAttackHelicopterUnit(unit))
            units.push_back(unit);
    }
    return units;
}

namespace {

// A unit's share of its force's air-superiority value; -1 for a unit that has none.
int unitAirValue(const CUnitType* unit)
{
    // The place first: it rules out the blank records of a force at one read.
    if (!onMapWithEquipment(unit) || !isAirUnit(unit))
        return -1;
    // The quarter share is truncated, so a strength of 7 counts as 1. A value of 0 differs from
    // -1: sumSideAirValue still marks the battle role of a unit worth 0.
    switch (unitStatus(unit)) {
    case 4: return unitFireStrengthAtHex(unit, kOffMap, kOffMap, kAirToAir);
    case 3:
    case 5: return unitFireStrengthAtHex(unit, kOffMap, kOffMap, kAirToAir) / 4;
    default: return -1;
    }
}

}  // namespace

int sumSideAirValue(int force)
{
    if (force < 0 || force > 1)
        return 0;
    int total = 0;
    for (int index = force * kUnitsPerForce; index < (force + 1) * kUnitsPerForce; ++index) {
        CUnitType* unit = unitAt(index);
        // The value is read before the role is set, so a unit's own marking does not change the
        // figure it adds.
        const int value = unitAirValue(unit);
        if (value < 0)
            continue;
        total += value;
        setUnitBattleRole(unit, 1, true);
    }
    return total;
}

int sideAirValue(int force)
{
    if (force < 0 || force > 1)
        return 0;
    int total = 0;
    // The maximum turns the -1 of uncounted units into 0, so they cannot lower the sum.
    for (int index = force * kUnitsPerForce; index < (force + 1) * kUnitsPerForce; ++index)
        total += std::max(0, unitAirValue(unitAt(index)));
    return total;
}

// For each hex only aircraft whose range covers it are really tested; the draws of those between
// them are jumped in blocks taken from running sums. The lists must keep the order they were
// shuffled into, as the draws follow list position. Hexes that are not playable keep `computed` at
// 1.
void buildAirPicture(const std::vector<CUnitType*> (&airLists)[2], std::vector<AirPictureHex>& picture)
{
    // Up to the map's last hex: the grid's columns past the map are never looked at.
    picture.assign(static_cast<std::size_t>(hexIndex(std::max(0, mapMaxColumn), std::max(0, mapMaxRow))) + 1,
                   AirPictureHex{});
    for (int force = 0; force < 2; ++force) {
        const std::vector<CUnitType*>& list = airLists[force];
        const std::size_t count = list.size();
        std::vector<ReachInfo> reach(count);
        // Draw counts of the list's first k units when all of them are out of reach.
        std::vector<std::uint64_t> firstBefore(count + 1, 0);
        std::vector<std::uint64_t> secondBefore(count + 1, 0);
        // Per map column, the list positions of the aircraft that may reach some hex of it.
        std::vector<std::vector<int>> columnCandidates(static_cast<std::size_t>(mapMaxColumn) + 1);
        for (std::size_t k = 0; k < count; ++k) {
            reach[k] = reachOf(list[k]);
            // Running sums make a block's draws one subtraction: counts of 1, 0, 1 give 0, 1, 1,
            // 2, so positions 1 to 2 cost 2 - 1 = 1 draw.
            firstBefore[k + 1] = firstBefore[k] + static_cast<std::uint64_t>(reach[k].firstDraws);
            secondBefore[k + 1] = secondBefore[k] + static_cast<std::uint64_t>(reach[k].secondDraws);
            if (!reach[k].candidate)
                continue;
            // The range is exclusive, hence the 1 taken off: column 10 with range 4 covers columns
            // 7 to 13. Positions are added in rising order, which the block jumps below rely on.
            const int from = std::max(0, reach[k].column - (reach[k].range - 1));
            const int to = std::min(mapMaxColumn, reach[k].column + (reach[k].range - 1));
            for (int c = from; c <= to; ++c)
                columnCandidates[static_cast<std::size_t>(c)].push_back(static_cast<int>(k));
        }
        const bool anySecond = secondBefore[count] != 0;
        auto skippedDraws = [&](std::size_t from, std::size_t to, bool holdsAir) {
            // Draws of list positions from..to-1, all out of reach.
            std::uint64_t draws = firstBefore[to] - firstBefore[from];
            if (holdsAir)
                draws += secondBefore[to] - secondBefore[from];
            return draws;
        };
        for (int c = 0; c <= mapMaxColumn; ++c) {
            const std::vector<int>& candidates = columnCandidates[static_cast<std::size_t>(c)];
            for (int r = 0; r <= mapMaxRow; ++r) {
                const int index = hexIndex(c, r);
                // Cleared before the playable test, so hexes left out of the picture lose their
                // old level too.
                terrainGrid[index].interdiction = 0;
                if (!makeHexRef(c, r).isPlayableHex())
                    continue;
                const bool holdsAir = anySecond && countAirUnitsInHex(c, r) > 0;
                SupportTotals totals;
                std::size_t next = 0;  // the first list position whose draws are not yet made
                for (int k : candidates) {
                    const ReachInfo& info = reach[static_cast<std::size_t>(k)];
                    // Passing over the aircraft without moving `next` leaves its draws in the
                    // following block, so they are still jumped.
                    if (hexDistance(info.column, info.row, c, r) >= info.range)
                        continue;
                    // The generator must stand where a full walk of the list would have left it
                    // before canSupportHex makes its own draws. In a list of five with positions 1
                    // and 3 in reach, the jumps cover 0, then 2, and after the loop 4.
                    skipRandomDraws(rndState, skippedDraws(next, static_cast<std::size_t>(k), holdsAir));
                    // Moved on before the test result is known: the call makes this aircraft's
                    // draws itself, even when it refuses support.
                    next = static_cast<std::size_t>(k) + 1;
                    CUnitType* unit = list[static_cast<std::size_t>(k)];
                    if (!canSupportHex(unit, c, r, false, true))
                        continue;
                    setUnitBattleRole(unit, 1, true);
                    totals.airAttack[force] = saturatingAdd(totals.airAttack[force], unitFireStrengthAtHex(unit, c, r, kAirToAir));
                    totals.airDefence[force] =
                        saturatingAdd(totals.airDefence[force], unitFireStrengthAtHex(unit, c, r, kAirDefence));
                }
                // The tail of the list has to be jumped as well, or the next hex would start from
                // a different generator state.
                skipRandomDraws(rndState, skippedDraws(next, count, holdsAir));
                AirPictureHex& at = picture[static_cast<std::size_t>(index)];
                at.attack[force] = totals.airAttack[force];
                at.defence[force] = totals.airDefence[force];
                at.computed = 0;
            }
        }
    }
}

void resolveAirCampaign()
{
    std::vector<CUnitType*> airLists[2];
    std::vector<AirPictureHex> picture;
    if (!prepareAirPicture(true, airLists, picture))
        return;
    const int height = static_cast<int>(kmPerHex(static_cast<float>(mapMaxRow)));
    const int width = static_cast<int>(kmPerHex(static_cast<float>(mapMaxColumn)));
    // One check for each full 100000 square km, held between 1 and 6: 600 by 500 km gives 3, while
    // 200 by 200 km gives 0 and is raised to 1.
    const long long area = static_cast<long long>(height) * width / 100000;
    const int checks = static_cast<int>(std::max<long long>(1, std::min<long long>(6, area)));
    for (int check = 0; check < checks; ++check) {
        int column = 0;
        int row = 0;
        // The draws are bounded because a map may hold no hex where both forces have defence. The
        // last hex drawn then remains, possibly off the map, which is why the conditions are
        // tested again after the loop.
        for (int draw = 0; draw < 9999; ++draw) {
            column = rnd(0, mapMaxColumn);
            row = rnd(0, mapMaxRow);
            if (!isOnMap(column, row))
                continue;
            const AirPictureHex& at = picture[static_cast<std::size_t>(hexIndex(column, row))];
            if (at.computed == 0 && at.defence[0] != 0 && at.defence[1] != 0)
                break;
        }
        logCategoryLine("AIRCombat:", printfText("Possible furball at location: %d,%d.", column, row));
        if (!isOnMap(column, row))
            continue;
        const AirPictureHex& at = picture[static_cast<std::size_t>(hexIndex(column, row))];
        if (at.computed != 0)
            continue;
        if (at.defence[0] == 0 || at.defence[1] == 0) {
            for (int force = 0; force < 2; ++force)
                if (at.defence[force] == 0)
                    logCategoryLine("AIRCombat:",
                                    printfText("No reaction at location %d,%d by %s.", column, row,
                                                  prefixedName(forceName(force)).c_str()));
            continue;
        }
        // The picture is not rebuilt after a furball, so later checks choose from the same sums
        // and may draw the same hex again; the support tests inside are made anew.
        resolveFurball(airLists, column, row);
    }
}

void computeInterdictionLevels()
{
    std::vector<CUnitType*> airLists[2];
    std::vector<AirPictureHex> picture;
    if (!prepareAirPicture(false, airLists, picture))
        return;
    // Each force adds levels just to hexes the other one owns and averages over those same hexes,
    // so the second force's pass cannot disturb the first one's average.
    for (int force = 0; force < 2; ++force) {
        for (int index = force * kUnitsPerForce; index < (force + 1) * kUnitsPerForce; ++index) {
            CUnitType* unit = unitAt(index);
            if (isInterdictionFlier(unit))
                addInterdictionOfUnit(unit, force, picture);
        }
        long long sum = 0;
        long long hexes = 0;
        for (int c = 0; c <= mapMaxColumn; ++c) {
            for (int r = 0; r <= mapMaxRow; ++r) {
                const HexRef hex = makeHexRef(c, r);
                // Hexes at level 0 stay out of the average: levels 10, 30 and 0 give 20, not 13. A
                // result of 0 therefore means that no hex was hit.
                if (isLandHex(hex) && hexOwnerForce(hex) != force && hex.tile->interdiction > 0) {
                    sum += hex.tile->interdiction;
                    ++hexes;
                }
            }
        }
        forceVariables.interdiction[force] =
            hexes == 0 ? 0 : static_cast<int>(std::clamp<long long>(sum / hexes, 1, kMaxInterdiction));
    }
}
