// The classic turn box.
#include "panels/classic_turn_box.h"

#include "combat/battle_table.h"
#include "panels/unit_view_panels.h"
#include "engine/turn_sequence.h"
#include "fonts/font_table.h"
#include "graphics/map_geometry.h"
#include "graphics/bitmap_drawing.h"
#include "graphics/boxes.h"
#include "graphics/presentation.h"
#include "graphics/screen_layout.h"
#include "graphics/screen_text.h"
#include "graphics/standard_bitmaps.h"
#include "model/calendar_dates.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "panels/unit_panel_routing.h"
#include "text/game_text.h"
#include "ui/dialog_stack.h"

#include <algorithm>

namespace {

// The classic box is drawn only while the framework panels are off; the information panel is
// updated separately, whenever one is visible.
bool classicScreen()
{
    return screenLayout.frameworkPanelsOn == 0;
}

// A null label counts as empty, so the value still appears: 75 with no label gives ":75%".
std::string percentText(const char* label, int value)
{
    return std::string(label != nullptr ? label : "").append(":").append(std::to_string(value)).append("%");
}


}  // namespace

// Outside play any unit of the current side qualifies. In play the computer setting must also be
// neither 3 nor the current side, so a side the computer plays does not show its units' condition.
bool turnBoxShowsUnit(const CUnitType* unit)
{
    if (!isUnitInTable(unit) || unitForce(unit) != currentSide)
        return false;
    return !isGameInPlay() || (computerSides != 3 && computerSides != currentSide);
}

TurnBoxTexts turnBoxUnitTexts(const CUnitType* unit)
{
    // An invalid unit gives three lines of 0%, and its fields are not read.
    const bool valid = isValidUnit(unit);
    return {percentText(OOB_FORMATION_PROFICIENCY_HELP, valid ? unit->proficiency : 0),
            percentText(OOB_READINESS_HELP, valid ? unit->readiness : 0),
            percentText(OOB_FORMATION_SUPPLY_HELP, valid ? unit->supply : 0)};
}

TurnBoxTexts turnBoxTurnTexts()
{
    // In play with computerSides at 3 the side's name stays in the first line even when the
    // scenario is over.
    const bool ended = scenarioVariables.scenarioIsOver != 0 && !(isGameInPlay() && computerSides == 3);
    return {ended ? std::string(SCENARIO_ENDED_STRING) : std::string(forceName(currentSide)),
            formatTurnLabel(scenarioCalendar.currentTurn), currentDateText()};
}

// Frame first, then the lines, then the optional presenting, because the background would cover
// any text drawn before it. Without a drawing context nothing is drawn or presented.
void drawTurnBox(const LayoutRect& box, const TurnBoxTexts& texts, bool present)
{
    platform::DrawContext* dc = currentDrawContext();
    if (dc == nullptr)
        return;
    drawFramedBackground(*dc, box.x, box.y, box.width, box.height, innerPlaqueBitmap, FrameStyle::B);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const int width = measureText(texts[i], EditorEquipmentFont).width;
        // Centers each line by its measured width: in a box at x 100 that is 120 wide, a text of
        // 40 starts at 100 + 60 - 20 = 140. The lines are 10 apart, the first one pixel above the
        // box's top.
        renderText(0, texts[i], box.x + box.width / 2 - width / 2, box.y - 1 + 10 * static_cast<int>(i),
                   EditorEquipmentFont);
    }
    if (present)
        presentRect(box.x, box.y, box.width, box.height, false);
}

void drawClassicTurnBox(const TurnBoxTexts& texts, bool present)
{
    drawTurnBox(hexBoxRect, texts, present);
}

// Draws only the labels, at 5, 15 and 25 below the box's top, with no background and no
// presenting, so whatever is already in the box stays beneath them.
void drawTurnLabels(const LayoutRect& box)
{
    const TurnBoxTexts texts = turnBoxTurnTexts();
    for (std::size_t i = 0; i < texts.size(); ++i)
        drawLabel(texts[i], box.x + box.width / 2, box.y + 5 + 10 * static_cast<int>(i), EditorEquipmentFont);
}

// Held to 0 to 10 for the hover text: a time of 14 gives 10 and a negative one 0.
int plannedCombatTenths()
{
    return std::clamp(plannedCombatTime(currentSide, 999, 999), 0, 10);
}

bool turnBoxHoverTexts(int x, int y, std::string& line1, std::string& line2)
{
    const LayoutRect& box = hexBoxRect;
    // The right and bottom edges are outside: a box at x 100 with width 50 takes 100 to 149. On
    // false both lines keep their old contents.
    if (!isGameInPlay() || x < box.x || x >= box.x + box.width || y < box.y || y >= box.y + box.height)
        return false;
    line1 = formatGameText(LAUREL_PROMPT_STRING, turnRoundsUsed);
    line2 = formatGameText(LAUREL_INFO_STRING, plannedCombatTenths());
    return true;
}

bool turnBoxHoverTexts(std::string& line1, std::string& line2)
{
    // The hover texts describe where the window procedure last saw the pointer.
    return turnBoxHoverTexts(cursorPos.x, cursorPos.y, line1, line2);
}

// Updates the panel and the classic box independently, so a visible panel is refreshed even in the
// map editor, where the classic box is not drawn.
void updateTurnBox(CUnitType* unit)
{
    // The information panel itself chooses between the unit's condition and the turn status.
    if (auto info = visibleMapPanel<MapPanelUnitInfo>()) {
        // The unit has to be set before the refresh, which would otherwise show the previous one.
        info->setUnit(unit);
        info->dirty = true;
        info->RefreshDialog(true);
    }
    if (!classicScreen() || programState == kStateMapEditor)
        return;
    drawClassicTurnBox(turnBoxShowsUnit(unit) ? turnBoxUnitTexts(unit) : turnBoxTurnTexts(), true);
}

namespace {

// Unlike updateTurnBox this takes the global selection. The other panels are repainted only on
// request and only when an information panel is visible.
void turnInfo(bool repaint)
{
    if (auto info = visibleMapPanel<MapPanelUnitInfo>()) {
        info->setUnit(selectedUnit);
        info->dirty = true;
        info->RefreshDialog(true);
        if (repaint)
            repaintAllPanels();
    }
}

}  // namespace

// The classic box gets the turn texts here even when a unit is selected; only updateTurnBox puts a
// unit's condition there.
void refreshTurnInfo()
{
    turnInfo(true);
    if (classicScreen())
        drawClassicTurnBox(turnBoxTurnTexts(), true);
}

void refreshTurnInfoQuiet()
{
    turnInfo(false);
    if (classicScreen())
        drawTurnLabels(hexBoxRect);
}
