// The component base: effective geometry, the leaf hit test, layout resets and the layout dump.
#include "ui/base_component.h"

#include "combat/air_log.h"
#include "fonts/display_settings.h"
#include "base/text_helpers.h"
#include "ui/dialog_stack.h"
#include "graphics/game_cursors.h"

#include <algorithm>

// Turns stored component geometry into effective sizes and supplies the default hit test and
// layout passes. scaledSize feeds effectiveWidth and effectiveHeight, and through them the right
// and bottom edges; handleMouse tests those edges and leaves a hit to claimPoint, which records it
// in the shared rememberedComponents. The layout passes call virtual hooks that do nothing here
// until a derived type overrides them.
int scaledSize(int size, bool scaled)
{
    if (!scaled || size <= 0)
        return size;
    // A size of 15 at a scale of 1.25 is 18.75 and becomes 18.
    return static_cast<int>(static_cast<float>(size) * uiScaleFactor);
}

int BaseComponent::effectiveWidth() const
{
    return scaledSize(width, scaled);
}

int BaseComponent::effectiveHeight() const
{
    return scaledSize(height, scaled);
}

bool BaseComponent::containsDialogPoint(int px, int py) const
{
    return left() <= px && px <= right() && top() <= py && py <= bottom();
}

void BaseComponent::setLayout(int newId, int newAlignment, int px, int py, int pw, int ph)
{
    id = newId;
    alignment = newAlignment;
    preferredX = px;
    preferredY = py;
    preferredWidth = pw;
    preferredHeight = ph;
}

bool BaseComponent::handleMouse(const ComponentPtr& self, int px, int py, const ComponentPtr& root,
                                const DialogPtr& dialog)
{
    // Runs before the test, so the hook is called for points that miss the component too.
    mouseHook();
    return containsDialogPoint(px, py) && claimPoint(self, root, dialog);
}

bool BaseComponent::claimPoint(const ComponentPtr& self, const ComponentPtr& root, const DialogPtr& dialog)
{
    if (!visible)
        return false;
    setHoveredComponent(self, dialog);
    RememberedComponents& remembered = rememberedComponents();
    // A component without a click function leaves the earlier clicked record in place.
    if (onClick)
        remembered.clicked = self;
    remembered.panelUnderPointer = root;
    return true;
}

const platform::Cursor* BaseComponent::getCursor() const
{
    return gameCursor(hoverCursor);
}

ComponentPtr BaseComponent::findComponent(const ComponentPtr& self, const ComponentVisitor& visitor)
{
    return visitor ? visitor(self) : nullptr;
}

void BaseComponent::resetLayout(bool keepComputedSize)
{
    x = preferredX;
    y = preferredY;
    // A size from content is reset even when computed sizes are kept, so that it is measured
    // again: with keepComputedSize, a preferred -1 turns a width of 240 back into -1, while a
    // preferred -2 keeps 240.
    if (!keepComputedSize || preferredWidth == kSizeFromContent)
        width = preferredWidth;
    if (!keepComputedSize || preferredHeight == kSizeFromContent)
        height = preferredHeight;
}

void BaseComponent::measurePass()
{
    // The hook runs at the start of each of the four passes, so an override must bear repeated
    // calls.
    layoutHook();
    autoSizeWidth();
    autoSizeHeight();
}

void BaseComponent::stretchPass()
{
    layoutHook();
    stretchChildrenWidths();
    stretchChildrenHeights();
}

void BaseComponent::latePlacementPass()
{
    layoutHook();
    placeChildrenLate();
}

void BaseComponent::placementPass()
{
    layoutHook();
    placeChildren();
}

void BaseComponent::dumpLayout(int depth)
{
    logLayoutLine(depth, printfText("%s TL(%4d,%4d) DXY(%4d,%4d) RB(%4d,%4d)/out%2d,%2d %s", typeName(), left(),
                                       top(), effectiveWidth(), effectiveHeight(), right(), bottom(), marginX,
                                       marginY, name != nullptr ? name : ""));
}

void logLayoutLine(int depth, const std::string& text)
{
    constexpr int deepestIndent = 9;
    // Clamped before the cast below, where a negative depth would become a huge length.
    const int indent = std::clamp(depth, 0, deepestIndent);
    logCategoryLine("Dialog:", std::string(static_cast<std::size_t>(indent), ' ') + text);
}
