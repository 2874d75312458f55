// The force editor: one classic box drawn into the map's back buffer, the unit panel on its left
// and one of three screens (weapons, force, formation) on its right; the clicks on both halves,
// the keys G and A and leaving the editor.
#pragma once

#include <string>

#include "graphics/screen_layout.h"
#include "model/unit_record.h"

// The right half's screens.
enum OobScreen : int { kOobWeapons = 0, kOobForce = 1, kOobFormation = 2 };

inline constexpr int kOobBoxWidth = 612;
inline constexpr int kOobBoxHeight = 412;
inline constexpr int kOobEquipmentRows = 13;
inline constexpr int kOobFormationRows = 17;
inline constexpr int kOobForceRows = (kOobBoxHeight - 112) / 17;
inline constexpr int kOobWeaponsRows = (kOobBoxHeight - 112) / 20;

// The editor's state; kept between visits.
extern int oobScreen;
extern int oobListTop;        // force list: a unit index; weapons list: an equipment index
extern int formationListTop;  // the formation screen's first slot shown
extern int equipmentListTop;  // the unit panel's first slot shown
// The program state Done goes back to (set on entering the editor).
extern int forceEditorReturnState;

// Where the box stands; empty until the box was opened in the force editor.
LayoutRect oobEditorBox();
// Forgets the box (a new screen, or the editor left).
void closeOobEditorBox();

// The layout, all from the box's corner. Rows and buttons outside their counts give empty rects.
LayoutRect oobUnitButtonRect(int button);     // the unit panel's bottom row, 0..6
int oobScreenButtonCount();                   // 6 on the weapons screen, else 7
LayoutRect oobScreenButtonRect(int button);   // the current screen's bottom row
LayoutRect oobUnitNameRect();
LayoutRect oobScreenNameRect();               // force or formation name
LayoutRect oobSupportScopeRect();             // formation screen
LayoutRect oobUpperRowRect(int item);         // 0 size, 1 colours, 2 primary icon, 3 secondary icon
LayoutRect oobEquipmentRowRect(int row);      // the 55 x 20 button of a unit panel row
LayoutRect oobUnitRowNameRect(int row);       // force and formation lists: the name column
LayoutRect oobUnitRowFormationRect(int row);  // force list: the formation column
LayoutRect oobWeaponsRowRect(int row);        // the 55 x 20 button of a weapons row
LayoutRect oobWeaponsListRect();
LayoutRect oobFormationScrollRect(int which);  // 0 the top button, 1 the bottom one

// The unit the force list shows on a row (null for a row past the force), the equipment type
// of a weapons row and the slot of a unit panel row (-1 for none).
CUnitType* oobForceRowUnit(int row);
CUnitType* oobFormationRowUnit(int row);
int oobWeaponsRowType(int row);
int oobEquipmentRowSlot(int row);

// The selected unit and the current formation when they belong to the force being edited.
CUnitType* oobEditedUnit();
struct FormationRecord;
FormationRecord* oobCurrentFormation();

// Opens the box centred on the screen ("FORCE EDITOR") and draws it.
void openOobEditorPanel();
// The current screen, then the unit panel.
void redrawOobEditor();
// redrawOobEditor, the screen shown, the hover help recomputed.
void refreshOobEditor();
// A click in the force editor state: the unit panel, then the formation, weapons and force screen.
// True when something took it. Movement allowances are refreshed after every click.
bool handleOobEditorClick(bool rightButton);

// The selection steps: past the last unit once onto an empty record; formations only onto ones
// with an equipped unit.
void stepUnit(int delta);
void stepFormation(int delta);
// Item 1 proficiency, 2 supply of the formation.
void editFormationValue(int formation, int item);
// Drops a cut formation and the unit clipboard, then edits the other force.
void switchForce();
// Done: back to the state before, or to the map editor while the order of battle is incomplete.
void exitForceEditor();
// Greys or enables "Paste Formation".
void enablePasteFormation(bool on);

// The held-button scrolling of the four lists: steps in the direction until a button-up is
// queued. A right click steps a page.
void scrollFormationUnitList(int direction, bool page);
void scrollUnitEquipmentList(int direction, bool page);
void scrollForceUnitList(int direction, bool page);
void scrollWeaponsList(int direction, bool page);
// The wait before the next step of a held button (the force list speeds up further).
int nextScrollWait(int wait, bool fast);

// A typed name cut to `most` bytes without splitting a character.
std::string cutOnWholeCharacter(std::string text, std::size_t most);
