// Texts of units and formations: names, icon type names, characteristics, capabilities, strength,
// location, sub-units, condition figures and the formation's texts.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "model/formation_record.h"
#include "model/unit_record.h"

std::string unitNameText(const CUnitType* unit);
// "<force> <formation>, <unit>" or "<force>, <unit>"; at most 131 characters.
std::string getUnitFullName(const CUnitType* unit);
std::string getUnitForceName(const CUnitType* unit);
// The formation's name; "[unassigned]" without one.
std::string getUnitFormationName(const CUnitType* unit);
std::string unitFormationNameText(const CUnitType* unit);
// The name of icon type 0..127, at most 18 characters; empty otherwise.
std::string getIconTypeName(int iconType);
std::string getUnitTypeText(const CUnitType* unit);
std::string getUnitSecondaryTypeText(const CUnitType* unit);
// False when two or more icon names equal the text.
bool isIconNameUnique(std::string_view text);
std::string formatUnitCharacteristicsText(const CUnitType* unit);
std::string formatUnitCapabilitiesText(const CUnitType* unit);
std::string formatUnitStrengthText(const CUnitType* unit);
// At most 18 characters.
std::string formatUnitLocationText(const CUnitType* unit);
// Formation status, veteran or untried, supply mark and transport weight; at most 131 characters.
std::string formatUnitConditionText(const CUnitType* unit);
// One sentence on the unit's status; at most 131 characters.
std::string getUnitStatusDescription(const CUnitType* unit);
std::string listSubunitNames(const CUnitType* unit);
// Calls `label` once per operations label that applies to the unit, in display order.
void forEachUnitOperation(const CUnitType* unit, const std::function<void(const std::string&)>& label);
std::string prefixedName(std::string_view name);

// (readiness + equipment percent + supply) / 3; -1 when hidden in play; 0 without equipment.
int getUnitAverageCondition(const CUnitType* unit);
// 0..4 from the average, 6 when hidden.
int getUnitConditionLevel(const CUnitType* unit);
// Items on hand as a percentage of the authorized items.
int unitEquipmentPercent(const CUnitType* unit);

std::string formationNameText(const FormationRecord* formation);
std::string formationCharacteristicsText(const FormationRecord* formation);
std::string formationSupportScopeText(const FormationRecord* formation);
std::string formationOrdersText(const FormationRecord* formation);
std::string formationEmphasisText(const FormationRecord* formation);
// "Location c,r" of the formation's centre, or "?"; at most 35 characters.
std::string formationLocationText(const FormationRecord* formation);
// Readiness of the formation: ready, reorganizing, in reserve until a turn, or its orders in the
// editors.
std::string formationStatusText(const FormationRecord* formation);
