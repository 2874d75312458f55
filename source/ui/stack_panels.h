// Stack panels, the inner nodes of every component tree: a row or a column of children with
// paddings and a background, the root panel of a dialog with its screen origin and clamped moves,
// the layout of a whole tree, and the label-and-value rows dialogs are made of.
#pragma once

#include "ui/base_component.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

class GameFont;
class UberBitmap;

// Paddings (left, top, right, bottom) a background style starts a panel with.
struct Paddings {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
Paddings paddingsForStyle(int backgroundStyle);
// The background of a style (4 to 7 the large box of the "boxes" sheet, widened or raised for 6
// and 7; others none) drawn at (x, y) with the panel's size.
void drawPanelBackground(int style, int x, int y, int width, int height);

class BaseStackPanel : public BaseComponent {
public:
    BaseStackPanel(bool horizontal, int alignment, int px, int py, int pw, int ph, int backgroundStyle,
                   const char* name);
    ~BaseStackPanel() override;

    const char* typeName() const override { return "BaseStackPanel"; }
    bool handleMouse(const ComponentPtr& self, int x, int y, const ComponentPtr& root, const DialogPtr& dialog) override;
    bool handleHotKey(const ComponentPtr& self, int key) override;
    bool handleChar(int key) override;
    bool setTextById(int id, const std::string& text) override;
    void setToolTipStatus(const std::string& text) override;
    ComponentPtr findComponent(const ComponentPtr& self, const ComponentVisitor& visitor) override;
    void moveCursorHere(int originX, int originY, int imageIndex) override;
    void resetChildrenLayout(bool keepComputedSize) override;
    void resetLayout(bool keepComputedSize) override;
    void draw(int parentX, int parentY, int layer) override;
    void dumpLayout(int depth) override;
    void measurePass() override;
    void fitToContent() override;
    void stretchPass() override;
    void placementPass() override;
    void latePlacementPass() override;
    void finishLayout() override;
    void autoSizeWidth() override;
    void autoSizeHeight() override;
    void stretchChildrenWidths() override;
    void stretchChildrenHeights() override;
    void placeChildren() override;
    void placeChildrenLate() override;
    virtual int measureContentWidth();
    virtual int measureContentHeight();

    // Takes a new component into the panel (the panel owns it) and returns it for further setup.
    template <typename T>
        requires std::is_base_of_v<BaseComponent, T>
    T* addChildPanel(T* child)
    {
        return addChildPanel(std::shared_ptr<T>(child)).get();
    }
    template <typename T>
        requires std::is_base_of_v<BaseComponent, T>
    std::shared_ptr<T> addChildPanel(std::shared_ptr<T> child)
    {
        if (child == nullptr)
            return child;  // nothing to hold; the tree never carries empty children
        child->parent = this;
        children.push_back(child);
        return child;
    }
    // A picture drawn as the background; a preferred size from content takes the picture's.
    void setBackground(UberBitmap* bitmap, bool alpha);
    // Every child without a click function gets this panel's, down the whole tree.
    void propagateOnClick();
    // A row of a label at the left and a value at the right, stretched to this panel's width.
    BaseStackPanel* addStrItemPanel(int colourMode, GameFont& font, const char* name, const std::string& label,
                                    const std::string& value);
    BaseStackPanel* addFormattedStrItemPanel(int value, const char* format, int colourMode, GameFont& font,
                                             const char* name, const std::string& label);

    // Places one child by its alignment after `previous` (null for the first).
    void placeComponent(BaseComponent& child, const BaseComponent* previous, bool row) const;

    bool horizontal;
    bool uniform = false;  // every child one common size (tab bars)
    std::vector<ComponentPtr> children;
    int backgroundStyle;
    int paddingLeft = 0;
    int paddingTop = 0;
    int paddingRight = 0;
    int paddingBottom = 0;
    std::string backgroundName;  // a picture by name, loaded on first draw and kept
    bool backgroundAlpha = false;
    UberBitmap* backgroundBitmap = nullptr;  // not owned

protected:
    // The axis-free core of the measure and stretch steps, on the width or the height axis.
    int measureContent(bool widthAxis);
    // The point to each child in order; true from the first that claims it.
    bool offerToChildren(int x, int y, const ComponentPtr& root, const DialogPtr& dialog);
    void stretchChildren(bool widthAxis);
    void drawBackgroundPicture(int parentX, int parentY);

private:
    std::unique_ptr<UberBitmap> namedBackground_;  // the picture of backgroundName
    std::string namedBackgroundLoaded_;            // the name it was loaded for
};

class StaticStackPanel : public BaseStackPanel {
public:
    using BaseStackPanel::BaseStackPanel;
    const char* typeName() const override { return "StaticStack"; }
};

// The root of a dialog's tree. Its origin is the dialog's place in the client area; every
// component's position is relative to it. Paddings are the style's plus 15 on every side.
class DialogStackPanel : public BaseStackPanel {
public:
    DialogStackPanel(bool horizontal, int alignment, int px, int py, int pw, int ph, int backgroundStyle,
                     const char* name);
    const char* typeName() const override { return "DialogStackPanel"; }
    // Takes client coordinates.
    bool handleMouse(const ComponentPtr& self, int x, int y, const ComponentPtr& root, const DialogPtr& dialog) override;
    void placeChildren() override;
    // The content area, edges included (client coordinates).
    virtual bool containsPoint(int sx, int sy) const;
    // The padding ring, where a dialog is grabbed to drag it.
    virtual bool frameContainsPoint(int sx, int sy) const;
    // Moves the origin, kept inside the client area (left and top first).
    virtual void moveBy(int dx, int dy);
    virtual void moveTo(int sx, int sy);
    // The background and the children: into the dialog's own picture when `local`, else straight
    // onto the screen at the origin.
    virtual void drawTree(bool local);
    // False when both are already the defaults.
    bool setDefaultToolTips(const std::string& text, const std::string& status);
    // The whole layout of the tree, in its eleven passes.
    void layoutTree();

    std::string defaultToolTipText;
    std::string defaultToolTipStatus;
    int originX = 0;
    int originY = 0;

protected:
    void drawChildren(bool local, int layer);
};

// A root that draws its tree twice: layer 0, then the overlays of layer 1.
class DialogStackPanel2 : public DialogStackPanel {
public:
    using DialogStackPanel::DialogStackPanel;
    const char* typeName() const override { return "DialogStackPanel2"; }
    void drawTree(bool local) override;
};
