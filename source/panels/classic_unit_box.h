// The unit box of the classic screen: the shown unit over its terrain with its strengths, movement,
// transport switches and names, the stack of its hex beside it; its help texts and its click. The
// older map-side unit view draws the same box into its own panel with a box object of its own.
#pragma once

#include "graphics/screen_layout.h"
#include "model/unit_record.h"

#include <string>
#include <vector>

// One unit box: where it stands and what the last drawing placed in it (the hover and click
// tests use the last drawing's places).
struct ClassicUnitBox {
    LayoutRect box;
    int stackX = 0;  // origin of the last stack drawing
    int stackY = 0;
    int leftColumnX = 0;
    int rightColumnX = 0;
    int firstRowY = 0;
    int columnWidth = 36;
    int rowHeight = 16;
};

// The classic screen's box; it takes its rectangle from the screen layout when drawn.
extern ClassicUnitBox classicUnitBox;
// The unit the unit box or updateUnitPanels showed last.
extern CUnitType* displayedUnit;

inline constexpr int kUnitBoxRows = 4;

// ---- What the box shows ----

// The side whose view the box takes: the side to move, but the other while the computer plays
// the side to move in play (and has not handed it back to the player).
int unitBoxViewingSide();
// Strengths, movement and names are shown: the unit's hex is seen by the viewing side, the
// computer plays both forces, or the unit belongs to the side whose view the map shows.
bool unitBoxShowsDetails(const CUnitType* unit);
// Every counter of the unit's stack is shown (hidden guerrillas included).
bool unitBoxStackSeen(const CUnitType* unit);
// The counters the box shows beside the unit, from its stack's first unit, at most nine; with
// `forHitTest` no unit is left out and a helicopter-lifted unit does not end the list.
std::vector<CUnitType*> unitBoxStackList(CUnitType* unit, bool forHitTest);
// The stack origin for n counters in a box.
struct StackOrigin {
    int x;
    int y;
};
StackOrigin unitBoxStackOrigin(const LayoutRect& box, int count);

// The attack row ("12 R:3" with a fire range, else "12+4"), defense and movement rows.
std::string unitBoxAttackText(const CUnitType* unit);
std::string unitBoxDefenseText(const CUnitType* unit);
std::string unitBoxMovementText(const CUnitType* unit);
// The transport switch of a row (0 helicopters, 1 rail, 2 air, 3 sea): whether the unit may
// board, and whether it may leave that transport instead.
bool unitBoxMayBoard(const CUnitType* unit, int row);
bool unitBoxMayDisembark(const CUnitType* unit, int row);
// Boards the row's transport when the unit may, else leaves it when the unit may; true when either.
bool unitBoxTransportAction(CUnitType* unit, int row);
// The help text of a row's switch: leaving, or boarding with the capacity needed and at hand.
std::string unitBoxTransportText(const CUnitType* unit, int row);
// "label : name." of a unit's help texts.
std::string unitIdentityText(const char* label, const std::string& name);

// ---- Drawing, hover and click ----

// Draws the box for the unit (a unit without equipment draws the frame only) and remembers it as
// displayedUnit; presented when asked.
void drawUnitBox(ClassicUnitBox& box, CUnitType* unit, bool present);
// The classic screen's box at the place the screen layout gives it.
void drawClassicUnitBox(CUnitType* unit, bool present);

// Whether (x, y) lies in the box; the icon column under it (0 the left one, 1 the right one, -1
// neither) with its row.
bool unitBoxContains(const ClassicUnitBox& box, int x, int y);
int unitBoxIconColumnAt(const ClassicUnitBox& box, int x, int y, int& row);

// The unit under (x, y) among the counters of displayedUnit's stack; selectedUnit when none.
CUnitType* unitAtStackPoint(const ClassicUnitBox& box, int x, int y);
CUnitType* unitAtStackPoint();

// The help texts for (x, y): true over one of the two icon columns (the texts are written in
// every case).
bool unitBoxHoverTexts(const ClassicUnitBox& box, int x, int y, std::string& line1, std::string& line2);
bool unitBoxHoverTexts(std::string& line1, std::string& line2);
// Over a grouped unit of the selected unit's force: its texts. The box switches to the unit under
// the mouse. True when the grouped-unit texts apply.
bool stackHoverTexts(ClassicUnitBox& box, int x, int y, std::string& line1, std::string& line2);
bool stackHoverTexts(std::string& line1, std::string& line2);
// The classic screen's texts for the mouse: the stack first, then the box's own.
void classicUnitBoxHoverTexts(std::string& line1, std::string& line2);

// A click at (x, y) with button 0 (left) or 1 (right); false outside the box.
bool unitBoxClick(ClassicUnitBox& box, int x, int y, int button);
// The classic screen's box at the mouse, with the button of the click being routed.
bool unitBoxClick();
