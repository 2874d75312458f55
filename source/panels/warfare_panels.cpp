// The air war table panel.
#include "panels/warfare_panels.h"

#include "combat/air_campaign.h"
#include "combat/air_war_figures.h"
#include "panels/panel_hooks.h"
#include "fonts/font_table.h"
#include "graphics/main_window_messages.h"
#include "graphics/screen_buffers.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "panels/map_panel_manager.h"
#include "panels/panel_lookup.h"
#include "platform/main_window.h"
#include "platform/message_queue.h"
#include "text/game_text.h"
#include "ui/decorations.h"
#include "ui/dialog_catalogue.h"
#include "ui/input_component.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

#include <array>

namespace {

// Builds the air war table as four columns of header, own figure and enemy figure, and keeps it
// current as units change. A unit change only marks the figures stale and posts a redraw message;
// handleMessageHook answers that message with buildPanels, and RefreshDialog does the same for a
// visible panel whose figures are still stale. buildPanels creates the root once, then on each
// build replaces its children with cells made from the current side's and the other side's values.
// The flags rebuildPending and dirty carry the state between these steps.
int otherSide(int side) { return 1 - side; }

bool validForce(int force) { return force == 0 || force == 1; }

// The text or "None" for nothing.
std::string countOrNone(int count)
{
    // Only an exact 0 turns into the word; every other count is printed as a number.
    return count == 0 ? std::string(NONE_STRING) : std::to_string(count);
}

// Nothing here deletes the new panel: it is handed to the table, and the returned pointer serves
// only to fill it.
StaticStackPanel* addColumnPanel(BaseStackPanel& table)
{
    return table.addChildPanel(new StaticStackPanel(false, 0, -1, -1, -1, -1, 0, nullptr));
}

void addCell(BaseStackPanel& column, const std::string& text, const char* status)
{
    auto* cell = column.addChildPanel(new TextComponent(0, UnitInfoSmallFont, "Text", text));
    cell->useAltColour = true;
    cell->updateTextSize(-1, 1, -1, -1);
    cell->setToolTipStatus(status);
}

// The two figures are strings because they are computed for each build; the header and the status
// texts are plain pointers, so they must stay alive while the column is being filled.
struct WarfareColumn {
    const char* header;
    const char* headerStatus;
    std::string ours;
    const char* oursStatus;
    std::string theirs;
    const char* theirsStatus;
};

// Each column gets the same five children in the same order, which keeps the headers, own figures
// and enemy figures of neighbouring columns in line. An extra cell belongs in here rather than in
// one column alone.
void fillColumn(BaseStackPanel& column, const WarfareColumn& c)
{
    addCell(column, c.header, c.headerStatus);
    column.addChildPanel(new FullDividerComponent(1));
    addCell(column, c.ours, c.oursStatus);
    addCell(column, c.theirs, c.theirsStatus);
    auto* spacer = column.addChildPanel(new TextComponent(0, UnitInfoValueFont, "Text", " "));
    spacer->updateTextSize(-1, 1, -1, -1);
}

}  // namespace

std::string airSuperiorityText(int airValue) { return std::to_string(airSuperiorityFromSum(airValue)).append("."); }

// Unlike the losses, a level of 0 is shown as a figure: "0%".
std::string interdictionText(int interdiction) { return std::to_string(interdiction).append("%"); }

std::string ownAirLossesText(int losses) { return countOrNone(losses); }

// The test for 0 comes after claimedAirLosses, so a real loss that scales down to 0 also reads as
// nothing.
std::string enemyAirLossesText(int losses, int fog) { return countOrNone(claimedAirLosses(losses, fog)); }

// The lambda holds this panel's address; as a member, the listener is destroyed together with the
// panel it calls.
MapPanelWarfare::MapPanelWarfare()
    : BaseDialog(mapPanelSettings(3)), listener([this](int) { onUnitChanged(); })
{
    modal = false;
    showCloseBox = false;
}

MapPanelWarfare::~MapPanelWarfare() = default;

void MapPanelWarfare::onUnitChanged()
{
    // Set ahead of the dirty test, so a change that arrives while a redraw is already requested
    // still marks the figures stale.
    rebuildPending = true;
    // Changes come in bursts deep inside the rules: one rebuild request per burst, drawn later.
    if (dirty)
        return;
    dirty = true;
    // Posted rather than called, so the rebuild waits for the message queue instead of running
    // inside the rules code that changed the unit. The present request follows it in the queue.
    platform::postMessage(mainWindow, kMsgPanelRedraw);
    screenDirty = 1;
    platform::postMessage(mainWindow, kMsgPresent);
}

bool MapPanelWarfare::handleMessageHook(std::uint32_t message, std::uintptr_t, std::intptr_t)
{
    if (message != kMsgPanelRedraw)
        return false;
    buildPanels();
    return true;
}

void MapPanelWarfare::RefreshDialog(bool unused)
{
    // The rebuild comes before the base refresh, so that refresh already works with the new cells.
    if (visible && rebuildPending)
        buildPanels();
    BaseDialog::RefreshDialog(unused);
}

void MapPanelWarfare::buildPanels()
{
    const int fog = airLossClaimFactor();
    if (programState == kStateMapEditor)
        return;
    // Cleared only past the map editor check: a change made in the editor stays pending and is
    // picked up by a later refresh outside it.
    rebuildPending = false;
    // The root is made once and later builds replace only its children. Its padding must be
    // reduced in this block alone, since a repeat would take off another 11 each time.
    if (root == nullptr) {
        root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 4, dialogName(kDialogId).data());
        root->paddingLeft -= 11;
        root->paddingTop -= 11;
        root->paddingRight -= 11;
        root->paddingBottom -= 11;
        root->onClick = [](int, int, int, bool*) {
            panel_hook::openDialogByClass("AirUnitsDialogNew", DialogOpening::Push, 1);
            return true;
        };
    }
    // Focus is given up before the children go, so it cannot stay on a component that the next
    // line removes.
    releaseInputFocus();
    root->children.clear();

    const int ours = currentSide;
    // Side 0 gives 1 and side 1 gives 0. A damaged side of 5 gives -4, which validForce turns down
    // just as it does the 5.
    const int theirs = otherSide(currentSide);
    // A side outside 0 and 1 (a damaged save) shows zeros rather than reading past the tables.
    const auto of = [](int side, const std::int32_t (&values)[2]) { return validForce(side) ? values[side] : 0; };
    const int ownLosses = of(ours, forceVariables.recentAirLosses);
    const int enemyLosses = of(theirs, forceVariables.recentAirLosses);
    const std::array<WarfareColumn, 4> columns = {{
        {SIDE_HEADING, SIDE_HEADING_INFO, FRIENDLY_SIDE, FRIENDLY_SIDE_INFO, ENEMY_SIDE, ENEMY_SIDE_INFO},
        {SUPERIORITY_HEADING, SUPERIORITY_HEADING_INFO, airSuperiorityText(sideAirValue(ours)),
         FRIENDLY_SUPERIORITY_INFO, airSuperiorityText(sideAirValue(theirs)), ENEMY_SUPERIORITY_INFO},
        {INTERDICTION_HEADING, INTERDICTION_HEADING_INFO, interdictionText(of(ours, forceVariables.interdiction)),
         FRIENDLY_INTERDICTION_INFO, interdictionText(of(theirs, forceVariables.interdiction)),
         ENEMY_INTERDICTION_INFO},
        {LOSSES_HEADING, LOSSES_HEADING_INFO, ownAirLossesText(ownLosses), FRIENDLY_LOSSES_INFO,
         enemyAirLossesText(enemyLosses, fog), ENEMY_LOSSES_INFO},
    }};

    auto* table = root->addChildPanel(new StaticStackPanel(true, 0, -1, -1, -1, -1, 0, nullptr));
    fillColumn(*addColumnPanel(*table), columns[0]);
    table->addChildPanel(new FullDividerComponent(7));
    // Starts at 1 because column 0, the side names, was placed before the wide divider. The click
    // is passed on only after this loop, when the last cells are in the tree.
    for (std::size_t i = 1; i < columns.size(); ++i)
        fillColumn(*addColumnPanel(*table), columns[i]);
    // A click anywhere on the table opens the report.
    root->propagateOnClick();
}
