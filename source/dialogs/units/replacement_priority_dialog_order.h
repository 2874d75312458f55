// What the replacement priority list shows and how it orders: which units it lists, the priority
// and reconstitution cycles the row buttons step through, their captions, and the column sorts.
#pragma once

#include "model/unit_record.h"

#include <string>
#include <vector>

enum ReplacementColumn : int {
    kReplacementUnitColumn = 0,
    kReplacementFormationColumn = 1,
    kReplacementPriorityColumn = 2,
    kReplacementReconstituteColumn = 3,
    kReplacementColumnCount = 4,
};

// The order of the sort keys: "No" first, "Fixed" last.
enum class Reconstitution : int { No = 0, Yes = 1, Fixed = 2 };

// Any unit of the table with equipment, on the map or not.
bool isReplacementListed(const CUnitType* unit);
// The listed units of the force in table order, padded with nulls to one entry per unit slot.
std::vector<CUnitType*> fillReplacementEntries(int force);
// The listed entries at the front of the array.
int countReplacementListed(const std::vector<CUnitType*>& entries);

// The priority as the list shows it, 0..5; a value outside that range counts as "None", which is
// how the replacements treat it.
int shownReplacementPriority(const CUnitType* unit);
// Normal, High, Very High, None, Very Low, Low, Normal ...; outside the range the next is Normal.
void stepReplacementPriority(CUnitType* unit);
std::string replacementPriorityName(const CUnitType* unit);

Reconstitution reconstitutionOf(const CUnitType* unit);
// Yes, Fixed, No, Yes ...
void stepReconstitution(CUnitType* unit);
// "Yes", "No", or "Fixed:<column>,<row>" of the formation's fixed hex ("Fixed" without one).
std::string reconstitutionCaption(const CUnitType* unit);

const char* replacementColumnTitle(int column);
// True when `a` orders strictly before `b`; unlisted entries order after every listed one.
bool replacementOrdersBefore(int column, bool ascending, const CUnitType* a, const CUnitType* b);
// A stable sort of the listed entries at the front of the array; the keys are read once each.
void sortReplacementEntries(std::vector<CUnitType*>& entries, int column, bool ascending);
