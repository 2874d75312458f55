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

// The hot key goes to the open dialogs from the top down: each dialog's own key hook, then the
// first button of its tree that owns the key; a modal dialog ends the walk. True when taken.
bool dispatchKeyDown(int key);

// The button repeat: the first tick after 200 ms, each next one 10 ms sooner, down to 50 ms.
inline constexpr int kFirstRepeatInterval = 200;
inline constexpr int kShortestRepeatInterval = 50;
extern int repeatInterval;
// The interval after a tick.
int nextRepeatInterval(int interval);
