// The unit and turn information panel.
#include "panels/unit_info_panel.h"

#include "engine/turn_sequence.h"
#include "fonts/font_table.h"
#include "graphics/presentation.h"
#include "model/calendar_dates.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "panels/classic_turn_box.h"
#include "panels/map_panel_manager.h"
#include "panels/unit_panel_sections.h"
#include "text/game_text.h"
#include "ui/decorations.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

#include <cstring>
#include <string>

namespace {

// Fills a three-line panel with either a unit's condition or the turn status. buildPanels makes
// the component tree once and then calls fill, which asks showsUnit which of the two to write;
// setUnit also calls fill once the tree exists. Both writers reuse the same three texts, and the
// flag shows only with the turn status. Hovering over the texts, or updateTurnStatusPanel,
// switches to the turn status without forgetting infoUnit, so the next fill can bring the unit
// back.
std::string percentText(const char* label, int value)
{
    return std::string(label != nullptr ? label : "").append(":").append(std::to_string(value)).append("%");
}

// Sets the text before asking for its new size. Null components are skipped, so the writers may
// run before buildPanels has made the tree.
void setFitted(TextComponent* text, const std::string& value)
{
    if (text == nullptr)
        return;
    text->setText(value);
    text->updateTextSize(-1, 1, MapPanelUnitInfo::kTextWidth, -1);
}

}  // namespace

MapPanelUnitInfo::MapPanelUnitInfo() : BaseDialog(mapPanelSettings(5))
{
    modal = false;
    showCloseBox = false;
}

bool MapPanelUnitInfo::showsUnit() const
{
    // A unit outside the table counts as side 2, which is neither force, and its force is not
    // looked up.
    const int side = isUnitInTable(infoUnit) ? unitForce(infoUnit) : 2;
    if (side != currentSide)
        return false;
    // Out of play the matching side is enough. In play, computerSides 3 hides the unit whichever
    // side moves, and 1 hides it only while side 1 moves.
    return !isGameInPlay() || (computerSides != 3 && computerSides != currentSide);
}

void MapPanelUnitInfo::buildPanels()
{
    if (root == nullptr) {
        makeMapPanelRoot(*this, 4);
        auto* row = root->addChildPanel(new StaticStackPanel(true, 1, -1, -1, -1, -1, 2, nullptr));
        flag = row->addChildPanel(new FlagComponent(-1, forceNames[currentSide == 1 ? 1 : 0].flag, false, 7));
        flag->setPreferredSize(25, 15);
        textColumn = addSectionPanel(*row, false, 3, nullptr);
        // Over the texts the panel tells the turn status until it is filled again.
        const auto hover = [this](int, int) {
            showTurnStatus();
            BaseDialog::RefreshDialog(true);
            presentScreen(false, false);
            return true;
        };
        textColumn->onHoverTest = hover;
        // The string given here is a placeholder that fill replaces before buildPanels returns.
        for (TextComponent** text : {&firstText, &secondText, &thirdText}) {
            *text = addSectionText(*textColumn, -1, SmallFont, SCENARIO_ENDED_STRING, 1);
            (*text)->updateTextSize(-1, 1, kTextWidth, -1);
            (*text)->textAlignX = 1;
            (*text)->onHoverTest = hover;
        }
    }
    fill();
}

void MapPanelUnitInfo::fill()
{
    if (showsUnit())
        showUnitCondition();
    else
        showTurnStatus();
    if (isGameInPlay() && root != nullptr)
        root->setDefaultToolTips(formatGameText(LAUREL_INFO_STRING, plannedCombatTenths()),
                                 formatGameText(LAUREL_PROMPT_STRING, turnRoundsUsed));
}

void MapPanelUnitInfo::setUnit(CUnitType* unit)
{
    // Only a different pointer marks the panel dirty, but the texts are filled again either way,
    // since the same unit's values may have changed.
    if (unit != infoUnit) {
        infoUnit = unit;
        dirty = true;
    }
    if (root != nullptr)
        fill();
}

void MapPanelUnitInfo::showUnitCondition()
{
    if (flag != nullptr) {
        flag->visible = false;
        flag->enabled = false;
    }
    // An invalid unit is not read; its three lines show 0.
    const bool valid = isValidUnit(infoUnit);
    setFitted(firstText, percentText(OOB_FORMATION_PROFICIENCY_HELP, valid ? infoUnit->proficiency : 0));
    setFitted(secondText, percentText(OOB_READINESS_HELP, valid ? infoUnit->readiness : 0));
    setFitted(thirdText, percentText(OOB_FORMATION_SUPPLY_HELP, valid ? infoUnit->supply : 0));
}

void MapPanelUnitInfo::showTurnStatus()
{
    // Any value but 1 selects force 0, which keeps the index within the two forces.
    const int side = currentSide == 1 ? 1 : 0;
    if (flag != nullptr) {
        flag->flagIndex = forceNames[side].flag;
        flag->visible = true;
        flag->enabled = true;
    }
    // A run the computer plays on both sides goes on naming the force after the end.
    const bool ended = scenarioVariables.scenarioIsOver != 0 && !(isGameInPlay() && computerSides == 3);
    // strnlen stops at the size of the name array, so a name that fills it without a terminator is
    // not read past its end.
    setFitted(firstText, ended ? std::string(SCENARIO_ENDED_STRING) : std::string(forceNames[side].name, strnlen(forceNames[side].name, sizeof forceNames[side].name)));
    setFitted(secondText, formatTurnLabel(scenarioCalendar.currentTurn));
    setFitted(thirdText, currentDateText(scenarioCalendar, scenarioCalendar.currentTurn, false));
}

void updateTurnStatusPanel()
{
    // Does nothing while the slot is empty. Only the components change; this call neither
    // refreshes nor presents the panel.
    if (const std::shared_ptr<MapPanelUnitInfo>& panel = mapPanelSlots.unitInfo)
        panel->showTurnStatus();
}
