// The dialog nest and the row pieces the reinforcement and replacement lists share.
#include "dialogs/information/change_list.h"

#include "dialogs/units/all_units_dialog.h"
#include "fonts/font_table.h"
#include "graphics/game_cursors.h"
#include "graphics/presentation.h"
#include "graphics/screen_buffers.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/unit_helpers.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "text/game_text.h"
#include "platform/blits.h"
#include "platform/draw_context.h"
#include "platform/surface.h"
#include "ui/decorations.h"
#include "ui/dialog_stack.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"
#include "ui/unit_components.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

// Builds the frame the reinforcement and replacement lists share and shortens the drawing when
// they scroll. A list is registered with showList, and a whole draw records where its rows lie.
// RefreshDialog then compares the present state with that record: if the list has merely moved by
// less than a window, the rows still in view are copied within the dialog's picture and the few
// others drawn anew, and otherwise the whole dialog is drawn and recorded again. The sorts that
// order the units and the cells that make up a row are here too.
ChangeListDialog::ChangeListDialog(const DialogSettings& settings, const Texts& texts) : BaseDialog(settings), texts(texts)
{
    showCloseBox = false;
}

ChangeListDialog::~ChangeListDialog() = default;

void ChangeListDialog::buildPanels()
{
    // The tree is built once; a second call leaves it as it is.
    if (root != nullptr)
        return;
    root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 5, texts.rootName);
    root->paddingTop += 2;
    root->paddingBottom += 2;
    addForceTitleBlock(*addTitleRow(*root), texts.title, true);
    addList(*addListNest(*root, 4));
    BaseStackPanel* buttons = addButtonRow(*root);
    addExitButton(*buttons, 1, 0, texts.exitHelp);
    // Further buttons are added at this point so that they come after the exit button and before
    // the stretching panel on the right.
    addMoreButtons(*buttons);
    auto* right = buttons->addChildPanel(
        new StaticStackPanel(false, 1, -1, -1, kSizeStretch, -1, 0, "rightButtonPanel"));
    if (texts.innerRightPanel)
        right->addChildPanel(new StaticStackPanel(false, 1, -1, -1, -1, -1, 0, "rightButtonPanel"));
}

namespace {

// Where the visible rows and the scroll bar lie, when every row of a full window has the same
// place across and the same height, with no gap between rows.
struct RowsGeometry {
    // Stays false unless rowsGeometry has passed all its tests; the other fields count only when
    // it is true.
    bool ok = false;
    platform::Rect band;
    // The height of a row and, as there are no gaps, also the distance from one row to the next.
    int pitch = 0;
    // Keeps its default when the list has no scroll panel; the helpers below accept an empty
    // rectangle.
    platform::Rect bar;
};

// A column title takes the first place among the data panel's children, so the row in slot s is
// child headerRows + s.
std::size_t headerRows(const BaseScrollingStackPanel& list) { return list.columnTitle(0) != nullptr ? 1 : 0; }

platform::Rect rectOf(const BaseComponent& part)
{
    return platform::Rect::fromSize(part.left(), part.top(), part.effectiveWidth(), part.effectiveHeight());
}

RowsGeometry rowsGeometry(const BaseScrollingStackPanel& list)
{
    RowsGeometry g;
    // With fewer than two rows in the window no scroll could keep a row in view, so there is
    // nothing to gain.
    if (list.dataPanel == nullptr || list.visibleRows < 2)
        return g;
    const auto& children = list.dataPanel->children;
    const std::size_t first = headerRows(list);
    const auto rows = static_cast<std::size_t>(list.visibleRows);
    // A window that is not full, or that holds other children, does not have one child per slot.
    if (children.size() != first + rows)
        return g;
    const platform::Rect top = rectOf(*children[first]);
    g.pitch = top.height();
    if (g.pitch <= 0 || top.width() <= 0)
        return g;
    for (std::size_t i = 1; i < rows; ++i) {
        const platform::Rect r = rectOf(*children[first + i]);
        // With the first row at 100 and a pitch of 20, row 3 must start at 160 with the same left
        // edge and width. One row out of place rules out copying the band as a block.
        if (r != platform::Rect::fromSize(top.left, top.top + static_cast<int>(i) * g.pitch, top.width(), g.pitch))
            return g;
    }
    g.band = platform::Rect::fromSize(top.left, top.top, top.width(), static_cast<int>(rows) * g.pitch);
    if (list.scrollPanel != nullptr)
        g.bar = rectOf(*list.scrollPanel);
    g.ok = true;
    return g;
}

platform::Rect bounding(const platform::Rect& a, const platform::Rect& b)
{
    // An empty rectangle is left out, as its coordinates would otherwise stretch the result.
    if (b.isEmpty())
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

bool insidePicture(const platform::Rect& r, int width, int height)
{
    return r.isEmpty() || (r.left >= 0 && r.top >= 0 && r.right <= width && r.bottom <= height);
}

}  // namespace

void ChangeListDialog::showList(BaseScrollingStackPanel* list, const RowsVersion* version)
{
    // Both pointers are kept, so the list and its version must outlive their use here. Passing
    // null for either turns the short way off, and clearing the record makes the next refresh a
    // whole draw.
    shownList = list;
    shownVersion = version;
    drawn = {};
}

void ChangeListDialog::RefreshDialog(bool unused)
{
    // The short way is tried first, while the record still describes the picture as last drawn;
    // after a whole draw the record is taken anew.
    if (drawScrolledRows())
        return;
    BaseDialog::RefreshDialog(unused);
    rememberDrawnRows();
}

// The first draw of the dialog is a whole one, made by the stack.
void ChangeListDialog::onShow() { rememberDrawnRows(); }

void ChangeListDialog::rememberDrawnRows()
{
    // Cleared before the tests, so that an early return leaves the record invalid and the next
    // refresh draws everything. This also drops the result of the last backdrop check.
    drawn = {};
    const platform::Surface* picture = bitmap();
    if (shownList == nullptr || shownVersion == nullptr || root == nullptr || !visible || picture == nullptr ||
        picture->width() != width || picture->height() != height)
        return;
    const RowsGeometry g = rowsGeometry(*shownList);
    // The band is later used to address pixel rows directly, so it must lie wholly inside the
    // picture.
    if (!g.ok || !insidePicture(g.band, width, height) || !insidePicture(g.bar, width, height))
        return;
    drawn.valid = true;
    drawn.firstRow = shownList->firstRow;
    drawn.rowCount = shownList->cachedRowCount();
    drawn.version = shownVersion->rowsVersion;
    drawn.screenX = screenX;
    drawn.screenY = screenY;
    drawn.width = width;
    drawn.height = height;
    drawn.band = g.band;
    drawn.pitch = g.pitch;
    drawn.bar = g.bar;
}

// Draws the dialog without its rows into the backdrop and tells whether the ground looks the same
// in each slot. A copied row brings the ground behind it along, so a ground that differs from slot
// to slot would show up displaced. The backdrop is kept, as drawScrolledRows restores the ground
// from it.
bool ChangeListDialog::rowsBandRepeats()
{
    if (backdrop == nullptr || backdrop->width() != width || backdrop->height() != height)
        backdrop = std::make_unique<platform::Surface>(width, height);
    // Without a usable surface the answer is no, and the caller falls back to the whole draw.
    if (backdrop->isNull())
        return false;
    DrawContext dc(backdrop.get());
    const platform::Rect area = bounding(drawn.band, drawn.bar);
    // What lies beneath, as a whole draw starts from it.
    if (mapBackBufferDc != nullptr && !backgroundCoversPicture())
        platform::bitBlt(dc, area.left, area.top, area.width(), area.height(), *mapBackBufferDc, screenX + area.left,
                         screenY + area.top, platform::RasterOp::SrcCopy);
    if (modal && backgroundPicture() != nullptr) {
        // Only read: the context wants a surface it could write.
        const DrawContext from(const_cast<platform::Surface*>(backgroundPicture()));
        platform::bitBlt(dc, area.left, area.top, area.width(), area.height(), from, area.left, area.top,
                         platform::RasterOp::SrcCopy);
    }
    // The dialog drawn with the rows and the bar's parts taken out for the while.
    std::vector<ComponentPtr> rows;
    std::vector<ComponentPtr> barParts;
    // Swapping empties the panels without destroying the components. The matching swaps after the
    // draw must be reached, or the list would be left without its rows and scroll bar.
    rows.swap(shownList->dataPanel->children);
    if (shownList->scrollPanel != nullptr)
        barParts.swap(shownList->scrollPanel->children);
    DrawContext*& target = dialogDrawDc();
    DrawContext* const saved = target;
    // Components draw to the target this shared pointer names. It must be put back before the
    // function ends, because dc is a local object.
    target = &dc;
    // Just the band and the bar are prepared, so the rest of the backdrop must not be relied on.
    dc.setClipRect(area);
    root->drawTree(true);
    dc.clearClip();
    target = saved;
    rows.swap(shownList->dataPanel->children);
    if (shownList->scrollPanel != nullptr)
        barParts.swap(shownList->scrollPanel->children);
    const platform::Rect& band = drawn.band;
    const auto bytes = static_cast<std::size_t>(band.width()) * sizeof(platform::Pixel);
    for (int y = band.top; y + drawn.pitch < band.bottom; ++y)
        if (std::memcmp(backdrop->row(y) + band.left, backdrop->row(y + drawn.pitch) + band.left, bytes) != 0)
            return false;
    return true;
}

// Returns true once the scrolled picture is finished and shown. Each refusal comes before the
// dialog's picture is touched, so the caller can still draw it whole.
bool ChangeListDialog::drawScrolledRows()
{
    if (!drawn.valid || shownList == nullptr || root == nullptr || !visible || dialogRefreshDepth > 0)
        return false;
    const Box box = rootBox();
    // A dialog that has moved or changed size, or is about to by its root's box, no longer matches
    // the recorded places.
    if (box.left != drawn.screenX || box.top != drawn.screenY || box.width != drawn.width ||
        box.height != drawn.height || screenX != drawn.screenX || screenY != drawn.screenY || width != drawn.width ||
        height != drawn.height)
        return false;
    BaseScrollingStackPanel& list = *shownList;
    const int slots = list.visibleRows;
    // Positive when the list has moved on to later rows, negative when it has gone back.
    const int delta = list.firstRow - drawn.firstRow;
    // A new version or row count means the old pixels may show outdated rows. A delta of 0 means
    // the refresh was asked for some other reason, and a delta of a full window or more leaves no
    // row to keep.
    if (shownVersion->rowsVersion != drawn.version || list.cachedRowCount() != drawn.rowCount || delta == 0 ||
        std::abs(delta) >= slots)
        return false;
    // Measured again, since the rows now in the panel may be laid out differently from those last
    // drawn.
    const RowsGeometry g = rowsGeometry(list);
    if (!g.ok || g.band != drawn.band || g.pitch != drawn.pitch || g.bar != drawn.bar)
        return false;
    const platform::Surface* picture = bitmap();
    if (picture == nullptr || picture->width() != width || picture->height() != height)
        return false;
    // The check costs a draw of its own, so it waits for the first scroll after a whole draw and
    // its result then serves the following scrolls.
    if (!drawn.checked) {
        drawn.repeats = rowsBandRepeats();
        drawn.checked = true;
    }
    if (!drawn.repeats)
        return false;

    // The dialog's own picture, drawn into in place of a whole draw.
    DrawContext dc(const_cast<platform::Surface*>(picture));
    const platform::Rect& band = drawn.band;
    const int pitch = drawn.pitch;
    // With 10 slots, a pitch of 20 and a delta of 3, seven rows or 140 pixel lines are kept; they
    // move up from 60 below the top of the band.
    const int kept = (slots - std::abs(delta)) * pitch;
    if (delta > 0)
        platform::bitBlt(dc, band.left, band.top, band.width(), kept, dc, band.left, band.top + delta * pitch,
                         platform::RasterOp::SrcCopy);
    else
        platform::bitBlt(dc, band.left, band.top - delta * pitch, band.width(), kept, dc, band.left, band.top,
                         platform::RasterOp::SrcCopy);

    // The rows that came in, and the row under the pointer before and after the move (a button
    // there changes its face with the hover).
    std::vector<bool> redraw(static_cast<std::size_t>(slots), false);
    // For 10 slots a delta of 3 marks slots 7 to 9, and a delta of -3 marks slots 0 to 2.
    for (int s = delta > 0 ? slots - delta : 0; s < (delta > 0 ? slots : -delta); ++s)
        redraw[static_cast<std::size_t>(s)] = true;
    const ClientPoint pointer = mousePosition();
    const int px = pointer.x - screenX;
    const int py = pointer.y - screenY;
    if (band.contains({px, py})) {
        const int under = (py - band.top) / pitch;
        // The row that was under the pointer has moved by the delta: with the pointer on slot 5
        // and a delta of 3 it is now in slot 2. That slot may lie outside the window, hence the
        // range test.
        for (const int s : {under, under - delta})
            if (s >= 0 && s < slots)
                redraw[static_cast<std::size_t>(s)] = true;
    }

    const DrawContext from(backdrop.get());
    const bool layered = dynamic_cast<DialogStackPanel2*>(root.get()) != nullptr;
    DrawContext*& target = dialogDrawDc();
    DrawContext* const saved = target;
    target = &dc;
    // The ground is restored first, as the old pixels would otherwise remain wherever the part
    // does not paint. The clip keeps the part from drawing over its neighbours.
    const auto drawPart = [&](BaseComponent& part, const platform::Rect& r) {
        platform::bitBlt(dc, r.left, r.top, r.width(), r.height(), from, r.left, r.top, platform::RasterOp::SrcCopy);
        dc.setClipRect(r);
        part.draw(0, 0, 0);
        // Under a root of the layered kind a part is drawn a second time, with 1 as the last
        // argument.
        if (layered)
            part.draw(0, 0, 1);
        dc.clearClip();
    };
    const std::size_t first = headerRows(list);
    for (int s = 0; s < slots; ++s)
        if (redraw[static_cast<std::size_t>(s)])
            drawPart(*list.dataPanel->children[first + static_cast<std::size_t>(s)],
                     platform::Rect::fromSize(band.left, band.top + s * pitch, band.width(), pitch));
    // The bar is redrawn at each scroll, because the list's position has changed even where most
    // rows are copied.
    if (list.scrollPanel != nullptr && !drawn.bar.isEmpty())
        drawPart(*list.scrollPanel, drawn.bar);
    target = saved;
    // The other recorded values were found equal above, so the first row is all that needs
    // updating for the next scroll to be measured from here.
    drawn.firstRow = list.firstRow;
    dirty = false;
    ++movedScrolls;

    // As a whole draw ends, with only the list shown again.
    if (modal) {
        updateDialogHover();
        updateHoverStatus();
    }
    const platform::Rect shown = bounding(band, drawn.bar);
    presentRect(screenX + shown.left, screenY + shown.top, shown.width(), shown.height(), false);
    restoreSavedGameCursor();
    return true;
}

// Fills order with positions in units, sorted by table index: units with the indices 7, none and 3
// give 2, 0, 1. Units with the same index, and those outside the table, keep their order among
// themselves.
void tableReadOrder(const std::vector<CUnitType*>& units, std::vector<std::uint32_t>& order)
{
    // A counting sort by table index over the indices in use; those outside the table after them.
    KeptSpace<std::uint32_t, 1> indexStore;
    std::vector<std::uint32_t>& indices = indexStore.space;
    indices.resize(units.size());
    std::uint32_t lowest = kUnitCount;
    std::uint32_t highest = 0;
    // A list just collected lies in table order already: its reading order is its own.
    bool inOrder = true;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const auto index = static_cast<std::uint32_t>(getUnitIndex(units[i]));
        indices[i] = index;
        if (index != kNoUnit) {
            inOrder = inOrder && index >= highest;
            lowest = std::min(lowest, index);
            highest = std::max(highest, index);
        } else {
            inOrder = false;
        }
    }
    order.resize(units.size());
    if (inOrder) {
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = static_cast<std::uint32_t>(i);
        return;
    }
    // If no unit is in the table, lowest is still above highest; the range is then 0 and the units
    // share the single bucket for those outside.
    const std::uint32_t outside = lowest <= highest ? highest - lowest + 1 : 0;
    KeptSpace<std::uint32_t, 2> startStore;
    std::vector<std::uint32_t>& start = startStore.space;
    start.assign(outside + 1, 0);
    for (std::uint32_t& index : indices) {
        index = index == kNoUnit ? outside : index - lowest;
        ++start[index];
    }
    std::uint32_t at = 0;
    // Turns the counts into the first place of each bucket: 2, 0, 1 becomes 0, 2, 2.
    for (std::uint32_t& s : start)
        at += std::exchange(s, at);
    // Going through the units from front to back and advancing the bucket's place each time is
    // what keeps equal indices in their order.
    for (std::size_t i = 0; i < indices.size(); ++i)
        order[start[indices[i]]++] = static_cast<std::uint32_t>(i);
}

namespace {

// One byte of a lead that the records do not all share: a pass of the radix sort.
struct LeadDigit {
    enum Word : std::uint8_t { Second, First, Group } word;
    // The bit position of the byte within its word, a multiple of 8.
    std::uint8_t shift;
};

// The bucket, 0 to 255, used for counting. The scatter step in radixSortByLead takes the byte by
// its own expressions, and the two must agree, or records would land outside the places counted
// for them.
std::size_t leadDigitOf(const SortLeadRecord& r, LeadDigit d)
{
    switch (d.word) {
    case LeadDigit::Second: return static_cast<std::size_t>((r.second >> d.shift) & 0xFF);
    case LeadDigit::First: return static_cast<std::size_t>((r.first >> d.shift) & 0xFF);
    case LeadDigit::Group: return static_cast<std::size_t>((r.group >> d.shift) & 0xFF);
    }
    return 0;
}

}  // namespace

// Sorts ascending by group, then first, then second. Records with equal leads keep their order,
// because each pass is stable. The result is in records whatever the number of passes, and spare
// is working space whose contents do not matter afterwards.
void radixSortByLead(std::vector<SortLeadRecord>& records, std::vector<SortLeadRecord>& spare)
{
    std::uint64_t firstAll = ~std::uint64_t{0};
    std::uint64_t firstAny = 0;
    std::uint64_t secondAll = ~std::uint64_t{0};
    std::uint64_t secondAny = 0;
    std::uint32_t groupAll = ~std::uint32_t{0};
    std::uint32_t groupAny = 0;
    for (const SortLeadRecord& r : records) {
        // A bit that is the same in all records ends up equal in the AND and the OR, so their
        // exclusive or leaves the differing bits. For 0x12 and 0x13 that is 0x01, and one byte
        // needs a pass.
        firstAll &= r.first;
        firstAny |= r.first;
        secondAll &= r.second;
        secondAny |= r.second;
        groupAll &= r.group;
        groupAny |= r.group;
    }
    // A byte in which every record has the same bits orders nothing. The rest, least significant
    // first.
    std::array<LeadDigit, 20> digits{};
    std::size_t passes = 0;
    const auto keepDiffering = [&](LeadDigit::Word word, std::uint64_t differing, int bits) {
        for (int shift = 0; shift < bits; shift += 8)
            if (((differing >> shift) & 0xFF) != 0)
                digits[passes++] = {word, static_cast<std::uint8_t>(shift)};
    };
    // The later a pass, the more it weighs, so group must come last and second first.
    keepDiffering(LeadDigit::Second, secondAll ^ secondAny, 64);
    keepDiffering(LeadDigit::First, firstAll ^ firstAny, 64);
    keepDiffering(LeadDigit::Group, groupAll ^ groupAny, 32);
    if (passes == 0)
        return;
    // A pass's counts do not depend on the order the records are in, so every pass is counted in
    // one read of the records instead of one read more per pass.
    KeptSpace<std::array<std::uint32_t, 256>> countStore;
    std::vector<std::array<std::uint32_t, 256>>& counts = countStore.space;
    counts.assign(passes, {});
    for (const SortLeadRecord& r : records)
        for (std::size_t p = 0; p < passes; ++p)
            ++counts[p][leadDigitOf(r, digits[p])];
    spare.resize(records.size());
    for (std::size_t p = 0; p < passes; ++p) {
        std::array<std::uint32_t, 256>& start = counts[p];
        std::uint32_t at = 0;
        for (std::uint32_t& s : start)
            at += std::exchange(s, at);
        const auto scatter = [&](auto digitOf) {
            for (const SortLeadRecord& r : records)
                spare[start[digitOf(r)]++] = r;
        };
        const int shift = digits[p].shift;
        // Chosen once per pass, so that the loop over the records has no choice in it.
        switch (digits[p].word) {
        case LeadDigit::Second: scatter([shift](const SortLeadRecord& r) { return (r.second >> shift) & 0xFF; }); break;
        case LeadDigit::First: scatter([shift](const SortLeadRecord& r) { return (r.first >> shift) & 0xFF; }); break;
        case LeadDigit::Group: scatter([shift](const SortLeadRecord& r) { return (r.group >> shift) & 0xFFu; }); break;
        }
        // The output becomes the input of the next pass, and after the last pass it is the result.
        records.swap(spare);
    }
}

std::string healthText(const CUnitType* unit)
{
    return std::string(UNIT_DISPLAY_HEALTH_HELP_2)
        .append(" ")
        .append(std::to_string(getUnitAverageCondition(unit)))
        .append("%");
}

TextComponent* addUnitTextCell(BaseStackPanel& row, const CUnitType* unit, const std::string& text, int marginX,
                               int alignment)
{
    const bool selected = isSameUnit(unit, selectedUnit);
    auto* cell = row.addChildPanel(new TextComponent(selected ? 2 : 0, TextButtonFont, "Text", text));
    cell->updateTextSize(-1, alignment, -1, -1);
    // Set from the selection here, so a caller wanting another highlight must set it after the
    // cell is returned.
    cell->useAltColour = selected;
    cell->marginX = marginX;
    cell->marginY = 0;
    return cell;
}

void addUnitStatusGroup(BaseStackPanel& group, const CUnitType* unit, int pictureAlignment, bool withCondition,
                        const std::string& typeText, bool typeHighlighted)
{
    if (withCondition) {
        // Cells 3 to 7 of the small unit view sheet are the five condition levels.
        auto* condition = group.addChildPanel(new SmallUnitViewNewComponent(pictureAlignment, getUnitConditionLevel(unit) + 3));
        condition->setToolTipText(healthText(unit));
        // The group gets the same text as the condition picture, while the symbol below sets a tip
        // of its own.
        group.setToolTipText(healthText(unit));
    }
    auto* symbol = group.addChildPanel(new TinyUnitSymbolComponent(unit));
    // The low seven bits select the type name: an icon id of 0x85 gives 5.
    symbol->setToolTipText(getIconTypeName(unit->iconId & 0x7F));
    symbol->marginX = 4;
    symbol->marginY = 0;
    TextComponent* type = addUnitTextCell(group, unit, typeText, 4);
    // Only ever switched on here, so that a selected unit keeps its alternate colour when the type
    // itself is not highlighted.
    if (typeHighlighted)
        type->useAltColour = true;
}
