// The stack of open dialogs: showing, the nested modal loop, closing with its follow-ups, the
// queries and the refresh and present passes the screen presentation calls.
#include "ui/dialog_stack.h"

#include "base/game_host.h"
#include "base/text_helpers.h"
#include "model/program_state.h"
#include "engine/move_preview.h"
#include "graphics/main_window_messages.h"
#include "graphics/map_geometry.h"
#include "mapview/map_redraws.h"
#include "graphics/presentation.h"
#include "graphics/screen_buffers.h"
#include "graphics/shell_hooks.h"
#include "platform/input_state.h"
#include "platform/main_window.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "ui/base_component.h"
#include "ui/base_dialog.h"
#include "graphics/game_cursors.h"
#include "ui/button_components.h"
#include "ui/input_component.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"
#include "ui/tooltip_services.h"

#include <algorithm>

std::shared_ptr<BaseDialog> pendingDialog;

std::vector<std::shared_ptr<BaseDialog>>& dialogStack()
{
    // Never destroyed: a dialog still open when the program exits would otherwise be destroyed while the
    // stack itself is, and its destructor presents the screen, which walks that dying stack.
    static auto* stack = new std::vector<std::shared_ptr<BaseDialog>>();
    return *stack;
}

std::vector<std::shared_ptr<BaseComponent>>& frameworkComponents()
{
    static std::vector<std::shared_ptr<BaseComponent>> components;
    return components;
}

RememberedComponents& rememberedComponents()
{
    static RememberedComponents remembered;
    return remembered;
}

DialogSounds& dialogSounds()
{
    static DialogSounds sounds;
    return sounds;
}

ClientPoint mousePosition()
{
    const platform::WindowPoint screen = platform::cursorPos();
    if (mainWindow == platform::WindowHandle::none)
        return ClientPoint{screen.x, screen.y};
    const platform::WindowPoint client = platform::screenToClient(mainWindow, screen);
    return ClientPoint{client.x, client.y};
}

void postToMainWindow(std::uint32_t message, std::uintptr_t wParam)
{
    if (mainWindow != platform::WindowHandle::none)
        platform::postMessage(mainWindow, message, wParam, 0);
}

void postCommand(int id) { postToMainWindow(platform::WM_COMMAND, static_cast<std::uintptr_t>(id)); }

namespace {

const char* rootName(const BaseDialog& dialog)
{
    return dialog.root != nullptr && dialog.root->name != nullptr ? dialog.root->name : "?";
}

// Logs what a modal dialog lacks; true when it is to be refused. Only a box with nothing in it is
// refused: there is nothing to read or answer in it, and its follow-up still runs when it dies.
bool refuseModalDialog(const BaseDialog& dialog)
{
    const DialogShape shape = dialogShape(dialog);
    if (!shape.components) {
        gameHost().logLine("General  :", printfText("Dialog %d (%s) not shown: a modal dialog without components.",
                                                    dialog.dialogId(), rootName(dialog)));
        return true;
    }
    if (!shape.title)
        gameHost().logLine("General  :", printfText("Dialog %d (%s): a modal dialog without a title.",
                                                    dialog.dialogId(), rootName(dialog)));
    if (!shape.wayOut)
        gameHost().logLine("General  :", printfText("Dialog %d (%s): a modal dialog without a close box or a button.",
                                                    dialog.dialogId(), rootName(dialog)));
    return false;
}

// Calls `visit` for every visible component of the tree, panels included.
void forEachVisible(const BaseComponent& tree, const std::function<void(const BaseComponent&)>& visit)
{
    if (!tree.visible)
        return;
    visit(tree);
    if (const auto* panel = dynamic_cast<const BaseStackPanel*>(&tree))
        for (const ComponentPtr& child : panel->children)
            if (child != nullptr)
                forEachVisible(*child, visit);
}

bool showOnStack(const std::shared_ptr<BaseDialog>& dialog, bool asPanel)
{
    clearPlannedPath();
    saveGameCursorForBuild();
    if (asPanel) {
        dialog->beginDialogDraw(true);
        dialog->buildPanels();
        dialog->endDialogDraw();
    } else {
        dialog->beginDirectDraw();
        dialog->buildPanels();
        dialog->endDirectDraw();
    }
    if (dialog->root == nullptr || (dialog->modal && refuseModalDialog(*dialog))) {
        // A dialog that built nothing cannot be shown; it leaves the stack as it came.
        removeDialog(dialog);
        restoreSavedGameCursor();
        return false;
    }
    dialog->root->layoutTree();
    if (asPanel)
        dialog->placeAsPanel();
    else
        dialog->placeDialog();
    dialog->keepAnchorVisible();
    dialog->saveBackground();
    dialog->placeCloseBox();
    dialog->beginDialogDraw(true);
    dialog->dirty = false;
    dialog->root->drawTree(true);
    dialog->endDialogDraw();
    const platform::WindowPoint pointer = platform::cursorPos();
    dialog->pointerAtShowX = pointer.x;
    dialog->pointerAtShowY = pointer.y;
    if (dialog->freshShow)
        dialog->root->moveCursorHere(dialog->root->originX, dialog->root->originY, dialog->pointerTargetId);
    dialog->afterShow();
    dialog->onShow();
    return true;
}

}  // namespace

bool holdsComponents(const BaseComponent& tree)
{
    const auto* panel = dynamic_cast<const BaseStackPanel*>(&tree);
    if (panel == nullptr)
        return tree.visible;
    if (panel->visible && (panel->backgroundBitmap != nullptr || !panel->backgroundName.empty()))
        return true;
    return panel->visible && std::any_of(panel->children.begin(), panel->children.end(), [](const ComponentPtr& child) {
               return child != nullptr && holdsComponents(*child);
           });
}

DialogShape dialogShape(const BaseDialog& dialog)
{
    DialogShape shape;
    if (dialog.root == nullptr)
        return shape;
    shape.components = holdsComponents(*dialog.root);
    shape.wayOut = dialog.showCloseBox;
    forEachVisible(*dialog.root, [&shape](const BaseComponent& c) {
        if (const auto* title = dynamic_cast<const TitleComponent*>(&c))
            shape.title = shape.title || title->text.find_first_not_of(' ') != std::string::npos;
        if (const auto* button = dynamic_cast<const BaseButtonComponent*>(&c))
            shape.wayOut = shape.wayOut || (button->enabled && button->clickAction != nullptr);
    });
    return shape;
}

namespace {
std::function<void(const std::shared_ptr<BaseDialog>&)>& dialogShownObserver()
{
    static std::function<void(const std::shared_ptr<BaseDialog>&)> observer;
    return observer;
}
}  // namespace

void setDialogShownObserver(std::function<void(const std::shared_ptr<BaseDialog>&)> observer)
{
    dialogShownObserver() = std::move(observer);
}

bool pushDialog(const std::shared_ptr<BaseDialog>& dialog, std::function<void()> onClosed)
{
    if (dialog == nullptr)
        return false;
    auto keep = dialog;
    dialogStack().push_back(dialog);
    if (onClosed)
        dialog->onClosed = std::move(onClosed);
    if (!showOnStack(dialog, false))
        return false;
    // Only input queued before the dialog opened goes; quits, timers and requests stay.
    if (dialogSounds().flushUserInput)
        dialogSounds().flushUserInput();
    if (dialogShownObserver())
        dialogShownObserver()(keep);
    return true;
}

void showPanelDialog(const std::shared_ptr<BaseDialog>& dialog)
{
    if (dialog == nullptr)
        return;
    auto keep = dialog;
    dialogStack().push_back(dialog);
    showOnStack(dialog, true);
}

void showDialog(const std::shared_ptr<BaseDialog>& dialog, std::function<void()> onClosed)
{
    const bool wait = !onClosed;
    // A refused dialog is not waited for: the loop would wait for a modal one below it.
    if (pushDialog(dialog, std::move(onClosed)) && wait)
        runModalLoop();
}

void runModalLoop()
{
    const int atEntry = countModalDialogs();
    if (atEntry == 0)
        return;
    platform::runNestedLoop([atEntry](const platform::Message&) { return countModalDialogs() < atEntry; });
}

int dialogCount() { return static_cast<int>(dialogStack().size()); }

int countModalDialogs()
{
    return static_cast<int>(std::count_if(dialogStack().begin(), dialogStack().end(),
                                          [](const auto& d) { return d != nullptr && d->modal; }));
}

bool isTopDialogModal() { return !dialogStack().empty() && dialogStack().back() != nullptr && dialogStack().back()->modal; }
bool topDialogIsModal() { return isTopDialogModal(); }

bool anyDialogDragging()
{
    return std::any_of(dialogStack().begin(), dialogStack().end(),
                       [](const auto& d) { return d != nullptr && d->dragging; });
}

namespace {

// Close follow-ups: the tooltip hidden, the selected unit brought into view in play, the panels
// refreshed.
void closeFollowUps(bool recentre)
{
    if (mainWindow != platform::WindowHandle::none && platform::activeWindow() == mainWindow)
        hideToolTipWindow();
    if (recentre && isGameInPlay() && selectedUnit != nullptr &&
        !isHexWhollyVisible(selectedUnit->column, selectedUnit->row))
        centerMapOnHex(selectedUnit->column, selectedUnit->row);
    refreshNonModalDialogs(false);
}

// A modal dialog on top shows its rectangle in the window as it opens: true when that rectangle
// holds the whole of `area` (its rounded corners show what was composed beneath).
bool showsAreaAtOnce(const BaseDialog& dialog, const platform::Rect& area)
{
    return dialog.modal && dialog.visible && !dialogStack().empty() && dialogStack().back().get() == &dialog &&
           dialog.pictureCoversBesideCorners(area);
}

}  // namespace

void closeDialog(const std::shared_ptr<BaseDialog>& dialog, std::uint32_t message, std::uintptr_t wParam)
{
    releaseInputFocus();
    auto& stack = dialogStack();
    std::shared_ptr<BaseDialog> closed;
    bool wasModal = false;
    platform::Rect closedArea;
    if (stack.empty()) {
        closeFollowUps(true);
    } else {
        const auto entry = dialog == nullptr ? stack.end() - 1 : std::find(stack.begin(), stack.end(), dialog);
        if (entry != stack.end()) {
            closed = *entry;
            wasModal = closed->modal;
            closedArea = platform::Rect::fromSize(closed->screenX, closed->screenY, closed->width, closed->height);
            closed->onHide();
            closed->deleteBitmaps();
            if (!closed->modal)
                presentScreen(true, false);
            // The closed dialog's own flag and position: a lower dialog closed under another
            // puts the pointer where it was when that lower one opened.
            if (closed->restorePointerOnClose) {
                platform::setCursorPos(platform::WindowPoint{closed->pointerAtShowX, closed->pointerAtShowY});
                postToMainWindow(platform::WM_MOUSEMOVE);
            }
            // The entry may have moved while onHide ran; find it again.
            const auto again = std::find(stack.begin(), stack.end(), closed);
            if (again != stack.end())
                stack.erase(again);
        }
        updateDialogHover();
        if (closed != nullptr && !isTopDialogModal() && closed->freshShow &&
            (closed->refreshPanelsOnClose || closed->recentreOnClose))
            closeFollowUps(closed->recentreOnClose);
    }
    if (pendingDialog != nullptr) {
        // Closing changed only what the dialog covered, unless the backdrop is drawn again.
        bool areaHeld = false;
        if (programState == kStateEntryScreen) {
            shell_hook::redrawBackdrop(false);
            presentScreen(false, false);
        } else if (closedArea.isEmpty()) {
            presentScreen(false, false);
        } else {
            // Composed again before the next dialog reads what lies beneath it; the window copy
            // waits for that dialog, which may show the whole area itself.
            areaHeld = screenDirty == 0;
            presentScreenArea(closedArea.left, closedArea.top, closedArea.width(), closedArea.height());
            if (areaHeld)
                screenDirty = 0;
        }
        closed.reset();
        auto next = std::move(pendingDialog);
        pendingDialog.reset();
        const bool shown = pushDialog(next);
        if (areaHeld && !(shown && showsAreaAtOnce(*next, closedArea)))
            requestPresentOf(closedArea.left, closedArea.top, closedArea.width(), closedArea.height());
    } else if (wasModal) {
        redrawScreen();
    }
    updateDialogHover();
    postToMainWindow(message != 0 ? message : kMsgWake, message != 0 ? wParam : 0);
    closed.reset();
}

void replaceTopDialog(const std::shared_ptr<BaseDialog>& dialog)
{
    pendingDialog = dialog;
    closeDialog(nullptr, 0, 0);
}

void closeAllDialogs()
{
    auto& stack = dialogStack();
    while (!stack.empty()) {
        auto top = std::move(stack.back());
        stack.pop_back();
        top.reset();
    }
}

void removeDialog(const std::shared_ptr<BaseDialog>& dialog)
{
    if (dialog == nullptr)
        return;
    auto& stack = dialogStack();
    const auto entry = std::find(stack.begin(), stack.end(), dialog);
    if (entry == stack.end())
        return;
    // Keep the dialog alive until it is off the stack: its destructor looks at the stack.
    const std::shared_ptr<BaseDialog> keep = *entry;
    stack.erase(entry);
}

namespace {

// A copy of the stack, so a refresh that opens or closes dialogs never invalidates the walk.
std::vector<std::shared_ptr<BaseDialog>> stackSnapshot() { return dialogStack(); }

}  // namespace

void refreshTopDialog()
{
    if (!isTopDialogModal())
        return;
    auto top = dialogStack().back();
    if (screenLayout.screenLayoutReady != 0) {
        shell_hook::storeStatusTexts("", "");
        shell_hook::setStatusLines("", "");
    }
    top->RefreshDialog();
    // The refresh showed the dialog's rectangle at once (and, had it shrunk or moved, marked where
    // it stood): the frame still asked for, which waiting loops count on, copies nothing more.
    requestPresentOf(0, 0, 0, 0);
}

void refreshDialogs(bool force)
{
    for (const auto& d : stackSnapshot())
        if (d != nullptr && d->visible && (force || d->dirty))
            d->RefreshDialog();
}

void refreshFlaggedDialogs() { refreshDialogs(false); }

void refreshNonModalDialogs(bool onlyDirty)
{
    for (const auto& d : stackSnapshot())
        if (d != nullptr && !d->modal && d->visible && (!onlyDirty || d->dirty))
            d->RefreshDialog();
}

void presentNonModalDialogs()
{
    for (const auto& d : stackSnapshot())
        if (d != nullptr && !d->modal && d->visible)
            d->presentDialog();
}

void presentModalDialogs()
{
    for (const auto& d : stackSnapshot())
        if (d != nullptr && d->modal && d->visible)
            d->presentDialog();
}

void presentDialogPictures()
{
    presentNonModalDialogs();
    presentModalDialogs();
}

std::vector<platform::Rect> uncoveredParts(const platform::Rect& r)
{
    // One dialog's picture is enough: every composition draws it over whatever lies beneath.
    for (const auto& d : stackSnapshot()) {
        if (d == nullptr || !d->visible)
            continue;
        const platform::Rect cut = platform::Rect::fromSize(d->screenX, d->screenY, d->width, d->height).intersected(r);
        if (cut.isEmpty() || !d->pictureCoversBesideCorners(cut))
            continue;
        // The bands above and below the picture, the pieces left and right of it, then its corners.
        const platform::Rect around[] = {
            {r.left, r.top, r.right, cut.top},
            {r.left, cut.bottom, r.right, r.bottom},
            {r.left, cut.top, cut.left, cut.bottom},
            {cut.right, cut.top, r.right, cut.bottom},
        };
        std::vector<platform::Rect> parts;
        for (const platform::Rect& band : around)
            if (!band.isEmpty())
                parts.push_back(band);
        for (const platform::Rect& corner : d->cornersWithin(cut))
            parts.push_back(corner);
        return parts;
    }
    return {r};
}

namespace {

// The visible dialogs a composition of `area` draws, in the order it lays them: map-side panels
// first. A dialog without a size is drawn wherever it meets, its drawing not being placed.
std::vector<BaseDialog*> dialogsLaidWithin(const std::vector<std::shared_ptr<BaseDialog>>& snapshot,
                                           const platform::Rect& area)
{
    const auto meets = [&](const BaseDialog& d) {
        return d.width <= 0 || d.height <= 0 ||
               (d.screenX < area.right && area.left < d.screenX + d.width && d.screenY < area.bottom &&
                area.top < d.screenY + d.height);
    };
    std::vector<BaseDialog*> laid;
    for (const bool modal : {false, true})
        for (const auto& d : snapshot)
            if (d != nullptr && d->modal == modal && d->visible && meets(*d))
                laid.push_back(d.get());
    return laid;
}

}  // namespace

bool anotherDialogLaidWithin(const BaseDialog& dialog, const platform::Rect& r)
{
    const auto snapshot = stackSnapshot();
    const std::vector<BaseDialog*> laid = dialogsLaidWithin(snapshot, r);
    return std::any_of(laid.begin(), laid.end(), [&dialog](const BaseDialog* d) { return d != &dialog; });
}

PictureOnScreen pictureAloneWithin(const platform::Rect& r)
{
    if (r.isEmpty())
        return {};
    const auto snapshot = stackSnapshot();
    const std::vector<BaseDialog*> laid = dialogsLaidWithin(snapshot, r);
    if (laid.empty() || !laid.back()->pictureShowsAloneWithin(r))
        return {};
    return {laid.back()->bitmap(), laid.back()->screenX, laid.back()->screenY};
}

void presentDialogPicturesWithin(int x, int y, int width, int height)
{
    const platform::Rect area = platform::Rect::fromSize(x, y, width, height);
    const auto snapshot = stackSnapshot();
    // In the order they are laid, the last dialog covering the area whole hides those before it.
    const std::vector<BaseDialog*> laid = dialogsLaidWithin(snapshot, area);
    std::size_t first = 0;
    for (std::size_t i = laid.size(); i-- > 0;)
        if (laid[i]->pictureCovers(area)) {
            first = i;
            break;
        }
    for (std::size_t i = first; i < laid.size(); ++i)
        laid[i]->presentDialogWithin(area);
}
