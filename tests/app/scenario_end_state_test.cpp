// A scenario made in the window from an empty new one, with scripted input only: the editor
// entered from the entry screen and New Scenario chosen, the map's bounds set through their
// prompts, terrain painted by clicks on the palette and the map (every tile the palette offers on
// a strip along the top edge, reached through the mini-map), lines, a fill, a border, an edge
// river and a place name drawn through the draw-mode button and the map's popup menu, both forces
// built in the force editor by clicks and keys (a formation of two equipped units each), one of
// their equipment types renamed in its editor and the equipment exported, all deployed by right
// clicks with a supply point each, then the event script (a turn event with news, a chained event,
// a supply-point effect, orders for the built formation and the withdrawal of a built unit),
// environment with two weather zones, options, the four briefings and rule presets by clicks,
// saved with "Save As", by a program of its own that keeps the tables it held. A fresh program
// loads it: its tables come back equal, the export gives the new name, and a second save is the
// same file byte for byte. The saved scenario is then played hot-seat for two turns (the presets
// applied at the first side start) and handed over by e-mail once between two more programs.
#include "two_program_fixture.h"

#include "rule_preset_answers.h"
#include "support/window_client_size.h"
#include "window_dialog_clicks.h"

#include "app/program_states.h"
#include "base/text_helpers.h"
#include "dialogs/events/event_editor.h"
#include "dialogs/events/event_rows.h"
#include "dialogs/information/environment_editor.h"
#include "dialogs/information/play_modes.h"
#include "dialogs/options/game_option_dialog.h"
#include "dialogs/units/equipment_dialog.h"
#include "dialogs/units/equipment_editor_dialog.h"
#include "editor/force_editor.h"
#include "editor/map_editor_clicks.h"
#include "editor/terrain_tiles.h"
#include "engine/formation_navigation.h"
#include "engine/unit_table_edits.h"
#include "equipment/equipment_record.h"
#include "equipment/equipment_reset.h"
#include "equipment/units_database_xml.h"
#include "files/scenario_file.h"
#include "files/scenario_loading.h"
#include "graphics/map_geometry.h"
#include "graphics/screen_layout.h"
#include "mapview/interaction_modes.h"
#include "mapview/microview.h"
#include "model/advanced_rules.h"
#include "model/formation_table.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_marks.h"
#include "model/hex_stacks.h"
#include "model/hex_texts.h"
#include "model/movement_allowance.h"
#include "model/play_state.h"
#include "model/scenario_state.h"
#include "model/terrain_tile.h"
#include "model/unit_equipment_order.h"
#include "model/unit_table.h"
#include "panels/terrain_palette.h"
#include "platform/menu_model.h"
#include "platform/text_editor_dialog.h"
#include "platform/window_menus.h"
#include "text/menu_commands.h"
#include "ui/button_components.h"
#include "ui/dialog_services.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#if defined(ZARVONNE_SCENARIOS_DIR) && defined(ZARVONNE_PROGRAM_FILE)

namespace {

namespace fs = std::filesystem;
namespace cmd = command_id;
using rule_presets::kVariableInitiative;
using two_programs::hashBytes;
using two_programs::stepValue;

// The scenario's tables by name, each compared on its own so a difference names its table.
struct Table {
    const char* name;
    const void* data;
    std::size_t size;
};
std::vector<Table> scenarioTables()
{
    return {{"events", eventTable, sizeof eventTable},
            {"environment", &scenarioEnvironment, sizeof scenarioEnvironment},
            {"weather zones", zoneWeather, sizeof zoneWeather},
            {"options", &gameOptions, sizeof gameOptions},
            {"presets", &designerRulePresets, sizeof designerRulePresets},
            {"units", unitTable, sizeof unitTable},
            {"formations", formationTable, sizeof formationTable},
            {"equipment", equipmentTable, sizeof equipmentTable},
            {"terrain", terrainGrid, sizeof terrainGrid},
            {"places", placeNames, sizeof placeNames},
            {"supply", supplyPoints, sizeof supplyPoints},
            {"forces", forceNames, sizeof forceNames},
            {"calendar", &scenarioCalendar, sizeof scenarioCalendar}};
}
std::map<std::string, std::string> tableHashes()
{
    std::map<std::string, std::string> h;
    for (const Table& t : scenarioTables())
        h[t.name] = std::to_string(hashBytes(t.data, t.size));
    return h;
}
// The four scenario texts a designer writes (the description and the three outcome briefings),
// hashed.
std::map<std::string, std::string> briefingHashes()
{
    const ScenarioHeader& h = scenarioFile.header;
    const char* texts[] = {h.description, h.outcomesWin, h.outcomesLose, h.outcomesDraw};
    std::map<std::string, std::string> result;
    for (std::size_t i = 0; i < std::size(texts); ++i)
        result["briefing " + std::to_string(i)] = std::to_string(hashBytes(texts[i], strnlen(texts[i], kDescriptionSize)));
    return result;
}
// Each table's bytes kept beside `path`, for the test to say where two programs' tables differ.
void keepTables(const fs::path& path)
{
    for (const Table& t : scenarioTables()) {
        std::ofstream out(path.string() + "." + t.name, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(t.data), static_cast<std::streamsize>(t.size));
    }
}

// What the load works out again from the rest, left out of the comparison with the editing
// session: the hex's "captured" mark that deploying sets (cleared at every side start), the supply
// levels worked out from the supply points, and the deployed units' characteristics and unit
// cycle (the session keeps what the order-of-battle file and the deployment left there, the load
// its own).
unsigned char workedOutByTheLoad(const std::string& table, std::size_t at)
{
    if (table == "terrain" && at % sizeof(TerrainTile) == offsetof(TerrainTile, turnState))
        return kHexCapturedShown;
    // The supply pass the load runs from the supply points: each hex's supply levels and the
    // forces' flags beside them.
    if (table == "terrain" && at % sizeof(TerrainTile) == offsetof(TerrainTile, supplyLevels))
        return 0xFF;
    if (table == "terrain" && at % sizeof(TerrainTile) == offsetof(TerrainTile, sideMarks))
        return 0x30;
    const std::size_t field = at % sizeof(CUnitType);
    const auto within = [field](std::size_t offset, std::size_t size) { return field >= offset && field < offset + size; };
    if (table == "units" && (within(offsetof(CUnitType, characteristics), sizeof(CUnitType::characteristics)) ||
                             within(offsetof(CUnitType, cycleLink), sizeof(CUnitType::cycleLink))))
        return 0xFF;
    return 0;
}

std::size_t firstDifference(const std::vector<char>& a, const std::vector<char>& b)
{
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    return at;
}

int definedUnits()
{
    return static_cast<int>(std::count_if(std::begin(unitTable), std::end(unitTable),
                                          [](const CUnitType& u) { return isValidUnit(&u); }));
}
int unitsOnMap()
{
    return static_cast<int>(std::count_if(std::begin(unitTable), std::end(unitTable),
                                          [](const CUnitType& u) { return isValidUnit(&u) && isUnitOnMap(&u); }));
}

// The buttons of an event row in their order.
enum class EventButton { trigger, effect, triggeringEvent, turn, range, probability, mapX, mapY, value };

// The forces the designer builds in the force editor: two units in one formation for each side.
struct BuiltForce {
    const char* units[2];
    const char* formation;
};
constexpr BuiltForce kBuiltForces[2] = {{{"Harlow Pioneers", "Harlow Sappers"}, "Harlow Group"},
                                        {{"Verrin Rifles", "Verrin Mortars"}, "Verrin Column"}};
// The new name of the equipment type renamed in its editor.
constexpr const char* kRenamedType = "Harlow Pattern 2";

// The palette's tiles a click can choose: its scroll stops before the last row of three.
constexpr int kShownPaletteItems = 42;
// The anchorage flag's tile, which takes only a hex beside deep water.
constexpr int kPaletteAnchorage = kFirstFlagTile - 3;

// Where the equipment is exported, beside the scenario.
fs::path exportedEquipment(const fs::path& scenario)
{
    return fs::path(scenario).replace_extension(".eqp");
}

class ScenarioEndStateTest : public TwoProgramTest {
protected:
    void SetUp() override
    {
        TwoProgramTest::SetUp();
        boxes.lookAtBox = [this](BaseDialog& box) { sideStartPresets.look(box); };
    }

    template <typename T>
    static std::shared_ptr<T> top()
    {
        return std::dynamic_pointer_cast<T>(topDialog());
    }
    void closeTop()
    {
        send(platform::WM_KEYDOWN, platform::VK_ESCAPE);
        handlePending();
    }
    void TearDown() override
    {
        platform::setPopupMenuScript(nullptr);
        platform::setLongTextScript(nullptr);
        TwoProgramTest::TearDown();
    }
    static void clickAt(int x, int y)
    {
        moveMouseTo(x, y);
        send(platform::WM_LBUTTONDOWN, 1, platform::makeLParam(x, y));
        send(platform::WM_LBUTTONUP, 0, platform::makeLParam(x, y));
        handlePending();
    }
    static void clickOnRect(const LayoutRect& r) { clickAt(r.x + r.width / 2, r.y + r.height / 2); }
    static void rightClickAt(int x, int y)
    {
        moveMouseTo(x, y);
        send(platform::WM_RBUTTONDOWN, 2, platform::makeLParam(x, y));
        send(platform::WM_RBUTTONUP, 0, platform::makeLParam(x, y));
        handlePending();
    }
    // A left (or right) click on a hex of the map; false when the hex is not on the screen.
    static bool clickHex(const MapHex& hex, bool right = false)
    {
        const auto point = screenPointOf(hex.column, hex.row);
        if (!point)
            return false;
        if (right)
            rightClickAt(point->x, point->y);
        else
            clickAt(point->x, point->y);
        return true;
    }
    // A right click on a hex whose popup menu is answered with `item` (nothing when the item is
    // greyed), the boxes it opens answered meanwhile.
    void popupOnHex(const MapHex& hex, int item)
    {
        platform::setPopupMenuScript([item](const platform::Menu& menu, platform::WindowPoint) {
            return menu.isEnabled(item) ? item : 0;
        });
        bool shown = false;
        answering([&] { shown = clickHex(hex, true); });
        platform::setPopupMenuScript(nullptr);
        EXPECT_TRUE(shown) << hex.column << "," << hex.row << " is not on the screen";
    }
    // A palette tile chosen by a click on it, the palette scrolled by its buttons to show it.
    static void pickTile(int item)
    {
        int x = 0;
        int y = 0;
        // Back while the tile lies before the first row shown, forward while after the last.
        for (int i = 0; i < 20 && !paletteTileOrigin(terrainPaletteArea(), item, x, y); ++i)
            clickOnRect(controlButtonRect(item < paletteScroll ? 1 : 2));
        ASSERT_TRUE(paletteTileOrigin(terrainPaletteArea(), item, x, y)) << "tile " << item << " never shows";
        clickAt(x + kPaletteTileWidth / 2, y + kPaletteTileHeight / 2);
        ASSERT_EQ(currentTerrainItem, storedTerrainItem(item));
    }
    // The view centred on `hex` by a click on the mini-map; false when no point of it shows there.
    static bool centreViewByMiniMap(const MapHex& hex)
    {
        const LayoutRect& box = microviewRect.rect;
        for (int y = box.y; y < box.y + box.height; ++y)
            for (int x = box.x; x < box.x + box.width; ++x)
                if (microviewImageHolds(classicMicroview, {x, y}) &&
                    microviewHexAtPoint(classicMicroview, {x, y}) == hex) {
                    clickAt(x, y);
                    return true;
                }
        return false;
    }
    // The draw mode stepped by clicks on its button until it is `mode`.
    static void drawModeByClicks(int mode)
    {
        for (int i = 0; i < 12 && drawMode != mode; ++i)
            clickOnRect(controlButtonRect(3));
        ASSERT_EQ(drawMode, mode);
    }
    static int hexesWith(int item)
    {
        int count = 0;
        for (int c = 0; c <= mapMaxColumn; ++c)
            for (int r = 0; r <= mapMaxRow; ++r)
                count += terrainGrid[hexIndex(c, r)].byteAt(item) != 0 ? 1 : 0;
        return count;
    }

    // The row of the event editor that shows event `number` (counted from 1), brought into the
    // list by typing the number into the search box and deleting it again; null when none shows it.
    static BaseStackPanel* eventRow(int number)
    {
        const std::string digits = std::to_string(number);
        // A prompt took the keys: a click gives them back to the search box.
        if (const auto events = top<EventsDialogNew>(); events != nullptr && events->searchInput != nullptr)
            window_clicks::click(*events->searchInput);
        for (char c : digits)
            send(platform::WM_CHAR, static_cast<unsigned char>(c));
        for (std::size_t i = 0; i < digits.size(); ++i)
            send(platform::WM_CHAR, 8);
        handlePending();
        const std::string label = "Event " + digits;
        BaseStackPanel* row = nullptr;
        window_clicks::find<TextComponent>([&](const TextComponent& t) {
            if (t.text == label && t.parent != nullptr && t.parent->name != nullptr &&
                std::string(t.parent->name) == "panel0")
                row = t.parent->parent;
            return row != nullptr;
        });
        return row;
    }
    // The event numbers of the rows shown, for a failure's message.
    static std::string eventRowsShown()
    {
        std::string shown = "rows shown:";
        window_clicks::find<TextComponent>([&](const TextComponent& t) {
            if (t.parent != nullptr && t.parent->name != nullptr && std::string(t.parent->name) == "panel0")
                shown += " " + t.text;
            return false;
        });
        return shown + "; search \"" + currentSearchText() + "\"";
    }
    static std::string currentSearchText()
    {
        const auto events = top<EventsDialogNew>();
        return events != nullptr ? events->searchText : "(no event editor)";
    }
    // The prompts `action` opens answered while it runs, the editor below them (an Open) left open.
    template <typename Open = EventsDialogNew>
    void answeringPrompts(const std::function<void()>& action)
    {
        bool on = true;
        std::function<void()> step = [&] {
            if (!on)
                return;
            if (top<Open>() == nullptr)
                boxes.answer(topDialog());
            whenIdle(step);
        };
        whenIdle(step);
        action();
        handlePending();
        on = false;
        stopIdleSteps();
    }
    // A row's component of type T, the n-th in the row (hidden ones counted).
    template <typename T>
    static T* inRow(const BaseStackPanel* row, std::size_t n, const char* panel = nullptr)
    {
        std::size_t seenInRow = 0;
        return window_clicks::find<T>([&](const T& t) {
            bool under = false;
            for (const BaseComponent* p = &t; p != nullptr && !under; p = p->parent)
                under = p == row;
            if (!under || (panel != nullptr && (t.parent->name == nullptr || std::string(t.parent->name) != panel)))
                return false;
            return seenInRow++ == n;
        });
    }
    // A click on a button of event `number`'s row (left, or right with the popup answered with
    // `code`), the prompts it opens answered with `answers`.
    void clickEventButton(int number, EventButton which, std::vector<std::string> answers = {}, int popupCode = -1)
    {
        BaseStackPanel* row = eventRow(number);
        ASSERT_NE(row, nullptr) << "no row shows event " << number << "; " << eventRowsShown();
        WideTextButtonComponent* button = inRow<WideTextButtonComponent>(row, static_cast<std::size_t>(which));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->visible) << "event " << number << " button " << static_cast<int>(which);
        typed = std::deque<std::string>(answers.begin(), answers.end());
        const bool right = popupCode >= 0;
        if (right)
            platform::setPopupMenuScript([popupCode](const platform::Menu& menu, platform::WindowPoint) {
                EXPECT_TRUE(menu.isEnabled(popupCode + 1)) << "code " << popupCode << " is offered greyed";
                return popupCode + 1;
            });
        answeringPrompts([button, right] {
            window_clicks::at(*button, {platform::WM_MOUSEMOVE,
                                        right ? platform::WM_RBUTTONDOWN : platform::WM_LBUTTONDOWN,
                                        right ? platform::WM_RBUTTONUP : platform::WM_LBUTTONUP});
        });
        platform::setPopupMenuScript(nullptr);
        EXPECT_TRUE(typed.empty()) << "event " << number << ": a prompt was never asked";
    }

    // An empty force's first two records made units by clicks and keys in the force editor: the
    // first equipped from the weapons list with two kinds, its equipment copied to the second by
    // the copy and paste keys; then the two made a formation from the force list, each named as
    // `built` says. The second force is reached by the switch button. Leaves the editor by Done;
    // the first kind taken is kept in equippedType_.
    void buildFormationByClicks(int force, const BuiltForce& built)
    {
        command(cmd::forceEditor);
        ASSERT_EQ(programState, kStateForceEditor);
        ASSERT_EQ(oobScreen, kOobForce);
        if (force == 1)
            clickOnRect(oobScreenButtonRect(5));
        // The editor shows the force's first record, empty yet.
        ASSERT_EQ(unitForce(selectedUnit), force);
        ASSERT_FALSE(isValidUnit(selectedUnit));
        const int first = getUnitIndex(selectedUnit);
        ASSERT_EQ(first, force * kUnitsPerForce);
        CUnitType* const units[2] = {unitAt(first), unitAt(first + 1)};

        // Equipment: each kind a click on its row of the weapons list, its count typed.
        clickOnRect(oobScreenButtonRect(3));
        ASSERT_EQ(oobScreen, kOobWeapons);
        struct Kind {
            int type;
            int count;
        };
        std::vector<Kind> kinds;
        for (int row = 0; row < kOobWeaponsRows && kinds.size() < 2; ++row) {
            const int type = oobWeaponsRowType(row);
            if (type <= 0)
                continue;
            const int count = kinds.empty() ? 12 : 4;
            typed = {std::to_string(count)};
            answering([row] { clickOnRect(oobWeaponsRowRect(row)); });
            // A kind the unit cannot take is refused with a notice; the next row is tried.
            if (findEquipmentSlot(units[0], type) >= 0)
                kinds.push_back({type, count});
        }
        ASSERT_EQ(kinds.size(), 2u) << seenText();
        ASSERT_TRUE(isValidUnit(units[0])) << "the empty record became a unit";
        for (const Kind& kind : kinds) {
            const int slot = findEquipmentSlot(units[0], kind.type);
            EXPECT_EQ(units[0]->slots[slot].number, kind.count) << kind.type;
            EXPECT_EQ(units[0]->slots[slot].max, kind.count) << kind.type;
        }
        // Kinds of the new scenario's catalogue: named, and a unit made of them moves.
        EXPECT_GT(computeUnitMovementAllowance(units[0]), 0) << "the unit cannot move";
        EXPECT_FALSE(boundedText(equipmentTable[kinds.front().type].NAME, kEquipmentNameSize).empty()) << "a nameless kind";
        equippedType_[force] = kinds.front().type;
        typed = {built.units[0]};
        answering([] { clickOnRect(oobUnitNameRect()); });
        // G copies the unit's equipment, A pastes it on the next empty record.
        answering([] { send(platform::WM_KEYDOWN, 'G'); });
        clickOnRect(oobUnitButtonRect(1));
        ASSERT_EQ(selectedUnit, units[1]);
        answering([] { send(platform::WM_KEYDOWN, 'A'); });
        ASSERT_TRUE(isValidUnit(units[1])) << seenText();
        EXPECT_EQ(std::memcmp(units[0]->slots, units[1]->slots, sizeof units[0]->slots), 0);
        typed = {built.units[1]};
        answering([] { clickOnRect(oobUnitNameRect()); });
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(unitName(units[i]), built.units[i]);

        // The formation: a click on the first unit's formation column (the force's first unit,
        // so nothing is asked).
        clickOnRect(oobScreenButtonRect(2));
        ASSERT_EQ(oobScreen, kOobForce);
        const auto rowOf = [](const CUnitType* unit) {
            for (int row = 0; row < kOobForceRows; ++row)
                if (oobForceRowUnit(row) == unit)
                    return row;
            return -1;
        };
        const int row = rowOf(units[0]);
        ASSERT_GE(row, 0) << "the new unit is not in the force list";
        EXPECT_EQ(formationOfUnit(units[0]), kNoFormation);
        answering([row] { clickOnRect(oobUnitRowFormationRect(row)); });
        const int made = formationOfUnit(units[0]);
        ASSERT_NE(made, kNoFormation) << seenText();
        EXPECT_EQ(formationOfUnit(units[1]), made);
        EXPECT_EQ(formationUnitCount(force, made), 2);
        // Named on the formation screen, reached with the first unit selected.
        clickOnRect(oobUnitRowNameRect(row));
        ASSERT_EQ(selectedUnit, units[0]);
        clickOnRect(oobScreenButtonRect(4));
        ASSERT_EQ(oobScreen, kOobFormation);
        ASSERT_EQ(oobCurrentFormation(), &formationTable[force][made]);
        typed = {built.formation};
        answering([] { clickOnRect(oobScreenNameRect()); });
        EXPECT_EQ(formationName(&formationTable[force][made]), built.formation);
        // Back to the force list, where the next visit starts, and Done.
        clickOnRect(oobScreenButtonRect(2));
        ASSERT_EQ(oobScreen, kOobForce);
        clickOnRect(oobScreenButtonRect(oobScreenButtonCount() - 1));
        handlePending();
        EXPECT_NE(programState, kStateForceEditor);
        // Done sorts the formations: the two still share one, under its name.
        const FormationRecord* after = getUnitFormation(units[0]);
        ASSERT_NE(after, nullptr);
        EXPECT_EQ(after, getUnitFormation(units[1]));
        EXPECT_EQ(formationName(after), built.formation);
        EXPECT_TRUE(typed.empty() && keys.empty()) << seenText();
    }

    // Equipment type `type` renamed in its editor, reached from the force editor's weapons list
    // by a right click on its row and the card's "Edit Equipment", then saved there. The window
    // is as large as the display run's while the editor shows, so each of its buttons is in it.
    void renameEquipmentByClicks(int type, const std::string& name)
    {
        const platform::WindowSize size = platform::clientSize(mainWindow);
        ASSERT_NO_FATAL_FAILURE(resizeMainWindowClient(platform::WindowSize{1280, 1024}));
        handlePending();
        command(cmd::forceEditor);
        ASSERT_EQ(programState, kStateForceEditor);
        clickOnRect(oobScreenButtonRect(3));
        ASSERT_EQ(oobScreen, kOobWeapons);
        int row = 0;
        while (row < kOobWeaponsRows && oobWeaponsRowType(row) != type)
            ++row;
        ASSERT_LT(row, kOobWeaponsRows) << "type " << type << " is not on the list's first page";
        const LayoutRect r = oobWeaponsRowRect(row);
        rightClickAt(r.x + r.width / 2, r.y + r.height / 2);
        ASSERT_NE(top<EquipmentDialog>(), nullptr) << "the right click opens the type's card";
        auto* edit = window_clicks::find<WideTextButtonComponent>(
            [](const WideTextButtonComponent& b) { return b.caption == "Edit Equipment"; });
        ASSERT_NE(edit, nullptr);
        window_clicks::click(*edit);
        handlePending();
        ASSERT_NE(top<EquipmentEditorDialog>(), nullptr) << "the editor in the card's place";
        const EquipmentRecord before = equipmentTable[type];
        auto* nameButton = window_clicks::find<WideTextButtonComponent>(
            [](const WideTextButtonComponent& b) { return b.name != nullptr && std::string(b.name) == "Name button"; });
        ASSERT_NE(nameButton, nullptr);
        typed = {name};
        answeringPrompts<EquipmentEditorDialog>([nameButton] { window_clicks::click(*nameButton); });
        auto* save = window_clicks::find<StandardLargeButtonComponent>(
            [](const StandardLargeButtonComponent& b) { return b.imageIndex == 1203 && b.visible; });
        ASSERT_NE(save, nullptr);
        window_clicks::click(*save);
        handlePending();
        closeTop();
        EXPECT_EQ(top<EquipmentEditorDialog>(), nullptr);
        EXPECT_EQ(std::string(boundedText(equipmentTable[type].NAME, sizeof before.NAME)), name) << seenText();
        EquipmentRecord expected = before;
        std::memcpy(expected.NAME, equipmentTable[type].NAME, sizeof expected.NAME);
        EXPECT_EQ(std::memcmp(&expected, &equipmentTable[type], sizeof expected), 0) << "only the name changed";
        // Back to the force list, where the next visit starts, and Done.
        clickOnRect(oobScreenButtonRect(2));
        ASSERT_EQ(oobScreen, kOobForce);
        clickOnRect(oobScreenButtonRect(oobScreenButtonCount() - 1));
        handlePending();
        EXPECT_NE(programState, kStateForceEditor);
        ASSERT_NO_FATAL_FAILURE(resizeMainWindowClient(size));
        handlePending();
    }

    // A scenario made in the window from an empty new one by scripted input only, and saved as
    // `saved` (the equipment exported beside it): the road the test below walks; the "build" step
    // runs it in a program of its own, for a game to be played on the scenario made here.
    void makeScenarioByClicks(const fs::path& saved)
    {
        // ---- The editor entered from the entry screen, then New Scenario: nothing in it ----
        ASSERT_NO_FATAL_FAILURE(startAtEntryScreen());
        command(cmd::enterScenarioEditor);
        ASSERT_EQ(programState, kStateMapEditor) << seenText();
        command(cmd::newScenario);
        ASSERT_EQ(programState, kStateMapEditor) << seenText();
        EXPECT_EQ(definedUnits(), 0);
        // Only the first turn's standing events a new scenario offers the designer, after a free first slot.
        EXPECT_FALSE(eventIsDefined(eventTable[0]));
        EXPECT_EQ(std::count_if(std::begin(eventTable), std::end(eventTable), eventIsDefined), 7);
        EXPECT_EQ(placeNames[0].name[0], '\0');

        // ---- The map: its bounds through their prompts, terrain painted by clicks ----
        constexpr int kColumns = 40;
        constexpr int kRows = 30;
        keys = {1, 2, 3};
        typed = {std::to_string(kColumns), std::to_string(kRows)};
        command(cmd::mapBoundaries);
        EXPECT_EQ(mapMaxColumn + 1, kColumns) << seenText();
        EXPECT_EQ(mapMaxRow + 1, kRows);
        // A palette tile chosen, then hexes about the middle of the map area clicked: each gets the
        // feature.
        const MapHex middle =
            hexUnderScreenPoint(mapAreaRect.x + mapAreaRect.width / 2, mapAreaRect.y + mapAreaRect.height / 2);
        ASSERT_TRUE(isOnMap(middle.column, middle.row));
        struct Paint {
            int item;
            std::vector<MapHex> hexes;
        };
        const Paint paints[] = {
            {kFeatureUrban, {middle, {middle.column + 1, middle.row}}},
            {kFeatureRocky, {{middle.column - 2, middle.row + 1}}},
        };
        for (const Paint& paint : paints) {
            SCOPED_TRACE(paint.item);
            int x = 0;
            int y = 0;
            ASSERT_TRUE(paletteTileOrigin(terrainPaletteArea(), paint.item, x, y));
            clickAt(x + kPaletteTileWidth / 2, y + kPaletteTileHeight / 2);
            ASSERT_EQ(currentTerrainItem, storedTerrainItem(paint.item));
            for (const MapHex& hex : paint.hexes) {
                EXPECT_EQ(terrainGrid[hexIndex(hex.column, hex.row)].byteAt(paint.item), 0);
                const auto point = screenPointOf(hex.column, hex.row);
                ASSERT_TRUE(point.has_value()) << hex.column << "," << hex.row << " is not on the screen";
                clickAt(point->x, point->y);
                EXPECT_NE(terrainGrid[hexIndex(hex.column, hex.row)].byteAt(paint.item), 0) << hex.column << "," << hex.row;
            }
        }

        const int c = middle.column;
        const int r = middle.row;

        // ---- Lines: a point at the start, then a right click at the end drawing the line from it ----
        struct Line {
            int item;
            MapHex from, to;
        };
        const Line lines[] = {
            {kFeatureRoad, {c - 1, r - 3}, {c - 1, r + 2}},
            {kFeatureRail, {c + 1, r - 3}, {c + 1, r - 1}},
            {kFeatureRiver, {c - 3, r + 3}, {c + 3, r + 3}},
        };
        // The edge river first: in-hex rivers on a map without edge rivers leave it out of the modes.
        // Its mode is stepped to by the draw-mode button; a left click puts it along a side of the hex.
        const MapHex riverSide{c, r - 1};
        ASSERT_NO_FATAL_FAILURE(drawModeByClicks(kDrawRiver));
        ASSERT_TRUE(clickHex(riverSide));
        EXPECT_NE(terrainGrid[hexIndex(riverSide.column, riverSide.row)].byteAt(kFeatureRiver), 0);
        EXPECT_EQ(scenarioVariables.riversAlongEdges, 1);
        ASSERT_NO_FATAL_FAILURE(drawModeByClicks(kDrawPoint));
        for (const Line& line : lines) {
            SCOPED_TRACE(line.item);
            ASSERT_NO_FATAL_FAILURE(pickTile(line.item));
            const int before = hexesWith(line.item);
            ASSERT_TRUE(clickHex(line.from)) << line.from.column << "," << line.from.row << " is not on the screen";
            ASSERT_NO_FATAL_FAILURE(popupOnHex(line.to, 3));  // "Draw a line"
            EXPECT_EQ(drawMode, kDrawPoint) << "the popup's mode is for its click only";
            for (const MapHex& end : {line.from, line.to})
                EXPECT_NE(terrainGrid[hexIndex(end.column, end.row)].byteAt(line.item), 0) << end.column << "," << end.row;
            // A line passes every column and every row between its ends.
            EXPECT_GE(hexesWith(line.item) - before,
                      1 + std::max(std::abs(line.to.column - line.from.column), std::abs(line.to.row - line.from.row)));
            if (line.from.column == line.to.column) {
                for (int row = std::min(line.from.row, line.to.row); row <= std::max(line.from.row, line.to.row); ++row)
                    EXPECT_NE(terrainGrid[hexIndex(line.from.column, row)].byteAt(line.item), 0) << line.from.column << "," << row;
            }
        }

        // ---- A fill: a forest blob, its middle erased and filled again; the fill stops at the forest ----
        const MapHex wood{c + 3, r - 3};
        ASSERT_NO_FATAL_FAILURE(pickTile(kFeatureForest));
        ASSERT_NO_FATAL_FAILURE(popupOnHex(wood, 2));  // "Draw a blob"
        const int blob = hexesWith(kFeatureForest);
        EXPECT_GE(blob, 5);
        ASSERT_NO_FATAL_FAILURE(popupOnHex(wood, 5));  // "Erase"
        EXPECT_EQ(terrainGrid[hexIndex(wood.column, wood.row)].byteAt(kFeatureForest), 0);
        ASSERT_NO_FATAL_FAILURE(popupOnHex(wood, 4));  // "Fill to border"
        EXPECT_NE(terrainGrid[hexIndex(wood.column, wood.row)].byteAt(kFeatureForest), 0);
        EXPECT_EQ(hexesWith(kFeatureForest), blob) << "the fill ran past the forest around it";

        // ---- A border along a side of a hex, and a place name ----
        const MapHex borderHex{c, r - 3};
        ASSERT_NO_FATAL_FAILURE(popupOnHex(borderHex, 11));  // "Place a border"
        EXPECT_NE(terrainGrid[hexIndex(borderHex.column, borderHex.row)].byteAt(43), 0);
        const MapHex town{c + 1, r};
        typed = {"Harlow Mill"};
        ASSERT_NO_FATAL_FAILURE(popupOnHex(town, 6));  // "Draw place name"
        const int place = findPlaceName(town.column, town.row);
        ASSERT_LT(place, kPlaceCount) << seenText();
        EXPECT_STREQ(placeNames[place].name, "Harlow Mill");

        // ---- Every tile the palette offers, each painted by a click on a hex of its own: a strip
        // along the map's top edge (rows 0, 2 and 4, which share no side), far from the units and
        // the lines about the middle. The mini-map takes the view there and back ----
        const MapHex viewOrigin = mapScrollOrigin;
        ASSERT_TRUE(centreViewByMiniMap({c, 0})) << "the mini-map shows no point of " << c << ",0";
        ASSERT_NE(mapScrollOrigin, viewOrigin) << "the view stayed about the middle";
        // The strip's order: the anchorage right after the deep water, as it only goes beside deep water.
        std::vector<int> stripItems;
        for (int item = 0; item < kShownPaletteItems; ++item)
            if (item != kPaletteAnchorage)
                stripItems.push_back(item);
        stripItems.insert(std::find(stripItems.begin(), stripItems.end(), kFeatureDeepWater) + 1, kPaletteAnchorage);
        constexpr int kStripLength = 14;
        for (std::size_t k = 0; k < stripItems.size(); ++k) {
            const int item = stripItems[k];
            const int place = static_cast<int>(k);
            const MapHex hex{c - kStripLength / 2 + place % kStripLength, 2 * (place / kStripLength)};
            SCOPED_TRACE("palette item " + std::to_string(item) + " at " + std::to_string(hex.column) + "," +
                         std::to_string(hex.row));
            const TerrainTile& tile = terrainGrid[hexIndex(hex.column, hex.row)];
            const int stored = storedTerrainItem(item);
            const auto painted = [&tile, stored] {
                return isFlagTile(stored) ? (tile.conditionFlags & flagTileBit(stored)) != 0 : tile.has(stored);
            };
            // Open ground has no byte of its own: it shows by clearing the ground it goes on.
            if (item == 0) {
                ASSERT_NO_FATAL_FAILURE(pickTile(kFeatureHills));
                ASSERT_TRUE(clickHex(hex)) << "not on the screen";
                ASSERT_TRUE(tile.has(kFeatureHills));
            } else {
                EXPECT_FALSE(painted()) << "the hex holds the tile already";
            }
            ASSERT_NO_FATAL_FAILURE(pickTile(item));
            ASSERT_TRUE(clickHex(hex)) << "not on the screen";
            if (item == 0)
                EXPECT_FALSE(tile.has(kFeatureHills)) << "open ground left the hills";
            else
                EXPECT_TRUE(painted());
        }
        ASSERT_TRUE(centreViewByMiniMap(middle));
        const MapHex centre =
            hexUnderScreenPoint(mapAreaRect.x + mapAreaRect.width / 2, mapAreaRect.y + mapAreaRect.height / 2);
        ASSERT_LE(hexDistance(centre.column, centre.row, c, r), 1) << "the view is back about the middle";

        // ---- The forces: two units in one formation for each side built in the force editor, the
        // first kind the first force took renamed in its editor, the equipment exported ----
        for (int force = 0; force < 2; ++force) {
            SCOPED_TRACE(force);
            ASSERT_NO_FATAL_FAILURE(buildFormationByClicks(force, kBuiltForces[force]));
        }
        EXPECT_EQ(definedUnits(), 4);
        EXPECT_TRUE(orderOfBattleIsComplete()) << "each force has a formation";
        ASSERT_NO_FATAL_FAILURE(renameEquipmentByClicks(equippedType_[0], kRenamedType));
        chooseFiles({exportedEquipment(saved).string()});
        command(cmd::saveEquipmentXml);
        ASSERT_TRUE(fs::exists(exportedEquipment(saved))) << seenText();

        // ---- Deployment: each force's units placed by right clicks, one hex each, the first force
        // left of the middle and the second right of it; the force editor switches the force ----
        int placed = 0;
        for (int force = 0; force < 2; ++force) {
            SCOPED_TRACE(force);
            // The force editor opens at the first force's first unit; its switch button goes to the
            // other force's; Done leaves it with that unit selected.
            command(cmd::forceEditor);
            ASSERT_EQ(programState, kStateForceEditor);
            ASSERT_EQ(oobScreen, kOobForce);
            if (force == 1) {
                const LayoutRect switchForces = oobScreenButtonRect(5);
                clickAt(switchForces.x + switchForces.width / 2, switchForces.y + switchForces.height / 2);
            }
            ASSERT_EQ(unitForce(selectedUnit), force);
            const LayoutRect done = oobScreenButtonRect(oobScreenButtonCount() - 1);
            clickAt(done.x + done.width / 2, done.y + done.height / 2);
            handlePending();
            command(cmd::deploymentEditor);
            ASSERT_EQ(programState, kStateDeploymentEditor) << seenText();
            ASSERT_EQ(interactionMode, kModePlaceUnit);
            ASSERT_EQ(unitForce(selectedUnit), force);
            for (int k = 0; k < kUnitsPerForce && isUnitInTable(selectedUnit) && !isUnitOnMap(selectedUnit); ++k) {
                const MapHex hex{middle.column + (force == 0 ? -2 - k / 4 : 2 + k / 4), middle.row - 2 + k % 4};
                const auto point = screenPointOf(hex.column, hex.row);
                ASSERT_TRUE(point.has_value()) << hex.column << "," << hex.row << " is not on the screen";
                const CUnitType* unit = selectedUnit;
                moveMouseTo(point->x, point->y);
                send(platform::WM_RBUTTONDOWN, 2, platform::makeLParam(point->x, point->y));
                send(platform::WM_RBUTTONUP, 0, platform::makeLParam(point->x, point->y));
                handlePending();
                ASSERT_TRUE(isUnitOnMap(unit));
                EXPECT_EQ(unit->column, hex.column);
                EXPECT_EQ(unit->row, hex.row);
                ++placed;
            }
            // A supply point of the force: the mode stepped by left clicks on an empty hex, then a
            // right click with its strength typed.
            const auto empty = screenPointOf(c, r - 2);
            ASSERT_TRUE(empty.has_value());
            for (int i = 0; i < kInteractionModes && interactionMode != kModePlaceSupply; ++i)
                clickAt(empty->x, empty->y);
            ASSERT_EQ(interactionMode, kModePlaceSupply);
            const MapHex depot{force == 0 ? c - 1 : c + 1, r + 1};
            const int strength = force == 0 ? 40 : 75;
            typed = {std::to_string(strength)};
            bool shown = false;
            answering([&] { shown = clickHex(depot, true); });
            ASSERT_TRUE(shown);
            EXPECT_EQ(supplyPointStrength(depot.column, depot.row, force), strength) << seenText();
        }
        EXPECT_EQ(placed, definedUnits());
        EXPECT_EQ(unitsOnMap(), definedUnits());

        // ---- The event script: five new events put before the standing ones, each made one kind
        // by clicks on its row ----
        send(platform::WM_COMMAND, cmd::events);
        handlePending();
        ASSERT_NE(top<EventsDialogNew>(), nullptr);
        const auto insertNew = [] {
            return window_clicks::find<StandardLargeButtonComponent>(
                [](const StandardLargeButtonComponent& b) { return b.imageIndex == 1112 && b.visible; });
        };
        constexpr int kNewEvents = 5;
        for (int i = 0; i < kNewEvents; ++i) {
            ASSERT_NE(insertNew(), nullptr);
            window_clicks::click(*insertNew());
            handlePending();
        }
        for (int i = 0; i < kNewEvents; ++i) {
            ASSERT_TRUE(eventIsDefined(eventTable[i])) << i;
            ASSERT_EQ(eventTable[i].trigger, 3) << "a new event waits for a turn";
            ASSERT_EQ(eventTable[i].effect, 11) << "a new event brings news";
        }
        // Event 1: news at turn 3, its turn typed and its news written.
        ASSERT_NO_FATAL_FAILURE(clickEventButton(1, EventButton::turn, {"3"}));
        EXPECT_EQ(eventTable[0].turn, 2);
        {
            BaseStackPanel* row = eventRow(1);
            ASSERT_NE(row, nullptr) << eventRowsShown();
            TextComponent* news = inRow<TextComponent>(row, 0, "panel4");
            ASSERT_NE(news, nullptr);
            typed = {"Rain over the Harlow"};
            answeringPrompts([news] { window_clicks::click(*news); });
            EXPECT_EQ(eventNews(eventTable[0]), "Rain over the Harlow") << seenText();
        }
        // Event 2: chained to event 1, its trigger chosen in the popup and the event typed.
        ASSERT_NO_FATAL_FAILURE(clickEventButton(2, EventButton::trigger, {}, 6));  // "Event activated"
        EXPECT_EQ(eventTable[1].trigger, 6);
        ASSERT_NO_FATAL_FAILURE(clickEventButton(2, EventButton::triggeringEvent, {"1"}));
        EXPECT_EQ(eventTable[1].contingency, 0);
        // Event 3: force 1's supply point, its place and strength typed.
        const MapHex eventDepot{c, r + 2};
        ASSERT_NO_FATAL_FAILURE(clickEventButton(3, EventButton::effect, {}, 49));  // "Supply Point 1"
        EXPECT_EQ(eventTable[2].effect, 49);
        ASSERT_NO_FATAL_FAILURE(clickEventButton(3, EventButton::mapX, {std::to_string(eventDepot.column)}));
        ASSERT_NO_FATAL_FAILURE(clickEventButton(3, EventButton::mapY, {std::to_string(eventDepot.row)}));
        ASSERT_NO_FATAL_FAILURE(clickEventButton(3, EventButton::value, {"60"}));
        EXPECT_EQ(eventTable[2].column, eventDepot.column);
        EXPECT_EQ(eventTable[2].row, eventDepot.row);
        EXPECT_EQ(eventTable[2].value, 60);
        // Event 4: orders for force 2's first formation, named in the prompts; the orders and the
        // emphasis stepped by clicks.
        const std::string formation(formationName(formationAt(1, 0)));
        ASSERT_EQ(formation, kBuiltForces[1].formation);
        ASSERT_NO_FATAL_FAILURE(clickEventButton(4, EventButton::effect, {}, 51));  // "Form'n orders"
        ASSERT_NO_FATAL_FAILURE(clickEventButton(4, EventButton::value, {"2", formation}));
        const std::int32_t orders = eventTable[3].column;
        const std::int32_t emphasis = eventTable[3].row;
        ASSERT_NO_FATAL_FAILURE(clickEventButton(4, EventButton::mapX));
        ASSERT_NO_FATAL_FAILURE(clickEventButton(4, EventButton::mapY));
        EXPECT_EQ(eventTable[3].effect, 51);
        EXPECT_EQ(eventTable[3].value, kFormationsPerForce + findFormationByName(1, formation));
        EXPECT_NE(eventTable[3].column, orders);
        EXPECT_NE(eventTable[3].row, emphasis);
        // Event 5: a unit of force 1 withdrawn, named in the prompt.
        const std::string leaving(unitName(&unitTable[0]));
        ASSERT_EQ(leaving, kBuiltForces[0].units[0]);
        ASSERT_NO_FATAL_FAILURE(clickEventButton(5, EventButton::effect, {}, 12));  // "Withdraw unit"
        ASSERT_NO_FATAL_FAILURE(clickEventButton(5, EventButton::value, {leaving}));
        EXPECT_EQ(eventTable[4].effect, 12);
        ASSERT_TRUE(isValidUnit(unitAt(eventTable[4].value)));
        EXPECT_EQ(unitName(unitAt(eventTable[4].value)), leaving);
        closeTop();
        EXPECT_EQ(top<EventsDialogNew>(), nullptr);
        for (int i = 0; i < kNewEvents; ++i)
            EXPECT_NE(eventTable[i].state, 0) << "Done arms the events";

        // ---- Environment: the scale stepped until the map has more than one weather zone (a 30-row
        // map has one or three), then the first two zones' weather stepped apart ----
        int scaleSteps = 0;
        bool twoZones = false;
        std::function<void()> environmentStep;
        environmentStep = [&] {
            const auto editor = top<EnvironmentEditor>();
            if (editor == nullptr)
                return;
            const std::vector<WideTextButtonComponent*> buttons = visibleComponentsOf<WideTextButtonComponent>(*editor);
            twoZones = isWeatherZoneUsed(1);
            if (!twoZones && scaleSteps < 12) {
                ++scaleSteps;
                clickOn(*editor, *buttons.front());
                whenIdle(environmentStep);
                return;
            }
            // The scenario's four rows, then three for each zone in use: zone 1's precipitation
            // once, zone 2's temperature twice.
            if (twoZones && buttons.size() >= 4 + 3 * 2) {
                clickOn(*editor, *buttons[4]);
                for (int i = 0; i < 2; ++i) {
                    const auto again = top<EnvironmentEditor>();
                    clickOn(*again, *visibleComponentsOf<WideTextButtonComponent>(*again)[8]);
                }
            }
            whenIdle([] { platform::postMessage(mainWindow, platform::WM_KEYDOWN, platform::VK_ESCAPE); });
        };
        whenIdle(environmentStep);
        const ZoneWeather zonesBefore[2] = {zoneWeather[0], zoneWeather[1]};
        send(platform::WM_COMMAND, cmd::environment);
        handlePending();
        ASSERT_TRUE(twoZones) << weatherZoneHeading(0) << "; " << weatherZoneHeading(1) << "; " << weatherZoneHeading(2);
        EXPECT_EQ(top<EnvironmentEditor>(), nullptr);
        EXPECT_NE(zoneWeather[0].precipitation, zonesBefore[0].precipitation);
        EXPECT_EQ(zoneWeather[0].temperature, zonesBefore[0].temperature);
        EXPECT_EQ(zoneWeather[1].temperature, (zonesBefore[1].temperature + 2) % 8);

        // ---- Game options: Fog of War switched ----
        send(platform::WM_COMMAND, cmd::gameOptions);
        handlePending();
        auto options = top<GameOptionDialog>();
        ASSERT_NE(options, nullptr);
        const std::int32_t fog = gameOptions.option[kOptionFogOfWar];
        clickOn(*options, *visibleComponentsOf<WideTextButtonComponent>(*options).at(2));
        EXPECT_EQ(gameOptions.option[kOptionFogOfWar], fog == 0 ? 1 : 0);
        closeTop();

        // ---- Rule presets: Variable Initiative preset ON ----
        send(platform::WM_COMMAND, cmd::advancedRulesPreset);
        handlePending();
        const auto presets = top<DesignerGameOptionPresetDialog>();
        ASSERT_NE(presets, nullptr);
        EXPECT_FALSE(hasDesignerRulePresets()) << "a new scenario presets nothing";
        ASSERT_NO_FATAL_FAILURE(rule_presets::choose(*presets, kVariableInitiative, kPresetOn));
        EXPECT_EQ(designerRulePresets.preset[kVariableInitiative], kPresetOn);
        closeTop();

        // ---- The four briefings, each written in its editor ----
        struct Briefing {
            int command;
            const char* title;
            const char* text;
            const char* stored;
        };
        const ScenarioHeader& header = scenarioFile.header;
        const Briefing briefings[] = {
            {cmd::editScenarioBriefing, "Scenario Description", "Hold the Harlow crossings.\nTwo days.", header.description},
            {cmd::editForce1Briefing, "Player 1 Victory", "The crossings held.", header.outcomesWin},
            {cmd::editForce2Briefing, "Player 2 Victory", "The line broken at Harlow Mill.", header.outcomesLose},
            {cmd::editDrawBriefing, "No Victory", "Both sides spent.", header.outcomesDraw},
        };
        for (const Briefing& briefing : briefings) {
            std::string asked;
            platform::setLongTextScript([&](const platform::LongTextRequest& request) -> std::optional<std::string> {
                asked = request.title;
                return std::string(briefing.text);
            });
            command(briefing.command);
            platform::setLongTextScript(nullptr);
            EXPECT_EQ(asked, briefing.title);
            EXPECT_EQ(platform::normalizeEditedText(briefing.text, 0), briefing.stored) << briefing.title;
        }

        // ---- Save As ----
        chooseFiles({saved.string()});
        command(cmd::saveAs);
        ASSERT_TRUE(fs::exists(saved)) << seenText();
        // Titled after the file, with nothing of the sample's longer title left behind it.
        const std::vector<char> firstSave = two_programs::gunzip(saved);
        ASSERT_GE(firstSave.size(), sizeof(ScenarioHeader));
        const char* title = firstSave.data() + offsetof(ScenarioHeader, name);
        const std::string name = saved.stem().string();
        EXPECT_EQ(std::string(title), name);
        EXPECT_TRUE(std::all_of(title + std::min(name.size(), sizeof(ScenarioHeader::name)), title + sizeof(ScenarioHeader::name),
                                [](char c) { return c == '\0'; }))
            << "an older title shows behind the new one: " << std::string(title, sizeof(ScenarioHeader::name));
    }

    // The saved scenario opened for editing from the entry screen, as a player opens it.
    void openForEditing(const fs::path& scenario)
    {
        ASSERT_NO_FATAL_FAILURE(startAtEntryScreen());
        chooseFiles({scenario.string()});
        command(cmd::openScenario);
        ASSERT_EQ(programState, kStateMapEditor) << seenText();
    }
    // The saved scenario started for a game in `mode`, as the browser starts it.
    void startGame(const fs::path& scenario, char mode)
    {
        ASSERT_NO_FATAL_FAILURE(startAtEntryScreen());
        closeAllDialogs();
        playMode = mode;
        const std::string path = scenario.string();
        answering([path] { goToGameWith([path] { return loadScenarioFile(path, kLoadStartScenario) ? 1 : 0; }); });
        ASSERT_EQ(programState, kStatePlay) << seenText();
    }

    std::map<std::string, std::string> runStep(const std::string& step, const fs::path& in, const fs::path& out,
                                               const std::vector<std::string>& more = {})
    {
        return runProgram("ScenarioEndStateTest.OneProgram", step, in, out, more);
    }

    rule_presets::SideStartPresets sideStartPresets;
    int equippedType_[2] = {-1, -1};  // the first kind each force's built units took
};

// One program of the run below, as a process of its own (skipped otherwise). Steps: "build" (the
// scenario made in the window and saved as OUT), "load" (the scenario IN opened for editing, its
// tables hashed, saved again as OUT; then the equipment file EXPORTED read, for the name it gives
// type TYPE), "email-start" (IN started by e-mail, the first turn ended into OUT), "email-reply"
// (the turn file IN opened by the other side, who plays and ends its turn into OUT).
TEST_F(ScenarioEndStateTest, OneProgram)
{
    const std::string step = stepValue("STEP");
    if (step.empty())
        GTEST_SKIP() << "one program of the scenario's road: started by the test below";
    const fs::path in = stepValue("IN");
    const fs::path out = stepValue("OUT");
    std::map<std::string, std::string> result;
    if (step == "build") {
        // Nothing an earlier run left there passes for this run's scenario.
        fs::remove(stepValue("RESULT"));
        fs::remove(out);
        fs::remove(exportedEquipment(out));
        fs::create_directories(out.parent_path());
        ASSERT_NO_FATAL_FAILURE(makeScenarioByClicks(out));
        // What the editing session held when it saved, for the loads to be compared with.
        result = tableHashes();
        result.merge(briefingHashes());
        keepTables(out);
        result["type"] = std::to_string(equippedType_[0]);
        result["saved"] = fs::exists(out) ? "1" : "0";
    } else if (step == "load") {
        ASSERT_NO_FATAL_FAILURE(openForEditing(in));
        result = tableHashes();
        result.merge(briefingHashes());
        for (const BuiltForce& force : kBuiltForces)
            for (const char* name : force.units) {
                const CUnitType* unit = findUnitByName(name);
                result[name] = isValidUnit(unit) && getUnitFormation(unit) != nullptr
                                   ? std::string(formationName(getUnitFormation(unit)))
                                   : "missing";
            }
        keepTables(out);
        chooseFiles({out.string()});
        command(cmd::saveAs);
        result["saved"] = fs::exists(out) ? "1" : "0";
        const int type = std::stoi(stepValue("TYPE"));
        const auto nameOf = [type] {
            return equipmentIndexIsValid(type) ? boundedText(equipmentTable[type].NAME, sizeof equipmentTable[type].NAME)
                                               : std::string("no such type");
        };
        result["type in the scenario"] = nameOf();
        resetEquipmentTable();
        std::string error;
        result["type in the export"] = readUnitsDatabaseXml(stepValue("EXPORTED"), error) ? nameOf() : error;
    } else if (step == "email-start") {
        typed = {"Amber7", "Amber7"};
        ASSERT_NO_FATAL_FAILURE(startGame(in, kPlayByEmail));
        result["side"] = std::to_string(currentSide);
        chooseFiles({out.string()});
        keys = {1, 1, 1};
        command(cmd::endTurn);
        result["sent"] = fs::exists(out) ? "1" : "0";
    } else if (step == "email-reply") {
        ASSERT_NO_FATAL_FAILURE(startAtEntryScreen());
        typed = {"birch-22", "birch-22"};
        chooseFiles({in.string()});
        closeAllDialogs();
        command(cmd::openPbemGame);
        result["opened"] = programState == kStatePlay ? "1" : "0";
        result["side"] = std::to_string(currentSide);
    }
    result["prompts"] = std::to_string(promptsSeen());
    writeResult(result);
}

TEST_F(ScenarioEndStateTest, MadeInTheWindow_LoadedByAFreshProgram_PlayedHotSeatAndByEmail)
{
    // The scenario made in the window by a program of its own, with the tables it held at its save.
    const auto [saved, built] = madeScenario(home_ / "made");
    ASSERT_EQ(built.count("saved"), 1u) << "the scenario was not made in the window";
    ASSERT_EQ(built.at("saved"), "1");
    // The saves below go to a folder named as the scenario's: a save records the name of the
    // folder its scenario was loaded from.
    const fs::path folder = home_ / saved.parent_path().filename();
    fs::create_directories(folder);
    // ---- A fresh program loads it and saves it again ----
    const std::vector<std::string> equipmentStep = {"EXPORTED=" + exportedEquipment(saved).string(),
                                                    "TYPE=" + built.at("type")};
    std::map<std::string, std::string> made;
    std::map<std::string, std::vector<char>> madeBytes;
    for (const Table& t : scenarioTables()) {
        ASSERT_EQ(built.count(t.name), 1u) << t.name;
        made[t.name] = built.at(t.name);
        madeBytes[t.name] = two_programs::fileBytes(saved.string() + "." + t.name);
        ASSERT_EQ(madeBytes[t.name].size(), t.size) << t.name << " was not kept beside the scenario";
    }
    std::map<std::string, std::string> madeBriefings = briefingHashes();
    for (auto& [briefing, hash] : madeBriefings) {
        ASSERT_EQ(built.count(briefing), 1u) << briefing;
        hash = built.at(briefing);
    }

    // The options switched in the editor are the player's, not the scenario's: the file carries
    // them but a load keeps the options' reset values (the designer's say is the presets).
    const fs::path again = folder / "Made Here again.sce";
    const std::map<std::string, std::string> loaded = runStep("load", saved, again, equipmentStep);
    EXPECT_EQ(loaded.at("saved"), "1");
    for (const auto& [table, hash] : made) {
        if (table == "options" || loaded.at(table) == hash)
            continue;
        const std::vector<char> there = two_programs::fileBytes(again.string() + "." + table);
        const std::vector<char>& here = madeBytes[table];
        std::string where;
        int differing = 0;
        for (std::size_t i = 0; i < here.size() && i < there.size(); ++i) {
            const auto made = static_cast<unsigned char>(here[i] & ~workedOutByTheLoad(table, i));
            const auto back = static_cast<unsigned char>(there[i] & ~workedOutByTheLoad(table, i));
            if (made != back && ++differing <= 4)
                where += " " + std::to_string(i) + " (" + std::to_string(made) + " made, " + std::to_string(back) +
                         " loaded)";
        }
        EXPECT_EQ(differing, 0) << table << " differ after the load, first at" << where << " of " << here.size();
    }
    for (const auto& [briefing, hash] : madeBriefings)
        EXPECT_EQ(loaded.at(briefing), hash) << briefing << " differs after the load";
    for (const BuiltForce& force : kBuiltForces)
        for (const char* unit : force.units)
            EXPECT_EQ(loaded.at(unit), force.formation) << unit << " after the load";
    // The renamed type: in the scenario, and in the equipment exported.
    EXPECT_EQ(loaded.at("type in the scenario"), kRenamedType);
    EXPECT_EQ(loaded.at("type in the export"), kRenamedType);
    // Loaded and saved again: the same tables, and the same file, byte for byte.
    const fs::path copy = folder / "copy" / again.filename();
    fs::create_directories(copy.parent_path());
    const std::map<std::string, std::string> reloaded = runStep("load", again, copy, equipmentStep);
    EXPECT_EQ(reloaded.at("saved"), "1");
    for (const auto& [table, hash] : loaded)
        EXPECT_EQ(reloaded.at(table), hash) << table;
    const std::vector<char> secondSave = two_programs::gunzip(again);
    const std::vector<char> thirdSave = two_programs::gunzip(copy);
    EXPECT_GT(secondSave.size(), 0u);
    EXPECT_EQ(firstDifference(secondSave, thirdSave), std::max(secondSave.size(), thirdSave.size()))
        << "the same scenario saved again writes the same bytes; sizes " << secondSave.size() << " and "
        << thirdSave.size();

    // ---- Hot-seat: two turns at one computer, the presets applied at the first side start ----
    seen.clear();
    ASSERT_NO_FATAL_FAILURE(startGame(saved, kHotseat));
    EXPECT_EQ(sideStartPresets.modes, std::vector<PresetDialogMode>{PresetDialogMode::FirstPlayer}) << seenText();
    EXPECT_EQ(gameOptions.option[kOptionVariableInitiative], 1) << "the preset applied";
    const int first = currentSide;
    const int turn = scenarioCalendar.currentTurn;
    keys = {1, 1, 1, 1};
    command(cmd::endTurn);
    EXPECT_EQ(currentSide, 1 - first);
    EXPECT_EQ(programState, kStatePlay);
    keys = {1, 1, 1, 1};
    command(cmd::endTurn);
    EXPECT_EQ(scenarioCalendar.currentTurn, turn + 1);
    // With the preset's Variable Initiative on, the turn opens with the side that won it.
    EXPECT_EQ(currentSide, firstSide);
    EXPECT_EQ(programState, kStatePlay);
    EXPECT_EQ(promptsSeen(), 0) << seenText();
    stopProgram();

    // ---- By e-mail: A's first turn ends into a turn file that B's program opens ----
    const fs::path mail = folder / "Made_A1.pbl";
    const fs::path reply = folder / "Made_B1.pbl";
    const auto a = runStep("email-start", saved, mail);
    EXPECT_EQ(a.at("sent"), "1");
    EXPECT_EQ(a.at("prompts"), "2") << "A's password chosen twice";
    ASSERT_TRUE(fs::exists(mail));
    const auto b = runStep("email-reply", mail, reply);
    EXPECT_EQ(b.at("opened"), "1");
    EXPECT_EQ(b.at("side"), std::to_string(1 - std::stoi(a.at("side"))));
    EXPECT_EQ(b.at("prompts"), "2") << "B chooses its own password";
}

}  // namespace

#endif
