// Texts of units and formations: names, icon type names, characteristics, capabilities, strength,
// location, sub-units, condition figures and the formation's texts.
#include "model/unit_texts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/engine_state.h"
#include "model/attack_orders.h"
#include "model/formation_figures.h"
#include "model/formation_table.h"
#include "model/hex_stacks.h"
#include "model/name_tables.h"
#include "model/scenario_state.h"
#include "model/strength_figures.h"
#include "model/text_helpers.h"
#include "model/unit_classes.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"
#include "text/game_text.h"

namespace {

// printf into a buffer of `size` bytes, as the fixed text buffers cut their texts.
template <typename... Args>
std::string formatCut(std::size_t size, const char* format, Args... args)
{
    char buffer[1024];
    std::snprintf(buffer, std::min(size, sizeof buffer), format, args...);
    return buffer;
}

const char* text(const char* slot) { return slot != nullptr ? slot : ""; }

std::string nameOf(const TextRef* table, int count, int index)
{
    if (index < 0 || index >= count)
        return {};
    return text(table[index].get());
}

int roadCostDivisor() { return scenarioVariables.roadCost > 0 ? scenarioVariables.roadCost : 1; }

}  // namespace

std::string unitNameText(const CUnitType* unit)
{
    if (!isUnitInTable(unit))
        return "Invalid Unit";
    return std::string(unitName(unit));
}

std::string getUnitFullName(const CUnitType* unit)
{
    if (!isUnitInTable(unit))
        return "Invalid Unit";
    const std::string force(forceName(unitForce(unit)));
    const std::string name(unitName(unit));
    const FormationRecord* formation = getUnitFormation(unit);
    if (formation == nullptr)
        return formatCut(kTextSize, "%s, %s", force.c_str(), name.c_str());
    const std::string formationText(formationName(formation));
    return formatCut(kTextSize, "%s %s, %s", force.c_str(), formationText.c_str(), name.c_str());
}

std::string getUnitForceName(const CUnitType* unit)
{
    return isUnitInTable(unit) ? std::string(forceName(unitForce(unit))) : std::string();
}

std::string getUnitFormationName(const CUnitType* unit)
{
    const FormationRecord* formation = getUnitFormation(unit);
    return formation != nullptr ? std::string(formationName(formation)) : std::string(text(UNASSIGNED_STRING));
}

std::string unitFormationNameText(const CUnitType* unit)
{
    const FormationRecord* formation = getUnitFormation(unit);
    return formation != nullptr ? std::string(formationName(formation)) : std::string();
}

std::string getIconTypeName(int iconType)
{
    if (iconType < 0 || iconType >= 128)
        return {};
    return formatCut(19, "%s", text(unitIconNames[iconType].get()));
}

std::string getUnitTypeText(const CUnitType* unit)
{
    return unitHasEquipment(unit) ? getIconTypeName(iconTypeOf(unit->iconId)) : std::string();
}

std::string getUnitSecondaryTypeText(const CUnitType* unit)
{
    if (!unitHasEquipment(unit) || unit->secondaryIconId == -1)
        return {};
    return getIconTypeName(iconTypeOf(unit->secondaryIconId));
}

bool isIconNameUnique(std::string_view name)
{
    int matches = 0;
    for (const TextRef& entry : unitIconNames)
        if (entry.get() != nullptr && name == entry.get())
            ++matches;
    return matches < 2;
}

std::string formatUnitCharacteristicsText(const CUnitType* unit)
{
    const bool valid = isValidUnit(unit);
    return formatCut(kTextSize, "%s - %s: %d%%, %s: %d%%, %s: %d%%", text(CHARACTERISTRICS_STRING),
                     text(OOB_UNIT_PROFICIENCY_HELP), valid ? unit->proficiency : 0, text(OOB_READINESS_HELP),
                     valid ? unit->readiness : 0, text(OOB_UNIT_SUPPLY_HELP), valid ? unit->supply : 0);
}

std::string formatUnitCapabilitiesText(const CUnitType* unit)
{
    const int attack = getUnitDisplayStrength(unit, kStrengthCombinedFire);
    const int defend = getUnitDisplayStrength(unit, kStrengthDefense);
    const int left = isUnitInTable(unit) ? unit->movementLeft / roadCostDivisor() : 0;
    const int full = isUnitInTable(unit) ? unit->fullMovement / roadCostDivisor() : 0;
    return formatCut(kTextSize, "%s - %s: %d, %s: %d, %s: %d/%d.", text(CAPABILITIES_STRING), text(ATTACK_STRING),
                     attack, text(DEFEND_STRING), defend, text(MOVEMENT_STRING), left, full);
}

std::string formatUnitStrengthText(const CUnitType* unit)
{
    if (!unitHasEquipment(unit))
        return {};
    const int strength =
        getUnitDisplayStrength(unit, kStrengthCombinedFire) + getUnitDisplayStrength(unit, kStrengthDefense);
    const bool arriving = unitStatus(unit) == kStatusArrivingOnTurn;
    if (isAirUnit(unit)) {
        int range = unitMaxFireRange(unit);
        if (unit->maxRange >= 0)
            range = std::min(range, unit->maxRange);
        return formatCut(kTextSize, arriving ? "[%s %d, %s %d]" : " %s %d, %s %d ",
                         text(UNIT_CAPABILITY_STRENGTH_STRING), strength, text(RANGE_STRING), range);
    }
    return formatCut(kTextSize, arriving ? "[%s %d, %s %02d]" : " %s %d, %s %02d ",
                     text(UNIT_CAPABILITY_STRENGTH_STRING), strength, text(UNIT_CAPABILITY_MOVE_STRING),
                     unit->movementLeft / roadCostDivisor());
}

std::string formatUnitLocationText(const CUnitType* unit)
{
    if (!unitHasEquipment(unit))
        return {};
    switch (unitStatus(unit)) {
    case kStatusNotDeployed:
        return formatCut(19, "[%s]", text(PLEASE_DEPLOY_STRING));
    case kStatusArrivingOnTurn:
    case kStatusArrivingByEvent:
        return formatCut(19, "%s %d,%d", text(ENTERS_STRING), unit->targetColumn, unit->targetRow);
    case kStatusWithdrawn:
    case kStatusExited:
        return formatCut(19, "%s", text(OFF_MAP_STRING));
    default:
        return formatCut(19, "%s %d,%d", text(LOCATION_STRING), unit->column, unit->row);
    }
}

std::string listSubunitNames(const CUnitType* unit)
{
    if (!isValidUnit(unit))
        return {};
    char list[kTextSize] = "";
    const int index = getUnitIndex(unit);
    const int force = unitForce(unit);
    for (int i = force * kUnitsPerForce; i < (force + 1) * kUnitsPerForce; ++i) {
        const CUnitType* other = unitAt(i);
        if (other == unit || other->parent != index)
            continue;
        if (list[0] != '\0')
            appendText(list, ",");
        if (isValidUnit(other))
            appendText(list, unitName(other));
    }
    return list;
}

std::string prefixedName(std::string_view name)
{
    if (name.empty())
        return {};
    const std::string copy(name);
    return formatCut(kTextSize, "%s %s", text(FORCES_STRING_0), copy.c_str());
}

int unitEquipmentPercent(const CUnitType* unit)
{
    if (!isUnitInTable(unit))
        return 0;
    long long onHand = 0, authorized = 0;
    for (const EquipmentSlot& slot : unit->slots) {
        onHand += std::max(slot.number, 0);
        authorized += std::max(slot.max, 0);
    }
    return authorized > 0 ? static_cast<int>(onHand * 100 / authorized) : 0;
}

int getUnitAverageCondition(const CUnitType* unit)
{
    if (!unitHasEquipment(unit))
        return 0;
    const int status = unitStatus(unit);
    if (isGameInPlay() && (unit->characteristics & kCharInSupply) == 0 && status != 0 && status != 1 && status != 2)
        return -1;
    const bool valid = isValidUnit(unit);
    return ((valid ? unit->readiness : 0) + unitEquipmentPercent(unit) + (valid ? unit->supply : 0)) / 3;
}

int getUnitConditionLevel(const CUnitType* unit)
{
    if (!unitHasEquipment(unit))
        return 0;
    const int average = getUnitAverageCondition(unit);
    if (average < 0)
        return 6;
    return average > 85 ? 4 : average > 70 ? 3 : average > 55 ? 2 : average > 40 ? 1 : 0;
}

std::string formationNameText(const FormationRecord* formation)
{
    const int force = formationForce(formation);
    if (force > 1)
        return {};
    const std::string forceText(forceName(force));
    const std::string name(formationName(formation));
    return formatCut(kTextSize, "%s %s", forceText.c_str(), name.c_str());
}

std::string formationCharacteristicsText(const FormationRecord* formation)
{
    return formatCut(kTextSize, "%s - %s: %d%%, %s: %d%%", text(CHARACTERISTRICS_STRING),
                     text(OOB_FORMATION_PROFICIENCY_HELP), formationProficiency(formation),
                     text(OOB_FORMATION_SUPPLY_HELP), formationSupplyValue(formation));
}

std::string formationSupportScopeText(const FormationRecord* formation)
{
    return formationForce(formation) > 1 ? std::string() : nameOf(supportScopeNames, 4, formation->supportScope);
}

std::string formationOrdersText(const FormationRecord* formation)
{
    return formationForce(formation) > 1 ? std::string() : nameOf(formationOrdersNames, 14, formationOrders(formation));
}

std::string formationEmphasisText(const FormationRecord* formation)
{
    return formationForce(formation) > 1 ? std::string() : nameOf(emphasisNames, 3, formation->emphasis);
}

std::string formationLocationText(const FormationRecord* formation)
{
    if (formationForce(formation) > 1 || !formationHasLiveUnits(formation, true))
        return "?";
    const FormationCentre centre = formationAverages(formation);
    return formatCut(36, "%s %d,%d", text(LOCATION_STRING), centre.column, centre.row);
}
