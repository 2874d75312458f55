// The base of every list: a window of `visibleRows` rows out of a longer list, its cells aligned
// into columns measured once over all rows, a header of clickable column titles, and a scroll bar
// with arrows and a proportional thumb. Subclasses supply the rows, titles, selection and sorting.
#pragma once

#include "ui/scrolling_rows.h"
#include "ui/stack_panels.h"

#include <array>

class StandardScrollButtonComponent;
class StretchScrollButtonComponent;

class BaseScrollingStackPanel : public BaseStackPanel, public ScrollableRows {
public:
    // Rows and headers hold at most this many cells; the column tables are indexed by cell count.
    static constexpr int kMaxCells = 9;
    static constexpr int kColumnSlots = 10;

    BaseScrollingStackPanel(int alignment, int preferredWidth, int preferredHeight, int backgroundStyle,
                            int visibleRows, bool spacerBeforeBar, const char* name);

    const char* typeName() const override { return "ScrollStack"; }
    void measurePass() override;
    void finishLayout() override;
    void draw(int parentX, int parentY, int layer) override;
    void scrollRows(int rows) override { scrollBy(rows); }

    // ---- The row model, supplied by the subclass ----
    virtual bool isSortAscending() const { return sortAscending[static_cast<std::size_t>(sortColumn)]; }
    virtual void toggleSort(int column);
    virtual int rowCount() const = 0;
    // One row panel per row of the list, in order (for measuring the columns).
    virtual void buildAllRows(BaseStackPanel& panel);
    // -1 when nothing is selected; lists without a selection always answer -1.
    virtual int selectedRow() const = 0;
    virtual void setSelectedRow(int row) = 0;
    // Title of column 0 to 9; null ends the header.
    virtual const char* columnTitle(int /*column*/) const { return nullptr; }
    virtual ClickFunction sortHandler(int /*column*/) { return {}; }
    virtual int maxFirstRow() { return std::max(0, cachedRowCount() - visibleRows); }
    virtual std::shared_ptr<BaseStackPanel> createDataPanel() = 0;
    // Refills the data panel: the header, then the rows from firstRow on, and lays the dialog out
    // again when it was laid out before.
    virtual void rebuildVisibleRows();
    // The refill alone, for a caller that lays the dialog out itself right after.
    void refillVisibleRows();
    // The cells of one row into its row panel (used by rebuildVisibleRows and buildAllRows).
    virtual void buildRowCells(BaseStackPanel& /*rowPanel*/, int /*row*/) {}

    // ---- Operations ----
    void buildHeaderRow(BaseStackPanel& panel);
    void buildScrollBar(bool force);
    bool scrollTo(int row);
    void scrollBy(int delta);
    void scrollToEnd() { scrollTo(cachedRowCount()); }
    void ensureSelectionVisible();
    void updateThumb();
    // A row panel of the lists ("HStackPanel", margins 0), added to `panel`.
    static BaseStackPanel* addRowPanel(BaseStackPanel& panel);
    // The thumb's fraction: 0 when the list cannot scroll (or is empty).
    float thumbFraction();

    // The page click and the drag of the thumb panel (y relative to the thumb panel).
    bool pageClick(int y);
    bool thumbDrag(int y);

    int cachedRowCount();

    std::array<bool, kColumnSlots> sortAscending{};
    bool columnsMeasured = false;
    std::array<std::array<int, kColumnSlots>, kColumnSlots> columnWidths{};
    std::array<std::array<int, kColumnSlots>, kColumnSlots> columnHeights{};
    int rowCountCache = -1;
    int sortColumn = 0;
    bool thumbDragged = false;
    bool spacerBeforeBar;
    int visibleRows;
    int firstRow = 0;
    BaseStackPanel* scrollPanel = nullptr;
    BaseStackPanel* dataPanel = nullptr;
    StandardScrollButtonComponent* upButton = nullptr;
    BaseStackPanel* thumbPanel = nullptr;
    StretchScrollButtonComponent* thumb = nullptr;
    StandardScrollButtonComponent* downButton = nullptr;

private:
    void measureColumns();
    void applyColumnSizes();
    // The jump of a page click or drag to the fraction p of the thumb panel.
    void jumpTo(float p);
    void logScroll(const char* stage, int delta);
    void logThumb(const char* kind, int y, float p);
};
