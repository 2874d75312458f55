// Texts of units and formations: names, icon type names, characteristics, capabilities, strength,
// location, sub-units, condition figures and the formation's texts.
#include "model/unit_texts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

#include "model/attack_orders.h"
#include "model/calendar_dates.h"
#include "model/equipment_queries.h"
#include "model/formation_figures.h"
#include "model/formation_table.h"
#include "model/hex_stacks.h"
#include "model/name_tables.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/strength_figures.h"
#include "model/supply_levels.h"
#include "base/text_helpers.h"
#include "model/unit_classes.h"
#include "model/unit_status_text.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"
#include "text/game_text.h"

namespace {

// printf into a buffer of `size` bytes, as the fixed text buffers cut their texts.
template <typename... Args>
std::string formatCut(std::size_t size, const char* format, Args... args)
{
    // The size counts the terminator, so a size of 19 leaves at most 18 characters. The smaller of
    // the two sizes is used, so a caller asking for more than 1024 bytes cannot make snprintf
    // write past the local buffer.
    char buffer[1024];
    std::snprintf(buffer, std::min(size, sizeof buffer), format, args...);
    return buffer;
}

// An unset text entry reads as empty text. Both printf's %s and a std::string built from a null
// pointer are undefined, so the entries passed on below go through here first.
const char* text(const char* slot) { return slot != nullptr ? slot : ""; }

// Looks a name up in a table whose length the caller states. The count must not exceed the table's
// real length, because it is the sole bound on the read; an index outside it gives empty text.
std::string nameOf(const TextRef* table, int count, int index)
{
    if (index < 0 || index >= count)
        return {};
    return text(table[index].get());
}

// Wordings the text table has no key for yet; one place each, in English.
constexpr const char* kEntryTurnBeyondEndCaution = "Caution: Unit entry turn is beyond scenario end. (see calendar).";
constexpr const char* kUndefinedEntryEventCaution = "Caution: Unit entry event is not defined (see event editor).";
constexpr const char* kEntryTurnLabel = "Entry turn ";
constexpr const char* kEntryEventLabel = "Entry event ";
constexpr const char* kInterdictionMission = "The unit has an interdiction mission.";
constexpr const char* kDefensivePosition = "The unit is in a defensive position.";
constexpr const char* kAirSuperiorityMission = "The unit has an air superiority mission.";
constexpr const char* kEntrenchedPosition = "The unit is in an entrenched position.";
constexpr const char* kCombatSupportMission = "The unit has a combat support mission.";
constexpr const char* kFortifiedPosition = "The unit is in a fortified position.";
constexpr const char* kTacticalReserveSentence = "The unit is in tactical reserve status.";
constexpr const char* kLocalReserveSentence = "The unit is in local reserve status.";
constexpr const char* kMobileSentence = "The unit is in mobile status.";
constexpr const char* kLimitedAttackSentence = "The unit is making a limited attack.";
constexpr const char* kNuclearAttackSentence = "The unit is making a nuclear attack.";
constexpr const char* kAirfieldAttackSentence = "The unit is attacking an airfield.";
constexpr const char* kPortAttackSentence = "The unit is attacking a port.";
constexpr const char* kSuppliedMark = ",supplied";
constexpr const char* kOverextendedMark = ",overextended";
constexpr const char* kUnsuppliedMark = ",unsupplied";
constexpr const char* kMountainOperations = "Mountain Operations";
constexpr const char* kAmphibiousOperations = "Amphibious Operations";
constexpr const char* kRiverineOperations = "Riverine Operations";
constexpr const char* kArtilleryOperations = "Artillery Operations";
constexpr const char* kCoastArtillery = "Coast Artillery";
constexpr const char* kAirOperations = "Air Operations";
constexpr const char* kSpecialForcesOperations = "Special Forces Operations";
constexpr const char* kAirborneOperations = "Airborne Operations";
constexpr const char* kAirmobileOperations = "Airmobile Operations";
constexpr const char* kSupplyRadiusLabel = "Supply (Radius:";
constexpr const char* kReadyForOrders = "Ready for orders.";
constexpr const char* kStaticOrders = "Formation orders - static.";
constexpr const char* kWaitOrders = "Formation orders - wait.";
constexpr const char* kHoldOrders = "Formation orders - hold.";
constexpr const char* kDelayOrders = "Formation orders - delay.";
constexpr const char* kFixedOrders = "Formation orders - fixed.";
constexpr const char* kReorganizingFormation = "Reorganizing - may not move or attack.";
constexpr const char* kReserveUntil = "In reserve. Activates on turn ";
constexpr const char* kInvalidFormation = "Invalid formation!!!";

// Transport weights from this value up mean "cannot be carried" and are not shown.
constexpr int kUncarriedWeight = 999999999;

// Compares the wording shown for the unit, not its status code. One code can stand for a ground
// posture or for an air mission, and the wording tells the two apart.
bool statusTextReads(const CUnitType* unit, const char* slot) { return getUnitStatusText(unit) == text(slot); }

// True when the main or the secondary icon is of the type. A secondary icon of -1 means none and
// is tested before its type is asked for. The record is read without a table test, so callers
// check the unit first.
bool hasIconType(const CUnitType* unit, int iconType)
{
    return iconTypeOf(unit->iconId) == iconType ||
           (unit->secondaryIconId != -1 && iconTypeOf(unit->secondaryIconId) == iconType);
}

// An index outside the event table counts as undefined, and that test comes first so the table is
// never read out of bounds. Inside it an event is defined with a trigger of 1..15 and an effect of
// 1..73.
bool isUndefinedEntryEvent(int index)
{
    if (index < 0 || index >= kEventCount)
        return true;
    const EventRecord& event = eventTable[index];
    return event.trigger <= 0 || event.trigger >= 16 || event.effect <= 0 || event.effect >= 74;
}

// Movement is stored in cost points and shown divided by the road cost. A cost of zero or less
// becomes 1, which keeps the divisions below from dividing by zero.
int roadCostDivisor() { return scenarioVariables.roadCost > 0 ? scenarioVariables.roadCost : 1; }

}  // namespace

// The null unit lies just outside the table, so it reads "Invalid Unit" too.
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
    // The names come as views that need not end in a terminator, so they are copied into strings
    // before %s reads them.
    const std::string force(forceName(unitForce(unit)));
    const std::string name(unitName(unit));
    const FormationRecord* formation = getUnitFormation(unit);
    // Without a formation the text closes up to "force, unit" instead of leaving a gap where the
    // formation would stand.
    if (formation == nullptr)
        return formatCut(kTextSize, "%s, %s", force.c_str(), name.c_str());
    const std::string formationText(formationName(formation));
    return formatCut(kTextSize, "%s %s, %s", force.c_str(), formationText.c_str(), name.c_str());
}

// Unlike the name texts above, a pointer outside the table gives empty text here.
std::string getUnitForceName(const CUnitType* unit)
{
    return isUnitInTable(unit) ? std::string(forceName(unitForce(unit))) : std::string();
}

// Shows the unassigned wording for a unit without a formation; unitFormationNameText gives empty
// text in the same case, for callers that must tell the two apart.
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
    // 19 bytes with the terminator: longer names are cut to 18 characters.
    return formatCut(19, "%s", text(unitIconNames[iconType].get()));
}

// unitHasEquipment also refuses pointers outside the table, so the icon is read from a real
// record. A unit with nothing on hand has no type text.
std::string getUnitTypeText(const CUnitType* unit)
{
    return unitHasEquipment(unit) ? getIconTypeName(iconTypeOf(unit->iconId)) : std::string();
}

std::string getUnitSecondaryTypeText(const CUnitType* unit)
{
    // A secondary icon of -1 means the unit has none, and no icon type may be looked up for it.
    if (!unitHasEquipment(unit) || unit->secondaryIconId == -1)
        return {};
    return getIconTypeName(iconTypeOf(unit->secondaryIconId));
}

bool isIconNameUnique(std::string_view name)
{
    // A name taken from the table matches itself once, so one match still counts as unique, and so
    // does none. Unset entries are skipped before the comparison, which would otherwise read
    // through a null pointer.
    int matches = 0;
    for (const TextRef& entry : unitIconNames)
        if (entry.get() != nullptr && name == entry.get())
            ++matches;
    return matches < 2;
}

std::string formatUnitCharacteristicsText(const CUnitType* unit)
{
    // An invalid unit still gets the full line, with its three figures shown as 0.
    const bool valid = isValidUnit(unit);
    return formatCut(kTextSize, "%s - %s: %d%%, %s: %d%%, %s: %d%%", text(CHARACTERISTRICS_STRING),
                     text(OOB_UNIT_PROFICIENCY_HELP), valid ? unit->proficiency : 0, text(OOB_READINESS_HELP),
                     valid ? unit->readiness : 0, text(OOB_UNIT_SUPPLY_HELP), valid ? unit->supply : 0);
}

std::string formatUnitCapabilitiesText(const CUnitType* unit)
{
    const int attack = getUnitDisplayStrength(unit, kStrengthCombinedFire);
    const int defend = getUnitDisplayStrength(unit, kStrengthDefense);
    // Cost points become whole road hexes, rounded down: with a road cost of 10, 47 points left of
    // 60 show as 4/6. Pointers outside the table show 0/0.
    const int left = isUnitInTable(unit) ? unit->movementLeft / roadCostDivisor() : 0;
    const int full = isUnitInTable(unit) ? unit->fullMovement / roadCostDivisor() : 0;
    return formatCut(kTextSize, "%s - %s: %d, %s: %d, %s: %d/%d.", text(CAPABILITIES_STRING), text(ATTACK_STRING),
                     attack, text(DEFEND_STRING), defend, text(MOVEMENT_STRING), left, full);
}

std::string formatUnitStrengthText(const CUnitType* unit)
{
    if (!unitHasEquipment(unit))
        return {};
    // The one strength figure is the sum of the attack and defence figures that
    // formatUnitCapabilitiesText shows apart.
    const int strength =
        getUnitDisplayStrength(unit, kStrengthCombinedFire) + getUnitDisplayStrength(unit, kStrengthDefense);
    // A unit due on a later turn is put in square brackets. Other units get blanks in the same
    // places, so both forms have the same width.
    const bool arriving = unitStatus(unit) == kStatusArrivingOnTurn;
    if (isAirUnit(unit)) {
        int range = unitMaxFireRange(unit);
        // The unit's own limit can only lower the range: a reach of 12 with a limit of 5 shows 5.
        // A negative limit means none is set, while 0 is a real limit.
        if (unit->maxRange >= 0)
            range = std::min(range, unit->maxRange);
        return formatCut(kTextSize, arriving ? "[%s %d, %s %d]" : " %s %d, %s %d ",
                         text(UNIT_CAPABILITY_STRENGTH_STRING), strength, text(RANGE_STRING), range);
    }
    // Ground units show the remaining road hexes in place of a range, padded to two digits, so 4
    // reads "04".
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
    // A unit still to arrive is placed by its target hex, since it does not stand on the map yet;
    // units in the default case use their current hex. All forms share the 18-character cut, so a
    // long label costs the end of the coordinates.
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

std::string formatUnitConditionText(const CUnitType* unit)
{
    if (!unitHasEquipment(unit))
        return {};
    // An active unit takes its formation's readiness text; a unit that is not active reads as
    // reorganizing whatever its formation does.
    const std::string opening =
        isActiveOnMap(unit) ? formationStatusText(getUnitFormation(unit)) : std::string(text(REORGANIZING_STRING));
    // The bracket opened here is closed by the last return. Each step cuts the text to kTextSize
    // again, so when the text is too long it is the later parts that are lost.
    std::string result = formatCut(kTextSize, "%s (%s", opening.c_str(),
                                   text((unit->characteristics & kCharVeteran) != 0 ? VETERAN_STRING : GREEN_STRING));
    if (isGameInPlay()) {
        // The force is 0 or 1 here, as the equipment test has already refused pointers outside the
        // table, so it can index the force arrays.
        const int force = unitForce(unit);
        const char* mark = kUnsuppliedMark;
        // A unit without the supply flag is unsupplied whatever its hex offers. With the flag, the
        // hex is compared with the force's threshold: at a threshold of 50, a hex at 50 reads
        // supplied and one at 49 overextended.
        if ((unit->characteristics & kCharInSupply) != 0)
            mark = hexSupplyPercent(unit->column, unit->row, force) >= forceVariables.extendedSupply[force]
                       ? kSuppliedMark
                       : kOverextendedMark;
        // formatCut returns a new string before the assignment takes place, so the result can be
        // both its argument and its target.
        result = formatCut(kTextSize, "%s%s", result.c_str(), mark);
    }
    const int weight = sumEquipmentValue(unit, 1);
    // A total at or above the bound means the unit cannot be carried, so the weight is left out
    // rather than shown as a huge number.
    if (weight < kUncarriedWeight)
        result = formatCut(kTextSize, "%s, %s: %d", result.c_str(), text(TRANSPORT_REQUIREMENT_STRING), weight);
    return formatCut(kTextSize, "%s).", result.c_str());
}

std::string getUnitStatusDescription(const CUnitType* unit)
{
    if (!unitHasEquipment(unit))
        return {};
    switch (unitStatus(unit)) {
    case kStatusNotDeployed:
        return text(UNDEPLOYED_STATUS_STRING);
    case kStatusArrivingOnTurn: {
        // The entry field holds a turn for this status and an event index for the next one. Entry
        // on the final turn itself still counts as inside the scenario.
        if (unit->entry > scenarioCalendar.finalTurn)
            return kEntryTurnBeyondEndCaution;
        const std::string date = formatDateText(scenarioCalendar, unit->entry, 1);
        // Turns are stored from 0 and shown from 1: a stored 4 reads "Entry turn [5]".
        return formatCut(kTextSize, "%s[%d]: %s", kEntryTurnLabel, unit->entry + 1, date.c_str());
    }
    case kStatusArrivingByEvent: {
        // This test also bounds the index, so it must come before the event table is read.
        if (isUndefinedEntryEvent(unit->entry))
            return kUndefinedEntryEventCaution;
        const std::string news(eventNews(eventTable[unit->entry]));
        return formatCut(kTextSize, "%s[%d]: %s", kEntryEventLabel, unit->entry + 1, news.c_str());
    }
    // The next three codes serve both as ground postures and as air missions. The wording shown
    // for the unit decides which sentence fits.
    case kStatusDefending:
        return statusTextReads(unit, INTERDICTION_STATUS_STRING) ? kInterdictionMission : kDefensivePosition;
    case kStatusEntrenched:
        return statusTextReads(unit, AIR_SUPERIORITY_STATUS_STRING) ? kAirSuperiorityMission : kEntrenchedPosition;
    case kStatusFortified:
        return statusTextReads(unit, COMBAT_SUPPORT_STATUS_STRING) ? kCombatSupportMission : kFortifiedPosition;
    case kStatusTacticalReserve: return kTacticalReserveSentence;
    case kStatusLocalReserve: return kLocalReserveSentence;
    case kStatusMobile:
        return statusTextReads(unit, REST_STATUS_STRING) ? std::string(text(REST_INFO_HELP_STRING)) : kMobileSentence;
    case kStatusMoving: return text(MOVING_STATUS_STRING);
    case kStatusAttack: return text(ATTACKING_INFO_HELP_STRING);
    case kStatusLimitedAttack: return kLimitedAttackSentence;
    case kStatusNuclearAttack: return kNuclearAttackSentence;
    case kStatusBridgeAttack: return text(BRIDGE_ATTACK_INFO_HELP_STRING);
    case kStatusAirfieldAttack: return kAirfieldAttackSentence;
    case kStatusPortAttack: return kPortAttackSentence;
    case kStatusEmbarked:
    case kStatusOnTrain:
    case kStatusAirTransported:
    case kStatusHelicopterLifted: return text(EMBARKED_INFO_HELP_STRING);
    case kStatusAtSea:
        // The choice is made between the two table entries, and text() then covers an unset one
        // either way.
        return text(statusTextReads(unit, SUPPORT_STATUS_STRING) ? SUPPORT_STATUS_STRING : EMBARKED_STATUS_STRING);
    // A status without a case above has no sentence; callers get empty text.
    default: return {};
    }
}

// The tests are independent, so one unit can receive several labels, except for the special
// forces, airborne and airmobile group, which yields at most one. Nothing is stored: the callback
// runs during the call, once per label.
void forEachUnitOperation(const CUnitType* unit, const std::function<void(const std::string&)>& label)
{
    if (!isUnitInTable(unit))
        return;
    if (isMountainUnit(unit))
        label(kMountainOperations);
    if (isAmphibiousUnit(unit))
        label(kAmphibiousOperations);
    if (isRiverineUnit(unit))
        label(kRiverineOperations);
    if (isBombardmentUnit(unit))
        label(kArtilleryOperations);
    if (isCoastalArtilleryUnit(unit))
        label(kCoastArtillery);
    if (isAirUnit(unit))
        label(kAirOperations);
    const bool valid = isValidUnit(unit);
    // The first match wins, so a special forces unit that could also be dropped by air is labelled
    // special forces. An invalid unit fails the first test but can still reach the two after it.
    if (valid && hasIconType(unit, 59))
        label(kSpecialForcesOperations);
    else if (isAirborneUnit(unit))
        label(kAirborneOperations);
    else if (isAirTransportableUnit(unit))
        label(kAirmobileOperations);
    if (valid && (hasIconType(unit, 0) || hasIconType(unit, 1)))
        label(text(HQ_INFO_STRING));
    if (valid && hasIconType(unit, 123)) {
        // The label holds the opening bracket and the format the closing one. The radius is
        // printed during play, as in "Supply (Radius:3)"; outside play a question mark takes its
        // place.
        if (isGameInPlay())
            label(formatCut(kTextSize, "%s%d)", kSupplyRadiusLabel, forceVariables.roadSupplyRadius[unitForce(unit)]));
        else
            label(formatCut(kTextSize, "%s?)", kSupplyRadiusLabel));
    }
}

std::string listSubunitNames(const CUnitType* unit)
{
    if (!isValidUnit(unit))
        return {};
    char list[kTextSize] = "";
    const int index = getUnitIndex(unit);
    const int force = unitForce(unit);
    // A unit keeps no list of its sub-units, so every record of its own force is searched for one
    // that names it as parent. Each call walks 10,000 records.
    for (int i = force * kUnitsPerForce; i < (force + 1) * kUnitsPerForce; ++i) {
        const CUnitType* other = unitAt(i);
        // The unit itself is skipped, so a record that names itself as parent is not listed as its
        // own sub-unit.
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
    // An empty name gives empty text rather than the prefix standing alone.
    if (name.empty())
        return {};
    const std::string copy(name);
    return formatCut(kTextSize, "%s %s", text(FORCES_STRING_0), copy.c_str());
}

// Adds up all slots before dividing, so large slots weigh more than small ones: 10 of 10 and 0 of
// 90 give 10, not 50. The result can pass 100 when more is on hand than authorized.
int unitEquipmentPercent(const CUnitType* unit)
{
    if (!isUnitInTable(unit))
        return 0;
    // The sums are 64 bits wide so that multiplying by 100 cannot overflow. Negative slot values
    // count as 0, and a unit with nothing authorized gives 0 instead of dividing by zero.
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
    // In play an out-of-supply unit hides its figure behind -1, unless its status is 0, 1 or 2.
    // Callers must test for a negative result before using it as a percentage.
    if (isGameInPlay() && (unit->characteristics & kCharInSupply) == 0 && status != 0 && status != 1 && status != 2)
        return -1;
    const bool valid = isValidUnit(unit);
    // Whole-number average: readiness 80, equipment 75 and supply 60 add up to 215 and give 71.
    return ((valid ? unit->readiness : 0) + unitEquipmentPercent(unit) + (valid ? unit->supply : 0)) / 3;
}

int getUnitConditionLevel(const CUnitType* unit)
{
    if (!unitHasEquipment(unit))
        return 0;
    const int average = getUnitAverageCondition(unit);
    // The hidden case must be caught before the scale below, where -1 would otherwise read as the
    // lowest level.
    if (average < 0)
        return 6;
    // The bounds are exclusive: 86 gives level 4 and 85 gives 3, while 40 or less gives 0, the
    // same level as a unit without equipment.
    return average > 85 ? 4 : average > 70 ? 3 : average > 55 ? 2 : average > 40 ? 1 : 0;
}

std::string formationNameText(const FormationRecord* formation)
{
    // A force above 1 means the record belongs to neither force, so no name is read from it.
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

// In this and the next two texts the force test comes first, so no field is read from a record of
// neither force. The number passed to nameOf is the length of the name table and must change with
// it.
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
    // The centre is asked for only once live units are known to exist, since there is nothing to
    // average without them.
    if (formationForce(formation) > 1 || !formationHasLiveUnits(formation, true))
        return "?";
    const FormationCentre centre = formationAverages(formation);
    return formatCut(36, "%s %d,%d", text(LOCATION_STRING), centre.column, centre.row);
}

std::string formationStatusText(const FormationRecord* formation)
{
    // These cases come before the orders and the state, so the force editor reads ready whatever
    // the record holds.
    if (formationForce(formation) > 1 || !formationHasLiveUnits(formation, false) ||
        programState == kStateForceEditor)
        return kReadyForOrders;
    // These two editors show the formation's orders instead of its state in play. Orders without a
    // case here read as ready.
    if (programState == kStateMapEditor || programState == kStateDeploymentEditor) {
        switch (formationOrders(formation)) {
        case 4: return kStaticOrders;
        case 5: return kWaitOrders;
        case 6: return kHoldOrders;
        case 7: return kDelayOrders;
        case 9: return kFixedOrders;
        default: return kReadyForOrders;
        }
    }
    switch (formation->state) {
    case 1: return kReadyForOrders;
    // Reorganizing and invalid states are reported during play; outside play the same states read
    // as ready.
    case 2: return isGameInPlay() ? kReorganizingFormation : kReadyForOrders;
    case 3: {
        // A turn at the top of the range (a damaged file) stays there rather than overflow.
        const int turn = formation->untilTurn;
        // Turns are stored from 0 and shown from 1, so a stored 9 reads "turn 10."
        return formatCut(kTextSize, "%s%d.", kReserveUntil, turn < std::numeric_limits<int>::max() ? turn + 1 : turn);
    }
    default: return isGameInPlay() ? kInvalidFormation : kReadyForOrders;
    }
}
