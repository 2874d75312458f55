// A dialog: one component tree under a root panel, modal or not, drawn into a picture of its own
// and copied over the screen; its placement rules, remembered rectangles, dragging and the hex it
// keeps clear of.
#pragma once

#include "platform/draw_target.h"
#include "platform/geometry.h"
#include "platform/region.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class BaseStackPanel;
class DialogStackPanel;
namespace platform {
class Surface;
}

inline constexpr int kDialogIdCount = 75;
inline constexpr int kAnchorNone = -1;
// The image index that puts the pointer on no button; the map-side panels use 2012.
inline constexpr int kNoPointerTarget = 0;

// The rectangle each dialog id had when it was last placed, for as long as the program runs
// (never saved). -1 until a dialog of that id was placed.
struct SavedDialogGeometry {
    std::array<int, kDialogIdCount> x;
    std::array<int, kDialogIdCount> y;
    std::array<int, kDialogIdCount> width;
    std::array<int, kDialogIdCount> height;
    SavedDialogGeometry() { reset(); }
    void reset();
};
extern SavedDialogGeometry savedDialogGeometry;

// The construction flags every dialog class passes, named at the call: BaseDialog({.modal = false}).
struct DialogSettings {
    bool restorePointerOnClose = true;
    bool modal = true;
    bool refreshPanelsOnClose = false;
    bool recentreOnClose = false;
    bool anchorAtSelectedUnit = false;
    int anchorColumn = kAnchorNone;
    int anchorRow = kAnchorNone;
    int pointerTargetId = kNoPointerTarget;
    int placementMode = 1;
    bool draggable = true;
};

class BaseDialog : public std::enable_shared_from_this<BaseDialog> {
public:
    explicit BaseDialog(const DialogSettings& settings = DialogSettings{});
    virtual ~BaseDialog();
    BaseDialog(const BaseDialog&) = delete;
    BaseDialog& operator=(const BaseDialog&) = delete;

    virtual int dialogId() const = 0;
    // The dialog's own key hook, asked before its buttons' hot keys; true takes the key.
    virtual bool handleKey(int /*key*/) { return false; }
    virtual void placeByMode();
    virtual void placeInMapArea();
    virtual void placeDialog();
    virtual void placeAsPanel() { placeBesideOthers(); }
    virtual void rememberPosition();
    virtual int stackedOffset() const;
    virtual void placeBesideOthers();
    virtual void RefreshDialog(bool unused = false);
    virtual void presentDialog();
    // The part of the dialog's picture inside `area` (screen pixels) onto the screen buffer.
    virtual void presentDialogWithin(const platform::Rect& area);
    // Whether presenting the picture writes every pixel of `area`: inside the dialog, clear of
    // its rounded corners, with a picture of the dialog's size.
    bool pictureCovers(const platform::Rect& area) const;
    // The same, leaving aside the squares of the rounded corners; and those squares within `area`.
    bool pictureCoversBesideCorners(const platform::Rect& area) const;
    std::vector<platform::Rect> cornersWithin(const platform::Rect& area) const;
    // Whether presenting the dialog within `area` comes to its picture's pixels alone (it covers
    // the area); a dialog that draws more over its picture when presented says no.
    virtual bool pictureShowsAloneWithin(const platform::Rect& area) const { return pictureCovers(area); }
    virtual void onShow() {}
    virtual void onHide() {}
    // Builds `root` and its tree; returns at once when the root exists already.
    virtual void buildPanels() = 0;
    virtual void placeCloseBox();
    virtual void afterShow();
    virtual bool handleKeyDown(int key);
    virtual bool handleChar(int character);
    // Asked first for every message the dialog gets; true takes it.
    virtual bool handleMessageHook(std::uint32_t /*message*/, std::uintptr_t /*wParam*/, std::intptr_t /*lParam*/)
    {
        return false;
    }

    // The dialog rectangle from the root (client coordinates); -1, -1, 0, 0 without a root.
    void computeRectangle();
    // The root's rectangle now (origin + offset + position, scaled size).
    struct Box {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
    };
    Box rootBox() const;

    // The root moved to (x, y), kept inside the client area, then remembered.
    void moveRootTo(int x, int y);

    // Drawing into the dialog's own picture; pairs nest.
    void beginDialogDraw(bool copyMap);
    void endDialogDraw();
    // The window's drawing target as the target, so text is measured before a picture exists.
    void beginDirectDraw();
    void endDirectDraw();
    void saveBackground();
    // A modal dialog reads again what lies beneath it, after the map or a dialog under it changed.
    void readBackgroundAgain();
    // Whether a modal dialog's background, copied at the start of a draw, fills its whole picture.
    bool backgroundCoversPicture() const;
    void releaseBitmaps();
    void deleteBitmaps();
    void toggleVisible();

    // Dragging: edge tests, one pointer step (client coordinates), the move itself.
    bool blockedLeft(int dx) const;
    bool blockedRight(int dx) const;
    bool blockedUp(int dy) const;
    bool blockedDown(int dy) const;
    // One pointer move of a drag; true when the dialog moved.
    bool dragStep(int px, int py);
    void dragBy(int dx, int dy);

    void keepAnchorVisible();
    bool coversHex(int column, int row) const;

    // A blocking run outside the dialog stack (no dialog of the program runs this way): built,
    // shown, run in runWindowLoop until it ends, hidden, its pictures and tree released.
    void runBlocking();

    const platform::Surface* bitmap() const { return dialogBitmap.get(); }
    const platform::Surface* backgroundPicture() const { return background.get(); }

    int placementMode;
    bool draggable;
    int pointerAtShowX = 0;
    int pointerAtShowY = 0;
    bool restorePointerOnClose;
    int pointerTargetId;
    bool dragging = false;
    bool dragMoved = false;
    int dragLastX = -1;
    int dragLastY = -1;
    bool modal;
    bool refreshPanelsOnClose;
    bool freshShow = true;
    bool recentreOnClose;
    bool anchorAtSelectedUnit;
    // The opener drew the map for the selection it made: a view that stays is not drawn again.
    bool mapDrawnByOpener = false;
    int anchorColumn;
    int anchorRow;
    bool dirty = true;
    bool visible = true;
    std::function<void()> onClosed;
    int drawNesting = 0;
    int closeBoxX = 0;
    int closeBoxY = 0;
    std::shared_ptr<DialogStackPanel> root;
    int screenX = -1;
    int screenY = -1;
    int width = 0;
    int height = 0;
    bool showCloseBox = true;

private:
    // What the composed screen shows beneath the dialog's rectangle, into `into`.
    void readBeneath(platform::Surface& into);

    std::unique_ptr<platform::Surface> dialogBitmap;
    std::unique_ptr<platform::Surface> background;
    std::unique_ptr<DrawContext> drawDc;
    DrawContext* savedDrawDc = nullptr;
    // The rounded outline of the last rectangle presented: panels present at the same place again
    // and again, and the region is costly to build.
    platform::Rect outlineRect_{};
    platform::Region outline_;
    const platform::Region& outlineFor(const platform::Rect& r);
};

// Where every component draws: the drawing target, pointed at a dialog's picture while it draws.
inline DrawContext*& dialogDrawDc() { return drawTargetDc; }

// The number of nested RefreshDialog calls running.
extern int dialogRefreshDepth;

// Set while runWindowLoop runs; cleared by a resize to a new size, which ends the loop.
extern std::uint8_t windowLoopRunning;
// Takes the main window's messages until a command, the window's end or a resize to a new size
// (input queued before it is dropped first); other messages are dispatched. False when a quit
// ended it: the quit is posted again for the outer loop. The button repeat timer ends with it.
bool runWindowLoop();

// Adds the title block (force roundel, title, divider, subtitle) at the top of a dialog's root.
void addTitlePanel(BaseDialog& dialog, int force, const std::string& title, const std::string& subtitle);
// The same for the side to move, its force name as the subtitle.
void addForceTitlePanel(BaseDialog& dialog, const std::string& title);
// The title block into a row of its own: the block centres itself vertically in its parent, so
// a dialog whose root is a column gives it a row.
void addTitlePanel(BaseStackPanel& panel, int force, const std::string& title, const std::string& subtitle);
void addForceTitlePanel(BaseStackPanel& panel, const std::string& title);
