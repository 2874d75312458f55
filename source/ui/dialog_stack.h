// The stack of open dialogs and map-side panels, bottom first, with the components it remembers
// between events; showing, waiting for and closing dialogs; the refresh and present passes; the
// routing of the main window's messages to the components and the dialogs.
#pragma once

#include "platform/window_types.h"
#include "ui/dialog_services.h"

#include <cstdint>
#include <functional>
#include <string>
#include <memory>
#include <vector>

class BaseDialog;
class BaseComponent;

// The open dialogs, bottom first; each entry owns its dialog.
std::vector<std::shared_ptr<BaseDialog>>& dialogStack();
// Every component the framework lays out.
std::vector<std::shared_ptr<BaseComponent>>& frameworkComponents();

// The components the framework remembers between events. Every one is a weak reference, so
// closing a dialog never leaves one dangling.
struct RememberedComponents {
    std::weak_ptr<BaseComponent> hovered;    // under the mouse
    std::weak_ptr<BaseComponent> pressed;    // the press began on it
    std::weak_ptr<BaseComponent> clicked;    // the last one hit that has a click function
    std::weak_ptr<BaseComponent> activeButton;  // its hot key was pressed last
    std::weak_ptr<BaseComponent> focused;    // the input field with the caret
    std::weak_ptr<BaseComponent> panelUnderPointer;  // root panel of the dialog under the mouse
    std::weak_ptr<BaseComponent> drag;       // a left press that did not land on a button
    std::weak_ptr<BaseDialog> closing;
};
RememberedComponents& rememberedComponents();

// The dialog a replacement shows once the top dialog is closed.
extern std::shared_ptr<BaseDialog> pendingDialog;

// The pointer in client coordinates, always read from the platform's cursor.
struct ClientPoint {
    int x = 0;
    int y = 0;
};
ClientPoint mousePosition();

// Puts a dialog on the stack and shows it; `onClosed` runs when the dialog object dies. False
// when it is not shown: it built no tree, or it is modal and holds nothing to see or to answer
// (a modal box without components would take every key and click with no way out; logged). A
// modal dialog without a title or without a way out is logged but shown: it may hold the
// question the game waits for, and its keys still answer it.
bool pushDialog(const std::shared_ptr<BaseDialog>& dialog, std::function<void()> onClosed = {});
// Tests watch the dialogs pushDialog shows through this (null: nobody watches); it runs once the
// dialog stands on the stack, so it may close the dialog or post messages.
void setDialogShownObserver(std::function<void(const std::shared_ptr<BaseDialog>&)> observer);
// pushDialog, then, without a completion function, waits in a nested loop until it closes.
void showDialog(const std::shared_ptr<BaseDialog>& dialog, std::function<void()> onClosed = {});
// Whether a component tree holds something other than bare panels: a visible component, or a
// panel with a picture of its own.
bool holdsComponents(const BaseComponent& tree);
// What a modal dialog shows the player: anything at all, a title (a title line with text) and a
// way out (its close box, or a visible enabled button that acts on a click).
struct DialogShape {
    bool components = false;
    bool title = false;
    bool wayOut = false;
};
DialogShape dialogShape(const BaseDialog& dialog);
// A map-side panel: built over the map, placed beside the others, never waited for.
void showPanelDialog(const std::shared_ptr<BaseDialog>& dialog);
// Runs messages until a modal dialog present at entry has closed; a quit is posted again.
void runModalLoop();
// Closes `dialog` (the top one when null), then posts `message` (1024 when 0) with `wParam`.
void closeDialog(const std::shared_ptr<BaseDialog>& dialog = nullptr, std::uint32_t message = 0,
                 std::uintptr_t wParam = 0);
// Closes the top dialog and shows `dialog` in its place, inside any running modal loop.
void replaceTopDialog(const std::shared_ptr<BaseDialog>& dialog);
// Takes a dialog off the stack without any close step.
void removeDialog(const std::shared_ptr<BaseDialog>& dialog);

// A visible dialog other than `dialog` that a composition lays within `r`.
bool anotherDialogLaidWithin(const BaseDialog& dialog, const platform::Rect& r);
int dialogCount();
int countModalDialogs();
bool isTopDialogModal();
bool anyDialogDragging();

// Every shown dialog that needs it (every shown one with `force`) redraws.
void refreshDialogs(bool force);

// The routing of one message of the main window; true when it was consumed.
bool filterDialogMessage(platform::WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                         std::intptr_t lParam);
bool filterComponentMessage(std::uint32_t message, std::uintptr_t wParam);
// One dialog's handling of a message (a modal dialog swallows the input it does not take).
bool handleDialogMessage(const std::shared_ptr<BaseDialog>& dialog, platform::WindowHandle window,
                         std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
// Hover of the dialogs under the pointer; true when a dialog holds the pointer or hides it.
bool updateDialogHover();
void updateHoverCursor();
// The hovered component's texts (or its panel's defaults) to the status lines.
void updateHoverStatus();

void postToMainWindow(std::uint32_t message, std::uintptr_t wParam = 0);
void postCommand(int id);

// Sounds and the beep of the dialogs, through functions the shell registers at start-up.
struct DialogSounds {
    std::function<void(const char* name)> playEffect;
    std::function<void()> beep;
    std::function<void()> waitMouseRelease;
    std::function<void()> flushUserInput;  // queued keyboard and mouse input dropped
    std::function<void(const std::string& track)> playMusic;  // a named track; empty stops the music
};
DialogSounds& dialogSounds();
