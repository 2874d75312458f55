// Stack panels: measuring, growing, stretching and placing children, drawing backgrounds,
// forwarding the mouse, keys and texts, and the root panel's origin, hit areas and moves.
#include "ui/stack_panels.h"

#include "ui/screen_bounds.h"
#include "combat/air_log.h"
#include "graphics/bitmap_drawing.h"
#include "graphics/bitmap_sets.h"
#include "graphics/boxes.h"
#include "graphics/screen_blits.h"
#include "graphics/uber_bitmap.h"
#include "base/text_helpers.h"
#include "ui/text_components.h"

#include <algorithm>
#include <cstdio>

namespace {

// The panel's size and a child's on one axis, and their margins and paddings.
int sizeOn(const BaseComponent& c, bool widthAxis)
{
    return widthAxis ? c.effectiveWidth() : c.effectiveHeight();
}

int marginOn(const BaseComponent& c, bool widthAxis)
{
    return widthAxis ? c.marginX : c.marginY;
}

int preferredOn(const BaseComponent& c, bool widthAxis)
{
    return widthAxis ? c.preferredWidth : c.preferredHeight;
}

// Writes the computed size alone and leaves the preferred one as it was, so a child marked
// kSizeStretch there is still recognised by stretchChildren in a later layout.
void setSizeOn(BaseComponent& c, bool widthAxis, int value)
{
    (widthAxis ? c.width : c.height) = value;
}

}  // namespace

// The side without padding in styles 6 and 7 is the side on which drawPanelBackground pushes the
// box 15 pixels beyond the panel, so the two switches have to change together.
Paddings paddingsForStyle(int style)
{
    switch (style) {
    case 4:
    case 5: return {15, 15, 15, 15};
    case 6: return {0, 15, 15, 15};
    case 7: return {15, 0, 15, 15};
    default: return {};
    }
}

void drawPanelBackground(int style, int x, int y, int width, int height)
{
    platform::DrawContext* dc = currentDrawContext();
    if (dc == nullptr)
        return;
    // The large box is a whole plate with its rim: what lies beneath (the map, under a panel) never
    // shows through a dialog.
    switch (style) {
    case 4:
    case 5: drawLargeBox(*dc, x, y, width, height); break;
    // The width grows by the same 15 pixels as the shift, which keeps the right edge in place: a
    // panel at x 100 and 200 wide gets a box from 85, 215 wide, still ending at 300. Style 7 does
    // the same with the top and the height.
    case 6: drawLargeBox(*dc, x - 15, y, width + 15, height); break;
    case 7: drawLargeBox(*dc, x, y - 15, width, height + 15); break;
    default: break;
    }
}

BaseStackPanel::BaseStackPanel(bool horizontal, int newAlignment, int px, int py, int pw, int ph, int style,
                               const char* panelName)
    : BaseComponent(panelName), horizontal(horizontal), backgroundStyle(style)
{
    setLayout(-1, newAlignment, px, py, pw, ph);
    const Paddings p = paddingsForStyle(style);
    paddingLeft = p.left;
    paddingTop = p.top;
    paddingRight = p.right;
    paddingBottom = p.bottom;
}

BaseStackPanel::~BaseStackPanel() = default;

// ---- Forwarding ----

bool BaseStackPanel::handleMouse(const ComponentPtr& self, int px, int py, const ComponentPtr& root,
                                 const DialogPtr& dialog)
{
    mouseHook();
    // A point outside the panel ends the walk here, so a child that reaches beyond its panel gets
    // no mouse there.
    if (!containsDialogPoint(px, py))
        return false;
    // The children come first and the panel claims the point only when none of them took it; the
    // other way round a panel would swallow the clicks meant for its buttons.
    return offerToChildren(px, py, root, dialog) || claimPoint(self, root, dialog);
}

bool BaseStackPanel::offerToChildren(int px, int py, const ComponentPtr& root, const DialogPtr& dialog)
{
    // The first child that answers true ends the walk, so where two children overlap the earlier
    // one in the list wins.
    return std::ranges::any_of(children,
                               [&](const ComponentPtr& c) { return c->handleMouse(c, px, py, root, dialog); });
}

bool BaseStackPanel::handleHotKey(const ComponentPtr&, int key)
{
    // A key's action may rebuild the panel that holds it: the walk keeps its own references.
    const std::vector<ComponentPtr> walked = children;
    return std::ranges::any_of(walked, [key](const ComponentPtr& c) { return c->handleHotKey(c, key); });
}

bool BaseStackPanel::handleChar(int key)
{
    return std::ranges::any_of(children, [key](const ComponentPtr& c) { return c->handleChar(key); });
}

// Stops at the first child that reports success. When two components in the tree share an id, the
// later one keeps its old text.
bool BaseStackPanel::setTextById(int wanted, const std::string& text)
{
    return std::ranges::any_of(children, [&](const ComponentPtr& c) { return c->setTextById(wanted, text); });
}

void BaseStackPanel::setToolTipStatus(const std::string& text)
{
    toolTipStatus = text;
    for (const ComponentPtr& child : children)
        child->setToolTipStatus(text);
}

// Depth first, with the panel itself asked last: a match inside a panel is found before the panel
// that contains it. An empty result means that nothing in this subtree matched.
ComponentPtr BaseStackPanel::findComponent(const ComponentPtr& self, const ComponentVisitor& visitor)
{
    for (const ComponentPtr& child : children)
        if (ComponentPtr found = child->findComponent(child, visitor))
            return found;
    return BaseComponent::findComponent(self, visitor);
}

void BaseStackPanel::moveCursorHere(int originX, int originY, int imageIndex)
{
    for (const ComponentPtr& child : children)
        child->moveCursorHere(originX, originY, imageIndex);
}

void BaseStackPanel::resetChildrenLayout(bool keepComputedSize)
{
    for (const ComponentPtr& child : children)
        child->resetLayout(keepComputedSize);
}

void BaseStackPanel::resetLayout(bool keepComputedSize)
{
    layoutHook();
    BaseComponent::resetLayout(keepComputedSize);
    resetChildrenLayout(keepComputedSize);
}

// Hands the panel's click handler down the tree, but fills only the gaps. A child panel with a
// handler of its own keeps it and passes that one, not the outer one, to its descendants.
void BaseStackPanel::propagateOnClick()
{
    for (const ComponentPtr& child : children) {
        if (!child->onClick)
            child->onClick = onClick;
        // This has to come after the child's own handler is filled in, because the nested call
        // copies from the child.
        if (auto* panel = dynamic_cast<BaseStackPanel*>(child.get()))
            panel->propagateOnClick();
    }
}

void BaseStackPanel::setBackground(UberBitmap* bitmap, bool alpha)
{
    // Drawing falls back to the named picture when the bitmap has no image, so the old name has to
    // go or the former background would come back.
    backgroundName.clear();
    backgroundAlpha = alpha;
    // The pointer is kept and read again at each draw and in fitToContent, so the bitmap has to
    // stay alive for as long as the panel refers to it.
    backgroundBitmap = bitmap;
    if (bitmap == nullptr || !bitmap->hasImage())
        return;
    // Only an axis left to the content takes the picture's size. With a 640 by 480 picture, a
    // panel of fixed width 400 and open height becomes 400 by 480, and the picture is drawn to
    // that size.
    if (preferredWidth == kSizeFromContent)
        preferredWidth = width = bitmap->width();
    if (preferredHeight == kSizeFromContent)
        preferredHeight = height = bitmap->height();
}

BaseStackPanel* BaseStackPanel::addStrItemPanel(int colourMode, GameFont& font, const char* itemName,
                                                const std::string& label, const std::string& value)
{
    auto* row = addChildPanel(new StaticStackPanel(true, 0, -1, -1, kSizeStretch, kSizeStretch, 0, "StrItemPanel"));
    auto* labelText = row->addChildPanel(new TextComponent(-1, colourMode, font, itemName, label));
    labelText->updateTextSize(labelText->id, 7, -1, -1);
    auto* valueText = row->addChildPanel(new TextComponent(-1, colourMode, font, itemName, value));
    valueText->updateTextSize(valueText->id, 3, -1, -1);
    return row;
}

BaseStackPanel* BaseStackPanel::addFormattedStrItemPanel(int value, const char* format, int colourMode,
                                                         GameFont& font, const char* itemName,
                                                         const std::string& label)
{
    char text[132];
    // The format has to consume exactly one int. Text beyond 131 characters is cut off, and a null
    // format prints the plain number.
    std::snprintf(text, sizeof text, format != nullptr ? format : "%d", value);
    return addStrItemPanel(colourMode, font, itemName, label, text);
}

// ---- Layout passes ----

void BaseStackPanel::measurePass()
{
    layoutHook();
    // Bottom up: the panel's own size is computed from its children's sizes, so these have to be
    // measured first.
    for (const ComponentPtr& child : children)
        child->measurePass();
    layoutHook();
    autoSizeWidth();
    autoSizeHeight();
}

void BaseStackPanel::stretchPass()
{
    layoutHook();
    layoutHook();
    stretchChildrenWidths();
    stretchChildrenHeights();
    // Top down, the reverse of measuring: a child panel can share out its space only after this
    // panel has given it its own size.
    for (const ComponentPtr& child : children)
        child->stretchPass();
}

void BaseStackPanel::placementPass()
{
    layoutHook();
    layoutHook();
    // The children's positions are derived from this panel's edges, and theirs in turn serve the
    // grandchildren, so each level is placed before the next one down.
    placeChildren();
    for (const ComponentPtr& child : children)
        child->placementPass();
}

void BaseStackPanel::latePlacementPass()
{
    layoutHook();
    // Here the children go first. What this panel then settles for a child has not yet reached the
    // grandchildren, which is why layoutTree runs placementPass once more afterwards.
    for (const ComponentPtr& child : children)
        child->latePlacementPass();
    layoutHook();
    placeChildrenLate();
}

void BaseStackPanel::finishLayout()
{
    layoutHook();
    for (const ComponentPtr& child : children)
        child->finishLayout();
}

// Fills in a size only while it still holds one of the two markers. A width that is already known,
// fixed or computed, survives the second measurePass in layoutTree.
void BaseStackPanel::autoSizeWidth()
{
    if (width == kSizeFromContent || width == kSizeStretch)
        width = measureContentWidth();
}

void BaseStackPanel::autoSizeHeight()
{
    if (height == kSizeFromContent || height == kSizeStretch)
        height = measureContentHeight();
}

int BaseStackPanel::measureContentWidth()
{
    return measureContent(true);
}

int BaseStackPanel::measureContentHeight()
{
    return measureContent(false);
}

// The size the children need on one axis, paddings included. For a uniform panel it also writes to
// the children, so it is not a pure query.
int BaseStackPanel::measureContent(bool widthAxis)
{
    const int paddings = widthAxis ? paddingLeft + paddingRight : paddingTop + paddingBottom;
    const bool sumsAxis = widthAxis == horizontal;  // a row sums widths, a column heights
    const bool anyNegative = std::ranges::any_of(children, [&](const ComponentPtr& c) { return sizeOn(*c, widthAxis) < 0; });
    // Across the panel's direction the largest child decides, and children of unknown size are
    // passed over. A column with paddings 15 and 15 and children 40 wide with margin 5 and 60 wide
    // with margin 0 measures 30 + max(50, 60) = 90.
    if (!sumsAxis) {
        int largest = 0;
        for (const ComponentPtr& c : children)
            if (sizeOn(*c, widthAxis) >= 0)
                largest = std::max(largest, sizeOn(*c, widthAxis) + 2 * marginOn(*c, widthAxis));
        return paddings + largest;
    }
    // A sum with an unknown term has no meaning, so the axis keeps the larger of its preferred and
    // current value and can stay open until a later pass.
    if (anyNegative)
        return std::max(preferredOn(*this, widthAxis), widthAxis ? width : height);
    if (!uniform) {
        int total = paddings;
        for (const ComponentPtr& c : children)
            total += sizeOn(*c, widthAxis) + 2 * marginOn(*c, widthAxis);
        return total;
    }
    // Every child takes the largest size; without children the content is the paddings alone.
    if (children.empty())
        return paddings;
    // Starting from the paddings makes them the least size a child can get. Without paddings and
    // margins, children of 40, 50 and 60 all become 60 and the panel 180.
    int common = paddings;
    for (const ComponentPtr& c : children)
        common = std::max(common, sizeOn(*c, widthAxis) + 2 * marginOn(*c, widthAxis));
    for (const ComponentPtr& c : children)
        setSizeOn(*c, widthAxis, common);
    return static_cast<int>(children.size()) * common;
}

// Grows panels that turned out too small for their children, from the innermost outwards, so that
// a grown child is counted by its parent. It never shrinks a panel.
void BaseStackPanel::fitToContent()
{
    layoutHook();
    for (const ComponentPtr& child : children)
        child->fitToContent();
    const bool along = horizontal;  // a row grows along widths, a column along heights
    const int w0 = width;
    const int h0 = height;
    int total = along ? paddingLeft + paddingRight : paddingTop + paddingBottom;
    int widest = 0;
    for (const ComponentPtr& c : children) {
        const int size = sizeOn(*c, along);
        // The count ends at the first child whose size along the panel is unknown; the children
        // after it add nothing on either axis.
        if (size < 0)
            break;
        total += size + 2 * marginOn(*c, along);
        const int across = along ? paddingTop + paddingBottom : paddingLeft + paddingRight;
        widest = std::max(widest, across + sizeOn(*c, !along) + 2 * marginOn(*c, !along));
    }
    int& alongSize = along ? width : height;
    int& acrossSize = along ? height : width;
    // A negative size is still open and stays so; only a known size is raised. A column 100 high
    // without paddings, holding children of 60 and 70 with margin 5, grows to 70 + 80 = 150.
    if (alongSize >= 0 && alongSize < total)
        alongSize = total;
    if (acrossSize >= 0 && acrossSize < widest)
        acrossSize = widest;
    // A column with a background picture keeps the picture's shape; a panel that had no size on
    // either axis has no shape to keep.
    if (!horizontal && backgroundBitmap != nullptr && w0 > 0 && h0 > 0) {
        // The axis that grew most sets the factor for both, measured from the size before growing.
        // A panel of 200 by 100 that grew to 200 by 150 gives 1.5 and ends as 300 by 150.
        const double f = std::max({static_cast<double>(width) / w0, static_cast<double>(height) / h0, 1.0});
        width = static_cast<int>(w0 * f);
        height = static_cast<int>(h0 * f);
    }
}

void BaseStackPanel::stretchChildrenWidths()
{
    stretchChildren(true);
}

void BaseStackPanel::stretchChildrenHeights()
{
    stretchChildren(false);
}

// Gives the space of one axis to the children whose preferred size there is kSizeStretch. A child
// never drops below the size it already has, so a panel that is too small leaves its children
// overlapping its edge rather than squeezed.
void BaseStackPanel::stretchChildren(bool widthAxis)
{
    const int panelSize = sizeOn(*this, widthAxis);
    const int paddings = widthAxis ? paddingLeft + paddingRight : paddingTop + paddingBottom;
    const bool across = widthAxis != horizontal;  // a column's widths, a row's heights
    auto stretches = [&](const ComponentPtr& c) { return preferredOn(*c, widthAxis) == kSizeStretch; };
    // Across the direction the children don't compete, so each gets the full inner size: in a
    // column 200 wide with paddings 15 and 15, a child with margin 5 becomes 160 wide.
    if (across && panelSize >= 0) {
        for (const ComponentPtr& c : children)
            if (stretches(c))
                setSizeOn(*c, widthAxis,
                          std::max(panelSize - 2 * marginOn(*c, widthAxis) - paddings, sizeOn(*c, widthAxis)));
    } else {
        // Along the direction the fixed children are served first and the stretching ones split
        // the rest. A row of 300 with paddings of 30 in all and 100 of fixed children leaves 170,
        // so two stretching children without margins get 85 each.
        int fixed = 0;
        int stretching = 0;
        for (const ComponentPtr& c : children) {
            if (stretches(c))
                ++stretching;
            else
                fixed += sizeOn(*c, widthAxis) + 2 * marginOn(*c, widthAxis);
        }
        if (stretching > 0) {
            for (const ComponentPtr& c : children)
                if (stretches(c))
                    setSizeOn(*c, widthAxis,
                              std::max((panelSize - 2 * marginOn(*c, widthAxis) - paddings - fixed) / stretching,
                                       sizeOn(*c, widthAxis)));
        }
    }
    if (!uniform || children.empty())
        return;
    int largest = -1;
    for (const ComponentPtr& c : children)
        largest = std::max(largest, sizeOn(*c, widthAxis) + 2 * marginOn(*c, widthAxis));
    if (largest < 0)
        return;
    // Tabs share the row less 42 pixels kept back; a row narrower than that gives them nothing.
    const int common = widthAxis ? std::max(panelSize - 42, 0) / static_cast<int>(children.size()) : largest;
    // This replaces the sizes shared out above. Four children in a panel 442 wide become (442 -
    // 42) / 4 = 100 wide each, whatever they measured, while their heights all follow the tallest
    // child with its margins.
    for (const ComponentPtr& c : children)
        setSizeOn(*c, widthAxis, common);
}

void BaseStackPanel::placeChildren()
{
    // Only a panel without a parent centres itself, and only on an axis still at -1.
    // DialogStackPanel has set both to 0 by the time it gets here, so for it this block changes
    // nothing.
    if (parent == nullptr) {
        const ScreenBounds screen = screenBounds();
        if (x == -1)
            x = (screen.right - effectiveWidth()) / 2 + screen.left;
        if (y == -1)
            y = (screen.bottom - effectiveHeight()) / 2 + screen.top;
    }
    // Without a position of its own the panel has no edges to place its children against; it gets
    // another chance in the repeated placementPass.
    if (x < 0 && y < 0)
        return;
    const BaseComponent* previous = nullptr;
    for (const ComponentPtr& child : children) {
        if (horizontal && child->x == kSizeStretch)
            child->x = child->marginX + paddingLeft + x;
        else if (!horizontal && child->y == kSizeStretch)
            child->y = child->marginY + paddingTop + y;
        else
            placeComponent(*child, previous, horizontal);
        // Moves on even when the child had a fixed position, so the next child lines up with its
        // direct neighbour in the list.
        previous = child.get();
    }
}

void BaseStackPanel::placeChildrenLate()
{
    const bool widthKnown = effectiveWidth() >= 0;
    const bool heightKnown = effectiveHeight() >= 0;
    if (!widthKnown && !heightKnown)
        return;
    const BaseComponent* previous = nullptr;
    for (const ComponentPtr& child : children) {
        // Picks up the children still open on an axis whose panel size is known; the others serve
        // only as neighbours to line up with.
        if ((child->x == -1 && widthKnown) || (child->y == -1 && heightKnown))
            placeComponent(*child, previous, horizontal);
        previous = child.get();
    }
}

// Works out a position from the child's alignment, the panel's edges and q, the sibling before it
// or null for the first child, then applies it only to the coordinates still open. `row` is true
// when the siblings run from left to right.
void BaseStackPanel::placeComponent(BaseComponent& c, const BaseComponent* q, bool row) const
{
    const int pl = left();
    const int pt = top();
    const int pr = right();
    const int pb = bottom();
    const int pw = effectiveWidth();
    const int ph = effectiveHeight();
    const int mx = c.marginX;
    const int my = c.marginY;
    const int w = c.effectiveWidth();
    const int h = c.effectiveHeight();
    // Adding 1 before halving puts the odd pixel above the child: a gap of 21 starts it 11 pixels
    // down, a gap of 20 starts it 10 down.
    const int centredY = ph == h ? pt : pt + (ph - h + 1) / 2;
    int nx = c.x;
    int ny = c.y;
    switch (c.alignment) {
    // Children follow one another from the top left. In a row the gap is the sum of both margins:
    // after a neighbour whose right() is 100, margins of 4 and 6 give x 110, and y is copied from
    // the neighbour's top.
    case 0:
        if (q == nullptr) {
            nx = pl + paddingLeft + mx;
            ny = pt + paddingTop + my;
        } else if (row) {
            nx = q->right() + q->marginX + mx;
            ny = q->top();
        } else {
            nx = pl + paddingLeft + mx;
            ny = q->bottom() + q->marginY + my;
        }
        break;
    // A column centres each child across its full width, paddings not counted. A row runs from the
    // left, one pixel below the panel's top edge, without regard to vertical margins.
    case 1:
        if (q == nullptr) {
            nx = row ? pl + paddingLeft + mx : pl + (pw - w) / 2;
            ny = row ? pt + 1 : pt + paddingTop + my;
        } else if (row) {
            nx = q->right() + q->marginX;
            ny = pt + 1;
        } else {
            nx = pl + (pw - w) / 2;
            ny = q->bottom() + q->marginY + my;
        }
        break;
    case 2:
        // The right edge keeps paddingLeft and the top subtracts paddingBottom, as dialogs have
        // always been laid out.
        if (q == nullptr) {
            nx = pr - paddingLeft - mx - w;
            ny = pt - paddingBottom - my;
        } else if (row) {
            nx = q->left() + q->marginX + mx;
            ny = q->top();
        } else {
            nx = pr - paddingLeft - mx - w;
            ny = q->bottom() + q->marginY + my;
        }
        break;
    // Right edge, centred vertically. The sibling before plays no part here, so two such children
    // of equal width and margin get the same x.
    case 3:
        nx = pr - paddingRight - mx - w;
        ny = centredY;
        break;
    case 4:
        nx = pr - paddingRight - mx - w;
        ny = q == nullptr ? pb - paddingBottom - my - h : pb - my - h;
        break;
    case 5:
        if (q == nullptr) {
            nx = row ? pl + paddingLeft + mx : pl + (pw - w) / 2;
            ny = row ? pb - paddingBottom - my - h : pb + paddingTop + my - h;
        } else if (row) {
            nx = q->right() + q->marginX + mx;
            ny = pb - paddingBottom - my - h;
        } else {
            // For a column the first child goes to the bottom and the next ones above it: without
            // margins, a child 20 high over a neighbour whose top is 200 gets y 200 - 20 - 1 =
            // 179.
            nx = pl + (pw - w) / 2;
            // Bottom-centred children stack upwards, each just above the one before.
            ny = q->alignment == 5 ? q->top() + q->marginY + my - h - 1 : pb - paddingBottom - my - h;
        }
        break;
    case 6:
        nx = q == nullptr ? pl + paddingLeft + mx : q->right() + q->marginX + mx;
        ny = q == nullptr ? pb - paddingBottom - my - h : pb - my - h;
        break;
    case 7:
        nx = q == nullptr ? pl + paddingLeft + mx : q->right() + q->marginX + mx;
        ny = centredY;
        break;
    case 8:
        nx = q == nullptr ? pl + paddingLeft + mx + (pw - w) / 2 : pl + q->marginX + mx + (pw - w) / 2;
        ny = centredY;
        break;
    // An alignment outside 0 to 8 leaves the child's coordinates as they are, so an open one stays
    // at -1.
    default: return;
    }
    // Only -1 counts as open. Coordinates given by the caller or found in an earlier pass are
    // kept, which lets the placement passes run repeatedly over the same tree.
    if (c.x == -1)
        c.x = nx;
    if (c.y == -1)
        c.y = ny;
}

// ---- Drawing and the dump ----

void BaseStackPanel::drawBackgroundPicture(int parentX, int parentY)
{
    const int l = left();
    const int t = top();
    const int w = effectiveWidth();
    const int h = effectiveHeight();
    // A bitmap set directly takes precedence over a picture given by name. Either one is stretched
    // to the panel's current size.
    if (backgroundBitmap != nullptr && backgroundBitmap->hasImage()) {
        alphaBlit(*backgroundBitmap, l + parentX, t + parentY, w, h, backgroundAlpha);
        logCategoryLine("Dialog:", printfText("BitmapDrawBitmap: (%d+%d, %d+%d)/(%d, %d)", l, parentX, t, parentY,
                                                 w, h));
        return;
    }
    if (backgroundName.empty())
        return;
    // The picture is read once per name and kept with the panel, not read again at every draw.
    if (namedBackground_ == nullptr || namedBackgroundLoaded_ != backgroundName) {
        namedBackground_ = std::make_unique<UberBitmap>();
        loadSplashBackground(*namedBackground_, backgroundName);
        // The name is remembered even when the load produced no image, so a missing picture is not
        // looked for again at each draw; a different name triggers a new load.
        namedBackgroundLoaded_ = backgroundName;
    }
    if (namedBackground_->hasImage())
        alphaBlit(*namedBackground_, l + parentX, t + parentY, w, h, backgroundAlpha);
    logCategoryLine("Dialog:", printfText("BitmapDraw: %s (%d+%d, %d+%d)/(%d, %d)", backgroundName.c_str(), l,
                                             parentX, t, parentY, w, h));
}

void BaseStackPanel::draw(int parentX, int parentY, int layer)
{
    if (layer == drawLayer && visible) {
        drawPanelBackground(backgroundStyle, left() + parentX, top() + parentY, effectiveWidth(), effectiveHeight());
        drawBackgroundPicture(parentX, parentY);
    }
    // The children are visited on each layer, whatever the panel's own layer or visibility.
    // Clearing `visible` therefore removes only this panel's background, and a child on layer 1
    // still gets its turn inside a panel on layer 0.
    for (const ComponentPtr& child : children)
        child->draw(parentX, parentY, layer);
}

void BaseStackPanel::dumpLayout(int depth)
{
    logLayoutLine(depth, printfText("%s TL(%4d,%4d) DXY(%4d,%4d) RB(%4d,%4d)/in%2d,%2d/out%2d,%2d %s", typeName(),
                                       left(), top(), effectiveWidth(), effectiveHeight(), right(), bottom(),
                                       paddingLeft, paddingTop, marginX, marginY, name != nullptr ? name : ""));
    for (const ComponentPtr& child : children)
        child->dumpLayout(depth + 1);
}

// ---- The root panel ----

DialogStackPanel::DialogStackPanel(bool horizontal, int newAlignment, int px, int py, int pw, int ph, int style,
                                   const char* panelName)
    : BaseStackPanel(horizontal, newAlignment, px, py, pw, ph, style, panelName)
{
    // These add to the paddings the base constructor took from the style: 30 on each side for
    // style 4, 15 for a style without a box.
    paddingLeft += 15;
    paddingTop += 15;
    paddingRight += 15;
    paddingBottom += 15;
}

bool DialogStackPanel::handleMouse(const ComponentPtr& self, int sx, int sy, const ComponentPtr& root,
                                   const DialogPtr& dialog)
{
    mouseHook();
    if (!containsPoint(sx, sy))
        return false;
    // The mouse arrives in screen coordinates, while the children are placed relative to the
    // dialog, so the origin is taken off once here at the root.
    return offerToChildren(sx - originX, sy - originY, root, dialog) || claimPoint(self, root, dialog);
}

void DialogStackPanel::placeChildren()
{
    // The root keeps its own x and y at 0 and its place on the screen in the origin. The tree
    // below then stays in dialog coordinates, and moving the dialog needs no new layout.
    if (parent == nullptr) {
        const ScreenBounds screen = screenBounds();
        if (x == -1) {
            x = 0;
            originX = (screen.right - effectiveWidth() + screen.left) / 2;
        }
        // Centred across, but a dialog taller than the window keeps its title bar in it: its
        // bottom is cut instead. (One a little wider loses a few pixels at both sides.)
        if (y == -1) {
            y = 0;
            // On a screen from 0 to 768 a dialog 400 high gets origin 184; one 900 high would get
            // -66 and is held at 0.
            originY = std::max(screen.top, (screen.bottom - effectiveHeight() + screen.top) / 2);
        }
    }
    // Has to follow the block above: with x and y no longer at -1 the base leaves the root where
    // it is and places only the children.
    BaseStackPanel::placeChildren();
}

bool DialogStackPanel::containsPoint(int sx, int sy) const
{
    // Tests the area inside the paddings, both ends included: with left() 0, paddings of 30 and a
    // width of 400, lx may run from 30 to 370.
    const int lx = sx - originX;
    const int ly = sy - originY;
    return left() + paddingLeft <= lx && lx <= left() - paddingRight + effectiveWidth() && top() + paddingTop <= ly &&
           ly <= top() - paddingBottom + effectiveHeight();
}

bool DialogStackPanel::frameContainsPoint(int sx, int sy) const
{
    // The frame is what remains of the dialog once the inner area is taken away. containsPoint
    // subtracts the origin itself, whereas containsDialogPoint needs it subtracted beforehand.
    return !containsPoint(sx, sy) && containsDialogPoint(sx - originX, sy - originY);
}

void DialogStackPanel::moveBy(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    const ScreenBounds screen = screenBounds();
    const int w = effectiveWidth();
    const int h = effectiveHeight();
    // The corner as it stands on the screen now; the checks below shorten the move so that the
    // dialog stops at the window's edge.
    const int l = originX + x + offsetX;
    const int t = originY + y + offsetY;
    if (l + dx < screen.left)
        dx = screen.left - x - offsetX - originX;
    // With the corner at 800, a width of 200 and a right edge of 1024, a move by 50 is cut to 24.
    // Because this check follows the left one, a dialog wider than the window ends up flush with
    // its right edge.
    if (l + dx + w > screen.right)
        dx = screen.right - x - offsetX - originX - w;
    // The top edge last: a dialog taller than the window keeps its title bar in it.
    if (t + dy + h > screen.bottom)
        dy = screen.bottom - y - offsetY - originY - h;
    if (t + dy < screen.top)
        dy = screen.top - y - offsetY - originY;
    originX += dx;
    originY += dy;
}

void DialogStackPanel::moveTo(int sx, int sy)
{
    // The pair 0, 0 means that no position was given, and the dialog stays where it is.
    if (sx == 0 && sy == 0)
        return;
    // Going through moveBy keeps the target within the window too.
    moveBy(sx - originX, sy - originY);
}

// Local drawing leaves the origin out, so the dialog's own corner is the zero point of the target;
// otherwise the children land at their place on the screen.
void DialogStackPanel::drawChildren(bool local, int layer)
{
    const int px = local ? 0 : originX;
    const int py = local ? 0 : originY;
    for (const ComponentPtr& child : children)
        child->draw(px, py, layer);
}

void DialogStackPanel::drawTree(bool local)
{
    if (visible && backgroundStyle != 0)
        drawPanelBackground(backgroundStyle, left() + (local ? 0 : originX), top() + (local ? 0 : originY),
                            effectiveWidth(), effectiveHeight());
    // Children on layer 0 only; what is meant for layer 1 appears when DialogStackPanel2 draws the
    // tree.
    drawChildren(local, 0);
}

void DialogStackPanel2::drawTree(bool local)
{
    // Layer 0 has to be finished first, since layer 1 is painted over it.
    DialogStackPanel::drawTree(local);
    drawChildren(local, 1);
}

bool DialogStackPanel::setDefaultToolTips(const std::string& text, const std::string& status)
{
    // The result tells the caller whether either text changed.
    if (text == defaultToolTipText && status == defaultToolTipStatus)
        return false;
    defaultToolTipText = text;
    defaultToolTipStatus = status;
    return true;
}

// Measuring finds sizes from the leaves up, stretching hands spare room down, and each is followed
// by a fit so that parents make room for what grew. Positions come after that because alignment
// needs final sizes, and finishLayout runs last, when both are settled.
void DialogStackPanel::layoutTree()
{
    // The later passes fill in only what is open, so a repeated layout relies on this reset to
    // drop the previous results.
    resetLayout(false);
    measurePass();
    fitToContent();
    stretchPass();
    fitToContent();
    measurePass();
    fitToContent();
    placementPass();
    latePlacementPass();
    // Reaches the children of panels that got their own position only in the late pass.
    placementPass();
    finishLayout();
}
