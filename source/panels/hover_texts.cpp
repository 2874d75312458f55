// Incomplete: the map screen's hover texts (edges, turn gauge, control panel, what a click would
// do in play) arrive with the map-side panels; until then the classic mini-map describes itself,
// the first line names the hex under the mouse and its place, so a game can be followed, the
// deployment editor adds its help for the hex, and the cursor stays as it is elsewhere.
#include "panels/hover_texts.h"

#include "graphics/deployment_editor.h"
#include "graphics/map_geometry.h"
#include "graphics/microview.h"
#include "graphics/microview_input.h"
#include "graphics/screen_layout.h"
#include "model/hex_map.h"
#include "model/hex_texts.h"
#include "model/program_state.h"
#include "model/stand_in_calls.h"
#include "ui/game_cursors.h"

namespace {

CursorId deploymentCursorId(DeploymentCursor cursor)
{
    switch (cursor) {
    case DeploymentCursor::action: return CursorId::finger;
    case DeploymentCursor::placing: return CursorId::crosshair;
    default: return CursorId::arrow;
    }
}

}  // namespace

const platform::Cursor* hoverStatusTexts(std::string& first, std::string& second)
{
    noteStandInCall("hoverStatusTexts");
    // Over the classic mini-map the first line names its hex and the second says what a click does.
    const platform::Cursor* shape = nullptr;
    if (screenLayout.screenLayoutReady != 0 && screenLayout.frameworkPanelsOn == 0 &&
        microviewHoverText(classicMicroview, cursorPos, second, first, shape))
        return shape;
    const MapHex hex = hexUnderCursor();
    if (!isOnMap(hex.column, hex.row))
        return nullptr;
    first = locationText(hex.column, hex.row);
    if (programState != kStateDeploymentEditor)
        return nullptr;
    DeploymentCursor cursor = DeploymentCursor::normal;
    second = describeHexForDeployment(hex.column, hex.row, cursor);
    return gameCursor(deploymentCursorId(cursor));
}
