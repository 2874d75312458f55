// Advance after combat: the attackers follow into the hex their assault has cleared.
#include "combat/advance.h"

#include <string>

#include "combat/attrition.h"
#include "combat/battle_table.h"
#include "combat/defender_withdrawal.h"
#include "engine/hex_entry.h"
#include "base/text_helpers.h"
#include "engine/movement_costs.h"
#include "engine/move_preview.h"
#include "engine/spotting.h"
#include "base/game_host.h"
#include "model/game_news.h"
#include "model/hex_map.h"
#include "model/hex_texts.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_record.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "text/game_text.h"

namespace {

// Decides whether an attacker may enter the battle hex, without changing anything. It is asked
// twice for a unit, once to count the candidates and again just before its turn, since units that
// went earlier may have changed the position. A unit that has advanced fails the second time
// because advanceInto cleared its target.
bool canFollowInto(const CUnitType* unit, const BattleLocation& battle)
{
    if (!isValidUnit(unit) || !isUnitOnMap(unit) || !unitHasEquipment(unit))
        return false;
    const HexRef hex = makeHexRef(battle.column, battle.row);
    if (isSeagoingNavalUnit(unit) && !hex.hexHasDeepWater())
        return false;
    if (countUsableCarriers(unit) >= 1 || isAirUnit(unit))
        return false;
    const int status = unitStatus(unit);
    // A unit at sea counts as landing and needs no attack status; attack helicopters are excepted.
    // Artillery and headquarters are held back below only when attacking, so they may still come
    // ashore.
    const bool landing = status == kStatusAtSea && !isAttackHelicopterUnit(unit);
    if (status != kStatusAttack && !landing)
        return false;
    if (status == kStatusAttack && (isArtilleryUnit(unit) || isHeadquartersUnit(unit)))
        return false;
    if (unit->targetColumn != battle.column || unit->targetRow != battle.row)
        return false;
    if (isFerryEngineerUnit(unit) && !hex.hexHasSuperRiver() && !hex.hexHasSuezCanal())
        return false;
    // The cost is taken from the unit's present hex to the battle hex, and movement that exactly
    // equals it is enough.
    const int cost = landMoveCostForUnit(unit, unit->column, unit->row, battle.column, battle.row, false).cost;
    return unit->movementLeft >= cost;
}

// Pass 1 is for reconnaissance, pass 2 for everything but support and defensive units, pass 3 for
// those. The groups overlap: a reconnaissance unit that stayed behind in pass 1 gets another
// chance in a later one.
bool takesPartInPass(const CUnitType* unit, int pass)
{
    switch (pass) {
    case 1:
        return isReconUnit(unit);
    case 2:
        return !isSupportOrDefensiveUnit(unit);
    default:
        return isSupportOrDefensiveUnit(unit);
    }
}

// The status is set before resolveHexEntry so that the entry runs with the unit already marked as
// advanced. Clearing the target column afterwards keeps canFollowInto from choosing the unit again
// in a later pass.
void advanceInto(CUnitType* unit, const BattleLocation& battle)
{
    if (unitStatus(unit) != kStatusAdvanced)
        setUnitStatus(unit, kStatusAdvanced);
    postNews(11, printfText("%s %s.", getUnitFullName(unit).c_str(), ADVANCES_STRING));
    resolveHexEntry(unit, battle.column, battle.row, 3, true, false, 0, 0, -1);
    unit->targetColumn = kOffMap;
    setUnitStatus(unit, unitStatus(unit) == kStatusMoving ? kStatusAdvanced : kStatusMoving);
}

void reportCapture(int force, int column, int row)
{
    const HexRef hex = makeHexRef(column, row);
    if (!hex.isOnMap())
        return;
    bool town = false;
    // Relies on the urban features being numbered without a gap from kFeatureUrban to
    // kFeatureDenseUrbanRuin. The news needs both such a feature and a place name.
    for (int feature = kFeatureUrban; feature <= kFeatureDenseUrbanRuin; ++feature)
        town = town || hex.tile->has(feature);
    const std::string place = getPlaceNameAt(column, row);
    if (!town || place.empty())
        return;
    addNewsMessage(printfText("%s %s %s.", prefixedName(forceName(force)).c_str(), CAPTURE_STRING, place.c_str()));
}

}  // namespace

bool advanceAfterCombat(BattleLocation& battle, int force)
{
    const int column = battle.column;
    const int row = battle.row;
    // The hex is emptied of air and naval units before anything else, and this happens even when
    // no attacker follows in the end.
    rebaseHexAirUnits(column, row);
    retreatSeagoingNavalUnits(column, row);
    evaporateAirAndNavalUnits(column, row);
    gameHost().redrawHex(column, row);
    if (force >= 0 && force <= 1)
        spotFromHex(column, row, force, nullUnit, kSpotPartialOnly);

    // Counted once, before anyone moves, so the upper end of the draw below stays the same through
    // all three passes.
    int candidates = 0;
    for (const CUnitType* unit : battle.attackers)
        candidates += canFollowInto(unit, battle) ? 1 : 0;

    int advanced = 0;
    for (int pass = 1; pass <= 3; ++pass) {
        for (CUnitType* unit : battle.attackers) {
            if (!canFollowInto(unit, battle) || !takesPartInPass(unit, pass))
                continue;
            // Units landing from the water always come ashore; the others by chance, fewer
            // the more have gone before them, and only while the hex has room.
            bool goes = unitHexRef(unit).hexHasWater();
            // The first unit passes the draw whatever it gives, as 0 is never above a number from
            // 0 up; after two advances a draw of at least 2 is needed. The room is checked only
            // after a successful draw, and a total of exactly 100 percent still fits. Moving the
            // draw would change the sequence of random numbers.
            if (!goes)
                goes = advanced <= rnd(0, candidates) &&
                       (advancedRulesAreOff() || hexCombatPercent(column, row, unit, 100, false, false) <= 100);
            if (!goes)
                continue;
            advanceInto(unit, battle);
            ++advanced;
        }
    }
    if (advanced == 0)
        return false;

    postNews(7, printfText("%s %s %s.", prefixedName(forceName(force)).c_str(), ADVANCE_ON_LOCATION_STRING,
                           locationText(column, row).c_str()));
    reportCapture(force, column, row);
    clearPlannedPath();
    return true;
}
