// The ten map-side panels of the map-only layout as one set: the slot of each, opening and closing
// them in a fixed order, the standard set shown in play, the switches between the map-only and the
// classic layout, and their places in the corners of the map area after a resize.
#pragma once

#include "graphics/map_geometry.h"
#include "ui/base_dialog.h"
#include "ui/dialog_stack.h"

#include <functional>
#include <memory>

class MapPanelUnitViewNew;
class MapPanelStackPanel;
class MapPanelWarfare;
class MapPanelButtons;
class MapPanelMicroview;
class MapPanelStatusLine;
class MapPanelButtonsElementsMain;
class MapPanelButtonsElements;
class OldMapPanelUnitView;
class MapPanelUnitInfo;

// The number of panels in the set; a dialog stack of any other size is not the set alone.
inline constexpr int kMapPanelCount = 10;

// One slot per panel, in the order the set opens. A slot owns its panel (empty while it does not
// exist); the dialog stack holds a second reference while the panel is on it.
struct MapPanelSlots {
    std::shared_ptr<MapPanelUnitViewNew> unitViewNew;
    std::shared_ptr<MapPanelStackPanel> stackPanel;
    std::shared_ptr<MapPanelWarfare> warfare;
    std::shared_ptr<MapPanelButtons> buttons;
    std::shared_ptr<MapPanelMicroview> microview;
    std::shared_ptr<MapPanelStatusLine> statusLine;
    std::shared_ptr<MapPanelButtonsElementsMain> elementsMain;
    std::shared_ptr<MapPanelButtonsElements> elements;
    std::shared_ptr<OldMapPanelUnitView> oldUnitView;
    std::shared_ptr<MapPanelUnitInfo> unitInfo;
};
extern MapPanelSlots& mapPanelSlots;

// Which unit panel stands in the top-right corner: 1 MapPanelStackPanel, 0 MapPanelUnitViewNew.
extern int groupCompositionMode;
// Flips groupCompositionMode: the unit panel shown gives way to the other, and the shown panels
// are drawn again.
void toggleUnitViewPanel();

// The construction settings every map-side panel passes: built as a modal dialog that keeps the
// pointer where it is, placed in `placementMode`'s corner, draggable. The panel's own constructor
// then clears `modal` and `showCloseBox`.
DialogSettings mapPanelSettings(int placementMode);

// ---- Opening and closing one panel ----

// True when the panel is on the dialog stack. A panel that left the stack some other way (every
// dialog closed) no longer counts as open: the next open of its slot makes a new one.
bool mapPanelOnStack(std::shared_ptr<BaseDialog> panel);

// Opens a panel into its slot unless it holds one already: `make` constructs it, it is stored and
// hidden, `prepare` runs the panel's own step, then it goes on the stack, built and placed.
template <typename T>
void openMapPanel(std::shared_ptr<T>& slot, const std::function<std::shared_ptr<T>()>& make,
                  const std::function<void(T&)>& prepare = {})
{
    if (mapPanelOnStack(slot))
        return;
    slot = make();
    if (slot == nullptr)
        return;
    slot->visible = false;
    if (prepare)
        prepare(*slot);
    showPanelDialog(slot);
}

// Closes the slot's panel through the dialog stack (no message posted) and empties the slot.
void closeMapPanelDialog(const std::shared_ptr<BaseDialog>& panel);
template <typename T>
void closeMapPanel(std::shared_ptr<T>& slot)
{
    std::shared_ptr<T> panel = std::move(slot);
    slot.reset();
    closeMapPanelDialog(panel);
}

// A panel's vertical root, named for its dialog id, with the frame style's paddings less 15.
void makeMapPanelRoot(BaseDialog& panel, int frameStyle);
// The root of a panel whose content is not built yet: an empty framed box of the given size,
// named for the panel's dialog id.
void buildEmptyPanelRoot(BaseDialog& panel, int width, int height);

// The microview opens around the selected unit when it stands on the map with equipment, else
// around the middle of the map view.
MapHex microviewStartHex();

// The open and close operations of the panels this set holds itself.
void openMainElementsPanel();
void openElementsPanel();
void openWarfarePanel();
void openMapStackPanel();
void openMicroviewPanel();
void closeMainElementsPanel();
void closeElementsPanel();
void closeWarfarePanel();
void closeMapStackPanel();
void closeMicroviewPanel();

// ---- The set ----

// Opens the ten, hidden, in their fixed order (which is also their order in each corner).
void openMapPanels();
// Closes the ten in the reverse order.
void closeMapPanels();
// Shows the standard set of play (with the main elements panel when asked), places every
// non-modal dialog in its corner again and marks the shown panels for the next refresh pass.
void refreshMapPanels(bool includeMainElements);
// Hides every panel (the two elements panels only with `includeElements`).
void resetMapPanels(bool includeElements);
// A game starts: the combat bars the unit panels keep while hidden belong to the game before.
void forgetKeptCombatBars();
// True unless the dialog stack holds exactly the ten panels (so also while any dialog is open).
bool mapPanelsIncomplete();
// New pictures and corner places for every dialog after the client area changed size.
void relayoutPanelsAfterResize();

// ---- The switches of the elements panel ----

// Shows a hidden panel or hides a shown one (nothing for an empty slot), rebuilds the switches
// and shows the screen at once. True: the click was handled.
bool toggleMapPanel(const std::shared_ptr<BaseDialog>& panel);
// The classic layout in play and move planning: the map-side panels hidden but the elements
// panels, which bring the map-only layout back. Outside play only the screen is redrawn.
bool switchToClassicLayout();
// The map-only layout with the standard set, in play and move planning; elsewhere only a redraw.
bool switchToFrameworkLayout();
