// The scrolling list panel: columns measured once, header titles, scroll bar, thumb and paging.
#include "ui/scrolling_stack_panel.h"

#include "combat/air_log.h"
#include "fonts/font_table.h"
#include "base/text_helpers.h"
#include "ui/button_components.h"
#include "ui/dialog_services.h"
#include "ui/dialog_stack.h"
#include "ui/input_component.h"
#include "ui/text_components.h"

#include <algorithm>
#include <cmath>

namespace {

// Shows a window of visibleRows rows, starting at firstRow, out of a longer list whose rows,
// titles and selection come from virtual-style hooks such as buildRowCells and selectedRow. With
// selectedRow() at -1 scrolling moves the window itself; otherwise it moves the selection and the
// window follows. The arrows go through scrollBy, the thumb and its track through jumpTo and
// scrollTo, and both ways rebuild the visible rows before the dialog is redrawn. Column sizes are
// measured over the whole list at the first measure pass and then put on whatever rows are present
// at each layout, which also sets the thumb.
constexpr int kArrowSize = 18;
constexpr int kSpacerWidth = 10;

int cellCount(const BaseStackPanel& row)
{
    return static_cast<int>(row.children.size());
}

}  // namespace

// The panel itself is horizontal, so the rows and the bar stand side by side. At least one visible
// row is kept, or a page step would be zero.
BaseScrollingStackPanel::BaseScrollingStackPanel(int alignment, int preferredWidth, int preferredHeight,
                                                 int backgroundStyle, int visibleRows, bool spacerBeforeBar,
                                                 const char* name)
    : BaseStackPanel(true, alignment, -1, -1, preferredWidth, preferredHeight, backgroundStyle, name),
      spacerBeforeBar(spacerBeforeBar),
      visibleRows(std::max(1, visibleRows))
{
}

// A negative cache means not counted yet. The count is then kept, so a list that changes its
// length must make rowCountCache negative again before the next use.
int BaseScrollingStackPanel::cachedRowCount()
{
    if (rowCountCache < 0)
        rowCountCache = std::max(0, rowCount());
    return rowCountCache;
}

// The current column flips its direction; another column starts ascending and clears the flag of
// the old one. From column 0, choosing 2 sorts it ascending and choosing 2 again turns it round.
// The rows are not rebuilt here.
void BaseScrollingStackPanel::toggleSort(int column)
{
    if (column < 0 || column >= kColumnSlots)
        return;
    const auto c = static_cast<std::size_t>(column);
    if (column == sortColumn) {
        sortAscending[c] = !sortAscending[c];
        return;
    }
    sortAscending[static_cast<std::size_t>(sortColumn)] = false;
    sortAscending[c] = true;
    sortColumn = column;
}

BaseStackPanel* BaseScrollingStackPanel::addRowPanel(BaseStackPanel& panel)
{
    auto* row = panel.addChildPanel(new StaticStackPanel(true, 0, -1, -1, -1, -1, 0, "HStackPanel"));
    row->marginX = 0;
    row->marginY = 0;
    return row;
}

// A null title ends the header, and a null first title means there is none. An empty title still
// takes up its column but gets no click handler. The header is an ordinary row panel, so it is
// measured and sized together with the data rows.
void BaseScrollingStackPanel::buildHeaderRow(BaseStackPanel& panel)
{
    if (columnTitle(0) == nullptr)
        return;
    BaseStackPanel* header = addRowPanel(panel);
    // The column tables hold rows of at most nine cells: a tenth title is never shown.
    for (int i = 0; i < kMaxCells; ++i) {
        const char* title = columnTitle(i);
        if (title == nullptr)
            break;
        auto* cell = header->addChildPanel(new StaticStackPanel(false, 0, -1, -1, -1, -1, 0, "TitlePanel"));
        auto* text = cell->addChildPanel(new TextComponent(2, TextButtonFont, "Text", title));
        text->updateTextSize(-1, 1, -1, -1);
        text->useAltColour = true;
        text->marginX = 4;
        text->marginY = 0;
        if (*title != '\0') {
            text->hoverCursor = CursorId::finger;
            text->onClick = sortHandler(i);
        }
    }
}

// Replaces the rows by those from firstRow on: with 10 rows, a window of 4 and firstRow 8, only
// rows 8 and 9 are built. The focus is released because a field in the old rows may have held it;
// a prompt on top gets it back in dispatchChar.
void BaseScrollingStackPanel::refillVisibleRows()
{
    if (dataPanel == nullptr)
        return;
    dataPanel->children.clear();
    releaseInputFocus();
    buildHeaderRow(*dataPanel);
    const int end = std::min(cachedRowCount(), firstRow + visibleRows);
    for (int row = firstRow; row < end; ++row)
        buildRowCells(*addRowPanel(*dataPanel), row);
}

void BaseScrollingStackPanel::rebuildVisibleRows()
{
    if (dataPanel == nullptr)
        return;
    refillVisibleRows();
    // The fresh rows get their places at once, not at the next redraw: a click under a still
    // pointer is hit-tested against them before then. Only a tree laid out before: while its
    // dialog is being built, the columns are not measured yet.
    if (!columnsMeasured)
        return;
    // layoutTree belongs to the dialog's root, so the parents are climbed up to the topmost panel.
    BaseComponent* top = this;
    while (top->parent != nullptr)
        top = top->parent;
    if (auto* root = dynamic_cast<DialogStackPanel*>(top)) {
        // The dialog stays where it was placed (a remembered place included).
        const int originX = root->originX;
        const int originY = root->originY;
        root->layoutTree();
        root->originX = originX;
        root->originY = originY;
    }
}

void BaseScrollingStackPanel::buildAllRows(BaseStackPanel& panel)
{
    for (int row = 0, n = cachedRowCount(); row < n; ++row)
        buildRowCells(*addRowPanel(panel), row);
}

// Without force, a list that fits its window gets no bar, and the part pointers become null; the
// thumb code tests for that. Nothing here removes an earlier bar, so the panel has to be emptied
// before building one again.
void BaseScrollingStackPanel::buildScrollBar(bool force)
{
    thumbDragged = false;
    if (!force && cachedRowCount() <= visibleRows) {
        scrollPanel = nullptr;
        upButton = nullptr;
        thumbPanel = nullptr;
        thumb = nullptr;
        downButton = nullptr;
        return;
    }
    auto addSpacer = [this] { addChildPanel(new StaticStackPanel(false, 7, -1, -1, kSpacerWidth, kSizeStretch, 0, "scrollPanel")); };
    if (spacerBeforeBar)
        addSpacer();
    scrollPanel = addChildPanel(new StaticStackPanel(false, 7, -1, -1, -1, kSizeStretch, 0, "scrollPanel"));
    if (!spacerBeforeBar)
        addSpacer();

    auto arrow = [this](bool up) {
        auto* button = scrollPanel->addChildPanel(new StandardScrollButtonComponent(up));
        button->setLayout(-1, up ? 1 : 5, -1, -1, kArrowSize, kArrowSize);
        const int sign = up ? -1 : 1;
        // Button 1 moves a whole window, any other a single row: with 8 visible rows the down
        // arrow gives +8 or +1. The double click has the same action, so the second of two quick
        // presses still scrolls. scrollBy does not redraw, hence the refresh.
        ButtonAction scroll = [this, sign](int button, bool*) {
            scrollBy(sign * (button == 1 ? visibleRows : 1));
            refreshTopDialog();
            return true;
        };
        button->clickAction = scroll;
        button->repeatAction = scroll;
        button->doubleClickAction = scroll;
        return button;
    };
    upButton = arrow(true);
    thumbPanel = scrollPanel->addChildPanel(new StaticStackPanel(false, 1, -1, -1, -1, kSizeStretch, 0, "thumbPanel"));
    thumbPanel->hoverCursor = CursorId::finger;
    thumbPanel->onClick = [this](int, int, int y, bool*) { return pageClick(y); };
    thumbPanel->onDrag = [this](int, int, int y, bool*) { return thumbDrag(y); };
    thumb = thumbPanel->addChildPanel(new StretchScrollButtonComponent());
    thumb->setLayout(-1, 1, -1, -1, kArrowSize, kArrowSize);
    downButton = arrow(false);
}

// Goes to an absolute row and tells whether anything moved. Limiting to the end first and to 0
// last makes a short list work: 5 rows in a window of 8 give -3, then 0. With 30 rows and a window
// of 10, row 25 becomes firstRow 20.
bool BaseScrollingStackPanel::scrollTo(int row)
{
    const int count = cachedRowCount();
    if (selectedRow() == -1) {
        const int wanted = std::max(0, std::min(row, count - visibleRows));
        if (wanted == firstRow)
            return false;
        firstRow = wanted;
    } else {
        const int before = selectedRow();
        setSelectedRow(std::max(0, std::min(row, count - 1)));
        // The selection is read back rather than assumed, so a list whose setSelectedRow keeps the
        // old row counts as not moved.
        if (selectedRow() == before)
            return false;
    }
    ensureSelectionVisible();
    rebuildVisibleRows();
    updateDialogHover();
    return true;
}

void BaseScrollingStackPanel::logScroll(const char* stage, int delta)
{
    logCategoryLine("Dialog:", printfText("Scroll %s %d/%d/%d/%d", stage, delta, firstRow, selectedRow(),
                                          cachedRowCount()));
}

// The relative counterpart of scrollTo. At either end nothing changes and the rows are not
// rebuilt; drawing is left to the caller.
void BaseScrollingStackPanel::scrollBy(int delta)
{
    const int count = cachedRowCount();
    if (selectedRow() == -1) {
        const int wanted = std::clamp(firstRow + delta, 0, maxFirstRow());
        if (wanted == firstRow)
            return;
        firstRow = wanted;
    } else {
        logScroll("from", delta);
        const int before = selectedRow();
        // The inner max keeps the upper bound at 0 for an empty list; std::clamp must not get an
        // upper bound below its lower one.
        setSelectedRow(std::clamp(before + delta, 0, std::max(0, count - 1)));
        logScroll("to", delta);
        if (selectedRow() == before)
            return;
        logScroll("before reset", delta);
        ensureSelectionVisible();
        logScroll("after reset", delta);
    }
    rebuildVisibleRows();
    updateDialogHover();
}

// Moves the window by the least that shows the selection. With 5 visible rows from 0, selecting
// row 7 gives firstRow 3, so row 7 is the last one shown; a selection above the window becomes its
// first row.
void BaseScrollingStackPanel::ensureSelectionVisible()
{
    const int s = selectedRow();
    if (s == -1)
        return;
    if (s < firstRow)
        firstRow = s;
    else if (s >= firstRow + visibleRows)
        firstRow = s + 1 - visibleRows;
}

float BaseScrollingStackPanel::thumbFraction()
{
    const int count = cachedRowCount();
    if (selectedRow() == -1) {
        // A forced bar on a list no longer than its window has nothing to scroll.
        const int range = count - visibleRows;
        return range > 0 ? static_cast<float>(firstRow) / static_cast<float>(range) : 0.0F;
    }
    // Divided by the count, not by the last index: the last of 20 rows gives 0.95, whereas a
    // window scrolled to its end gives 1.0.
    return count > 0 ? static_cast<float>(selectedRow()) / static_cast<float>(count) : 0.0F;
}

void BaseScrollingStackPanel::updateThumb()
{
    if (thumb == nullptr || thumbPanel == nullptr)
        return;
    const int count = cachedRowCount();
    // The length is the share of the list in view: 10 of 40 rows give 0.25. An empty list counts
    // as wholly in view.
    thumb->setThumbLength(count > 0 ? static_cast<float>(visibleRows) / static_cast<float>(count) : 1.0F);
    thumb->setThumbPosition(thumbFraction());
}

void BaseScrollingStackPanel::logThumb(const char* kind, int y, float p)
{
    const int panelY = thumbPanel != nullptr ? thumbPanel->top() : 0;
    const int panelH = thumbPanel != nullptr ? thumbPanel->effectiveHeight() : 0;
    const int thumbY = thumb != nullptr ? thumb->top() : 0;
    const int thumbH = thumb != nullptr ? thumb->effectiveHeight() : 0;
    logCategoryLine("Dialog:", printfText("thumb %s y, Y(), DY() i%d y%d y%d dy%d y%d dy%d start, percent, %f, %f",
                                          kind, firstRow, y, panelY, panelH, thumbY, thumbH,
                                          static_cast<double>(thumbFraction()), static_cast<double>(p)));
}

// Turns a fraction of the track into a row, with 0.5 added to round to the nearest. For 30 rows
// and a window of 10, p = 0.5 gives firstRow 10. With a selection, p = 1.0 gives 30, one past the
// end, which scrollTo limits to 29; it also lifts a negative target to 0.
void BaseScrollingStackPanel::jumpTo(float p)
{
    const int count = cachedRowCount();
    int target = 0;
    if (selectedRow() == -1)
        target = std::min(static_cast<int>(static_cast<float>(count - visibleRows) * p + 0.5F), maxFirstRow());
    else
        target = std::min(static_cast<int>(static_cast<float>(count) * p + 0.5F), count);
    if (!scrollTo(target))
        return;
    if (thumb != nullptr)
        thumb->setThumbPosition(thumbFraction());
    refreshTopDialog();
}

// Jumps to the place clicked, not by one page: y = 150 on a track 200 high asks for 0.75. A click
// on the thumb itself is refused and moves nothing.
bool BaseScrollingStackPanel::pageClick(int y)
{
    // The click that ends a drag is swallowed once; otherwise it would be taken for a click on the
    // track.
    if (thumbDragged) {
        thumbDragged = false;
        return true;
    }
    const int panelHeight = thumbPanel != nullptr ? thumbPanel->effectiveHeight() : 0;
    const float p = panelHeight > 0 ? static_cast<float>(y) / static_cast<float>(panelHeight) : 0.0F;
    logThumb("click", y, p);
    if (thumb != nullptr && thumbPanel != nullptr) {
        const int thumbTop = thumb->top() - thumbPanel->top();
        if (y >= thumbTop && y <= thumbTop + thumb->effectiveHeight())
            return false;
    }
    jumpTo(p);
    return true;
}

bool BaseScrollingStackPanel::thumbDrag(int y)
{
    thumbDragged = true;
    const int panelHeight = thumbPanel != nullptr ? thumbPanel->effectiveHeight() : 0;
    // The pointer can leave the track during a drag, so the fraction is held within 0 to 1.
    const float p = panelHeight > 0 ? std::clamp(static_cast<float>(y) / static_cast<float>(panelHeight), 0.0F, 1.0F)
                                    : 0.0F;
    logThumb("drag", y, p);
    jumpTo(p);
    return true;
}

// Builds the header and all rows in a temporary panel, so the columns fit the widest cell of the
// whole list and do not change as it scrolls. The panel is released on return; only the tables
// remain.
void BaseScrollingStackPanel::measureColumns()
{
    std::shared_ptr<BaseStackPanel> temporary = createDataPanel();
    if (temporary == nullptr)
        return;
    buildHeaderRow(*temporary);
    buildAllRows(*temporary);
    temporary->resetLayout(false);
    temporary->measurePass();
    temporary->stretchPass();
    temporary->measurePass();
    const bool column = !temporary->horizontal;
    for (const ComponentPtr& child : temporary->children) {
        const auto* row = dynamic_cast<const BaseStackPanel*>(child.get());
        if (row == nullptr)
            continue;
        const int n = cellCount(*row);
        // Only shapes of up to nine cells fit the tables; a longer row keeps its own sizes.
        if (n < 1 || n > kMaxCells)
            continue;
        for (int j = 0; j < n; ++j) {
            const BaseComponent& cell = *row->children[static_cast<std::size_t>(j)];
            const int w = cell.effectiveWidth() + 2 * cell.marginX;
            const int h = cell.effectiveHeight() + 2 * cell.marginY;
            // Widths are kept per row shape, the number of cells, while heights share shape 1: the
            // cells of a three-cell row use columnWidths[3] and columnHeights[1]. When the data
            // panel is horizontal, the two swap roles.
            int& widthSlot = columnWidths[static_cast<std::size_t>(column ? n : 1)][static_cast<std::size_t>(j)];
            int& heightSlot = columnHeights[static_cast<std::size_t>(column ? 1 : n)][static_cast<std::size_t>(j)];
            widthSlot = std::max(widthSlot, w);
            heightSlot = std::max(heightSlot, h);
        }
    }
    // Rows of different shapes end at one edge: the shorter shapes widen their first column.
    auto& table = column ? columnWidths : columnHeights;
    int most = 0;
    std::array<int, kColumnSlots> sums{};
    for (int n = 1; n <= kMaxCells; ++n) {
        for (int v : table[static_cast<std::size_t>(n)])
            sums[static_cast<std::size_t>(n)] += v;
        most = std::max(most, sums[static_cast<std::size_t>(n)]);
    }
    // If three-cell rows add up to 150 and two-cell rows to 120, the first column of the latter
    // grows by 30. A shape whose first slot is 0 is left alone, which passes over shapes that no
    // row has.
    for (int n = 1; n <= kMaxCells; ++n) {
        auto& shape = table[static_cast<std::size_t>(n)];
        if (sums[static_cast<std::size_t>(n)] < most && shape[0] != 0)
            shape[0] += most - sums[static_cast<std::size_t>(n)];
    }
}

// Puts the measured sizes on the cells now in the data panel, choosing slots exactly as
// measureColumns does; the two must change together. The tables include the margins, so they are
// taken off again: a slot of 48 with marginX 4 makes a cell 40 wide.
void BaseScrollingStackPanel::applyColumnSizes()
{
    if (dataPanel == nullptr)
        return;
    const bool column = !dataPanel->horizontal;
    for (const ComponentPtr& child : dataPanel->children) {
        auto* row = dynamic_cast<BaseStackPanel*>(child.get());
        if (row == nullptr)
            continue;
        const int n = cellCount(*row);
        if (n < 1 || n > kMaxCells)
            continue;
        for (int j = 0; j < n; ++j) {
            BaseComponent& cell = *row->children[static_cast<std::size_t>(j)];
            const auto jj = static_cast<std::size_t>(j);
            cell.width = columnWidths[static_cast<std::size_t>(column ? n : 1)][jj] - 2 * cell.marginX;
            cell.height = columnHeights[static_cast<std::size_t>(column ? 1 : n)][jj] - 2 * cell.marginY;
        }
    }
}

// Does nothing once both sizes are known. The columns are measured a single time while
// columnsMeasured stays set, so a wider row added later does not widen them. The cells get their
// sizes before the base pass, since rebuilt rows arrive without the common widths.
void BaseScrollingStackPanel::measurePass()
{
    if (width >= 0 && height >= 0)
        return;
    if (!columnsMeasured) {
        columnsMeasured = true;
        measureColumns();
    }
    applyColumnSizes();
    BaseStackPanel::measurePass();
}

void BaseScrollingStackPanel::finishLayout()
{
    BaseStackPanel::finishLayout();
    // Done at the end of each layout, so the thumb follows the current firstRow, selection and row
    // count.
    updateThumb();
}

void BaseScrollingStackPanel::draw(int parentX, int parentY, int layer)
{
    if (layer == drawLayer && visible)
        drawPanelBackground(backgroundStyle, left() + parentX, top() + parentY, effectiveWidth(), effectiveHeight());
    // The children are called for every layer, since each compares the layer with its own. The
    // parent offset is passed on unchanged because their positions count from the same origin as
    // this panel's, not from its corner.
    for (const ComponentPtr& child : children)
        child->draw(parentX, parentY, layer);
}
