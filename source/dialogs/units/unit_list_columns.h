// The all-units list's behaviour: which units it lists, the order of each sortable column, the
// sort of the whole entry array, the cells of a row with their actions, and the force edits the
// editors offer above and below the list.
#pragma once

#include "model/unit_record.h"
#include "ui/base_component.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class BaseStackPanel;
class WideTextButtonComponent;

// One entry per unit slot of a force.
inline constexpr int kUnitListEntries = 10000;
inline constexpr int kUnitListVisibleRows = 17;

enum UnitListColumn : int {
    kUnitColumn = 0,
    kFormationColumn = 1,
    kLocationColumn = 2,
    kIconTypeColumn = 3,
    kUnitInfoColumn = 4,
    kDismountColumn = 5,
    kUnitColumnCount = 6,
};

// An entry the list shows: in the editors any unit with equipment, in play a unit with equipment
// standing on the map. Null and the null unit are never listed.
bool isListedUnit(const CUnitType* unit);
// Columns 0 to 3 order the list; the others have no order.
bool isSortableUnitColumn(int column);
// True when `a` orders strictly before `b` in the column and direction; unlisted entries order
// after every listed one whichever the direction.
bool unitOrdersBefore(int column, bool ascending, const CUnitType* a, const CUnitType* b);
// Sorts the whole array (unstable) by the column; the keys are read once per entry.
void sortUnitEntries(std::vector<CUnitType*>& entries, int column, bool ascending);
// The listed entries at the front of the array.
int countListedUnits(const std::vector<CUnitType*>& entries, bool (*listed)(const CUnitType*) = isListedUnit);
// The listed units of the force in table order, padded with nulls to kUnitListEntries.
std::vector<CUnitType*> fillUnitEntries(int force, bool (*listed)(const CUnitType*) = isListedUnit);
// The position among the listed entries of the first that `match` accepts; -1 when none.
int listedPositionOf(const std::vector<CUnitType*>& entries, const std::function<bool(const CUnitType*)>& match);
// The largest first row of a list of `rows` rows.
inline int maxFirstUnitRow(int rows) { return rows > kUnitListVisibleRows ? rows - kUnitListVisibleRows : 0; }

// The column titles from the text table; null past the last column.
const char* unitColumnTitle(int column);
// "Dismounted", "Mounted" or "-".
std::string dismountText(const CUnitType* unit);

// The cells of one row, left to right; the name cells close or replace the list through the
// dialog stack.
void buildAllUnitsRow(BaseStackPanel& row, CUnitType* unit);

// What decides the sizes of a row's cells besides its texts: the kinds of its cells (formation
// button or text, the cells of a valid unit, the icons of a listed unit). Rows of one shape with
// the same texts have the same cell sizes.
int unitRowShape(const CUnitType* unit);
inline constexpr int kUnitRowShapes = 8;
// The texts of the row's text cells, whose sizes follow their texts (button cells keep one size):
// the location (a text in play), the type, the strength and the mount state; empty where the row
// has no such text cell.
std::array<std::string, 4> unitRowSizedTexts(const CUnitType* unit);

// A name button of a unit list row, in the selected unit's colour when `highlighted`.
WideTextButtonComponent* addButtonCell(BaseStackPanel& row, const std::string& caption, bool highlighted);

// The cell actions (button 0 left, 1 right or a hot key). A left click on a name selects the unit
// and closes the list; any other replaces the list by the unit's dialog.
bool unitNameAction(CUnitType* unit, int button, bool withOrders = false);
bool formationNameAction(CUnitType* unit);

// Force edits of the editors, on the force of the side to move. Each answers whether it changed
// the force (the dialog rebuilds its rows after any of them).
bool renameCurrentForce();
bool chooseCurrentForceFlag();
bool promptCurrentForceProficiency();
bool promptCurrentForceSupply();
// "%s - %s:%d, %s:%d." of the force's name, proficiency and supply.
std::string forceFiguresText();
// The editors' force texts are edited; play shows them only.
bool isForceEditingState();
