// The sections the two unit panels of the top-right corner share: the force and date header, the
// proficiency, readiness and supply rows, and the combat round with the turn and combat bars.
#pragma once

#include "model/unit_record.h"

#include <string>

class BaseDialog;
class BaseStackPanel;
class StaticStackPanel;
class TextComponent;
class ProgressComponent;
class GameFont;

// The viewer may know the unit in detail: a unit with equipment on the map whose hex the viewing
// side sees, of the viewing side, or any such unit while the computer plays both sides, after the
// end or outside play.
bool unitPanelShowsDetails(const CUnitType* unit);

StaticStackPanel* addSectionPanel(BaseStackPanel& parent, bool horizontal, int alignment, const char* name);
// A text in a unit panel font with room for `maxLength` characters (-1: its own length).
TextComponent* addSectionText(BaseStackPanel& parent, int maxLength, GameFont& font, const std::string& text,
                              int alignment);

// The unit's force roundel and name (17 characters at most), the turn and date (the date first
// with `dateFirst`), and a divider.
void buildUnitPanelHeader(StaticStackPanel& panel, const CUnitType* unit, bool dateFirst);

// One row per condition value: its symbol, "n%" and a pie. A unit whose condition the viewer may not
// know shows 100 each; with `hideUnknown` those rows keep their place but are not seen.
void buildUnitConditionRows(StaticStackPanel& panel, const CUnitType* unit, bool known, bool hideUnknown);

// The combat round beside its symbol, above the bars of the turn used (and planned) and of the
// combat marker. The bars start from the values kept across rebuilds.
struct CombatBars {
    StaticStackPanel* roundRow = nullptr;
    StaticStackPanel* barColumn = nullptr;
    ProgressComponent* turnBar = nullptr;
    ProgressComponent* combatBar = nullptr;
};
// What a panel's bars show, kept across its rebuilds and the panel itself (-1 at start: nothing).
struct SavedCombatBars {
    int turnUsed = -1;
    int turnPlanned = -1;
    int marker = -1;
};
CombatBars buildCombatBars(StaticStackPanel& panel, int round, const SavedCombatBars& saved);
// Keeps what the bars show (a bar already let go keeps its last kept value) and lets go of both.
void saveCombatBars(SavedCombatBars& saved, ProgressComponent*& turnBar, ProgressComponent*& combatBar);
// The bars show the turn used and planned with their help texts; false outside play.
bool showTurnUseOnBars(CombatBars& bars);

// A shown panel rebuilt from the game state, drawn and presented; copied to the window on request.
void rebuildUnitPanel(BaseDialog& panel, bool copyToWindow);
// Only the bars changed: a changed panel that is shown is drawn again as it stands, without a
// rebuild, and copied to the window.
void redrawUnitPanelBars(BaseDialog& panel);
// A click on a unit panel: left centres the map on the unit, right switches to the other panel, any
// other opens the unit dialog when `mayOpenDialog`.
bool unitPanelClick(CUnitType* unit, int button, bool mayOpenDialog);

// A bar shows anything; empties it.
bool barShowsAnything(const ProgressComponent& bar);
void emptyBar(ProgressComponent& bar);
