// Clickable components: the button base with its visual state, hot keys and actions, the
// framework's hover, hot-key and repeat bookkeeping, and the family of buttons drawn from the
// standard button, scroll-bar, caption and check-box sheets.
#pragma once

#include "ui/base_component.h"

#include <array>
#include <functional>
#include <string>

class GameFont;
class UberBitmap;

// (button: 0 left, 1 right, middle or a hot key; the flag that plays "click").
using ButtonAction = std::function<bool(int button, bool* playSound)>;

class BaseButtonComponent : public BaseComponent {
public:
    BaseButtonComponent(bool cursorTarget, const char* name);

    const char* typeName() const override { return "Button"; }
    bool handleHotKey(const ComponentPtr& self, int key) override;
    const platform::Cursor* getCursor() const override;
    bool hasHotKey(int key) const override;
    void moveCursorHere(int originX, int originY, int imageIndex) override;

    // The first free slot takes the key; a ninth key is dropped.
    void addHotKey(int key);
    // The screen point the pointer is put on: the centre of the button.
    void warpCursorToCentre(int originX, int originY) const;
    // Stores the draw position; true when the button is to be drawn at all.
    bool beginDraw(int parentX, int parentY, int layer, int& drawX, int& drawY);

    static constexpr int kHotKeySlots = 8;
    int buttonState = 0;  // 0 normal, 1 down (dialogs only), 2 hovered, 3 pressed under the mouse
    std::array<int, kHotKeySlots> hotKeys{};
    bool cursorTarget;
    int lastDrawX = -1;
    int lastDrawY = -1;
    ButtonAction repeatAction;
    ButtonAction clickAction;
    ButtonAction doubleClickAction;
};

// An image button of the 40-pixel standard sheets.
class StandardButtonComponent : public BaseButtonComponent {
public:
    explicit StandardButtonComponent(int imageIndex);
    const char* typeName() const override { return "StdButton"; }
    void draw(int parentX, int parentY, int layer) override;
    // Acts when `imageIndex` is this button's picture.
    void moveCursorHere(int originX, int originY, int imageIndex) override;
    virtual void setImage(int index) { imageIndex = index; }

    int imageIndex;
};

// An image button of the 50-pixel standard sheets, scaled with the interface, framed on request.
class StandardLargeButtonComponent : public BaseButtonComponent {
public:
    StandardLargeButtonComponent(int imageIndex, bool framed);
    const char* typeName() const override { return "StdButton"; }
    void draw(int parentX, int parentY, int layer) override;
    void moveCursorHere(int originX, int originY, int imageIndex) override;
    virtual void setImage(int index) { imageIndex = index; }
    // 58 x 58 framed, else 50 x 50.
    void applyDefaultSize();

    int imageIndex;
    bool framed;
};

// The cell of a unit's first and second icon (icon numbers count modulo 100).
int firstUnitIconCell(int icon);
int secondUnitIconCell(int icon);

class StandardFirstUnitIconComponent : public StandardLargeButtonComponent {
public:
    StandardFirstUnitIconComponent(int icon, bool framed);
    const char* typeName() const override { return "FirstUnitIcon"; }
    void setImage(int icon) override;
};

class StandardSecondUnitIconComponent : public StandardLargeButtonComponent {
public:
    StandardSecondUnitIconComponent(int icon, bool framed);
    const char* typeName() const override { return "SecondUnitIcon"; }
    void setImage(int icon) override;
};

// The up or down arrow of a scroll bar.
class StandardScrollButtonComponent : public BaseButtonComponent {
public:
    explicit StandardScrollButtonComponent(bool upArrow);
    const char* typeName() const override { return "ScrollButton"; }
    void draw(int parentX, int parentY, int layer) override;
    void moveCursorHere(int, int, int) override {}

    bool upArrow;
};
// The "scrollbar" piece of an arrow: index (up 0, down 4) + the state 1 to 3, else + 0.
struct ScrollPiece {
    int sourceX;
    int sourceY;
};
ScrollPiece scrollArrowPiece(bool upArrow, int buttonState);

// The thumb of a scroll bar over its track (the parent panel); it never takes the mouse itself.
class StretchScrollButtonComponent : public BaseButtonComponent {
public:
    StretchScrollButtonComponent() : BaseButtonComponent(false, "StretchButton") {}
    const char* typeName() const override { return "StretchButton"; }
    bool handleMouse(const ComponentPtr&, int, int, const ComponentPtr&, const DialogPtr&) override { return false; }
    void draw(int parentX, int parentY, int layer) override;
    // The thumb's offset: (track height - thumb height) x fraction.
    void setThumbPosition(float fraction);
    // The thumb's height: track height x fraction, at least the track's width.
    void setThumbLength(float fraction);
};

// A caption button sized from "WideButtonFont", with an optional caption-plate frame.
class WideButtonComponent : public BaseButtonComponent {
public:
    WideButtonComponent(const char* name, const std::string& caption);
    const char* typeName() const override { return "WideButton"; }
    void draw(int parentX, int parentY, int layer) override;
    // -1: no frame, sized to the caption in "DialogMediumFont".
    void setFrameStyle(int style);

    std::string caption;
    int frameStyle = 0;

private:
    void applyFontSize();
};

// A caption button 136 (or 272) x 22; a long caption widens the frame, not the hit area.
class WideTextButtonComponent : public BaseButtonComponent {
public:
    WideTextButtonComponent(bool cursorTarget, const std::string& caption, bool doubleWidth, const char* name);
    const char* typeName() const override { return "WideTextButton"; }
    bool setTextById(int id, const std::string& text) override;
    void draw(int parentX, int parentY, int layer) override;

    std::string caption;
    int captionColour = 0;
    bool doubleWidth;
    int frameStyle = 0;
    bool altColour = false;
};

// The title screen's caption button, at least 600 x 50.
class StartTextButtonComponent : public BaseButtonComponent {
public:
    StartTextButtonComponent(const std::string& caption, const char* name);
    const char* typeName() const override { return "WideTextButton"; }
    bool setTextById(int id, const std::string& text) override;
    void draw(int parentX, int parentY, int layer) override;

    std::string caption;
    int captionColour = 0;
    bool altColour = false;
    int frameStyle = 0;
    int captionWidth = 0;
    int captionHeight = 0;
};

// Check boxes; the owner's click action flips `isChecked`.
class CheckBoxComponent : public BaseButtonComponent {
public:
    CheckBoxComponent(int alignment, bool isChecked, const char* name);
    const char* typeName() const override { return "CheckBoxComponent"; }
    void draw(int parentX, int parentY, int layer) override;

    bool isChecked;
};

class LargeCheckBoxComponent : public BaseButtonComponent {
public:
    LargeCheckBoxComponent();
    const char* typeName() const override { return "LargeCheckBoxComponent"; }
    void draw(int parentX, int parentY, int layer) override;

    bool isChecked = false;
};

// Draws a caption centred in a caption plate of the given size (style 0, 1 or 8), shifted up by
// `raise`; with style -1 the caption alone at the position.
void drawCaptionButton(int frameStyle, int x, int y, int width, int height, const std::string& caption,
                       int colourMode, bool altColour, GameFont& font, int raise = 0);

// The hot key goes to the open dialogs from the top down: each dialog's own key hook, then the
// first button of its tree that owns the key; a modal dialog ends the walk. True when taken.
bool dispatchKeyDown(int key);

// The button repeat: the first tick after 200 ms, each next one 10 ms sooner, down to 50 ms.
inline constexpr int kFirstRepeatInterval = 200;
inline constexpr int kShortestRepeatInterval = 50;
extern int repeatInterval;
// The interval after a tick.
int nextRepeatInterval(int interval);
