// The routing of the main window's messages: the component layer first (hover, button repeat,
// double clicks, hot keys, typed characters), then the visible dialogs from the top down; a modal
// dialog swallows the input it does not take. Also the hover follow-up of the pointer.
#include "ui/dialog_stack.h"

#include "graphics/main_window_messages.h"
#include "graphics/presentation.h"
#include "graphics/screen_buffers.h"

#include <algorithm>
#include "graphics/screen_layout.h"
#include "graphics/shell_hooks.h"
#include "platform/input_state.h"
#include "platform/main_window.h"
#include "platform/popup_window.h"
#include "platform/messages.h"
#include "platform/timers.h"
#include "platform/virtual_keys.h"
#include "ui/base_dialog.h"
#include "ui/button_components.h"
#include "ui/decorations.h"
#include "graphics/game_cursors.h"
#include "ui/input_component.h"
#include "ui/scrolling_rows.h"
#include "ui/stack_panels.h"

namespace {

// Side of the close square in pixels. buttonUp counts both edges as inside, so 25 pixel positions
// per axis answer.
constexpr int kCloseBoxSize = 24;

void playEffect(const char* name)
{
    // The sound hooks are optional, and calling an empty one would throw; without a hook the
    // effect is silent.
    if (dialogSounds().playEffect)
        dialogSounds().playEffect(name);
}

void beep()
{
    if (dialogSounds().beep)
        dialogSounds().beep();
    else
        platform::beep(0, 0);  // the system's own warning, with no sound registered
}

// Null means either that the component is gone or that it is of another type; callers treat both
// alike. The strong pointer keeps the component alive while the caller uses it.
template <typename T>
std::shared_ptr<T> lockAs(const std::weak_ptr<BaseComponent>& ref)
{
    return std::dynamic_pointer_cast<T>(ref.lock());
}

// The pointer relative to a component of the panel under the pointer.
ClientPoint localPoint(const BaseComponent& component, const DialogStackPanel& panel)
{
    // With the pointer at x = 130, the panel's origin at 100 and the component at 20 in it, the
    // local x is 10. The result is negative when the pointer is left of or above the component.
    const ClientPoint p = mousePosition();
    return ClientPoint{p.x - panel.originX - component.x, p.y - panel.originY - component.y};
}

// Runs the hit test from the root down at the present pointer position. Callers read the
// remembered components afterwards, so it must come before they lock `hovered`.
bool hitRoot(const std::shared_ptr<BaseDialog>& dialog)
{
    const ClientPoint p = mousePosition();
    return dialog->root->handleMouse(dialog->root, p.x, p.y, dialog->root, dialog);
}

// Works on the component that was pressed, not on the one now under the pointer, so a button is
// let go even when the release happens elsewhere. A disabled button keeps its state.
void buttonBackToNormal(const std::shared_ptr<BaseDialog>& dialog)
{
    if (auto button = lockAs<BaseButtonComponent>(rememberedComponents().pressed); button && button->enabled) {
        button->buttonState = 0;
        dialog->dirty = true;
    }
}

// A drop re-places the dragged dialog where it is: no pop, no push, no new loop.
void dropDialog(const std::shared_ptr<BaseDialog>& dialog)
{
    releaseInputFocus();
    // The flag is cleared just for the refresh, so that the dialog does not count as newly shown,
    // and is put back afterwards.
    const bool fresh = dialog->freshShow;
    dialog->freshShow = false;
    dialog->rememberPosition();
    // buttonUp compares clicks with closeBoxX and closeBoxY, so the square has to be placed anew
    // with the dialog.
    dialog->placeCloseBox();
    refreshDialogs(true);
    dialog->freshShow = fresh;
    presentScreen(false, false);
}

// Handles a move in a fixed order: a dialog dragged by its frame, then a dragged component, then
// plain hovering. The first that applies ends the work, so hover status does not change during a
// drag.
bool mouseMove(const std::shared_ptr<BaseDialog>& dialog, bool inside, bool modalResult)
{
    RememberedComponents& remembered = rememberedComponents();
    const bool dragLive = !remembered.drag.expired();
    // A pointer outside the dialog matters only while something is dragged, since a drag may run
    // past the edge.
    if (!dialog->dragging && !dragLive && !inside)
        return modalResult;
    const bool hit = hitRoot(dialog);
    if (hit)
        updateHoverCursor();
    const ClientPoint p = mousePosition();
    if (dialog->dragging) {
        dialog->dragStep(p.x, p.y);
        return true;
    }
    if (dragLive && !anyDialogDragging()) {
        auto component = remembered.drag.lock();
        // -1 means that this drag has no starting point yet: buttonUp resets it, and a press off
        // the frame does not set it. The first move only records the point and calls no onDrag.
        if (dialog->dragLastX == -1) {
            dialog->dragLastX = p.x;
            dialog->dragLastY = p.y;
            return true;
        }
        const int dx = p.x - dialog->dragLastX;
        const int dy = p.y - dialog->dragLastY;
        if (dx == 0 && dy == 0)
            return true;
        // The stored point is held within 0 and the component's right edge. From 40 with the
        // pointer at 55 and the edge at 50 it becomes 50, so the next move at 55 still counts as
        // movement. The inner max keeps the bounds in order, which std::clamp requires.
        dialog->dragLastX = std::clamp(dialog->dragLastX + dx, 0, std::max(0, component->right()));
        dialog->dragLastY = std::clamp(dialog->dragLastY + dy, 0, std::max(0, component->bottom()));
        auto panel = lockAs<DialogStackPanel>(remembered.panelUnderPointer);
        if (panel != nullptr && component->onDrag) {
            const ClientPoint l = localPoint(*component, *panel);
            // Needed for the callback's signature; it is not read afterwards, so a drag step makes
            // no click sound.
            bool playSound = true;
            component->onDrag(1, l.x, l.y, &playSound);
        }
        return true;
    }
    auto hovered = remembered.hovered.lock();
    auto panel = lockAs<DialogStackPanel>(remembered.panelUnderPointer);
    // One component may answer clicks in some places only, so it is asked at each move. This has
    // to precede updateHoverCursor, which asks the component for its cursor.
    if (hovered != nullptr && panel != nullptr && hovered->onHoverTest) {
        const ClientPoint l = localPoint(*hovered, *panel);
        hovered->hoverCursor = hovered->onHoverTest(l.x, l.y) ? CursorId::finger : CursorId::pointer;
    }
    updateHoverCursor();
    updateHoverStatus();
    // When no component was hit the answer is the modal flag, so a modal dialog still swallows the
    // move.
    return hit ? true : modalResult;
}

bool wheel(const std::shared_ptr<BaseDialog>& dialog, std::uint32_t message, bool inside, bool modalResult)
{
    if (!inside)
        return modalResult;
    auto hovered = rememberedComponents().hovered.lock();
    // Climbs from the hovered component's parent and stops at the first scrolling list, so of two
    // nested lists only the inner one moves.
    for (BaseStackPanel* p = hovered != nullptr ? hovered->parent : nullptr; p != nullptr; p = p->parent)
        if (auto* rows = dynamic_cast<ScrollableRows*>(p)) {
            rows->scrollRows(message == kMsgZoomIn ? -1 : 1);
            break;
        }
    (void)dialog;
    refreshTopDialog();
    // Inside the dialog the wheel counts as taken even when no list was found, so nothing below it
    // gets the message.
    return true;
}

bool buttonDown(const std::shared_ptr<BaseDialog>& dialog, std::uint32_t message, bool modalResult)
{
    RememberedComponents& remembered = rememberedComponents();
    // The old references are dropped before the new hit test; otherwise a press on an empty spot
    // would still find the component hovered last.
    clearHover();
    remembered.panelUnderPointer.reset();
    hitRoot(dialog);
    const ClientPoint p = mousePosition();
    const bool inside = dialog->root->containsPoint(p.x, p.y);
    const bool inFrame = dialog->root->frameContainsPoint(p.x, p.y);
    if (!inside && !inFrame)
        return modalResult;
    auto hovered = remembered.hovered.lock();
    auto button = std::dynamic_pointer_cast<BaseButtonComponent>(hovered);
    // Capture keeps mouse messages coming to the main window when the pointer leaves it, so the
    // release that stops the repeat is not lost. The timer then drives filterComponentMessage.
    if (button != nullptr && button->repeatAction) {
        platform::setCapture(mainWindow);
        repeatInterval = kFirstRepeatInterval;
        platform::setTimer(mainWindow, kTimerButtonRepeat, kFirstRepeatInterval);
    }
    // buttonUp counts a click only if the release finds this same component, so it is stored for
    // plain components too and becomes empty when nothing was hit.
    remembered.pressed = hovered;
    // An enabled button ends the handling here, so pressing one starts no drag, neither of itself
    // nor of the dialog.
    if (button != nullptr && button->enabled) {
        button->buttonState = 3;
        return true;
    }
    if (message == platform::WM_LBUTTONDOWN) {
        remembered.drag = hovered;
        if (dialog->draggable && inFrame) {
            dialog->dragLastX = p.x;
            dialog->dragLastY = p.y;
            dialog->dragging = true;
            // Until the pointer has really moved, the release is treated as an ordinary click and
            // not as a drop.
            dialog->dragMoved = false;
        }
    }
    return true;
}

bool buttonUp(const std::shared_ptr<BaseDialog>& dialog, std::uint32_t message, bool inside, bool modalResult)
{
    RememberedComponents& remembered = rememberedComponents();
    // Any button's release ends the capture and the repeat, before anything can return early and
    // leave the timer running.
    platform::releaseCapture();
    platform::killTimer(mainWindow, kTimerButtonRepeat);
    if (message == platform::WM_LBUTTONUP) {
        remembered.drag.reset();
        dialog->dragLastX = -1;
        dialog->dragLastY = -1;
        if (dialog->dragging) {
            dialog->dragging = false;
            // A finished move of the dialog returns at once, so the release is not also taken as a
            // click on what lies under the pointer.
            if (dialog->dragMoved) {
                dropDialog(dialog);
                return true;
            }
        }
    }
    if (!inside)
        return modalResult;
    // Callbacks get 0 for the left button and 1 for both the right and the middle one.
    const int mouseButton = message == platform::WM_LBUTTONUP ? 0 : 1;
    // Strong references across every callback: an action may close the dialog or rebuild its tree.
    auto pressed = remembered.pressed.lock();
    auto hovered = remembered.hovered.lock();
    if (pressed != nullptr && pressed == hovered) {
        auto button = std::dynamic_pointer_cast<BaseButtonComponent>(pressed);
        if (button != nullptr && button->enabled && button->clickAction) {
            bool playSound = true;
            // The action answers whether it took the click and may clear playSound to stay silent.
            // If it declines, the component's onClick gets its turn below.
            if (button->clickAction(mouseButton, &playSound)) {
                if (playSound)
                    playEffect("click");
                // The action may have disabled its own button, whose state is then left alone.
                if (button->enabled)
                    button->buttonState = 0;
                dialog->dirty = true;
                // The action may have opened, closed or rebuilt dialogs, so what lies under the
                // pointer is looked up afresh.
                updateDialogHover();
                return true;
            }
        }
        auto clicked = remembered.clicked.lock();
        auto panel = lockAs<DialogStackPanel>(remembered.panelUnderPointer);
        if (clicked != nullptr && panel != nullptr && clicked->onClick) {
            const ClientPoint l = localPoint(*clicked, *panel);
            bool playSound = true;
            if (clicked->onClick(mouseButton, l.x, l.y, &playSound)) {
                if (playSound)
                    playEffect("click");
                buttonBackToNormal(dialog);
                dialog->dirty = true;
                return true;
            }
        }
    }
    // Reached when no callback took the click: the button is let go first, then the close square
    // is tried, and only then does the click count as a miss.
    buttonBackToNormal(dialog);
    dialog->dirty = true;
    const ClientPoint p = mousePosition();
    if (dialog->showCloseBox && p.x >= dialog->closeBoxX && p.x <= dialog->closeBoxX + kCloseBoxSize &&
        p.y >= dialog->closeBoxY && p.y <= dialog->closeBoxY + kCloseBoxSize) {
        playEffect("click");
        if (dialogSounds().waitMouseRelease)
            dialogSounds().waitMouseRelease();
        playEffect("click");
        closeDialog(nullptr, 0, 0);
        return true;
    }
    // A click inside the dialog that nothing took is still swallowed, with a beep, whether or not
    // the dialog is modal.
    beep();
    return true;
}

bool isButtonDown(std::uint32_t m)
{
    return m == platform::WM_LBUTTONDOWN || m == platform::WM_RBUTTONDOWN || m == platform::WM_MBUTTONDOWN;
}

bool isButtonUp(std::uint32_t m)
{
    return m == platform::WM_LBUTTONUP || m == platform::WM_RBUTTONUP || m == platform::WM_MBUTTONUP;
}

// A left double click that no button or drawing area takes: the first component from the one under
// the pointer up to its root that answers double clicks. The release before it may have let go of
// the component under the pointer: it is looked up again.
void doubleClickPanel(bool& playSound)
{
    RememberedComponents& remembered = rememberedComponents();
    if (remembered.clicked.expired())
        updateDialogHover();
    auto panel = lockAs<DialogStackPanel>(remembered.panelUnderPointer);
    auto clicked = remembered.clicked.lock();
    auto button = lockAs<BaseButtonComponent>(remembered.hovered);
    // A button with a click action keeps its double clicks to itself; they do not go on to an
    // ancestor.
    if (panel == nullptr || clicked == nullptr || (button != nullptr && button->clickAction))
        return;
    const BaseComponent* target = clicked.get();
    while (target != nullptr && !target->onDoubleClick)
        target = target->parent;
    if (target == nullptr)
        return;
    // The position is relative to the component under the pointer, not to the ancestor that
    // answers. A handler on a panel gets coordinates within the child that was hit.
    const ClientPoint l = localPoint(*clicked, *panel);
    if (target->onDoubleClick(0, l.x, l.y, &playSound))
        playEffect("click");
}

}  // namespace

bool handleDialogMessage(const std::shared_ptr<BaseDialog>& dialog, platform::WindowHandle window,
                         std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam)
{
    if (dialog == nullptr || !dialog->visible || platform::activeWindow() != window)
        return false;
    // The parameter is a reference, perhaps to a pointer that a handler resets; this copy keeps
    // the dialog alive until the function returns.
    auto keep = dialog;
    // The dialog's own hook comes first and can take any message, before the modal flag is even
    // read.
    if (dialog->handleMessageHook(message, wParam, lParam))
        return true;
    const bool modalResult = dialog->modal;
    // Without a root nothing can be hit, but a modal dialog still holds back mouse moves and
    // buttons; other messages pass.
    if (dialog->root == nullptr)
        return modalResult && (message == platform::WM_MOUSEMOVE || isButtonDown(message) || isButtonUp(message));
    const ClientPoint p = mousePosition();
    const bool inside = dialog->root->containsPoint(p.x, p.y);
    if (message == platform::WM_MOUSEMOVE)
        return mouseMove(dialog, inside, modalResult);
    if (message == kMsgZoomIn || message == kMsgZoomOut)
        return wheel(dialog, message, inside, modalResult);
    if (isButtonDown(message))
        return buttonDown(dialog, message, modalResult);
    if (isButtonUp(message))
        return buttonUp(dialog, message, inside, modalResult);
    // Messages other than moves, buttons and the wheel are not swallowed here, even by a modal
    // dialog, so keys go on.
    return false;
}

bool filterComponentMessage(std::uint32_t message, std::uintptr_t wParam)
{
    RememberedComponents& remembered = rememberedComponents();
    switch (message) {
    case platform::WM_MOUSEMOVE: {
        if (auto panel = lockAs<DialogStackPanel>(remembered.panelUnderPointer)) {
            const ClientPoint p = mousePosition();
            // Only forgets a panel the pointer has left. The move itself is passed on, because the
            // dialogs still need it for hovering and dragging.
            if (!panel->containsPoint(p.x, p.y))
                remembered.panelUnderPointer.reset();
        }
        return false;
    }
    case platform::WM_TIMER: {
        if (wParam == kTimerCaretBlink) {
            blinkCaret();
            return true;
        }
        if (wParam != kTimerButtonRepeat)
            return false;
        auto pressed = lockAs<BaseButtonComponent>(remembered.pressed);
        auto hovered = remembered.hovered.lock();
        // The button is gone or the pointer has left it, so the repeat ends instead of firing an
        // action the user no longer points at.
        if (pressed == nullptr || pressed != hovered) {
            platform::killTimer(mainWindow, kTimerButtonRepeat);
            return true;
        }
        repeatInterval = nextRepeatInterval(repeatInterval);
        const bool bothDown = platform::isKeyDown(platform::keyState(platform::VK_LBUTTON)) &&
                              platform::isKeyDown(platform::keyState(platform::VK_RBUTTON));
        // Each tick sets the timer again with the next interval. With both mouse buttons held it
        // is not set again, though repeatInterval has moved on.
        if (!bothDown)
            platform::setTimer(mainWindow, kTimerButtonRepeat, static_cast<std::uint32_t>(repeatInterval));
        if (pressed->repeatAction) {
            bool playSound = true;
            pressed->repeatAction(0, &playSound);
        }
        // Shows the button as pressed again, in case its action changed the state while the mouse
        // is still down.
        pressed->buttonState = 3;
        return true;
    }
    case platform::WM_LBUTTONDBLCLK: {
        auto panel = lockAs<DialogStackPanel>(remembered.panelUnderPointer);
        // With no panel under the pointer the double click is not for a dialog's component and
        // goes on.
        if (panel == nullptr)
            return false;
        auto hovered = remembered.hovered.lock();
        bool playSound = true;
        if (auto button = std::dynamic_pointer_cast<BaseButtonComponent>(hovered);
            button != nullptr && button->enabled && button->doubleClickAction) {
            if (button->doubleClickAction(0, &playSound))
                playEffect("click");
        } else if (auto custom = std::dynamic_pointer_cast<CustomDrawComponent>(hovered);
                   custom != nullptr && custom->enabled && custom->doubleClickFunction) {
            auto clicked = remembered.clicked.lock();
            // Local coordinates are measured from the clicked component if there is one, else from
            // the drawing area itself.
            const BaseComponent& at = clicked != nullptr ? *clicked : *custom;
            const ClientPoint l = localPoint(at, *panel);
            if (custom->doubleClickFunction(1, l.x, l.y, &playSound))
                playEffect("click");
        } else {
            doubleClickPanel(playSound);
        }
        // Over a panel the double click is swallowed even if nothing answered it.
        return true;
    }
    case platform::WM_KEYDOWN: {
        if (!dispatchKeyDown(static_cast<int>(wParam)))
            return false;
        // After the key was dispatched, an active button is clicked as well, with mouse button 1
        // and no sound. It is held weakly, so a button that has gone is skipped.
        if (auto button = lockAs<BaseButtonComponent>(remembered.activeButton);
            button != nullptr && button->enabled && button->clickAction) {
            bool playSound = false;
            button->clickAction(1, &playSound);
        }
        return true;
    }
    case platform::WM_CHAR:
        if (dispatchChar(static_cast<int>(wParam)))
            return true;
        beep();
        // A character that no component took beeps but is still passed on to the dialogs.
        return false;
    default:
        return false;
    }
}

bool filterDialogMessage(platform::WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                         std::intptr_t lParam)
{
    if (filterComponentMessage(message, wParam))
        return true;
    // By index, reading the stack again after each handler: handlers open and close dialogs.
    for (std::size_t i = dialogStack().size(); i-- > 0;) {
        // Handlers may have closed several dialogs, so the index can lie past the end; it then
        // counts down until it fits again.
        if (i >= dialogStack().size())
            continue;
        auto dialog = dialogStack()[i];
        if (dialog != nullptr && dialog->visible && handleDialogMessage(dialog, window, message, wParam, lParam))
            return true;
    }
    // Holding the space bar hides the modal dialogs, and releasing it shows them again. This is
    // reached only when neither a component nor a dialog took the key.
    if ((message == platform::WM_KEYDOWN || message == platform::WM_KEYUP) && wParam == platform::VK_SPACE) {
        const auto stack = dialogStack();
        for (const auto& d : stack) {
            if (d == nullptr || !d->modal || d->root == nullptr)
                continue;
            // A text input in any modal dialog cancels the hiding for all of them, or typing a
            // space would make the dialogs vanish.
            const ComponentPtr input = d->root->findComponent(d->root, [](const ComponentPtr& c) -> ComponentPtr {
                return dynamic_cast<InputComponent*>(c.get()) != nullptr ? c : nullptr;
            });
            if (input != nullptr)
                return true;  // the space goes to the text input
        }
        bool any = false;
        for (const auto& d : stack)
            if (d != nullptr && d->modal) {
                // Repeated key-down messages just set false again, so holding the key does not
                // make the dialogs flicker on and off.
                d->visible = message == platform::WM_KEYUP;
                d->dirty = true;
                any = true;
            }
        if (any) {
            presentScreen(false, false);
            if (screenDirty != 0)
                copyScreenToWindow(false);
        }
    }
    return false;
}

bool offerMessageToDialogs(platform::WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                           std::intptr_t lParam)
{
    return filterDialogMessage(window, message, wParam, lParam);
}

// Finds anew what the pointer is on, from the top dialog down. True means that a dialog holds the
// pointer or that a modal one shuts off everything below it; false leaves the pointer to the map.
bool updateDialogHover()
{
    RememberedComponents& remembered = rememberedComponents();
    const ClientPoint p = mousePosition();
    // Works on a copy, so a change of the stack during the hit test does not disturb the loop.
    const auto stack = dialogStack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        const auto& d = *it;
        if (d == nullptr || d->root == nullptr)
            continue;
        const BaseDialog::Box b = d->rootBox();
        const bool holds = p.x >= b.left && p.x <= b.left + b.width && p.y >= b.top && p.y <= b.top + b.height;
        if (d->visible && holds) {
            if (d->root->handleMouse(d->root, p.x, p.y, d->root, d))
                updateHoverCursor();
            // The topmost visible dialog around the pointer settles the search even if none of its
            // components was hit, so nothing beneath it can become hovered.
            return true;
        }
        // The visible flag is not tested here: a modal dialog hidden by the space bar still keeps
        // the dialogs below it from being hovered.
        if (d->modal) {
            clearHover();
            remembered.clicked.reset();
            remembered.panelUnderPointer.reset();
            d->dirty = true;
            updateHoverCursor();
            return true;
        }
    }
    clearHover();
    remembered.clicked.reset();
    remembered.panelUnderPointer.reset();
    // During a component drag the pointer may leave all dialogs, and the pressed component is kept
    // until the release.
    if (remembered.drag.expired())
        remembered.pressed.reset();
    updateHoverCursor();
    return false;
}

void updateHoverCursor()
{
    if (auto hovered = rememberedComponents().hovered.lock()) {
        const platform::Cursor* cursor = hovered->getCursor();
        // Sets the cursor only on a change, since this runs at every mouse move.
        if (cursor != currentCursor) {
            currentCursor = cursor;
            setGameCursor(cursor);
        }
        return;
    }
    currentCursor = gameCursor(CursorId::pointer);
    setGameCursor(currentCursor);
}

void updateHoverStatus()
{
    RememberedComponents& remembered = rememberedComponents();
    auto hovered = remembered.hovered.lock();
    // With nothing hovered the status lines keep their last text; this function does not clear
    // them.
    if (hovered == nullptr)
        return;
    std::string text = hovered->toolTipText;
    std::string status = hovered->toolTipStatus;
    if (auto panel = lockAs<DialogStackPanel>(remembered.panelUnderPointer)) {
        // Text and status fall back to the panel's defaults separately, so a component with only a
        // status still shows the panel's text beside it.
        if (status.empty())
            status = panel->defaultToolTipStatus;
        if (text.empty())
            text = panel->defaultToolTipText;
    }
    // Until the screen layout is ready the lines are not sent.
    if (screenLayout.screenLayoutReady != 0)
        shell_hook::setStatusLines(text, status);
}
