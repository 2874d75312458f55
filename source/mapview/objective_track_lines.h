// The formation objective tracks drawn on the map: links between two hexes, a formation's path
// from objective to objective, every formation's path of the side to move, and the links from a
// formation's units to a hex. Each draws in a map drawing pass, clipped to the map view.
#pragma once

#include "graphics/map_geometry.h"
#include "platform/color.h"

struct CUnitType;
struct FormationRecord;

// Link colours: formation paths, the selected formation's path (drawn last), unit links.
inline constexpr platform::ColorRef kFormationPathColour = 0x00FFFF00u;
inline constexpr platform::ColorRef kSelectedPathColour = 0x00FFFFDFu;
inline constexpr platform::ColorRef kUnitLinkColour = 0x000000FFu;

// A line two pixels wide from one hex's centre to the other's with a filled head 12 long and 12
// wide; nothing when the hexes are the same, either column is 999 (an empty objective slot) or
// either end lies off the map.
void drawHexLink(int fromColumn, int fromRow, int toColumn, int toRow, platform::ColorRef colour);

// The highest slot of the force's current track whose objective lies on the map; 98 when none.
int lastObjectiveSlot(int force, const FormationRecord* formation);
// Links between the formation's consecutive objectives, for the side to move.
void drawFormationPath(const FormationRecord* formation, platform::ColorRef colour = kFormationPathColour);
// The paths of every formation of the side to move that has live units, the selected formation's
// last and on top.
void drawFormationPaths();
// A link from the hex of each unit of the formation on the map with equipment (only `unit` when
// it is one of them; every one for the null unit) to `point`.
void drawFormationUnitLinks(const FormationRecord* formation, const CUnitType* unit, MapHex point);
