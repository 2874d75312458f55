// The formation objective tracks drawn on the map: a formation's path from objective to
// objective, every formation's path of the side to move, and the links from a formation's units
// to a hex. Drawn inside a map drawing pass.
#pragma once

#include "graphics/map_geometry.h"

struct CUnitType;
struct FormationRecord;

// Links between the formation's consecutive objectives of its force's current track.
void drawFormationPath(const FormationRecord* formation);
// The paths of every formation of the side to move, the selected formation's last.
void drawFormationPaths();
// A link from the hex of each unit of the formation (only `unit` when it is one of them) to `point`.
void drawFormationUnitLinks(const FormationRecord* formation, const CUnitType* unit, MapHex point);
