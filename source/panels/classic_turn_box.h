// The turn box of the classic screen, below the unit box: the shown unit's proficiency, readiness
// and supply, or the side to move, the turn and the date; and its help texts.
#pragma once

#include "graphics/screen_layout.h"
#include "model/unit_record.h"

#include <array>
#include <string>

using TurnBoxTexts = std::array<std::string, 3>;

// The unit version is shown for a unit of the side to move unless the computer plays that side
// (or both) in play.
bool turnBoxShowsUnit(const CUnitType* unit);
// "proficiency:80%", "readiness:…", "supply:…" (0 for a unit that is not valid).
TurnBoxTexts turnBoxUnitTexts(const CUnitType* unit);
// The force to move (or "Scenario Ended"), the turn label and the date.
TurnBoxTexts turnBoxTurnTexts();

// Draws the three texts in the framed box (tops at box top - 1, + 9, + 19); presented when asked.
void drawTurnBox(const LayoutRect& box, const TurnBoxTexts& texts, bool present);
// The classic screen's turn box at the place the screen layout gives it.
void drawClassicTurnBox(const TurnBoxTexts& texts, bool present);
// The turn version as labels over the current drawing, not presented.
void drawTurnLabels(const LayoutRect& box);

// In play over the turn box: the turn used and the planned combats in tenths of the turn.
bool turnBoxHoverTexts(int x, int y, std::string& line1, std::string& line2);
bool turnBoxHoverTexts(std::string& line1, std::string& line2);
// The unit in the unit and turn information panel (classic: the turn box), presented.
void updateTurnBox(CUnitType* unit);
// The turn status in the information panel (classic: the turn box with turn and date).
void refreshTurnInfo();
// The same without repainting the panels (classic: the turn labels on the current drawing).
void refreshTurnInfoQuiet();

// The planned combat time of the side to move over the whole map, 0 to 10 tenths.
int plannedCombatTenths();
