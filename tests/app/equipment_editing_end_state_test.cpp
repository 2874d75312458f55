// The designer's road through the equipment in the program started for editing, scripted input
// only: in the force editor a right click on a weapon opens its card, "Edit Equipment" leads to
// the type's editor, whose name, AT value and one flag are changed and saved; the weapons list
// then shows the new name. In the map editor a unit is given a type from its "Available Systems"
// with a count. The equipment is exported, the scenario saved, both read back: the edited type
// and the unit table come back as they were edited.
#include "real_startup_fixture.h"
#include "support/window_client_size.h"

#include "window_dialog_clicks.h"

#include "base/text_helpers.h"
#include "dialogs/units/all_units_dialog.h"
#include "dialogs/units/equipment_dialog.h"
#include "dialogs/units/equipment_editor_dialog.h"
#include "dialogs/units/unit_dialog.h"
#include "dialogs/units/unit_equipment_list.h"
#include "editor/force_editor.h"
#include "equipment/equipment_record.h"
#include "equipment/equipment_reset.h"
#include "equipment/units_database_xml.h"
#include "model/equipment_queries.h"
#include "model/unit_equipment_order.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "panels/status_line.h"
#include "text/menu_commands.h"
#include "ui/button_components.h"
#include "ui/input_component.h"
#include "ui/input_prompts.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#if defined(ZARVONNE_SCENARIOS_DIR) && defined(ZARVONNE_PROGRAM_FILE)

namespace {

namespace fs = std::filesystem;
namespace cmd = command_id;

class EquipmentEditingEndStateTest : public RealStartupTest {
protected:
    void TearDown() override
    {
        typed_.clear();
        platform::setFileDialogScript(nullptr);
        equipmentEditorLaunch = false;
        equipmentEditIndex = -1;
        RealStartupTest::TearDown();
    }

    // The editor is wider than the offscreen window: the window is made as large as the display
    // run's, so every button lies where a click reaches it.
    void widenWindow()
    {
        ASSERT_NO_FATAL_FAILURE(resizeMainWindowClient(platform::WindowSize{1280, 1024}));
        handlePending();
    }

    // The next prompts are answered by typing these texts, one each, as the player types them.
    void typeIntoPrompts(std::deque<std::string> texts)
    {
        typed_ = std::move(texts);
        whenIdle([this] { answerPrompt(); });
    }

    static void clickAt(const LayoutRect& r, bool right = false)
    {
        const int x = r.x + r.width / 2;
        const int y = r.y + r.height / 2;
        moveMouseTo(x, y);
        send(right ? platform::WM_RBUTTONDOWN : platform::WM_LBUTTONDOWN, right ? 2 : 1, platform::makeLParam(x, y));
        send(right ? platform::WM_RBUTTONUP : platform::WM_LBUTTONUP, 0, platform::makeLParam(x, y));
        handlePending();
    }
    template <typename T>
    static T* named(const char* name)
    {
        return window_clicks::find<T>([name](const T& c) { return c.name != nullptr && std::string(c.name) == name; });
    }
    static StandardLargeButtonComponent* pictureButton(int image)
    {
        return window_clicks::find<StandardLargeButtonComponent>(
            [image](const StandardLargeButtonComponent& b) { return b.imageIndex == image && b.visible; });
    }
    void choose(const std::string& path)
    {
        platform::setFileDialogScript([path](const platform::FileDialogRequest&) { return std::optional(path); });
    }

    std::vector<std::string> promptTitles;

private:
    void answerPrompt()
    {
        if (typed_.empty())
            return;
        if (auto* p = dynamic_cast<PromptForInput*>(topDialog().get()); p != nullptr && p->input != nullptr) {
            promptTitles.push_back(p->title);
            const std::string text = typed_.front();
            typed_.pop_front();
            p->input->text.clear();
            for (unsigned char c : text)
                platform::postMessage(mainWindow, platform::WM_CHAR, c);
            platform::postMessage(mainWindow, platform::WM_KEYDOWN, platform::VK_RETURN);
        }
        whenIdle([this] { answerPrompt(); });
    }

    std::deque<std::string> typed_;
};

std::vector<unsigned char> bytesOf(const void* data, std::size_t size)
{
    const auto* p = static_cast<const unsigned char*>(data);
    return {p, p + size};
}

TEST_F(EquipmentEditingEndStateTest, EditedTypeAndAssignedEquipmentSurviveExportSaveAndLoad)
{
    ASSERT_NO_FATAL_FAILURE(startEditingSample());
    ASSERT_NO_FATAL_FAILURE(widenWindow());
    const fs::path folder = home_ / "scenarios";
    fs::create_directories(folder);

    // ---- Force editor: the weapons screen, a right click on the first weapon listed ----
    send(platform::WM_COMMAND, cmd::forceEditor);
    handlePending();
    ASSERT_EQ(programState, kStateForceEditor);
    clickAt(oobScreenButtonRect(3));
    ASSERT_EQ(oobScreen, kOobWeapons);
    int row = 0;
    int type = -1;
    for (; row < kOobWeaponsRows && type < 0; ++row) {
        const int t = oobWeaponsRowType(row);
        if (t >= 0 && !hasEquipmentFlag(equipmentTable[t], EquipmentFlag::Invalid))
            type = t;
    }
    --row;
    ASSERT_GE(type, 0) << "a weapon on the first page";
    const std::size_t below = dialogStack().size();
    clickAt(oobWeaponsRowRect(row), true);
    auto card = std::dynamic_pointer_cast<EquipmentDialog>(topDialog());
    ASSERT_NE(card, nullptr) << "the right click opens the type's card";
    EXPECT_EQ(card->record, &equipmentTable[type]);
    auto* edit = window_clicks::find<WideTextButtonComponent>(
        [](const WideTextButtonComponent& b) { return b.caption == "Edit Equipment"; });
    ASSERT_NE(edit, nullptr) << "the force editor's card leads to the editor";
    window_clicks::click(*edit);
    handlePending();
    auto editor = std::dynamic_pointer_cast<EquipmentEditorDialog>(topDialog());
    ASSERT_NE(editor, nullptr) << "the editor in the card's place";
    EXPECT_EQ(dialogStack().size(), below + 1);

    // Name, AT and the NBC flag changed through the editor's own controls, then Save.
    const EquipmentRecord before = equipmentTable[type];
    const std::string newName = "Zephyr ATGM Mk 2";
    const int newAt = before.AT == 417 ? 418 : 417;
    const bool nbc = hasEquipmentFlag(before, EquipmentFlag::NBCProtection);
    typeIntoPrompts({newName});
    auto* nameButton = named<WideTextButtonComponent>("Name button");
    ASSERT_NE(nameButton, nullptr);
    window_clicks::click(*nameButton);
    handlePending();
    typeIntoPrompts({std::to_string(newAt)});
    auto* atButton = named<WideTextButtonComponent>("AT button");
    ASSERT_NE(atButton, nullptr);
    window_clicks::click(*atButton);
    handlePending();
    auto* nbcBox = named<CheckBoxComponent>("NBC Checkbox");
    ASSERT_NE(nbcBox, nullptr);
    window_clicks::click(*nbcBox);
    handlePending();
    ASSERT_EQ(promptTitles.size(), 2u) << "a prompt for the name and one for AT";
    EXPECT_EQ(std::memcmp(&equipmentTable[type], &before, sizeof before), 0) << "nothing written before Save";
    StandardLargeButtonComponent* save = pictureButton(1203);
    ASSERT_NE(save, nullptr);
    window_clicks::click(*save);
    handlePending();
    const EquipmentRecord edited = equipmentTable[type];
    EXPECT_EQ(std::string(boundedText(edited.NAME, sizeof edited.NAME)), newName);
    EXPECT_EQ(edited.AT, newAt);
    EXPECT_NE(hasEquipmentFlag(edited, EquipmentFlag::NBCProtection), nbc);
    // Everything else as it was.
    EquipmentRecord expected = before;
    std::memcpy(expected.NAME, edited.NAME, sizeof expected.NAME);
    expected.AT = newAt;
    setEquipmentFlag(expected, EquipmentFlag::NBCProtection, !nbc);
    EXPECT_EQ(std::memcmp(&edited, &expected, sizeof edited), 0) << "Save writes only what was edited";
    send(platform::WM_KEYDOWN, platform::VK_ESCAPE);
    handlePending();
    EXPECT_EQ(dialogStack().size(), below) << "Done closes the editor";

    // The weapons list shows the new name where the type stands (the row's help names it).
    const LayoutRect rowRect = oobWeaponsRowRect(row);
    moveMouseTo(rowRect.x + rowRect.width / 2, rowRect.y + rowRect.height / 2);
    handlePending();
    EXPECT_NE(statusLineTexts()[1].find(newName), std::string::npos) << statusLineTexts()[1];

    // Done leaves the force editor for the map editor.
    clickAt(oobScreenButtonRect(oobScreenButtonCount() - 1));
    handlePending();
    ASSERT_EQ(programState, kStateMapEditor);

    // ---- Map editor: a unit given a type from its "Available Systems" ----
    send(platform::WM_COMMAND, cmd::orderOfBattle);
    handlePending();
    auto list = std::dynamic_pointer_cast<CAllUnitsDialogNew>(topDialog());
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->list, nullptr);
    WideTextButtonComponent* unitName = nullptr;
    CUnitType* unit = nullptr;
    for (int i = list->list->firstRow; i < list->list->rowCount() && unitName == nullptr; ++i) {
        unit = list->list->entries[static_cast<std::size_t>(i)];
        const std::string text = unitNameText(unit);
        unitName = window_clicks::find<WideTextButtonComponent>(
            [&text](const WideTextButtonComponent& b) { return b.caption == text; });
    }
    ASSERT_NE(unitName, nullptr);
    window_clicks::at(*unitName, {platform::WM_MOUSEMOVE, platform::WM_RBUTTONDOWN, platform::WM_RBUTTONUP});
    handlePending();
    auto unitDialog = [] { return std::dynamic_pointer_cast<UnitDialogNew>(topDialog()); };
    ASSERT_NE(unitDialog(), nullptr);
    ASSERT_EQ(unitDialog()->unit, unit);
    EquipmentAvailableStackPanel* available = unitDialog()->availableList;
    ASSERT_NE(available, nullptr) << "the editors' list of every type";
    const auto holds = [unit](int t) {
        return std::any_of(std::begin(unit->slots), std::end(unit->slots),
                           [t](const EquipmentSlot& s) { return s.type == t && s.number > 0; });
    };
    // A type the unit lacks and may take; no transport or static piece, which a dismounted unit
    // hands to the pools at once.
    int added = -1;
    int category = -1;
    for (const EquipmentAvailableStackPanel::Entry& e : available->entries)
        if (e.category >= 0 && e.record != available->categories[e.category].record && !holds(e.record) &&
            isEquipmentCompatible(unit, e.record) &&
            !hasEquipmentFlag(equipmentTable[e.record], EquipmentFlag::Transport) &&
            !hasEquipmentFlag(equipmentTable[e.record], EquipmentFlag::Static)) {
            added = e.record;
            category = e.category;
            break;
        }
    ASSERT_GE(added, 0);
    const EquipmentRecord& heading = equipmentTable[available->categories[category].record];
    std::string closedHeading(1, '+');
    closedHeading.append(boundedText(heading.NAME, sizeof heading.NAME));
    const auto headingText = [&closedHeading] {
        return window_clicks::find<TextComponent>(
            [&closedHeading](const TextComponent& t) { return t.text == closedHeading && t.visible; });
    };
    for (int r = 0; headingText() == nullptr && r < available->rowCount(); ++r) {
        available->scrollTo(r);
        refreshTopDialog();
    }
    ASSERT_NE(headingText(), nullptr) << closedHeading;
    window_clicks::click(*headingText());
    handlePending();
    available = unitDialog()->availableList;
    const auto typeRow = [added] {
        const EquipmentRecord* record = &equipmentTable[added];
        return window_clicks::find<EquipmentIconButtonComponent>(
            [record](const EquipmentIconButtonComponent& b) { return b.record == record && b.visible; });
    };
    for (int r = 0; typeRow() == nullptr && r < available->rowCount(); ++r) {
        available->scrollTo(r);
        refreshTopDialog();
    }
    ASSERT_NE(typeRow(), nullptr);
    typeIntoPrompts({"7"});
    window_clicks::click(*typeRow());
    handlePending();
    ASSERT_EQ(promptTitles.size(), 3u) << "the count is asked";
    const auto slot = std::find_if(std::begin(unit->slots), std::end(unit->slots),
                                   [added](const EquipmentSlot& s) { return s.type == added; });
    ASSERT_NE(slot, std::end(unit->slots));
    EXPECT_EQ(slot->number, 7);
    EXPECT_EQ(slot->max, 7);
    send(platform::WM_KEYDOWN, platform::VK_ESCAPE);
    handlePending();

    // ---- Export, save, both read back ----
    const fs::path exported = folder / "Edited equipment.eqp";
    choose(exported.string());
    send(platform::WM_COMMAND, cmd::saveEquipmentXml);
    handlePending();
    ASSERT_TRUE(fs::exists(exported));
    const fs::path scenario = folder / "Equipment road.sce";
    choose(scenario.string());
    send(platform::WM_COMMAND, cmd::saveAs);
    handlePending();
    ASSERT_TRUE(fs::exists(scenario));
    const std::vector<unsigned char> units = bytesOf(unitTable, sizeof unitTable);
    const int unitIndex = getUnitIndex(unit);

    // The tables in memory are wiped first, so only the files can bring them back.
    resetEquipmentTable();
    std::memset(unit->slots, 0, sizeof unit->slots);
    ASSERT_NE(std::memcmp(&equipmentTable[type], &edited, sizeof edited), 0);
    choose(scenario.string());
    send(platform::WM_COMMAND, cmd::openScenario);
    handlePending();
    ASSERT_EQ(programState, kStateMapEditor);
    EXPECT_EQ(std::memcmp(&equipmentTable[type], &edited, sizeof edited), 0) << "the scenario keeps the edited type";
    EXPECT_EQ(bytesOf(unitTable, sizeof unitTable), units) << "the unit table comes back as saved";
    EXPECT_EQ(unitAt(unitIndex)->slots[slot - std::begin(unit->slots)].type, added);

    resetEquipmentTable();
    std::string error;
    ASSERT_TRUE(readUnitsDatabaseXml(exported, error)) << error;
    EXPECT_EQ(std::memcmp(&equipmentTable[type], &edited, sizeof edited), 0) << "the exported file keeps the edited type";
}

}  // namespace

#endif
