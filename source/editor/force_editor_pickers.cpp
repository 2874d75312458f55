// The force editor's pickers: one loop over a grid of cells in a classic text box.
#include "editor/force_editor_pickers.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "base/game_host.h"
#include "base/text_helpers.h"
#include "editor/force_editor.h"
#include "equipment/equipment_record.h"
#include "graphics/boxes.h"
#include "graphics/classic_boxes.h"
#include "graphics/flag_icons.h"
#include "graphics/presentation.h"
#include "graphics/bitmap_drawing.h"
#include "graphics/screen_text.h"
#include "graphics/shell_hooks.h"
#include "graphics/window_state.h"
#include "fonts/font_table.h"
#include "mapview/input_helpers.h"
#include "mapview/unit_counters.h"
#include "model/name_table_lookup.h"
#include "model/name_tables.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "platform/popup_window.h"

namespace {

// Lets the user pick one cell from a grid in a popup and writes the choice into units, a force or
// the weapons list position. Each chooser describes its grid in a Picker, with callbacks for
// drawing and hover texts, and hands it to runPicker, which runs a message loop of its own until
// it ends. openPicker and pickerBox are set for that time, and cellRect derives from the box the
// places for drawing, hit tests and the outside queries. Cells are returned as 0 and up and other
// endings as negative numbers, so choosers must check the sign before using the result.
constexpr int kColourCount = 110;
// Also the factor that packs iconId as colour * 128 + type. The masks and divisions below rely on
// 128, so this count cannot change alone.
constexpr int kIconTypes = 128;
constexpr int kSizes = 12;
constexpr int kPickerFlags = 126;

// The choosers fill this by position, so the order of the fields matters. draw must be set, since
// the loop calls it unchecked, while hover may be null. The texts are borrowed and must outlive
// the run.
struct Picker {
    const char* title;
    const char* hint;
    int width;
    int height;
    int cells;
    int columns;
    // The pitch is the step from one cell to the next and the cell size is the part that takes
    // clicks. Flags step 33 by 23 but measure 25 by 15, so the gaps belong to no cell.
    int pitchX;
    int pitchY;
    int cellWidth;
    int cellHeight;
    bool columnMajor;  // icons: cell = row + rows * column
    std::function<void(int cell, const LayoutRect& r)> draw;
    std::function<void(int cell, std::string& first, std::string& second)> hover;
};

// Set only while runPicker is in its loop. It points at the chooser's local Picker and must be
// cleared before that goes out of scope.
const Picker* openPicker = nullptr;
LayoutRect pickerBox{};

// Rounds up so that a partly filled last row counts: 110 colours in 22 columns give (110 + 21) /
// 22 = 5 rows.
int rowsOf(const Picker& p) { return (p.cells + p.columns - 1) / p.columns; }

// The grid starts 8 right of and 24 below the box's corner. A cell outside the grid gives an empty
// rectangle, which no point can hit.
LayoutRect cellRect(const Picker& p, int cell)
{
    if (cell < 0 || cell >= p.cells)
        return {};
    const int rows = rowsOf(p);
    // Colour 25 in 22 columns goes to column 3, row 1, at offset 83, 49. Icons run downwards: 128
    // in 16 columns make 8 rows, so icon 10 goes to column 1, row 2.
    const int column = p.columnMajor ? cell / rows : cell % p.columns;
    const int row = p.columnMajor ? cell % rows : cell / p.columns;
    return {pickerBox.x + 8 + p.pitchX * column, pickerBox.y + 24 + p.pitchY * row, p.cellWidth, p.cellHeight};
}

// The right and bottom edges are excluded, so touching cells never share a pixel. Gaps and the
// frame give -1.
int cellAt(const Picker& p, LayoutPoint at)
{
    for (int cell = 0; cell < p.cells; ++cell) {
        const LayoutRect r = cellRect(p, cell);
        if (at.x >= r.x && at.x < r.x + r.width && at.y >= r.y && at.y < r.y + r.height)
            return cell;
    }
    return -1;
}

// Runs the picker: the chosen cell or one of the kPicker* ends.
int runPicker(const Picker& picker)
{
    // These globals are changed by the popup and the loop, and are put back at the end so the
    // editor beneath continues as before.
    const LayoutRect savedPopup = popupBox;
    const LayoutPoint savedCursor = cursorPos;
    const bool savedNested = nestedLoopActive;
    int x = 0;
    int y = 0;
    int width = picker.width;
    int height = picker.height;
    openPopupBox(picker.title, x, y, width, height);
    // Taken from the variables after the box is opened, and needed before the first cell is drawn
    // because cellRect counts from it.
    pickerBox = {x, y, width, height};
    openPicker = &picker;
    nestedLoopActive = true;
    for (int cell = 0; cell < picker.cells; ++cell)
        picker.draw(cell, cellRect(picker, cell));
    presentScreen(true, false);
    shell_hook::setStatusLines(picker.hint, "");
    // Stays in force for the endings that set no result: quitting, a command, destruction and a
    // size change. They all reach the chooser as a cancel.
    int result = kPickerInterrupted;
    for (bool open = true; open;) {
        platform::Message message;
        if (!platform::getMessage(message)) {
            // The quit belongs to the main loop.
            platform::postQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        switch (message.message) {
        case platform::WM_MOUSEMOVE:
            cursorPos = {platform::signedLoWord(message.lParam), platform::signedHiWord(message.lParam)};
            if (picker.hover) {
                std::string first;
                std::string second;
                const int cell = cellAt(picker, cursorPos);
                // Away from the cells the status lines keep their last text.
                if (cell >= 0) {
                    picker.hover(cell, first, second);
                    shell_hook::setStatusLines(first, second);
                }
            }
            break;
        case platform::WM_LBUTTONDOWN: {
            cursorPos = {platform::signedLoWord(message.lParam), platform::signedHiWord(message.lParam)};
            const int cell = cellAt(picker, cursorPos);
            // A click that misses the cells only beeps; the picker stays open.
            if (cell < 0) {
                platform::beep(750, 60);
                break;
            }
            gameHost().playSound("click", 0.0f);
            // The pressed look: the cell a pixel down and right while the button is held.
            const LayoutRect r = cellRect(picker, cell);
            picker.draw(cell, {r.x + 1, r.y + 1, r.width, r.height});
            presentScreen(true, false);
            waitMouseRelease();
            result = cell;
            open = false;
            break;
        }
        case platform::WM_CHAR:
            // Enter (13) and Escape (27) end with different results because removing a secondary
            // icon depends on telling them apart. These characters come from translateMessage in
            // the default case, so that call must stay.
            if (message.wParam == 13 || message.wParam == 27) {
                result = message.wParam == 13 ? kPickerEnter : kPickerEscape;
                open = false;
            }
            break;
        case platform::WM_COMMAND:
            // The command still runs, after the picker is gone.
            platform::postMessage(message.window, message.message, message.wParam, message.lParam);
            open = false;
            break;
        case platform::WM_DESTROY:
        case platform::WM_SIZE:
            // The window handles the message first; the loop then ends, because its box may no
            // longer fit the screen.
            platform::dispatchMessage(message);
            open = false;
            break;
        default:
            platform::translateMessage(message);
            platform::dispatchMessage(message);
            break;
        }
    }
    // The outer popupBox is restored only after closing, so nothing the closing leaves in it
    // remains. The final presentScreen shows the result.
    closePopupBox();
    nestedLoopActive = savedNested;
    openPicker = nullptr;
    popupBox = savedPopup;
    cursorPos = savedCursor;
    presentScreen(true, false);
    return result;
}

// The empty records of the unit's force: records not in play.
template <typename Write>
void forEachEmptyRecord(const CUnitType* unit, Write write)
{
    // Each force owns one block of the unit table: force 1 runs from kUnitsPerForce to 2 *
    // kUnitsPerForce - 1. Units in play are passed over, so a choice never spreads to them.
    const int force = unitForce(unit);
    for (int i = force * kUnitsPerForce; i < (force + 1) * kUnitsPerForce; ++i)
        if (!isValidUnit(unitAt(i)))
            write(*unitAt(i));
}

// The low seven bits: iconId 649 is 5 * 128 + 9, so type 9 in colour 5.
int iconType(const CUnitType& unit) { return unit.iconId & 127; }
// Clamped so that an odd iconId still gives a usable colour index: 20000 / 128 = 156 becomes 109.
int iconColour(const CUnitType& unit) { return std::clamp(unit.iconId / 128, 0, kColourCount - 1); }

}  // namespace

LayoutRect pickerCellRect(int cell) { return openPicker != nullptr ? cellRect(*openPicker, cell) : LayoutRect{}; }
int pickerCellCount() { return openPicker != nullptr ? openPicker->cells : 0; }

int chooseUnitColor(const std::string& title)
{
    // The box is sized to the grid: 22 * 25 + 16 = 566 wide and 5 * 25 + 28 = 153 high. A change
    // in count, columns or pitch needs new sizes here.
    const Picker picker{title.c_str(), "Click on a button to set the unit icon colors.", 566, 153, kColourCount, 22, 25, 25,
                        25, 25, false,
                        [](int cell, const LayoutRect& r) {
                            // The swatch is a pixel smaller on every side, which keeps neighbours
                            // apart although the cells touch.
                            if (platform::DrawContext* dc = currentDrawContext())
                                fillRectColour(*dc, r.x + 1, r.y + 1, r.width - 2, r.height - 2,
                                               static_cast<platform::ColorRef>(unitColorSets[cell].mainBackground), true);
                        },
                        nullptr};
    const int cell = runPicker(picker);
    // Folds the three negative endings into the single -1 callers expect.
    return cell >= 0 ? cell : -1;
}

void setUnitColors(CUnitType* unit)
{
    if (!isUnitInTable(unit))
        return;
    const int colour = chooseUnitColor("Set Unit Colors");
    if (colour < 0)
        return;
    // Only the colour part is replaced: colour 3 on iconId 649 gives 3 * 128 + 9 = 393.
    unit->iconId = colour * 128 + iconType(*unit);
    forEachEmptyRecord(unit, [colour](CUnitType& record) { record.iconId = colour * 128 + iconType(record); });
}

void chooseUnitIcon(CUnitType* unit, int mode)
{
    if (!isUnitInTable(unit))
        return;
    // A copy to draw from, so each cell can show the unit's own colour with another icon while the
    // record stays unchanged.
    const CUnitType look = *unit;
    const Picker picker{"Unit Icon", "Click on a button to set the unit type symbol.", 512, 276, kIconTypes, 16, 31, 31, 31,
                        31, true,
                        [&look](int cell, const LayoutRect& r) {
                            CUnitType shown = look;
                            shown.iconId = iconColour(look) * 128 + cell;
                            drawUnitCounter(&shown, r.x + 3, r.y + 3, false, false, 0, false, false);
                        },
                        [](int cell, std::string& first, std::string& second) {
                            first = "Click here to select a unit icon.";
                            second = "Typical use for this icon: " + getIconTypeName(cell);
                        }};
    const int cell = runPicker(picker);
    // Must come before the test for negative results, which would swallow Escape. Enter and
    // interruptions leave the secondary icon as it is, and in mode 0 Escape is an ordinary cancel.
    if (cell == kPickerEscape && mode == 1) {
        unit->secondaryIconId = -1;
        return;
    }
    if (cell < 0)
        return;
    if (mode == 1) {
        // The secondary icon is stored as a bare type without a colour, and is not passed on to
        // the empty records.
        unit->secondaryIconId = cell;
        return;
    }
    // The reverse of setting colours: the type is replaced and each record keeps its own colour.
    unit->iconId = iconColour(*unit) * 128 + cell;
    forEachEmptyRecord(unit, [cell](CUnitType& record) { record.iconId = iconColour(record) * 128 + cell; });
}

void chooseUnitSize(CUnitType* unit)
{
    if (!isUnitInTable(unit))
        return;
    const Picker picker{"Unit Size", "Click on a button to set the unit size symbol.", 116, 103, kSizes, 4, 25, 25, 25, 25,
                        false, [](int cell, const LayoutRect& r) { drawSmallButton(r.x, r.y, 200 + cell, 0, false, true); },
                        nullptr};
    const int size = runPicker(picker);
    if (size < 0)
        return;
    // The cell number itself is stored as the size, so the order of the cells must follow the size
    // numbering.
    unit->size = size;
    forEachEmptyRecord(unit, [size](CUnitType& record) { record.size = size; });
}

void chooseForceFlag(int force)
{
    // The force indexes forceNames after the choice, so other values are refused before the box
    // opens.
    if (force < 0 || force > 1)
        return;
    // A cell's number is the flag's number for the icon, the name and the stored value alike.
    const Picker picker{"Force Flags", "Click on a button to set the force flag.", 478, 235, kPickerFlags, 14, 33, 23, 25, 15,
                        false, [](int cell, const LayoutRect& r) { drawFlagIcon(cell, r.x, r.y, false); },
                        [](int cell, std::string& first, std::string& second) {
                            first = "Click to select a flag.";
                            second = std::string("National Flag - ") + nameOrEmpty(flagNames, cell);
                        }};
    const int flag = runPicker(picker);
    if (flag >= 0)
        forceNames[force].flag = flag;
}

void jumpToSystemCategory()
{
    std::vector<int> headings;
    // As many headings as the tallest box holds.
    const int most = (kPopupMaxHeight - 28) / 20;
    // Headings are named records carrying the Invalid flag. Once the box is full, later ones are
    // left out.
    for (int type = 0; type < kEquipmentTypeCount && static_cast<int>(headings.size()) < most; ++type)
        if (hasEquipmentFlag(equipmentTable[type], EquipmentFlag::Invalid) && equipmentTable[type].NAME[0] != '\0')
            headings.push_back(type);
    // Without headings there would be a box with no cells to choose from.
    if (headings.empty())
        return;
    // One column, so the box grows 20 per heading: five headings make it 128 high. The callback
    // refers to headings, which lives until the picker has ended.
    const Picker picker{"Available System Categories", "Click on a button to jump to a system category.", 655,
                        28 + 20 * static_cast<int>(headings.size()), static_cast<int>(headings.size()), 1, 55, 20, 55, 20,
                        false,
                        [&headings](int cell, const LayoutRect& r) {
                            if (platform::DrawContext* dc = currentDrawContext())
                                drawTextPlate(*dc, 0, r.x, r.y, r.width, r.height);
                            const EquipmentRecord& record = equipmentTable[headings[static_cast<std::size_t>(cell)]];
                            // The name starts 62 from the cell's left edge while the cell is 55
                            // wide, so only the plate takes clicks.
                            drawTextAt(0, boundedText(record.NAME, sizeof record.NAME), r.x + 62, r.y + 3, true, SmallFont);
                        },
                        nullptr};
    const int cell = runPicker(picker);
    // The cell is looked up in headings, as it is not an equipment index itself. The clamp keeps a
    // full page of (412 - 112) / 20 = 15 rows within the table, so a heading near the end may not
    // come out on the top row.
    if (cell >= 0)
        oobListTop = std::clamp(headings[static_cast<std::size_t>(cell)], 0, kEquipmentTableSize - kOobWeaponsRows);
}
