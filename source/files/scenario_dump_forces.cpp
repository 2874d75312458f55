// The force sections of the scenario text dump: settings, units, formations, inventories,
// deployment and reinforcements of one force.
#include <cstdarg>
#include <cstdint>
#include <map>

#include "files/scenario_dump.h"
#include "equipment/equipment_texts.h"
#include "model/equipment_queries.h"
#include "model/formation_figures.h"
#include "model/formation_table.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/hex_texts.h"
#include "model/movement_allowance.h"
#include "model/name_table_lookup.h"
#include "model/scenario_state.h"
#include "model/strength_figures.h"
#include "base/text_helpers.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "text/game_text.h"

namespace {

// Builds one force's part of the dump by walking the unit, formation, pool and hex tables and
// appending formatted lines to the writer's text. writeForce sets the order: settings, unassigned
// units, formations, both inventories, deployment, reinforcements, undeployed units. Units reach
// writeUnitReport either directly, when they have no formation, or through writeFormationReport,
// so the two lists do not overlap. Units without equipment are left out of these lists. The text
// only grows, so the order of calls is the order in the dump.
constexpr std::size_t kLineSize = 1024;

// An unset text slot becomes an empty string, because a null pointer given to %s is undefined
// behaviour.
const char* text(const char* slot) { return slot != nullptr ? slot : ""; }

// The type indexes the table unchecked, so callers pass a type from the table's own range or one
// that passed isValidEquipment.
std::string equipmentName(int type) { return std::string(fixedFieldText(equipmentTable[type].NAME)); }

// Takes the zero-based event index as units store it. An index outside the event table gives an
// empty text instead of a read past the array.
std::string newsOfEvent(int index)
{
    if (index < 0 || index >= kEventCount)
        return {};
    return std::string(boundedText(eventTable[index].news, sizeof eventTable[index].news));
}

}  // namespace

// The force number also picks the block of units: force 0 starts at unit 0, force 1 at
// kUnitsPerForce.
void ScenarioDumpWriter::writeForce(int force)
{
    const std::string name(forceName(force));
    line(kLineSize, "%s:%s.\r\n", text(SITREP_FORCE_STRING), name.c_str());
    const std::string prefixed = std::string(text(FORCES_STRING_0)) + " " + name;
    // The string_view makes this a comparison of characters; comparing the two pointers would not
    // test the text.
    if (std::string_view(text(LANGUAGE)) == "English")
        line(kLineSize, "(%s) [pre-conjugated force name needed for localized scenarios].\r\n", prefixed.c_str());
    else
        line(kLineSize, "(%s)\r\n", prefixed.c_str());
    line(kLineSize, "%s:%d%%\r\n", text(PROFICIENCY_STRING), forceNames[force].proficiency);
    line(kLineSize, "%s:%d%%\r\n", text(SUPPLY_STRING), forceNames[force].supply);
    writeText("\r\n");

    const int firstUnit = force * kUnitsPerForce;
    // The heading waits for the first unit that qualifies, so a force without unassigned units
    // gets no empty heading.
    bool heading = false;
    for (int i = 0; i < kUnitsPerForce; ++i) {
        const CUnitType* unit = unitAt(firstUnit + i);
        // A unit that has a formation is skipped here because its formation's report lists it.
        if (!unitHasEquipment(unit) || getUnitFormation(unit) != nullptr)
            continue;
        if (!heading) {
            writeText(text(UNASSIGNED_UNITS_DUMPSTRING));
            writeText("\r\n");
            heading = true;
        }
        writeUnitReport(unit);
    }

    heading = false;
    for (int f = 0; f < kFormationsPerForce; ++f) {
        // A formation without live units is left out whole, its settings and objectives included.
        if (!formationHasLiveUnits(formationAt(force, f), false))
            continue;
        if (!heading) {
            writeText(text(ASSIGNED_UNITS_DUMPSTRING));
            writeText("\r\n");
            heading = true;
        }
        writeFormationReport(force, f);
        writeText("\r\n");
    }

    writeInventory(force);
    writeText("\r\n");
    writeCompleteInventory(force);
    writeText("\r\n");

    line(kLineSize, "%s:%s.\r\n", text(DEPLOYMENT_DUMPSTRING), name.c_str());
    for (int column = 0; column < kMapSize; ++column) {
        for (int row = 0; row < kMapSize; ++row) {
            // The head of the hex's unit chain decides for the whole hex: unless it belongs to
            // this force and has equipment, nothing is listed there.
            const CUnitType* unit = unitAt(hexUnitHead[hexIndex(column, row)]);
            if (unitForce(unit) != force || !unitHasEquipment(unit))
                continue;
            line(kLineSize, "%s x=%d,y=%d:\r\n", text(UNITS_AT_DUMPSTRING), column, row);
            // Ten units at most, so that a damaged chain that loops ends too.
            for (int k = 0; k < 10 && unitHasEquipment(unit); ++k) {
                const std::string full = getUnitFullName(unit);
                // The width k pads an empty string, so each unit of the stack stands one space
                // further in: the third unit, k = 2, gets two spaces plus the fixed one, three in
                // all.
                line(kLineSize, "%*s %s\r\n", k, "", full.c_str());
                unit = unitAt(unit->next);
            }
        }
    }

    for (int i = 0; i < kUnitsPerForce; ++i) {
        const CUnitType* unit = unitAt(firstUnit + i);
        const int status = unitStatus(unit);
        // Only units still to arrive pass, whether they come on a turn or by an event; both kinds
        // keep their number in entry.
        if (!unitHasEquipment(unit) || (status != kStatusArrivingOnTurn && status != kStatusArrivingByEvent))
            continue;
        const std::string full = getUnitFullName(unit);
        const std::string where = locationText(unit->targetColumn, unit->targetRow);
        // This call has no line end; the next one completes the line. Each is cut at the limit on
        // its own, so a long name cannot push out the turn or event number.
        line(kLineSize, "%s %s %s", full.c_str(), text(ENTERS_DUMPSTRING), where.c_str());
        // Entry counts from zero and is shown from one: a stored 4 reads as turn or event 5.
        line(kLineSize, " %s %d.\r\n", text(status == kStatusArrivingOnTurn ? ON_TURN_DUMPSTRING : ON_EVENT_DUMPSTRING),
             unit->entry + 1);
    }

    for (int i = 0; i < kUnitsPerForce; ++i) {
        const CUnitType* unit = unitAt(firstUnit + i);
        // Repeats by name the units that have equipment but no place on the map and no arrival, so
        // that a designer finds them together at the end of the section.
        if (!unitHasEquipment(unit) || unitStatus(unit) != kStatusNotDeployed)
            continue;
        const std::string full = getUnitFullName(unit);
        line(kLineSize, "%s:%s\r\n", text(WARNING_UNDEPLOYED), full.c_str());
    }
    writeText("\r\n");
}

// The index is the formation's place within its force, and it is printed beside the name. Without
// a record nothing is written.
void ScenarioDumpWriter::writeFormationReport(int force, int index)
{
    const FormationRecord* formation = formationAt(force, index);
    if (formation == nullptr)
        return;
    const std::string name(formationName(formation));
    line(kLineSize, "    %s:%s (%d)\r\n", text(FORMATION_STRING), name.c_str(), index);
    line(kLineSize, "    %s:%d%%\r\n", text(PROFICIENCY_STRING), formationProficiency(formation));
    line(kLineSize, "    %s:%d%%\r\n", text(SUPPLY_STRING), formationSupplyValue(formation));
    line(kLineSize, "    %s%s.\r\n", text(SUPPORT_SCOPE_STRING), nameOrEmpty(supportScopeNames, formation->supportScope));
    line(kLineSize, "    %s:%s,%s.\r\n", text(ORDERS_STRING), nameOrEmpty(formationOrdersNames, formationOrders(formation)),
         nameOrEmpty(emphasisNames, formation->emphasis));

    // Only the first objective track is reported.
    const Objective* track = formation->objectives[0];
    if (!isOnMap(track[0].column, track[0].row))
        writeText(text(WARNING_THIS_FORMATION_HAS_NO_VALID_OBJECTIVES));
    // Objectives off the map are skipped but keep their numbers: with only positions 0 and 2 on
    // the map, the lines are numbered 1 and 3.
    for (int k = 0; k < kObjectivesPerTrack; ++k) {
        if (!isOnMap(track[k].column, track[k].row))
            continue;
        const std::string where = locationText(track[k].column, track[k].row);
        line(kLineSize, "    %s-%d:%s.\r\n", text(C_OBJECTIVE_STRING), k + 1, where.c_str());
    }
    writeText("\r\n");

    for (std::int32_t unitIndex : formation->units) {
        const CUnitType* unit = unitAt(unitIndex);
        // Entries of the formation's unit list that give no valid unit with equipment are passed
        // over.
        if (isValidUnit(unit) && unitHasEquipment(unit))
            writeUnitReport(unit);
    }
    writeText("\r\n");
}

// Where the unit stands is chosen in order: on the map, then arriving, then undeployed. A pointer
// that is not into the unit table writes nothing.
void ScenarioDumpWriter::writeUnitReport(const CUnitType* unit)
{
    if (!isUnitInTable(unit))
        return;
    // The unassigned list of writeForce tests only for equipment, so an invalid unit can get this
    // far; its proficiency and supply are then shown as 0.
    const bool valid = isValidUnit(unit);
    const std::string name(unitName(unit));
    const FormationRecord* formation = getUnitFormation(unit);
    if (formation != nullptr) {
        const std::string formationText(formationName(formation));
        line(kLineSize, "      %s:%s,%s (%d)\r\n", text(UNIT_STRING), name.c_str(), formationText.c_str(),
             formationIndex(formation));
    } else {
        // The number in brackets is the unit's place within its force: table index kUnitsPerForce
        // + 5 shows as 5. In the branch above it is the formation's index instead.
        line(kLineSize, "      %s:%s (%d)\r\n", text(UNIT_STRING), name.c_str(), getUnitIndex(unit) % kUnitsPerForce);
    }

    const int status = unitStatus(unit);
    if (isUnitOnMap(unit) && unitHasEquipment(unit)) {
        const std::string place = getPlaceNameAt(unit->column, unit->row);
        if (!place.empty())
            line(kLineSize, "      %s:%d,%d (%s).\r\n", text(LOCATION_STRING), unit->column, unit->row, place.c_str());
        else
            line(kLineSize, "      %s:%d,%d.\r\n", text(LOCATION_STRING), unit->column, unit->row);
    } else if (status == kStatusArrivingOnTurn || status == kStatusArrivingByEvent) {
        // A unit yet to arrive is described by its target hex, not by its current column and row.
        const std::string place = getPlaceNameAt(unit->targetColumn, unit->targetRow);
        const bool onTurn = status == kStatusArrivingOnTurn;
        // Appended piece by piece: GCC's -Wrestrict misfires on `" " + string` in a longer chain.
        std::string when = std::string(text(onTurn ? TURN_STRING : EVENT_STRING)) + ":" +
                           std::to_string(unit->entry + 1) + ".";
        // The news lookup takes the stored zero-based entry, while the number printed before it is
        // one higher.
        if (!onTurn)
            when.append(" ").append(newsOfEvent(unit->entry));
        if (!place.empty())
            line(kLineSize, "      %s%d,%d (%s) %s\r\n", text(ENTERS_STRING), unit->targetColumn, unit->targetRow,
                 place.c_str(), when.c_str());
        else
            line(kLineSize, "      %s%d,%d %s\r\n", text(ENTERS_STRING), unit->targetColumn, unit->targetRow,
                 when.c_str());
    } else {
        line(kLineSize, "      %s\r\n", text(UNDEPLOYED_INFO_HELP_STRING));
    }

    const std::string type = getUnitTypeText(unit);
    line(kLineSize, "      %s:%s\r\n", text(GENERIC_UNIT_TYPE_STRING), type.c_str());
    line(kLineSize, "      %s:%s, %s:%d.\r\n", text(SIZE_EQUIVALENT_STRING), nameOrEmpty(unitSizeNames, unit->size),
         text(TRANSPORT_REQUIREMENT_STRING), sumEquipmentValue(unit, 1));
    line(kLineSize, "      %s:%d%%, %s\r\n", text(PROFICIENCY_STRING), valid ? unit->proficiency : 0,
         text((unit->characteristics & kCharVeteran) != 0 ? VETERAN_STRING : GREEN_STRING));
    line(kLineSize, "      %s:%d%%\r\n", text(READINESS_STRING), unit->readiness);
    line(kLineSize, "      %s:%d%%\r\n", text(SUPPLY_STRING), valid ? unit->supply : 0);
    for (int kind = 0; kind <= 4; ++kind)
        line(kLineSize, "      %s:%d\r\n", nameOrEmpty(strengthKindNames, kind), getUnitDisplayStrength(unit, kind));

    // A scenario with no road cost set would divide by zero: its points count as whole hexes.
    const int roadCost = scenarioVariables.roadCost > 0 ? scenarioVariables.roadCost : 1;
    // The allowance is computed with the transport share it updates on the unit; a dump changes
    // nothing in the game, so the stored share is put back.
    CUnitType* record = const_cast<CUnitType*>(unit);
    // Must be read before the allowance is computed, since that call overwrites it.
    const std::int32_t transportPercent = record->transportPercent;
    const int allowance = computeUnitMovementAllowance(record);
    record->transportPercent = transportPercent;
    // Whole-number division drops the rest: an allowance of 25 at a road cost of 10 shows as 2.
    line(kLineSize, "      %s%d.\r\n", text(MOVEMENT_ALLOWANCE_STRING), allowance / roadCost);

    // The withdrawn flag is tested first, so a unit carrying both flags shows as not
    // reconstituting.
    if ((unit->characteristics & kCharWithdrawn) != 0) {
        line(kLineSize, "      %s %s\r\n", text(RECONSTITUTE_STRING), text(NO_STRING));
    } else if ((unit->characteristics & kCharFixedReconstitution) != 0) {
        if (formation != nullptr) {
            // The place named is the first objective of the formation's first track.
            const Objective& first = formation->objectives[0][0];
            const std::string where = locationText(first.column, first.row);
            line(kLineSize, "      %s %s:%s\r\n", text(RECONSTITUTE_STRING), text(FIXED_RECONSTITUTE_STRING),
                 where.c_str());
        } else {
            // No formation, so no objective to name.
            line(kLineSize, "      %s %s\r\n", text(RECONSTITUTE_STRING), text(FIXED_RECONSTITUTE_STRING));
        }
    } else {
        line(kLineSize, "      %s %s\r\n", text(RECONSTITUTE_STRING), text(YES_STRING));
    }

    line(kLineSize, "      %s:\r\n", text(EQUIPMENT_STRING));
    for (const EquipmentSlot& slot : unit->slots) {
        if (!isValidEquipment(slot.type))
            continue;
        const std::string equipment = equipmentName(slot.type);
        line(kLineSize, "        %s:%d/%d.\r\n", equipment.c_str(), slot.number, slot.max);
    }
    writeText("\r\n");
}

// Reads the force's replacement pools, not the equipment in units. A type is listed when it has a
// rate or an inventory; without a rate the line leaves out the rate and its turns.
void ScenarioDumpWriter::writeInventory(int force)
{
    const std::string name(forceName(force));
    line(kLineSize, "%s:%s.\r\n", text(INVENTORY_STRING), name.c_str());
    for (int type = 0; type < kEquipmentTypeCount; ++type) {
        const ReplacementNode& pool = replacementPools[force][type];
        if (pool.rate == 0 && pool.inventory == 0)
            continue;
        const std::string equipment = equipmentName(type);
        if (pool.rate == 0)
            line(kLineSize, "  %s - %s:%d, %s:%d.\r\n", equipment.c_str(), text(ASSIGNED_STRING), pool.inventory,
                 text(ON_HAND_STRING), pool.available);
        else
            line(kLineSize, "  %s - %s:%d, %s:%d, %s:%d, %s:%d, %s:%d.\r\n", equipment.c_str(), text(ASSIGNED_STRING),
                 pool.inventory, text(ON_HAND_STRING), pool.available, text(RATE_STRING), pool.rate,
                 text(BEGIN_STRING), pool.start + 1, text(END_STRING), pool.end + 1);
    }
}

// Adds up what the force's units hold, by type, whether they are assigned, deployed or still to
// arrive. Two units with 12 and 30 of one type give 42.
void ScenarioDumpWriter::writeCompleteInventory(int force)
{
    const std::string name(forceName(force));
    line(kLineSize, "%s:%s.\r\n", "Complete Equipment Inventory:", name.c_str());
    // Wide sums: counts from a file may be as large as an int holds.
    std::map<int, long long> totals;
    for (int i = 0; i < kUnitsPerForce; ++i) {
        const CUnitType* unit = unitAt(force * kUnitsPerForce + i);
        if (!unitHasEquipment(unit))
            continue;
        for (const EquipmentSlot& slot : unit->slots) {
            if (isValidEquipment(slot.type))
                totals[slot.type] += slot.number;
        }
    }
    // The map is sorted by key, so the types come out in table order, as in writeInventory. A type
    // whose slots are all at 0 is in the map but not printed.
    for (const auto& [type, sum] : totals) {
        if (sum == 0)
            continue;
        const std::string equipment = equipmentName(type);
        line(kLineSize, "  %s :%lld\r\n", equipment.c_str(), sum);
    }
    writeText("\r\n");
}
