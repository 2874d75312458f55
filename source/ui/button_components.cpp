// The button base and the framework's hover, hot-key and repeat bookkeeping.
#include "ui/button_components.h"

#include "graphics/input_helpers.h"
#include "ui/base_dialog.h"
#include "ui/dialog_stack.h"
#include "ui/game_cursors.h"
#include "ui/stack_panels.h"

#include <algorithm>

int repeatInterval = kFirstRepeatInterval;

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
    const auto free = std::ranges::find(hotKeys, 0);
    if (free != hotKeys.end())
        *free = key;
}

bool BaseButtonComponent::hasHotKey(int key) const
{
    return key != 0 && std::ranges::find(hotKeys, key) != hotKeys.end();
}

bool BaseButtonComponent::handleHotKey(const ComponentPtr& self, int key)
{
    if (!hasHotKey(key))
        return false;
    rememberedComponents().activeButton = self;
    return true;
}

const platform::Cursor* BaseButtonComponent::getCursor() const
{
    return gameCursor(clickAction ? hoverCursor : CursorId::pointer);
}

void BaseButtonComponent::warpCursorToCentre(int originX, int originY) const
{
    warpCursor(originX + x + offsetX + effectiveWidth() / 2, originY + y + offsetY + effectiveHeight() / 2);
}

void BaseButtonComponent::moveCursorHere(int originX, int originY, int /*imageIndex*/)
{
    if (cursorTarget)
        warpCursorToCentre(originX, originY);
}

bool BaseButtonComponent::beginDraw(int parentX, int parentY, int layer, int& drawX, int& drawY)
{
    if (layer != drawLayer)
        return false;
    drawX = parentX + x + offsetX;
    drawY = parentY + y + offsetY;
    lastDrawX = drawX;
    lastDrawY = drawY;
    return visible;
}

void setHoveredComponent(const ComponentPtr& component, const DialogPtr& dialog)
{
    RememberedComponents& remembered = rememberedComponents();
    const ComponentPtr previous = remembered.hovered.lock();
    if (previous == component && previous != nullptr)
        return;
    if (auto* button = dynamic_cast<BaseButtonComponent*>(previous.get())) {
        button->buttonState = 0;
        if (dialog != nullptr)
            dialog->needsRedraw = true;
    }
    remembered.hovered = component;
    if (auto* button = dynamic_cast<BaseButtonComponent*>(component.get()))
        button->buttonState = remembered.pressed.lock() == component ? 3 : 2;
}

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
    rememberedComponents().activeButton.reset();
    const auto& stack = dialogStack();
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
        if (dialog->modal)
            return false;
    }
    return false;
}
