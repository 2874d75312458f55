// The sections the two unit panels of the top-right corner share.
#include "panels/unit_panel_sections.h"

#include "panels/panel_hooks.h"
#include "engine/spotting.h"
#include "engine/turn_sequence.h"
#include "fonts/font_table.h"
#include "mapview/map_redraws.h"
#include "graphics/presentation.h"
#include "model/calendar_dates.h"
#include "model/hex_map.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_helpers.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "panels/classic_turn_box.h"
#include "panels/unit_panel_routing.h"
#include "text/game_text.h"
#include "ui/decorations.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"
#include "ui/unit_components.h"

#include <array>

namespace {

// Builds and updates the parts that unit panels have in common, from the header down to the combat
// bars, and handles their redraws and clicks. The builders hang component trees on a panel passed
// in, using addSectionPanel and addSectionText. buildCombatBars returns raw pointers into such a
// tree; saveCombatBars copies their values out and clears the bar pointers, and the copy can feed
// the next buildCombatBars, so the bars can outlive a rebuild. In a bar -1 means nothing to show:
// emptyBar writes it and barShowsAnything tests for it.
constexpr int kForceNameLength = 17;

// A null label leaves only the colon and the figure, as in ":75%".
std::string percentText(const char* label, int value)
{
    return std::string(label != nullptr ? label : "").append(":").append(std::to_string(value)).append("%");
}

}  // namespace

// The table, equipment, validity and map tests all have to pass first. After that one reason is
// enough: the viewer owns the unit, sees its hex, the computer plays both sides, the scenario is
// over, or the game is not in play.
bool unitPanelShowsDetails(const CUnitType* unit)
{
    if (!isUnitInTable(unit) || !unitHasEquipment(unit) || !isValidUnit(unit) || !isOnMap(unit->column, unit->row))
        return false;
    const int viewer = viewingSide();
    return unitForce(unit) == viewer || isHexVisibleToSide(unit->column, unit->row, viewer) || computerSides == 3 ||
           scenarioVariables.scenarioIsOver != 0 || !isGameInPlay();
}

// Returns the pointer addChildPanel gives back, so a caller can add a child in the same
// expression, as the header does with its roundel.
StaticStackPanel* addSectionPanel(BaseStackPanel& parent, bool horizontal, int alignment, const char* name)
{
    return parent.addChildPanel(new StaticStackPanel(horizontal, alignment, -1, -1, -1, -1, 0, name));
}

// The alignment goes to updateTextSize only; callers that want textAlignX set it on the returned
// component.
TextComponent* addSectionText(BaseStackPanel& parent, int maxLength, GameFont& font, const std::string& text,
                              int alignment)
{
    auto* component = parent.addChildPanel(new TextComponent(maxLength, 0, font, "Text", text));
    component->updateTextSize(-1, alignment, -1, -1);
    return component;
}

void buildUnitPanelHeader(StaticStackPanel& panel, const CUnitType* unit, bool dateFirst)
{
    const int turn = scenarioCalendar.currentTurn;
    const std::string label = formatTurnLabel(turn);
    const auto pair = [&](const std::string& date) {
        return dateFirst ? std::string(date).append(", ").append(label)
                         : std::string(label).append(", ").append(date);
    };
    // Both strings describe the same turn. The first is drawn, the second appears only as the
    // tooltip status of the date text.
    const std::string firstDate = pair(formatDateText(scenarioCalendar, turn, 0));
    const std::string secondDate = pair(currentDateText(scenarioCalendar, turn, true));

    StaticStackPanel* column = addSectionPanel(panel, false, 0, nullptr);
    StaticStackPanel* row = addSectionPanel(*column, true, 0, "UnitViewTipTop");
    row->paddingBottom = 4;
    // An invalid unit takes flag 0 without its force being looked up.
    const int flag = isValidUnit(unit) ? forceNames[unitForce(unit)].flag : 0;
    addSectionPanel(*row, false, 7, nullptr)->addChildPanel(new RoundelComponent(flag, 7));
    // An empty panel, 12 pixels wide, that keeps the texts apart from the roundel.
    addSectionPanel(*row, false, 0, nullptr)->setPreferredSize(12, kSizeFromContent);
    StaticStackPanel* right = addSectionPanel(*row, false, 7, "UnitViewRight");
    addSectionText(*right, kForceNameLength, UnitInfoSmallFont, getUnitForceName(unit), 0)->textAlignX = 0;
    TextComponent* date = addSectionText(*right, -1, UnitInfoValueFont, firstDate, 0);
    date->textAlignX = 0;
    date->setToolTipStatus(secondDate);
    // Added to the column, not to the row, so the divider lies below both the roundel and the
    // texts.
    column->addChildPanel(new FullDividerComponent(1));
}

// Each value gets a row with its symbol, then the percentage above its pie. When known is false, a
// readiness of 40 appears as 100 in the text, the pie and the tooltip status alike.
void buildUnitConditionRows(StaticStackPanel& panel, const CUnitType* unit, bool known, bool hideUnknown)
{
    const bool valid = isValidUnit(unit);
    const std::array<int, 3> values = {valid ? unit->proficiency : 0, valid ? unit->readiness : 0,
                                       valid ? unit->supply : 0};
    const std::array<const char*, 3> labels = {OOB_FORMATION_PROFICIENCY_HELP, OOB_READINESS_HELP,
                                               OOB_FORMATION_SUPPLY_HELP};
    const std::array<const char*, 3> pies = {SHOW_PROFICIENCY_HEALTHPIE_HELP, SHOW_READINESS_HEALTHPIE_HELP,
                                             SHOW_SUPPLY_HEALTHPIE_HELP};
    for (std::size_t i = 0; i < values.size(); ++i) {
        // A unit the viewer may not know shows full values, its tooltips included.
        const int shown = known ? values[i] : 100;
        const std::string status = percentText(labels[i], shown);
        StaticStackPanel* row = addSectionPanel(panel, true, 0, nullptr);
        // Symbols 22, 23 and 24 follow the loop index, so values, labels and pies must keep the
        // same order: proficiency, readiness, supply.
        auto* symbol = row->addChildPanel(new UnitViewNewComponent(7, 22 + static_cast<int>(i)));
        StaticStackPanel* valueColumn = addSectionPanel(*row, false, 0, nullptr);
        // Four characters are just enough for "100%".
        TextComponent* percent =
            addSectionText(*valueColumn, 4, UnitInfoValueFont, std::to_string(shown).append("%"), 1);
        auto* pie = valueColumn->addChildPanel(new HealthpieComponent(shown));
        for (BaseComponent* c : {static_cast<BaseComponent*>(symbol), static_cast<BaseComponent*>(percent)}) {
            c->setToolTipText(" ");
            c->setToolTipStatus(status);
        }
        pie->setToolTipText(pies[i]);
        pie->setToolTipStatus(status);
        // The components are still built and added, then made invisible and disabled.
        if (!known && hideUnknown)
            for (BaseComponent* c : {static_cast<BaseComponent*>(symbol), static_cast<BaseComponent*>(percent),
                                     static_cast<BaseComponent*>(pie)}) {
                c->visible = false;
                c->enabled = false;
            }
    }
}

// The result points into the panel's tree, so it must not be used after that tree is gone.
CombatBars buildCombatBars(StaticStackPanel& panel, int round, const SavedCombatBars& saved)
{
    CombatBars bars;
    bars.roundRow = addSectionPanel(panel, true, 0, nullptr);
    bars.barColumn = addSectionPanel(panel, false, 0, nullptr);
    const std::string roundStatus = std::string(SHOW_COMBAT_ROUND_HELP).append(std::to_string(round));
    auto* display = bars.roundRow->addChildPanel(new UnitViewNewComponent(7, 20));
    TextComponent* number = addSectionText(*bars.roundRow, -1, UnitInfoSmallFont, std::to_string(round), 7);
    // Moves the number left and up, back over the round symbol added to the row just before it.
    number->setOffsetX(-28);
    number->setOffsetY(-6);
    for (BaseComponent* c : {static_cast<BaseComponent*>(display), static_cast<BaseComponent*>(number)}) {
        c->setToolTipText(SHOW_COMBAT_ROUND_ICON_HELP);
        c->setToolTipStatus(roundStatus);
    }

    // Kept values come back from outside (a panel closed in the middle of a phase): a bar holds
    // nothing (-1) or 0 to 10 tenths.
    const auto kept = [](int value) { return value >= -1 && value <= 10 ? value : -1; };
    bars.turnBar = bars.barColumn->addChildPanel(new ProgressComponent(0, true, true));
    // A value out of range becomes -1 and not the nearest limit: 10 stays 10, while 11 and -5 both
    // leave the bar with nothing.
    bars.turnBar->filledPips = kept(saved.turnUsed);
    bars.turnBar->pipCount = kept(saved.turnPlanned);
    bars.turnBar->setToolTipText(formatGameText(LAUREL_PROMPT_STRING, turnRoundsUsed));
    bars.turnBar->setToolTipStatus(formatGameText(LAUREL_INFO_STRING, plannedCombatTenths()));
    bars.combatBar = bars.barColumn->addChildPanel(new ProgressComponent(0, true, true));
    // This bar shows one marked pip, held in singlePip; the turn bar works with filledPips and
    // pipCount instead.
    bars.combatBar->singlePipMode = true;
    bars.combatBar->singlePip = kept(saved.marker);
    return bars;
}

// Does nothing for a panel that is hidden or has no tree yet. The refresh names BaseDialog
// explicitly, so the base version runs even where the panel's class overrides it.
void rebuildUnitPanel(BaseDialog& panel, bool copyToWindow)
{
    if (panel.root == nullptr || !panel.visible)
        return;
    // Must be read before the rebuild and refresh, which can change the panel's place and size.
    const platform::Rect before = platform::Rect::fromSize(panel.screenX, panel.screenY, panel.width, panel.height);
    panel.buildPanels();
    // The refresh composes and shows the panel's own rectangle; a panel that shrank or moved
    // shows what lies beneath where it was, at once or with the next frame. The rest of the
    // screen did not change here, so no whole frame is asked for otherwise.
    panel.BaseDialog::RefreshDialog(true);
    const platform::Rect after = platform::Rect::fromSize(panel.screenX, panel.screenY, panel.width, panel.height);
    // A panel that keeps its rectangle stops here, and so does one that had no area before, as it
    // uncovers nothing. One that shrinks from 200 by 150 to 200 by 120 goes on, and its old
    // rectangle is shown again.
    if (after == before || before.isEmpty())
        return;
    if (copyToWindow)
        presentRect(before.left, before.top, before.width(), before.height(), false);
    else
        requestPresent();
}

void redrawUnitPanelBars(BaseDialog& panel)
{
    // A hidden or unbuilt panel keeps its dirty mark, so a later call can still redraw it.
    if (!panel.dirty || panel.root == nullptr || !panel.visible)
        return;
    // The refresh composes the panel's rectangle and copies it to the window.
    panel.BaseDialog::RefreshDialog(true);
    panel.dirty = false;
}

// Button 0 centres the map on the unit, 1 switches the panel display, and any other number opens
// the unit dialog if mayOpenDialog allows it. The result is true even when nothing was done.
bool unitPanelClick(CUnitType* unit, int button, bool mayOpenDialog)
{
    if (button == 0) {
        if (isUnitInTable(unit))
            centerMapOnHex(unit->column, unit->row);
    } else if (button == 1) {
        switchUnitPanelDisplay();
    } else if (mayOpenDialog) {
        panel_hook::openUnitDialog(unit);
    }
    return true;
}

// The values are copied before the pointers are cleared. A null bar leaves its saved values alone,
// so a second call does not wipe what the first one kept.
void saveCombatBars(SavedCombatBars& saved, ProgressComponent*& turnBar, ProgressComponent*& combatBar)
{
    if (combatBar != nullptr)
        saved.marker = combatBar->singlePip;
    if (turnBar != nullptr) {
        saved.turnUsed = turnBar->filledPips;
        saved.turnPlanned = turnBar->pipCount;
    }
    combatBar = nullptr;
    turnBar = nullptr;
}

// Outside play, or when either bar is missing, returns false and changes nothing. barColumn must
// be set along with the bars, as buildCombatBars leaves it. The panel is neither marked dirty nor
// refreshed here, so that falls to the caller.
bool showTurnUseOnBars(CombatBars& bars)
{
    if (!isGameInPlay() || bars.turnBar == nullptr || bars.combatBar == nullptr)
        return false;
    const int planned = plannedCombatTenths();
    // With 4 rounds used and 7 planned, filledPips becomes 4 and pipCount 7.
    bars.turnBar->filledPips = turnRoundsUsed;
    bars.turnBar->pipCount = planned;
    // The marker of an earlier combat round must go, because this bar now carries the turn's
    // tooltips.
    emptyBar(*bars.combatBar);
    const std::string text = formatGameText(LAUREL_PROMPT_STRING, turnRoundsUsed);
    const std::string status = formatGameText(LAUREL_INFO_STRING, planned);
    for (BaseComponent* c : {static_cast<BaseComponent*>(bars.turnBar), static_cast<BaseComponent*>(bars.combatBar),
                             static_cast<BaseComponent*>(bars.barColumn)}) {
        c->setToolTipText(text);
        c->setToolTipStatus(status);
    }
    return true;
}

// 0 counts as something to show: a bar with no pip filled differs from an empty one.
bool barShowsAnything(const ProgressComponent& bar)
{
    return bar.singlePip != -1 || bar.filledPips != -1 || bar.pipCount != -1;
}

// All three fields have to be reset, since a single one other than -1 makes barShowsAnything true.
void emptyBar(ProgressComponent& bar)
{
    bar.singlePip = -1;
    bar.filledPips = -1;
    bar.pipCount = -1;
}
