// The force editor's modify commands, the rule parameters of the scenario and the parameters of
// the current force, as tables of command numbers.
#include "app/force_parameter_commands.h"

#include "graphics/graphics_release.h"
#include "graphics/screen_buffers.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "platform/choice_dialogs.h"
#include "platform/main_window.h"
#include "text/menu_commands.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace cmd = command_id;

namespace {

using Scope = ModifyScope;
using Quantity = ModifiedQuantity;
using Op = ModifyOperation;

// The modify commands, each carried out by the editor's one routine for its quantity.
struct ModifyRoute {
    // Key that find() compares with the command number. The scan stops at the first match, so a
    // number entered twice would only ever reach its first row.
    int id;
    Scope scope;
    // Tells a unit's own value from its formation's value. formationProficiencySet works on
    // UnitProficiency within a formation, while formationOwnProficiencySet works on
    // FormationProficiency, so the two rows differ in this field alone.
    Quantity quantity;
    Op operation;
};
// Not every combination has a row. Unit scope offers Set and Randomize but no Add or Subtract for
// proficiency, readiness and supply, and formation scope has the same two for FormationProficiency
// and FormationSupply. Equipment has no Randomize row here because kServiceRoutes sends those
// commands to randomizeUnitEquipment() instead.
constexpr ModifyRoute kModifyRoutes[] = {
    {cmd::forceEquipmentAdd, Scope::Force, Quantity::UnitEquipment, Op::Add},
    {cmd::forceEquipmentSubtract, Scope::Force, Quantity::UnitEquipment, Op::Subtract},
    {cmd::forceEquipmentSet, Scope::Force, Quantity::UnitEquipment, Op::Set},
    {cmd::formationEquipmentAdd, Scope::Formation, Quantity::UnitEquipment, Op::Add},
    {cmd::formationEquipmentSubtract, Scope::Formation, Quantity::UnitEquipment, Op::Subtract},
    {cmd::formationEquipmentSet, Scope::Formation, Quantity::UnitEquipment, Op::Set},
    {cmd::unitEquipmentAdd, Scope::Unit, Quantity::UnitEquipment, Op::Add},
    {cmd::unitEquipmentSubtract, Scope::Unit, Quantity::UnitEquipment, Op::Subtract},
    {cmd::unitEquipmentSet, Scope::Unit, Quantity::UnitEquipment, Op::Set},
    {cmd::forceProficiencyAdd, Scope::Force, Quantity::UnitProficiency, Op::Add},
    {cmd::forceProficiencySubtract, Scope::Force, Quantity::UnitProficiency, Op::Subtract},
    {cmd::forceProficiencySet, Scope::Force, Quantity::UnitProficiency, Op::Set},
    {cmd::forceProficiencyRandomize, Scope::Force, Quantity::UnitProficiency, Op::Randomize},
    {cmd::formationProficiencyAdd, Scope::Formation, Quantity::UnitProficiency, Op::Add},
    {cmd::formationProficiencySubtract, Scope::Formation, Quantity::UnitProficiency, Op::Subtract},
    {cmd::formationProficiencySet, Scope::Formation, Quantity::UnitProficiency, Op::Set},
    {cmd::formationProficiencyRandomize, Scope::Formation, Quantity::UnitProficiency, Op::Randomize},
    {cmd::unitProficiencySet, Scope::Unit, Quantity::UnitProficiency, Op::Set},
    {cmd::unitProficiencyRandomize, Scope::Unit, Quantity::UnitProficiency, Op::Randomize},
    {cmd::forceReadinessAdd, Scope::Force, Quantity::UnitReadiness, Op::Add},
    {cmd::forceReadinessSubtract, Scope::Force, Quantity::UnitReadiness, Op::Subtract},
    {cmd::forceReadinessSet, Scope::Force, Quantity::UnitReadiness, Op::Set},
    {cmd::forceReadinessRandomize, Scope::Force, Quantity::UnitReadiness, Op::Randomize},
    {cmd::formationReadinessAdd, Scope::Formation, Quantity::UnitReadiness, Op::Add},
    {cmd::formationReadinessSubtract, Scope::Formation, Quantity::UnitReadiness, Op::Subtract},
    {cmd::formationReadinessSet, Scope::Formation, Quantity::UnitReadiness, Op::Set},
    {cmd::formationReadinessRandomize, Scope::Formation, Quantity::UnitReadiness, Op::Randomize},
    {cmd::unitReadinessSet, Scope::Unit, Quantity::UnitReadiness, Op::Set},
    {cmd::unitReadinessRandomize, Scope::Unit, Quantity::UnitReadiness, Op::Randomize},
    {cmd::forceSupplyAdd, Scope::Force, Quantity::UnitSupply, Op::Add},
    {cmd::forceSupplySubtract, Scope::Force, Quantity::UnitSupply, Op::Subtract},
    {cmd::forceSupplySet, Scope::Force, Quantity::UnitSupply, Op::Set},
    {cmd::forceSupplyRandomize, Scope::Force, Quantity::UnitSupply, Op::Randomize},
    {cmd::formationSupplyAdd, Scope::Formation, Quantity::UnitSupply, Op::Add},
    {cmd::formationSupplySubtract, Scope::Formation, Quantity::UnitSupply, Op::Subtract},
    {cmd::formationSupplySet, Scope::Formation, Quantity::UnitSupply, Op::Set},
    {cmd::formationSupplyRandomize, Scope::Formation, Quantity::UnitSupply, Op::Randomize},
    {cmd::unitSupplySet, Scope::Unit, Quantity::UnitSupply, Op::Set},
    {cmd::unitSupplyRandomize, Scope::Unit, Quantity::UnitSupply, Op::Randomize},
    {cmd::forceFormationProficiencyAdd, Scope::Force, Quantity::FormationProficiency, Op::Add},
    {cmd::forceFormationProficiencySubtract, Scope::Force, Quantity::FormationProficiency, Op::Subtract},
    {cmd::forceFormationProficiencySet, Scope::Force, Quantity::FormationProficiency, Op::Set},
    {cmd::forceFormationProficiencyRandomize, Scope::Force, Quantity::FormationProficiency, Op::Randomize},
    {cmd::formationOwnProficiencySet, Scope::Formation, Quantity::FormationProficiency, Op::Set},
    {cmd::formationOwnProficiencyRandomize, Scope::Formation, Quantity::FormationProficiency, Op::Randomize},
    {cmd::forceFormationSupplyAdd, Scope::Force, Quantity::FormationSupply, Op::Add},
    {cmd::forceFormationSupplySubtract, Scope::Force, Quantity::FormationSupply, Op::Subtract},
    {cmd::forceFormationSupplySet, Scope::Force, Quantity::FormationSupply, Op::Set},
    {cmd::forceFormationSupplyRandomize, Scope::Force, Quantity::FormationSupply, Op::Randomize},
    {cmd::formationOwnSupplySet, Scope::Formation, Quantity::FormationSupply, Op::Set},
    {cmd::formationOwnSupplyRandomize, Scope::Formation, Quantity::FormationSupply, Op::Randomize},
};

// The other force editor services.
struct ServiceRoute {
    int id;
    // A plain function pointer, so the lambdas in the table cannot capture anything; whatever an
    // action needs must be a constant in its body or program state. It returns nothing, so
    // runForceEditorCommand() cannot learn from it whether something was changed.
    void (*action)();
};
// The scope is fixed inside each lambda, which lets routines with different parameters share one
// table. renameFormation() takes a flag instead of a scope: false for the force command, true for
// the formation command.
const ServiceRoute kServiceRoutes[] = {
    {cmd::forceEquipmentRandomize, [] { randomizeUnitEquipment(Scope::Force); }},
    {cmd::formationEquipmentRandomize, [] { randomizeUnitEquipment(Scope::Formation); }},
    {cmd::unitEquipmentRandomize, [] { randomizeUnitEquipment(Scope::Unit); }},
    {cmd::forceUnitRename, [] { renameUnits(Scope::Force); }},
    {cmd::formationUnitRename, [] { renameUnits(Scope::Formation); }},
    {cmd::unitRename, [] { renameUnits(Scope::Unit); }},
    {cmd::forceFormationRename, [] { renameFormation(false); }},
    {cmd::formationRename, [] { renameFormation(true); }},
};

// Tables 8 and 9: a number prompt whose answer is stored in a rule or force variable.
struct ParameterRoute {
    int id;
    // Key for looking up the title through textOf(). An empty string means that there is no key
    // and the English title is shown as it stands; a null pointer is not allowed, because textOf()
    // reads the first character.
    const char* titleKey;
    const char* title;
    // Follows the same rule as titleKey. The rule parameters of the scenario leave both keys
    // empty, while the force parameters fill in both.
    const char* textKey;
    const char* text;
    // Used twice by askParameter(), as a bound of the prompt and as a bound of the clamp. It must
    // not exceed maximum, since std::clamp has no defined result for reversed bounds.
    int minimum;
    // The range written in the prompt text is separate from these numbers, so a changed limit has
    // to be entered in both places, and in any translation of the text as well.
    int maximum;
    // A function rather than a stored reference, so that the variable is chosen when the command
    // runs. The force rows depend on this: they read currentSide at the call, whereas a reference
    // bound while the table is built would stay with one side.
    std::int32_t& (*variable)();
};

// Picks the current side's entry from a pair of values. The parameter is a reference to an array
// of exactly two, so the compiler rejects an array of another length, and the result refers to the
// element itself, so that assigning to it changes the scenario's data.
std::int32_t& forceValue(std::int32_t (&values)[2])
{
    // Side 1 gives index 1 and every other value gives index 0, so the index stays within the
    // array whatever currentSide holds.
    return values[currentSide == 1 ? 1 : 0];
}

// Rows before the blank line write single values in scenarioVariables, with no choice of side.
// Rows after it write the current side's entry, either in forceNames (proficiency and supply) or
// through forceValue() in forceVariables. Both divider rows start at 1, so neither prompt can
// store zero. A new parameter needs only a row here: the lookup, the prompt and the clamp are
// shared.
const ParameterRoute kParameterRoutes[] = {
    {cmd::attritionDivider, "", "ATTRITION DIVIDER", "", "Default 10,min 1,max 1000.", 1, 1000,
     []() -> std::int32_t& { return scenarioVariables.attritionDivider; }},
    {cmd::maxRoundsPerBattle, "", "MAX RDS PER BATTLE", "", "Default 99,min 1,max 99.", 1, 99,
     []() -> std::int32_t& { return scenarioVariables.maxRoundsPerBattle; }},
    {cmd::aaaLethality, "", "AAA LETHALITY", "", "Default 100,min 0,max 999.", 0, 999,
     []() -> std::int32_t& { return scenarioVariables.AAALethalityRate; }},
    {cmd::engineeringRate, "", "ENGINEERING BUILD RATE", "", "Default 100,min 0,max 999.", 0, 999,
     []() -> std::int32_t& { return scenarioVariables.engineeringRate; }},
    {cmd::hexConversionRate, "", "HEX CONVERSTON COST", "", "Default 100,min 0,max 999.", 0, 999,
     []() -> std::int32_t& { return scenarioVariables.hexConversionRate; }},
    {cmd::entrenchmentRate, "", "ENTRENCHMENT RATE", "", "Default 100,min 0,max 999.", 0, 999,
     []() -> std::int32_t& { return scenarioVariables.entrenchmentRate; }},
    {cmd::combatDensityRate, "", "COMBAT DENSITY PENALTY", "", "Default 100,min 0,max 999.", 0, 999,
     []() -> std::int32_t& { return scenarioVariables.combatDensityRate; }},
    {cmd::supplyMovementRate, "", "SUPPLY MOVEMENT COST", "", "Default 100,min 0,max 999.", 0, 999,
     []() -> std::int32_t& { return scenarioVariables.supplyMovementRate; }},
    {cmd::readinessMovementRate, "", "READINESS MOVEMENT COST", "", "Default 100,min 0,max 999.", 0, 999,
     []() -> std::int32_t& { return scenarioVariables.supplyReadinessRate; }},
    {cmd::roadCost, "", "ROAD COST", "", "Default 1,min 1,max 10.", 1, 10,
     []() -> std::int32_t& { return scenarioVariables.roadCost; }},
    {cmd::navalAttritionDivider, "", "NAVAL ATTRITION DIVIDER", "", "Default 10,min 1,max 1000.", 1, 1000,
     []() -> std::int32_t& { return scenarioVariables.navalAttritionDivider; }},
    {cmd::newMudRulesScalar, "", "NEW MUD RULES SCALAR", "", "Default 100,min 1,max 10000.", 1, 10000,
     []() -> std::int32_t& { return scenarioVariables.newMudRulesScalar; }},

    {cmd::forceOverallProficiency, "FORCE_PROFICIENCY_TITLE_STRING", "FORCE PROFICIENCY", "CHANGE_PROFICIENCY_PROMPT",
     "Please enter a force proficiency (1-100).", 1, 100,
     []() -> std::int32_t& { return forceNames[currentSide == 1 ? 1 : 0].proficiency; }},
    {cmd::forceSupplyStockpile, "FORCE_SUPPLY_TITLE_STRING", "FORCE SUPPLY STOCKPILE", "CHANGE_SUPPLY_PROMPT",
     "Please enter a force supply stockpile level (1-100).", 1, 100,
     []() -> std::int32_t& { return forceNames[currentSide == 1 ? 1 : 0].supply; }},
    {cmd::forceGuidedWeapons, "FORCE_GUIDED_WEAPONS_TITLE_STRING", "FORCE GUIDED WEAPONS",
     "CHANGE_GUIDED_WEAPONS_PROMPT", "Please enter a force guided weapons level (1-999).", 1, 999,
     []() -> std::int32_t& { return forceValue(forceVariables.forcePGWMultiplier); }},
    {cmd::forceAirRefueling, "FORCE_AIR_REFUELING_TITLE_STRING", "FORCE AIR REFUELING RANGE MULTIPLIER",
     "CHANGE_AIR_REFUELING_PROMPT", "Please enter a force air refueling range multiplier (1-10).", 1, 10,
     []() -> std::int32_t& { return forceValue(forceVariables.forceAirRefuel); }},
    {cmd::forceNbcProficiency, "FORCE_NBC_PROFICIENCY_TITLE_STRING", "FORCE NBC COMBAT PROFICIENCY",
     "CHANGE_NBC_PROFICIENCY_PROMPT", "Please enter a force nbc proficiency level (1-100).", 1, 100,
     []() -> std::int32_t& { return forceValue(forceVariables.forceNBCReadiness); }},
    {cmd::forceNightProficiency, "FORCE_NIGHT_PROFICIENCY_TITLE_STRING", "FORCE NIGHT COMBAT PROFICIENCY",
     "CHANGE_NIGHT_PROFICIENCY_PROMPT", "Please enter a force night combat proficiency level (1-100).", 1, 100,
     []() -> std::int32_t& { return forceValue(forceVariables.forceNightProficiency); }},
    {cmd::forceElectronicSupport, "FORCE_ELECTRONICS_TITLE_STRING", "FORCE ELECTRONIC SUPPORT LEVEL",
     "CHANGE_FORCE_ELECTRONICS_PROMPT", "Please enter a force electronic support level (1-100).", 1, 100,
     []() -> std::int32_t& { return forceValue(forceVariables.forceElectronicSupport); }},
    // The prompt says 50%-150% but the stored bias has always been accepted from 14 to 455.
    {cmd::forceMovementBias, "FORCE_MOVE_BIAS_STRING", "FORCE MOVEMENT BIAS", "CHANGE_FORCE_MOVE_BIAS_PROMPT",
     "Please enter a force move bias (50%-150%).", 14, 455,
     []() -> std::int32_t& { return forceValue(forceVariables.forceMoveBias); }},
    {cmd::forcePestilence, "FORCE_PESTILENCE_TITLE_STRING", "FORCE PESTILENCE", "CHANGE_FORCE_PESTILENCE_PROMPT",
     "Please enter a force pestilence level (0%-50%).", 0, 50,
     []() -> std::int32_t& { return forceValue(forceVariables.forcePestilence); }},
    {cmd::forceCommunication, "FORCE_COMMUNICATION_TITLE_STRING", "FORCE COMMUNICATION",
     "CHANGE_FORCE_COMMUNICATION_PROMPT", "Please enter a force communiction level (25%-100%).", 25, 100,
     []() -> std::int32_t& { return forceValue(forceVariables.forceCommunication); }},
    {cmd::forceLossIntolerance, "FORCE_LOSS_INTOLERANCE_TITLE_STRING", "FORCE LOSS INTOLERANCE",
     "CHANGE_FORCE_LOSS_INTOLERANCE_PROMPT", "Please enter a force loss intolerance (10%-999%).", 10, 999,
     []() -> std::int32_t& { return forceValue(forceVariables.forceLossIntolerance); }},
    {cmd::forceZocCost, "FORCE_ZOCCOST_TITLE_STRING", "FORCE ZONE OF CONTROL", "CHANGE_FORCE_ZOCCOST_PROMPT",
     "Please enter a force ZOC Percent cost (0%-1000%).", 0, 1000,
     []() -> std::int32_t& { return forceValue(forceVariables.ZOCCost); }},
    {cmd::forceOverextendedSupply, "FORCE_OVER_EXTENDED_SUPPLY_TITLE_STRING", "OVEREXTENDED SUPPLY",
     "CHANGE_FORCE_OVER_EXTENDED_SUPPLY_PROMPT", "Please enter the overextended supply level (0-100).", 0, 100,
     []() -> std::int32_t& { return forceValue(forceVariables.extendedSupply); }},
    {cmd::forceNavalCriticalHit, "FORCE_NAVAL_CRITICAL_HIT_SCALAR_TITLE_STRING", "NAVAL CRITICAL HIT SCALAR",
     "CHANGE_NAVAL_CRITICAL_HIT_SCALAR_PROMPT", "Please enter the Naval Critical Hit Scalar (0-100).", 0, 100,
     []() -> std::int32_t& { return forceValue(forceVariables.navalCriticalScalar); }},
    {cmd::forceRfcScalar, "FORCE_RFC_SCALAR_TITLE_STRING", "RFC SCALAR", "CHANGE_RFC_SCALAR_PROMPT",
     "Please enter the RFC Scalar (0-100).", 0, 100,
     []() -> std::int32_t& { return forceValue(forceVariables.RFCScalar); }},
};

// Gives a prompt its title or text, with the English wording as the fallback.
std::string textOf(const char* key, const char* english)
{
    // Only a non-empty key is looked up. With "" and "ROAD COST" the result is "ROAD COST",
    // without a call of textOrDefault().
    return *key != '\0' ? textOrDefault(key, english) : std::string(english);
}

// Serves all three tables, as it needs nothing of a row but its id. The array length N is deduced
// from the argument, so a table can grow without a count to maintain. The pointer returned leads
// into the table and stays valid as long as the table does.
template <typename Route, std::size_t N>
const Route* find(const Route (&routes)[N], int id)
{
    // A linear scan, so the rows need no particular order.
    for (const Route& route : routes)
        if (route.id == id)
            return &route;
    // Null means that the command is not in this table; callers test for it before they use the
    // row.
    return nullptr;
}

// Shows the prompt with the variable's present value and stores what comes back. The store is
// unconditional: there is no separate branch for a cancelled prompt, so the old value survives
// only if the prompt answers with it and it lies within the bounds.
void askParameter(const ParameterRoute& route)
{
    // Resolved once, before the prompt opens. The value shown and the value stored therefore
    // belong to the same variable, even if currentSide were to change in between.
    std::int32_t& variable = route.variable();
    // The prompt keeps the answer within its bounds; the clamp also guards a scripted or odd answer.
    const int answer = platform::askNumberValue(
        {textOf(route.titleKey, route.title), textOf(route.textKey, route.text), variable, route.minimum,
         route.maximum},
        mainWindow);
    // For the movement bias with bounds 14 and 455, an answer of 500 is stored as 455, 10 as 14,
    // and 120 unchanged.
    variable = std::clamp(answer, route.minimum, route.maximum);
}

}  // namespace

// Searches the same three tables as runForceEditorCommand(), so the two agree on which commands
// belong here. It runs nothing and can be called just to test a command number.
bool isForceEditorCommand(int id)
{
    // Each pointer counts as true when a row was found, and the search ends with the first table
    // that has the command.
    return find(kModifyRoutes, id) || find(kServiceRoutes, id) ||
           find(kParameterRoutes, id);
}

// This only answers the question. runForceEditorCommand() makes no such test itself, so a caller
// that wants to hold these commands back during play by e-mail must ask here first.
bool isPbemGuardedForceEditorCommand(int id)
{
    // Renaming the formation's units stays open in play by e-mail, as it always was.
    return isForceEditorCommand(id) && id != cmd::formationUnitRename;
}

// Finds the command's row and carries it out according to the table it came from: a modification
// with three arguments, a ready-made action, or a number prompt.
bool runForceEditorCommand(int id)
{
    // The tables are tried in turn and at most one branch runs. If a command number stood in two
    // tables, the earlier one would win.
    if (const ModifyRoute* r = find(kModifyRoutes, id))
        modifyUnits(r->scope, r->quantity, r->operation);
    else if (const ServiceRoute* s = find(kServiceRoutes, id))
        s->action();
    else if (const ParameterRoute* q = find(kParameterRoutes, id))
        askParameter(*q);
    else
        return false;
    // True says that the command was recognised and passed on, not that a value changed.
    return true;
}
