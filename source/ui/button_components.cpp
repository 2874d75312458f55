// The button base and the framework's hover, hot-key and repeat bookkeeping.
#include "ui/button_components.h"

#include "fonts/font_table.h"
#include "fonts/game_font.h"
#include "graphics/bitmap_drawing.h"
#include "graphics/bitmap_sets.h"
#include "graphics/boxes.h"
#include "mapview/input_helpers.h"
#include "graphics/screen_text.h"
#include "graphics/standard_bitmaps.h"
#include "ui/base_dialog.h"
#include "ui/dialog_stack.h"
#include "graphics/game_cursors.h"
#include "ui/scaled_drawing.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

#include <algorithm>

// Draws the push-button, arrow, thumb, caption and check-box components and keeps the hover and
// hot-key state they share. A button's draw() takes its position from parent position plus own
// position plus offset, then picks a sheet cell or a caption plate and hands it to the current
// draw context. Which button is hovered, pressed or activated by key lives in
// rememberedComponents(); setHoveredComponent() and clearHover() translate it into buttonState,
// which the picture buttons read to choose their sheet. Key presses enter through
// dispatchKeyDown(), which walks the dialog stack and leaves the button found in activeButton.
int repeatInterval = kFirstRepeatInterval;

// Starting from 200 the steps of 10 land exactly on the floor: 200, 190, ... 60, 50, then 50 for
// good.
int nextRepeatInterval(int interval)
{
    return interval > kShortestRepeatInterval ? interval - 10 : interval;
}

BaseButtonComponent::BaseButtonComponent(bool cursorTarget, const char* name)
    : BaseComponent(name), cursorTarget(cursorTarget)
{
    hoverCursor = CursorId::finger;
}

void BaseButtonComponent::addHotKey(int key)
{
    // Zero marks a free slot, so key 0 cannot be registered. A key added twice takes two slots.
    const auto free = std::ranges::find(hotKeys, 0);
    if (free != hotKeys.end())
        *free = key;
}

bool BaseButtonComponent::hasHotKey(int key) const
{
    // Unused slots hold 0; without the first test, key 0 would match every button with a free
    // slot.
    return key != 0 && std::ranges::find(hotKeys, key) != hotKeys.end();
}

bool BaseButtonComponent::handleHotKey(const ComponentPtr& self, int key)
{
    if (!hasHotKey(key))
        return false;
    // The click action is not run here. The button is remembered, and the result just says that
    // the key was taken.
    rememberedComponents().activeButton = self;
    return true;
}

const platform::Cursor* BaseButtonComponent::getCursor() const
{
    // Without a click action the button shows the plain pointer, whatever hoverCursor is set to.
    return gameCursor(clickAction ? hoverCursor : CursorId::pointer);
}

void BaseButtonComponent::warpCursorToCentre(int originX, int originY) const
{
    warpCursor(originX + x + offsetX + effectiveWidth() / 2, originY + y + offsetY + effectiveHeight() / 2);
}

// The picture number is ignored at this level and cursorTarget alone decides; the picture buttons
// override this and compare the number instead.
void BaseButtonComponent::moveCursorHere(int originX, int originY, int /*imageIndex*/)
{
    if (cursorTarget)
        warpCursorToCentre(originX, originY);
}

bool BaseButtonComponent::beginDraw(int parentX, int parentY, int layer, int& drawX, int& drawY)
{
    // On a foreign layer drawX, drawY and the last draw position stay untouched, so callers must
    // not use the outputs after false.
    if (layer != drawLayer)
        return false;
    drawX = parentX + x + offsetX;
    drawY = parentY + y + offsetY;
    // Stored before visibility is considered, so a hidden button on its own layer still has a
    // current position.
    lastDrawX = drawX;
    lastDrawY = drawY;
    return visible;
}

// Moves the hover from one component to another. Either may be null or something other than a
// button; the casts then give null and the state change is skipped.
void setHoveredComponent(const ComponentPtr& component, const DialogPtr& dialog)
{
    RememberedComponents& remembered = rememberedComponents();
    const ComponentPtr previous = remembered.hovered.lock();
    // Staying on the same component must not reset its state. Two nulls fall through, which merely
    // stores null again.
    if (previous == component && previous != nullptr)
        return;
    if (auto* button = dynamic_cast<BaseButtonComponent*>(previous.get())) {
        button->buttonState = 0;
        if (dialog != nullptr)
            dialog->dirty = true;
    }
    remembered.hovered = component;
    // The pressed component gets state 3 when the mouse comes back to it, so dragging off a held
    // button and back goes 3, 0, 3.
    if (auto* button = dynamic_cast<BaseButtonComponent*>(component.get()))
        button->buttonState = remembered.pressed.lock() == component ? 3 : 2;
}

// Forgets both the hovered and the clicked component but leaves the pressed one alone. Unlike
// setHoveredComponent(), it has no dialog to mark dirty.
void clearHover()
{
    RememberedComponents& remembered = rememberedComponents();
    if (auto* button = dynamic_cast<BaseButtonComponent*>(remembered.hovered.lock().get()))
        button->buttonState = 0;
    remembered.hovered.reset();
    remembered.clicked.reset();
}

bool dispatchKeyDown(int key)
{
    // Cleared before the walk, so a key that nothing takes does not leave the button of an earlier
    // key behind.
    rememberedComponents().activeButton.reset();
    const auto& stack = dialogStack();
    // The top dialog is at the back of the stack, hence the reverse order.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        const DialogPtr& dialog = *it;
        if (dialog == nullptr)
            continue;
        if (dialog->handleKey(key))
            return true;
        if (dialog->root == nullptr)
            continue;
        if (dialog->root->handleHotKey(dialog->root, key))
            return true;
        // Tested after the dialog's own hook and its buttons: a modal dialog may use the key
        // itself but keeps it from the dialogs below.
        if (dialog->modal)
            return false;
    }
    return false;
}

// ---- The family ----

namespace {

void drawPiece(int x, int y, int width, int height, const UberBitmap& sheet, int sx, int sy)
{
    // Without a current draw context the call does nothing.
    if (platform::DrawContext* dc = currentDrawContext())
        drawStandardBitmap(*dc, x, y, width, height, sheet, sx, sy, false, kSizeKindPlain);
}

// State 0 and any value outside 1 to 3 fall back to the normal sheet.
const UberBitmap& smallerSheet(int state)
{
    switch (state) {
    case 1: return screenPictureInUse(standardButtonsSmallerDownBitmap);
    case 2: return screenPictureInUse(standardButtonsSmallerHoverBitmap);
    case 3: return screenPictureInUse(standardButtonsSmallerDownHoverBitmap);
    default: return screenPictureInUse(standardButtonsSmallerNormalBitmap);
    }
}

const UberBitmap& largeSheet(int state)
{
    switch (state) {
    case 1: return screenPictureInUse(standardButtonsDownBitmap);
    case 2: return screenPictureInUse(standardButtonsHoverBitmap);
    case 3: return screenPictureInUse(standardButtonsDownHoverBitmap);
    default: return screenPictureInUse(standardButtonsNormalBitmap);
    }
}

// The cell of a picture number in a sheet of `side`-pixel cells; the first row is never used.
void drawButtonCell(const UberBitmap& sheet, int side, int imageIndex, int x, int y)
{
    // A negative number means no picture, so nothing is drawn.
    if (imageIndex < 0)
        return;
    // The hundreds give the column and the rest the row, moved down by one: 215 with 40-pixel
    // cells reads from x = 80, y = 640.
    drawPiece(x, y, side, side, sheet, (imageIndex / 100) * side, (imageIndex % 100 + 1) * side);
}

// A caption button's text by id; its size stays as it was measured.
bool replaceCaptionById(int id, int wanted, std::string& caption, const std::string& text)
{
    if (wanted != id)
        return false;
    caption = text;
    return true;
}

int iconCell(int icon, int firstColumn)
{
    const int i = ((icon % 100) + 100) % 100;  // a negative icon number counts like its positive rest
    // Tens move to the next column and units go down the rows: icon 37 with first column 3 gives
    // 300 + 300 + 7 = 607, which drawButtonCell() reads from column 6, row 8.
    return firstColumn * 100 + (i / 10) * 100 + i % 10;
}

}  // namespace

StandardButtonComponent::StandardButtonComponent(int imageIndex)
    : BaseButtonComponent(false, "StdButton"), imageIndex(imageIndex)
{
    setLayout(-1, 0, -1, -1, 40, 40);
}

void StandardButtonComponent::draw(int parentX, int parentY, int layer)
{
    int dx = 0;
    int dy = 0;
    if (beginDraw(parentX, parentY, layer, dx, dy))
        drawButtonCell(smallerSheet(buttonState), 40, imageIndex, dx, dy);
}

void StandardButtonComponent::moveCursorHere(int originX, int originY, int wanted)
{
    // The button is looked up by its picture, so a call meant for another picture leaves the
    // pointer where it is.
    if (wanted == imageIndex)
        warpCursorToCentre(originX, originY);
}

StandardLargeButtonComponent::StandardLargeButtonComponent(int imageIndex, bool framed)
    : BaseButtonComponent(false, "StdButton"), imageIndex(imageIndex), framed(framed)
{
    scaled = true;
    setLayout(-1, 0, -1, -1, -1, -1);
    // The layout above leaves the size at -1; this call supplies it from `framed`, which must
    // already be set.
    applyDefaultSize();
}

void StandardLargeButtonComponent::applyDefaultSize()
{
    // The frame adds 4 pixels on each side of the 50-pixel picture. Call this again after changing
    // `framed`.
    const int side = framed ? 58 : 50;
    setPreferredSize(side, side);
}

void StandardLargeButtonComponent::draw(int parentX, int parentY, int layer)
{
    // beginDraw() is not used because the stored position must be that of the picture, 4 pixels
    // inside the frame, and not the component's corner.
    if (layer != drawLayer)
        return;
    int dx = parentX + x + offsetX;
    int dy = parentY + y + offsetY;
    if (framed) {
        dx += 4;
        dy += 4;
    }
    lastDrawX = dx;
    lastDrawY = dy;
    if (!visible)
        return;
    platform::DrawContext* dc = currentDrawContext();
    if (dc == nullptr)
        return;
    // The same plaque, frame and contrast fill as every framed 50-pixel box.
    if (framed && frameBitmap.hasImage())
        drawFramedBackground(*dc, dx - 4, dy - 4, 58, 58, innerPlaqueBitmap, FrameStyle::B);
    if (scaled) {
        // The transform object lives for this one block, so the frame above is drawn outside its
        // scope.
        const ScaledTransform scaling(dx, dy);
        drawButtonCell(largeSheet(buttonState), 50, imageIndex, dx, dy);
    } else {
        drawButtonCell(largeSheet(buttonState), 50, imageIndex, dx, dy);
    }
}

void StandardLargeButtonComponent::moveCursorHere(int originX, int originY, int wanted)
{
    // For the unit icon classes imageIndex holds the converted cell, so `wanted` must be the cell,
    // such as 607, and not icon number 37.
    if (wanted == imageIndex)
        warpCursorToCentre(originX, originY);
}

// Icons 0 to 99 fill columns 3 to 12 here; the second icons use columns 16 to 25, so the two
// ranges do not overlap.
int firstUnitIconCell(int icon)
{
    return iconCell(icon, 3);
}

int secondUnitIconCell(int icon)
{
    return iconCell(icon, 16);
}

StandardFirstUnitIconComponent::StandardFirstUnitIconComponent(int icon, bool framed)
    : StandardLargeButtonComponent(firstUnitIconCell(icon), framed)
{
}

// Takes an icon number, whereas the base class's setImage() takes a finished cell number.
void StandardFirstUnitIconComponent::setImage(int icon)
{
    imageIndex = firstUnitIconCell(icon);
}

StandardSecondUnitIconComponent::StandardSecondUnitIconComponent(int icon, bool framed)
    : StandardLargeButtonComponent(secondUnitIconCell(icon), framed)
{
}

void StandardSecondUnitIconComponent::setImage(int icon)
{
    imageIndex = secondUnitIconCell(icon);
}

ScrollPiece scrollArrowPiece(bool upArrow, int buttonState)
{
    static constexpr int columns[4] = {0, 17, 35, 53};
    // Anything outside 1 to 3 counts as normal, which keeps the index inside the table. A hovered
    // down arrow (state 2) gives x = 35, y = 38.
    const int state = buttonState >= 1 && buttonState <= 3 ? buttonState : 0;
    return {columns[state], upArrow ? 0 : 38};
}

StandardScrollButtonComponent::StandardScrollButtonComponent(bool upArrow)
    : BaseButtonComponent(false, "StdButton"), upArrow(upArrow)
{
    setLayout(-1, 0, -1, -1, 18, 18);
}

void StandardScrollButtonComponent::draw(int parentX, int parentY, int layer)
{
    int dx = 0;
    int dy = 0;
    if (!beginDraw(parentX, parentY, layer, dx, dy))
        return;
    const ScrollPiece piece = scrollArrowPiece(upArrow, buttonState);
    // The picture sits 1 pixel lower for the up arrow and 5 higher for the down arrow; lastDrawY
    // keeps the unshifted position.
    drawPiece(dx, upArrow ? dy + 1 : dy - 5, 18, 18, scrollbarBitmap, piece.sourceX, piece.sourceY);
}

void StretchScrollButtonComponent::draw(int parentX, int parentY, int layer)
{
    int dx = 0;
    int dy = 0;
    if (!beginDraw(parentX, parentY, layer, dx, dy))
        return;
    // The track goes first, since the thumb is painted over it.
    if (parent != nullptr)
        drawScrollTrack(dx, parentY + parent->top() + 1, parent->effectiveHeight() - 1);
    drawScrollThumb(dx, dy, effectiveHeight());
}

void StretchScrollButtonComponent::setThumbPosition(float fraction)
{
    const int track = parent != nullptr ? parent->effectiveHeight() : 0;
    // With a track of 200, a thumb of 50 and fraction 0.5 the offset is 75. The fraction is not
    // clamped, and a later change of length does not update the offset.
    setOffsetY(static_cast<int>(static_cast<float>(track - effectiveHeight()) * fraction));
}

void StretchScrollButtonComponent::setThumbLength(float fraction)
{
    const int track = parent != nullptr ? parent->effectiveHeight() : 0;
    const int trackWidth = parent != nullptr ? parent->effectiveWidth() : 0;
    // For a track of 200 by 18, fraction 0.25 gives 50, while 0.05 gives 10 and is raised to 18 so
    // the thumb stays large enough to see.
    height = std::max(static_cast<int>(static_cast<float>(track) * fraction), trackWidth);
}

void drawCaptionButton(int frameStyle, int x, int y, int width, int height, const std::string& caption,
                       int colourMode, bool altColour, GameFont& font, int raise)
{
    const TextExtent extent = dialogTextExtent(font, caption);
    int tx = x;
    int ty = y;
    if (frameStyle != -1) {
        if (platform::DrawContext* dc = currentDrawContext())
            drawTextPlate(*dc, frameStyle, x, y, width, height);
        tx = x + (width - extent.width) / 2;
        // The added 1 rounds an odd gap up: height 20, text 13 and raise 3 give (7 + 1) / 2 - 3 =
        // 1 pixel below the top.
        ty = y + (height - extent.height + 1) / 2 - raise;
    }
    // Left until after the plate, so a button without a caption still shows its frame.
    if (caption.empty())
        return;
    font.useAlternateTextColor = altColour;
    drawTextAt(colourMode, caption, tx, ty, true, font);
    // The flag belongs to the font object, which other texts may use; left set, it would carry
    // over to them.
    font.useAlternateTextColor = false;
}

WideButtonComponent::WideButtonComponent(const char* name, const std::string& caption)
    : BaseButtonComponent(false, name), caption(caption)
{
    setLayout(-1, 0, -1, -1, 55, 20);
    if (!caption.empty())
        applyFontSize();
}

void WideButtonComponent::applyFontSize()
{
    if (!WideButtonFont.isWindowsFont()) {
        setPreferredSize(55, 20);
        return;
    }
    // Both measures are at least 8, so the smallest result is 75 x 20. A character width of 10
    // gives 68.75 + 20, cut to 88.
    setPreferredSize(static_cast<int>(std::max(WideButtonFont.charWidth, 8.0) * 6.875 + 20),
                     static_cast<int>(std::max(WideButtonFont.lineHeight, 8.0) * 2.5));
}

void WideButtonComponent::setFrameStyle(int style)
{
    frameStyle = style;
    if (style != -1) {
        applyFontSize();
        return;
    }
    // Measures the caption as it is now; assigning `caption` later does not change the size.
    const TextExtent extent = dialogTextExtent(DialogMediumFont, caption);
    setPreferredSize(extent.width, extent.height);
}

void WideButtonComponent::draw(int parentX, int parentY, int layer)
{
    int dx = 0;
    int dy = 0;
    if (beginDraw(parentX, parentY, layer, dx, dy))
        drawCaptionButton(frameStyle, dx, dy, preferredWidth, preferredHeight, caption, enabled ? 0 : 2, false,
                          WideButtonFont, 3);
}

WideTextButtonComponent::WideTextButtonComponent(bool cursorTarget, const std::string& caption, bool doubleWidth,
                                                 const char* name)
    : BaseButtonComponent(cursorTarget, name), caption(caption), doubleWidth(doubleWidth)
{
    setLayout(-1, 0, -1, -1, doubleWidth ? 272 : 136, 22);
}

bool WideTextButtonComponent::setTextById(int wanted, const std::string& text)
{
    return replaceCaptionById(id, wanted, caption, text);
}

void WideTextButtonComponent::draw(int parentX, int parentY, int layer)
{
    int dx = 0;
    int dy = 0;
    if (!beginDraw(parentX, parentY, layer, dx, dy))
        return;
    // Measured at each draw, so a text set through setTextById() gets a fitting frame at once.
    const TextExtent extent = dialogTextExtent(TextButtonFont, caption);
    // The frame grows with a long caption; the button's own size, its hit area, stays.
    const int w = std::max(doubleWidth ? 272 : 136, extent.width + 6);
    const int h = std::max(extent.height + 6, 22);
    // A disabled button uses colour mode 2 in place of its own captionColour.
    drawCaptionButton(frameStyle, dx, dy, w, h, caption, enabled ? captionColour : 2, altColour, TextButtonFont);
}

StartTextButtonComponent::StartTextButtonComponent(const std::string& caption, const char* name)
    : BaseButtonComponent(false, name), caption(caption)
{
    // The size is settled here once: a caption 640 wide gives 646, a short one 600. setTextById()
    // does not measure again, though drawing still centres the new text.
    const TextExtent extent = dialogTextExtent(TitleScreenFont, caption);
    captionWidth = extent.width;
    captionHeight = extent.height;
    setLayout(-1, 0, -1, -1, std::max(600, captionWidth + 6), std::max(50, captionHeight + 6));
}

bool StartTextButtonComponent::setTextById(int wanted, const std::string& text)
{
    return replaceCaptionById(id, wanted, caption, text);
}

void StartTextButtonComponent::draw(int parentX, int parentY, int layer)
{
    int dx = 0;
    int dy = 0;
    if (beginDraw(parentX, parentY, layer, dx, dy))
        drawCaptionButton(frameStyle, dx, dy, preferredWidth, preferredHeight, caption,
                          enabled ? captionColour : 2, altColour, TitleScreenFont);
}

CheckBoxComponent::CheckBoxComponent(int newAlignment, bool isChecked, const char* name)
    : BaseButtonComponent(false, name), isChecked(isChecked)
{
    setLayout(-1, newAlignment, -1, -1, 14, 13);
}

void CheckBoxComponent::draw(int parentX, int parentY, int layer)
{
    // The check is done here without beginDraw(), so lastDrawX and lastDrawY are not updated by
    // drawing. buttonState has no effect on the picture.
    if (layer != drawLayer || !visible)
        return;
    // The checked picture lies 15 rows below the unchecked one, 13 for the box and 2 between them.
    drawPiece(parentX + x + offsetX, parentY + y + offsetY, 14, 13, checkBoxSmallBitmap, 2, isChecked ? 17 : 2);
}

LargeCheckBoxComponent::LargeCheckBoxComponent() : BaseButtonComponent(false, "LargeCheckBoxComponent")
{
    setLayout(-1, 7, -1, -1, 28, 26);
}

void LargeCheckBoxComponent::draw(int parentX, int parentY, int layer)
{
    if (layer != drawLayer || !visible)
        return;
    // Same arrangement at double size: 26 rows of box and 4 between put the checked picture at 34.
    drawPiece(parentX + x + offsetX, parentY + y + offsetY, 28, 26, checkBoxLargeBitmap, 4, isChecked ? 34 : 4);
}
