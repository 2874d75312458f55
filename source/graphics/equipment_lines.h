// Lines of equipment lists: the type's silhouette, count and maximum, readiness, name and, in the
// force editor, the flag of its country.
#pragma once

#include <string>

#include "platform/geometry.h"

struct EquipmentRecord;
class GameFont;

// Silhouettes are 50 x 20, stored column by column, 15 to a column.
inline constexpr int kEquipmentIconWidth = 50;
inline constexpr int kEquipmentIconHeight = 20;
inline constexpr int kEquipmentIconsPerColumn = 15;
// A count that asks for the name alone (and, in the force editor, the flag).
inline constexpr int kNameOnlyCount = 9999;

// Where a type's silhouette lies in "equipment256"; (0, 0) for a record outside the equipment
// table or a silhouette number outside the sheet.
platform::Point iconCellOrigin(const EquipmentRecord* record);
// The silhouette at (x + 4, y + 1); nothing for a heading or a record outside the table.
void drawEquipmentIcon(const EquipmentRecord* record, int x, int y);
// The text of a line: "count/maximum ", "(readiness%) " when percent is not 0 (readiness is
// 100 - percent), then the name; cut to 26 characters.
std::string equipmentLineText(const EquipmentRecord& record, int count, int maximum, int percent);
// A line of the force editor's lists, in the equipment editor font.
void drawEquipmentLine(const EquipmentRecord* record, int x, int y, int count, int maximum, int percent);
// A line of the unit dialogs' lists on a text plate (highlighted from 50 percent), in `font`.
void drawEquipmentLineWithPlate(const EquipmentRecord* record, int x, int y, int plateWidth, int plateHeight,
                                int count, int maximum, int percent, GameFont& font);
