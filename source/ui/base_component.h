// The root of every element of the program's own interface: geometry and layout requests,
// appearance flags, tooltips, the hover cursor, the click, drag and hover-test functions, and the
// virtual operations through which a tree is laid out, drawn, hit-tested and offered keys.
#pragma once

#include "graphics/game_cursors.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class Cursor;
}

class BaseComponent;
class BaseStackPanel;
class BaseDialog;

using ComponentPtr = std::shared_ptr<BaseComponent>;
using DialogPtr = std::shared_ptr<BaseDialog>;
// (button: 0 left, 1 the others; x, y relative to the component; the flag that plays "click").
using ClickFunction = std::function<bool(int button, int x, int y, bool* playSound)>;
using HoverTestFunction = std::function<bool(int x, int y)>;
// Returns the component looked for, or null to go on.
using ComponentVisitor = std::function<ComponentPtr(const ComponentPtr&)>;

// Width and height at or above zero are sizes; these ask the layout for one.
inline constexpr int kSizeFromContent = -1;
inline constexpr int kSizeStretch = -2;

class BaseComponent {
public:
    explicit BaseComponent(const char* name = nullptr) : name(name) {}
    virtual ~BaseComponent() = default;
    BaseComponent(const BaseComponent&) = delete;
    BaseComponent& operator=(const BaseComponent&) = delete;

    virtual const char* typeName() const { return "BaseComponent"; }
    // The hit test of the mouse at dialog coordinates (x, y); records the hovered and clicked
    // component and the panel under the pointer, runs no callback.
    virtual bool handleMouse(const ComponentPtr& self, int x, int y, const ComponentPtr& root, const DialogPtr& dialog);
    virtual bool setFocus() { return false; }
    virtual bool handleHotKey(const ComponentPtr& /*self*/, int /*key*/) { return false; }
    virtual bool handleChar(int /*key*/) { return false; }
    virtual void setToolTipText(const std::string& text) { toolTipText = text; }
    virtual void setToolTipStatus(const std::string& text) { toolTipStatus = text; }
    virtual void setOffsetX(int value) { offsetX = value; }
    virtual void setOffsetY(int value) { offsetY = value; }
    virtual const platform::Cursor* getCursor() const;
    virtual ComponentPtr findComponent(const ComponentPtr& self, const ComponentVisitor& visitor);
    virtual bool setTextById(int /*id*/, const std::string& /*text*/) { return false; }
    // Draws at (left + parentX, top + parentY) of the dialog's surface when `layer` is the
    // component's and it is visible. A plain component is empty space.
    virtual void draw(int /*parentX*/, int /*parentY*/, int /*layer*/) {}
    virtual bool hasHotKey(int /*key*/) const { return false; }
    virtual void moveCursorHere(int /*originX*/, int /*originY*/, int /*imageIndex*/) {}
    virtual void resetChildrenLayout(bool /*keepComputedSize*/) {}
    virtual void resetLayout(bool keepComputedSize);
    virtual void fitToContent() {}
    virtual void finishLayout() {}
    virtual void measurePass();
    virtual void stretchPass();
    virtual void latePlacementPass();
    virtual void placementPass();
    virtual void autoSizeWidth() {}
    virtual void autoSizeHeight() {}
    virtual void stretchChildrenWidths() {}
    virtual void stretchChildrenHeights() {}
    virtual void placeChildrenLate() {}
    virtual void placeChildren() {}
    // One "Dialog:" line of the layout dump.
    virtual void dumpLayout(int depth);
    virtual void layoutHook() {}
    virtual void mouseHook() {}

    // Sizes as laid out, drawn and hit-tested: scaled components multiply a positive size by the
    // interface scale, truncated; -1 and -2 stay as they are.
    int effectiveWidth() const;
    int effectiveHeight() const;
    int left() const { return x + offsetX; }
    int top() const { return y + offsetY; }
    int right() const { return left() + effectiveWidth(); }
    int bottom() const { return top() + effectiveHeight(); }
    // Both edges count: a component of width w covers w + 1 columns.
    bool containsDialogPoint(int px, int py) const;
    void setLayout(int newId, int newAlignment, int px, int py, int pw, int ph);
    void setPreferredSize(int pw, int ph)
    {
        preferredWidth = pw;
        preferredHeight = ph;
    }

    bool scaled = false;
    const char* name = nullptr;  // static name shown by the layout dump; may be null
    int alignment = 0;           // 0 to 8, how the parent places it
    int marginX = 0;
    int marginY = 0;
    int x = -1;  // dialog coordinates; -1 not placed yet
    int y = -1;
    int width = kSizeFromContent;
    int height = kSizeFromContent;
    int offsetX = 0;
    int offsetY = 0;
    int drawLayer = 0;  // 1: drawn over every layer-0 component
    int preferredX = -1;
    int preferredY = -1;
    int preferredWidth = kSizeFromContent;
    int preferredHeight = kSizeFromContent;
    BaseStackPanel* parent = nullptr;
    int id = -1;
    std::string toolTipText;
    std::string toolTipStatus;
    // A table entry rather than a cursor, so a component never outlives the cursor it names.
    CursorId hoverCursor = CursorId::pointer;
    int textAlignX = 0;  // 0 start, 1 centre, 2 end
    int textAlignY = 1;  // 0 top, 1 centre, 2 bottom
    bool visible = true;
    bool enabled = true;
    ClickFunction onClick;
    ClickFunction onDrag;
    HoverTestFunction onHoverTest;
    // A left double click on the component or anything inside it that does not answer one itself.
    ClickFunction onDoubleClick;

protected:
    // A visible component under the point: hovered, clicked when it has a click function, and
    // the root it was reached through is the panel under the pointer. True when it claimed it.
    bool claimPoint(const ComponentPtr& self, const ComponentPtr& root, const DialogPtr& dialog);
};

// A size read for layout, drawing or hit testing: scaled by the interface scale when `scaled`
// and positive.
int scaledSize(int size, bool scaled);

// Writes one line of a layout dump under "Dialog:": indentation (depth blanks, at most nine),
// then `text`.
void logLayoutLine(int depth, const std::string& text);

// The framework's hover update and reset; they also drive the button states.
void setHoveredComponent(const ComponentPtr& component, const DialogPtr& dialog);
void clearHover();
