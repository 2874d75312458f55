// The force editor's box on the real screen buffers: its layout, the clicks on each button, field
// and row by the rectangles the layout gives, the undo rules, the pickers' loops, the hover texts
// and the held-button scrolling's schedule. After every table operation the invariant checker
// runs over all unit and formation references.
#include "editor/force_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/text_helpers.h"
#include "dialogs/units/unit_value_editing.h"
#include "editor/editor_commands.h"
#include "editor/force_editor_hover.h"
#include "editor/force_editor_pickers.h"
#include "engine/formation_clipboard.h"
#include "engine/turn_state.h"
#include "engine/undo_snapshot.h"
#include "engine/unit_table_edits.h"
#include "files/scenario_file.h"
#include "fonts/font_table.h"
#include "graphics/bitmap_drawing.h"
#include "graphics/boxes.h"
#include "options/picture_options.h"
#include "graphics/screen_buffers.h"
#include "graphics/window_state.h"
#include "mapview/classic_info_box.h"
#include "model/formation_table.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "platform/input_state.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "platform/timers.h"
#include "platform/virtual_keys.h"
#include "support/force_table_invariants.h"
#include "force_editor_screen_fixture.h"
#include "support/modal_dialog_fixture.h"
#include "support/scenario_builder.h"
#include "support/temp_folder.h"
#include "files/game_saves.h"
#include "files/new_scenario.h"
#include "files/scenario_file.h"
#include "files/scenario_loading.h"

namespace zarvonne::test {
namespace {

// The bytes Edit/Undo restores for the force editor: units, formations, forces.
std::vector<unsigned char> tableBytes()
{
    // The result is a raw byte image, so an undo has to bring back unused fields and empty records
    // as well as the visible values. Both images of a comparison come from here, so the order of
    // the blocks matters only in being the same each time.
    std::vector<unsigned char> bytes;
    auto add = [&bytes](const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        bytes.insert(bytes.end(), b, b + n);
    };
    add(unitTable, sizeof(CUnitType) * kUnitCount);
    add(formationTable, sizeof formationTable);
    add(forceNames, sizeof forceNames);
    // The scenario header keeps its own copies of the two force names beside forceNames. They
    // belong in the image because renaming a force changes both places, and an undo that restored
    // only one would otherwise go unnoticed.
    add(scenarioFile.header.forceName1, sizeof scenarioFile.header.forceName1);
    add(scenarioFile.header.forceName2, sizeof scenarioFile.header.forceName2);
    return bytes;
}

// Integer division rounds the half down, which still leaves the point inside any rectangle at
// least one pixel wide and high: the 2 x 2 rectangle at (1, 1) gives (2, 2), its last pixel.
LayoutPoint centreOf(const LayoutRect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// Mouse input goes straight to the click handler through click(), while dialogs and pickers are
// answered by steps queued in script before the call that opens them. The tests work on global
// tables, so SetUp and TearDown must leave nothing behind and must bear being called again within
// one test.
class ForceEditorTest : public ForceEditorScreenTest {
protected:
    // Force 1: formation 0 holds units 0-2 (unit 0 on the map), formation 1 units 3-6. Force 2:
    // formation 0 holds three units. An event names formation 1 of force 1.
    void SetUp() override
    {
        // The base class has to run first: it creates the scenario builder used below and resets
        // pictureOptions, which would wipe out a contrast set earlier.
        ForceEditorScreenTest::SetUp();
        pictureOptions.textContrast = 2;
        for (int force = 0; force < 2; ++force) {
            builder->formation(force, 0, 0, 0, 0);
            if (force == 0)
                builder->formation(0, 1, 0, 0, 0);
            // Force 1 gets A0 to A6 and force 2 gets B0 to B2. Cutting and pasting moves units
            // between records, so the tests recognise a moved unit by this name and not by its
            // index.
            for (int u = 0; u < (force == 0 ? 7 : 3); ++u) {
                CUnitType* unit = force == 0 && u == 0 ? builder->addUnit(0, 3, 3) : builder->addUnitOffMap(force);
                std::string name(force == 0 ? "A" : "B");
                name.append(std::to_string(u));
                setUnitName(unit, name);
                builder->inFormation(unit, force == 0 && u >= 3 ? 1 : 0);
            }
        }
        builder->event(0, 1, 51, 1, 1);
        currentSide = 0;
        selectedUnit = unitAt(0);
        selectedFormation = &formationTable[0][0];
        oobScreen = kOobForce;
        oobListTop = 0;
        equipmentListTop = 0;
        formationListTop = 0;
        undoAvailable = 0;
        openOobEditorPanel();
        // Empties the queue of whatever opening the panel left in it, so that a test which peeks
        // for a message or scripts input meets only its own.
        platform::clearMessageQueue();
    }
    void TearDown() override
    {
        // Both clipboards are global and outlive the scenario. They are emptied while the tables
        // still exist, before the base class drops the builder; otherwise a unit or formation cut
        // in one test would still be waiting for a paste in the next.
        clearUnitClipboard();
        dropFormationClipboard();
        ForceEditorScreenTest::TearDown();
    }
    // The handler is told only which button was pressed and takes the position from cursorPos.
    // Callers work out the rectangle from the layout at the moment of the call, so oobScreen and
    // the list position must be set before it.
    static bool click(const LayoutRect& r, bool right = false)
    {
        cursorPos = centreOf(r);
        return handleOobEditorClick(right);
    }
    static void expectTablesSound()
    {
        // Only the first fault is printed, and the check does not stop the test, so a later
        // failure may just be a consequence of an earlier one reported here.
        const std::vector<std::string> faults = forceTableFaults();
        EXPECT_TRUE(faults.empty()) << (faults.empty() ? "" : faults.front());
    }
public:
    // Call this before the action that opens the prompt, because that action returns only once the
    // prompt is answered. The text is captured by value since the step runs after this function
    // has returned. Twenty backspaces clear the preset text, so a preset longer than that would
    // leave a remainder in front of the typed answer. It is public because the case tables'
    // lambdas reach it through a ForceEditorTest reference.
    void answerPrompt(const std::string& typed)
    {
        script.add([typed] {
            for (int i = 0; i < 20; ++i)
                ScriptedSteps::pressKey(platform::VK_BACK);
            type(typed);
            ScriptedSteps::pressKey(platform::VK_RETURN);
        });
    }
    // Opens the protected script to the lambdas in the case tables, which are not members of the
    // fixture.
    ScriptedSteps& steps() { return script; }
};

TEST_F(ForceEditorTest, TheBoxIsCentredAndEveryElementLiesInsideIt)
{
    const LayoutRect box = oobEditorBox();
    EXPECT_EQ(box.width, kOobBoxWidth);
    EXPECT_EQ(box.height, kOobBoxHeight);
    EXPECT_EQ(box.x, (800 - kOobBoxWidth) / 2);
    EXPECT_EQ(classicInfoBoxRect(), box) << "the microview beside it knows the box";
    // The layout functions take no screen argument and follow oobScreen, so the rectangles are
    // gathered anew for each of the three screens.
    for (int screen : {kOobWeapons, kOobForce, kOobFormation}) {
        SCOPED_TRACE(screen);
        oobScreen = screen;
        std::vector<LayoutRect> rects;
        for (int i = 0; i < 7; ++i)
            rects.push_back(oobUnitButtonRect(i));
        for (int i = 0; i < oobScreenButtonCount(); ++i)
            rects.push_back(oobScreenButtonRect(i));
        for (int i = 0; i < 4; ++i)
            rects.push_back(oobUpperRowRect(i));
        // For the long lists the last row stands for the rest: it is the one that would run over
        // the bottom edge if the row count and the box height stopped matching.
        rects.push_back(oobEquipmentRowRect(kOobEquipmentRows - 1));
        rects.push_back(oobUnitNameRect());
        if (screen != kOobWeapons) {
            rects.push_back(oobScreenNameRect());
            rects.push_back(oobUnitRowNameRect(0));
        } else {
            rects.push_back(oobWeaponsRowRect(kOobWeaponsRows - 1));
        }
        for (const LayoutRect& r : rects) {
            // An empty rectangle could pass the four edge checks below without being clickable, so
            // the width is checked first.
            EXPECT_GT(r.width, 0);
            EXPECT_GE(r.x, box.x);
            EXPECT_GE(r.y, box.y);
            EXPECT_LE(r.x + r.width, box.x + box.width);
            EXPECT_LE(r.y + r.height, box.y + box.height);
        }
        // The screens' bottom rows stand in the right half, the unit panel's in the left.
        EXPECT_GE(oobScreenButtonRect(0).x, box.x + kOobBoxWidth / 2);
        EXPECT_LT(oobUnitButtonRect(6).x + 25, box.x + kOobBoxWidth / 2);
    }
    oobScreen = kOobFormation;
    EXPECT_EQ(oobSupportScopeRect().x, oobScreenNameRect().x + 136);
}

TEST_F(ForceEditorTest, TheDrawnBoxShowsItsPanelsInTheBackBuffer)
{
    const LayoutRect box = oobEditorBox();
    platform::Surface& buffer = *mapBackBufferDc->target();
    // These are fatal checks because colorAt below reads pixels at box coordinates, which must lie
    // within the buffer.
    ASSERT_GE(buffer.width(), box.x + box.width);
    ASSERT_GE(buffer.height(), box.y + box.height);
    // The swatch shows the selected unit's colour scheme, the frames of both halves stand.
    constexpr platform::ColorRef kMarker = platform::rgb(200, 10, 10);
    // iconId packs two values: the colour scheme times 128 plus an icon number from 0 to 127. For
    // example 389 is scheme 3 with icon 5, since 389 / 128 = 3 and 389 & 127 = 5.
    const int scheme = unitAt(0)->iconId / 128;
    unitColorSets[scheme].mainBackground = static_cast<std::int32_t>(kMarker);
    redrawOobEditor();
    const LayoutPoint swatch = centreOf(oobUpperRowRect(1));
    EXPECT_EQ(buffer.colorAt(swatch.x, swatch.y), kMarker);
    for (const int x : {box.x + 12 + 147, box.x + kOobBoxWidth / 2 + 147}) {
        EXPECT_EQ(buffer.colorAt(x, box.y + 200), kMaximumContrastFill) << x;
    }
    // Another unit's colour follows the selection.
    selectedUnit = unitAt(1);
    // Moves unit 1 to the next scheme and keeps its icon in the low seven bits. Only the first
    // unit's scheme was given the marker colour, so the swatch must lose it once it is drawn for
    // this unit.
    unitAt(1)->iconId = (scheme + 1) * 128 + (unitAt(1)->iconId & 127);
    redrawOobEditor();
    EXPECT_NE(buffer.colorAt(swatch.x, swatch.y), kMarker);
}

TEST_F(ForceEditorTest, NextUnitStepsOncePastTheLastUnitOntoAnEmptyRecord_WeaponsThenMakeItAUnit)
{
    selectedUnit = unitAt(6);
    click(oobUnitButtonRect(1));
    EXPECT_EQ(selectedUnit, unitAt(7)) << "the empty record after the last unit";
    click(oobUnitButtonRect(1));
    EXPECT_EQ(selectedUnit, unitAt(7)) << "stays there";
    oobScreen = kOobWeapons;
    // On the weapons screen oobListTop is the equipment number shown in row 0, so the click on row
    // 0 below adds rifles.
    oobListTop = kEqRifle;
    redrawOobEditor();
    answerPrompt("5");
    click(oobWeaponsRowRect(0));
    EXPECT_TRUE(isValidUnit(unitAt(7)));
    EXPECT_EQ(unitAt(7)->slots[0].type, kEqRifle);
    EXPECT_EQ(unitAt(7)->slots[0].number, 5);
    expectTablesSound();
    // One undo takes the new unit back.
    undoLastAction(true);
    // Creating the unit and giving it equipment have to share one snapshot. With two, a single
    // undo would leave a unit behind.
    EXPECT_FALSE(isValidUnit(unitAt(7)));
    click(oobUnitButtonRect(0));
    EXPECT_EQ(selectedUnit, unitAt(6));
    EXPECT_EQ(undoAvailable, 0) << "navigation clears the undo";
}

TEST_F(ForceEditorTest, ButtonsSwitchScreensAndForces)
{
    struct Case {
        int screen;
        int button;
        int screenAfter;
        int sideAfter;
    };
    // Button numbers are counted per screen, so the same action has different numbers: switching
    // forces is button 5 on the force screen but button 4 on the weapons screen. The last two
    // columns are the screen and the side expected after the click.
    const Case cases[] = {
        {kOobForce, 3, kOobWeapons, 0},    {kOobForce, 4, kOobFormation, 0}, {kOobForce, 5, kOobForce, 1},
        {kOobWeapons, 2, kOobForce, 0},    {kOobWeapons, 3, kOobFormation, 0}, {kOobWeapons, 4, kOobWeapons, 1},
        {kOobFormation, 2, kOobForce, 0},  {kOobFormation, 3, kOobWeapons, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen) + "/" + std::to_string(c.button));
        currentSide = 0;
        selectedUnit = unitAt(0);
        oobScreen = c.screen;
        redrawOobEditor();
        // SetUp leaves undoAvailable at 0, which would make the check below pass by itself. With a
        // snapshot taken just before, the 0 has to come from the click.
        saveUndoSnapshot();
        EXPECT_TRUE(click(oobScreenButtonRect(c.button)));
        EXPECT_EQ(oobScreen, c.screenAfter);
        EXPECT_EQ(currentSide, c.sideAfter);
        EXPECT_EQ(undoAvailable, 0);
        if (c.sideAfter == 1) {
            // Unit indices run through both forces, with the second force starting at
            // kUnitsPerForce, whereas formations are numbered from 0 within each force. Switching
            // must move both selections, or they would still point into the other force.
            EXPECT_EQ(selectedUnit, unitAt(kUnitsPerForce));
            EXPECT_EQ(selectedFormation, &formationTable[1][0]);
        }
    }
}

TEST_F(ForceEditorTest, FormationScreen_StepsOnlyOntoEquippedFormations_AndSupportScopeWraps)
{
    oobScreen = kOobFormation;
    redrawOobEditor();
    click(oobScreenButtonRect(1));
    EXPECT_EQ(selectedFormation, &formationTable[0][1]);
    click(oobScreenButtonRect(1));
    EXPECT_EQ(selectedFormation, &formationTable[0][1]) << "formation 2 has no equipped unit";
    // Starting from 2, three clicks give 3, 0 and 1, which covers the wrap from the highest scope
    // back to 0 and so the whole cycle of four values.
    formationTable[0][1].supportScope = 2;
    const int expected[] = {3, 0, 1};
    for (int scope : expected) {
        click(oobSupportScopeRect());
        EXPECT_EQ(formationTable[0][1].supportScope, scope);
    }
    // A unit row selects its unit.
    click(oobUnitRowNameRect(2));
    // Formation 1 holds units 3, 4, 5 and 6 in its first slots, so row 2 of its list is unit 5.
    EXPECT_EQ(selectedUnit, unitAt(5));
}

TEST_F(ForceEditorTest, ValuePromptsKeepTheirBounds)
{
    struct Case {
        int item;
        const char* typed;
        std::int32_t CUnitType::*field;
        int stored;
    };
    // The cases run in order on one unit without a reset, so each starts from the values the
    // previous ones stored. Supply stops at 150, proficiency does not go below 1, and -1 is an
    // accepted maximum range.
    const Case cases[] = {
        {2, "150", &CUnitType::supply, 150},     {2, "151", &CUnitType::supply, 150},
        {3, "0", &CUnitType::proficiency, 1},    {3, "100", &CUnitType::proficiency, 100},
        {4, "-1", &CUnitType::maxRange, -1},     {1, "100", &CUnitType::readiness, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " for item " + std::to_string(c.item));
        answerPrompt(c.typed);
        editUnitValue(unitAt(1), c.item);
        EXPECT_EQ(unitAt(1)->*c.field, c.stored);
    }
    // The whole record is compared, so a cancel that touched any other field would show too. No
    // answer is queued because this item opens no prompt.
    const CUnitType before = *unitAt(1);
    editUnitValue(unitAt(1), 5);  // "Cancel"
    EXPECT_EQ(std::memcmp(&before, unitAt(1), sizeof before), 0);
}

TEST_F(ForceEditorTest, EachChangeIsUndoneToTheByte)
{
    struct Case {
        const char* name;
        std::function<void(ForceEditorTest&)> act;
    };
    const Case cases[] = {
        {"copy button", [](ForceEditorTest&) { click(oobUnitButtonRect(5)); }},
        {"delete button", [](ForceEditorTest&) { click(oobUnitButtonRect(6)); }},
        {"unassign from the formation column", [](ForceEditorTest&) { click(oobUnitRowFormationRect(4)); }},
        {"formation proficiency",
         [](ForceEditorTest& t) {
             // Every case starts on the force screen that SetUp chose, so a case that needs
             // another screen switches to it itself, and before it computes any button rectangle.
             oobScreen = kOobFormation;
             redrawOobEditor();
             t.answerPrompt("42");
             click(oobScreenButtonRect(4));
         }},
        {"equipment count from the unit panel",
         [](ForceEditorTest& t) {
             t.answerPrompt("3");
             click(oobEquipmentRowRect(0));
         }},
        {"force name, also the header's",
         [](ForceEditorTest& t) {
             t.answerPrompt("Iron Brigade");
             click(oobScreenNameRect());
         }},
        {"key A pastes equipment",
         [](ForceEditorTest& t) {
             t.steps().add([] { ScriptedSteps::pressKey(platform::VK_RETURN); });
             // The copy is taken from the selected unit, which is unit 0 after SetUp. The
             // selection then moves to the empty record, so that the paste makes a difference the
             // byte comparison can see.
             copyUnitEquipment();
             selectedUnit = unitAt(7);  // the empty record after the force's last unit
             pasteUnitEquipment();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the scenario for each case, so that neither the changes nor the undo state of
        // one case reach the next. The image is taken after this, since it has to describe the
        // rebuilt tables.
        TearDown();
        SetUp();
        const std::vector<unsigned char> before = tableBytes();
        c.act(*this);
        expectTablesSound();
        // Without this a click that missed its target would pass the test, because undoing nothing
        // also gives back the same bytes.
        EXPECT_NE(tableBytes(), before) << "something changed";
        ASSERT_EQ(undoAvailable, 1);
        undoLastAction(true);
        EXPECT_TRUE(tableBytes() == before);
    }
}

TEST_F(ForceEditorTest, CutAndPasteOfUnitsAndFormations_KeepEveryReferenceRight)
{
    const int inPlay = unitsInPlay(0);
    // Right click on a name cuts the unit; on another name pastes it before that one.
    click(oobUnitRowNameRect(1), true);
    EXPECT_TRUE(unitClipboardFull());
    EXPECT_EQ(unitsInPlay(0), inPlay - 1);
    expectTablesSound();
    // With A1 cut the records run A0, A2, A3, A4, A5, A6, so row 4 is A5. Pasting before it gives
    // A0, A2, A3, A4, A1, A5, A6, which puts A1 at index 4.
    click(oobUnitRowNameRect(4), true);
    EXPECT_FALSE(unitClipboardFull());
    EXPECT_EQ(unitsInPlay(0), inPlay);
    EXPECT_EQ(unitName(unitAt(4)), "A1");
    expectTablesSound();
    EXPECT_EQ(undoAvailable, 0) << "cut and paste are not undone";
    // Right click on the formation column cuts the formation, the next one pastes it.
    // (The cut formation's record waits empty for the paste, and the event naming it waits too.)
    click(oobUnitRowFormationRect(5), true);
    EXPECT_NE(pasteTargetFormation(), kNoFormation);
    // Row 5 was A5 of formation 1, so that formation was cut. Row 0 is still A0, and pasting there
    // puts the cut units ahead of it, with A3 in front. The count in play must then be back at its
    // starting value.
    click(oobUnitRowFormationRect(0), true);
    EXPECT_EQ(pasteTargetFormation(), kNoFormation);
    EXPECT_EQ(unitsInPlay(0), inPlay);
    expectTablesSound();
    // The pasted units stand first now, marked as copies, and the event still names their formation.
    EXPECT_EQ(unitName(unitAt(0)), "A3+");
    // The formation is looked up through the event's value and not by a fixed number, because
    // cutting and pasting may renumber formations. What has to hold is that the event still leads
    // to the same units.
    const FormationRecord& named = formationTable[0][eventTable[0].value];
    EXPECT_EQ(unitName(unitAt(named.units[0])), "A3+");
}

TEST_F(ForceEditorTest, SwitchingForcesDropsACutFormation)
{
    const int inPlay = unitsInPlay(0);
    click(oobUnitRowFormationRect(0), true);
    ASSERT_NE(pasteTargetFormation(), kNoFormation);
    click(oobScreenButtonRect(5));
    EXPECT_EQ(currentSide, 1);
    EXPECT_EQ(pasteTargetFormation(), kNoFormation);
    // Row 0 belongs to formation 0 with its three units, so four of the seven remain. Switching
    // forces discards the cut formation and does not put it back, so the units stay gone.
    EXPECT_EQ(unitsInPlay(0), inPlay - 3);
    expectTablesSound();
}

TEST_F(ForceEditorTest, NamesAreCutOnAWholeCharacter)
{
    struct Case {
        std::string typed;
        std::string kept;
    };
    // The limit of 16 counts bytes, not characters. The third name is 15 one-byte characters and
    // one two-byte character, 17 bytes in all; a plain cut at 16 would keep half of the last
    // character, so the result stops at 15.
    const Case cases[] = {
        {"Short", "Short"},
        {"0123456789abcdefXYZ", "0123456789abcdef"},
        {"0123456789abcde\xC3\xA9", "0123456789abcde"},  // the two-byte character would be split
    };
    for (const Case& c : cases)
        EXPECT_EQ(cutOnWholeCharacter(c.typed, 16), c.kept);
    script.add([] {
        for (int i = 0; i < 20; ++i)
            ScriptedSteps::pressKey(platform::VK_BACK);
        type("Iron Brigade");
        ScriptedSteps::pressKey(platform::VK_RETURN);
    });
    click(oobScreenNameRect());
    EXPECT_EQ(forceName(0), "Iron Brigade");
}

TEST_F(ForceEditorTest, PickersAnswerTheirCellOrCancel)
{
    // The cell's rectangle is looked up inside the step, when the picker is already open, and not
    // when the step is queued: pickerCellRect takes only a cell number, so its answer depends on
    // the picker being shown.
    auto pickCell = [this](int cell) {
        script.add([cell] {
            const LayoutPoint at = centreOf(pickerCellRect(cell));
            platform::postMessage(mainWindow, platform::WM_LBUTTONDOWN, 1, platform::makeLParam(at.x, at.y));
            platform::postMessage(mainWindow, platform::WM_LBUTTONUP, 0, platform::makeLParam(at.x, at.y));
        });
    };
    CUnitType* unit = unitAt(1);
    pickCell(5);
    chooseUnitSize(unit);
    EXPECT_EQ(unit->size, 5);
    EXPECT_EQ(unitAt(20)->size, 5) << "an empty record takes the size";
    EXPECT_NE(unitAt(2)->size, 5) << "another unit in play does not";

    // A value other than -1 is stored first, so that the -1 expected below can only come from the
    // Escape, sent here as character 27.
    unit->secondaryIconId = 7;
    script.add([] { platform::postMessage(mainWindow, platform::WM_CHAR, 27); });
    chooseUnitIcon(unit, 1);
    EXPECT_EQ(unit->secondaryIconId, -1) << "Escape removes the secondary icon";

    pickCell(3);
    chooseUnitIcon(unit, 0);
    EXPECT_EQ(unit->iconId & 127, 3);

    script.add([] { platform::postMessage(mainWindow, platform::WM_COMMAND, 40015); });
    EXPECT_EQ(chooseUnitColor("Set Unit Colors"), -1) << "a command interrupts: a cancel";
    // The interrupting command may still be waiting in the queue, where it would cancel the next
    // picker as well before its scripted key or click arrived.
    platform::clearMessageQueue();
    script.add([] { platform::postMessage(mainWindow, platform::WM_CHAR, 27); });
    EXPECT_EQ(chooseUnitColor("Set Unit Colors"), -1);
    pickCell(12);
    EXPECT_EQ(chooseUnitColor("Set Unit Colors"), 12);

    pickCell(40);
    chooseForceFlag(1);
    EXPECT_EQ(forceNames[1].flag, 40);
}

TEST_F(ForceEditorTest, HoverTextsFollowTheElementUnderTheMouse)
{
    struct Case {
        int screen;
        // A function and not a finished rectangle, because the layout depends on oobScreen, which
        // the loop sets for each case just before calling it.
        std::function<LayoutRect()> where;
        const char* first;
        const char* second;  // empty: not checked
    };
    const Case cases[] = {
        {kOobForce, [] { return LayoutRect{1, 1, 2, 2}; }, "This area of the screen is not currently active.", ""},
        {kOobForce, [] { return oobUnitButtonRect(1); }, "Click here to go to next unit.", ""},
        {kOobForce, [] { return oobUpperRowRect(0); }, "Click here to set the unit size.", ""},
        {kOobForce, [] { return oobScreenButtonRect(6); }, "Click here to exit the force editor.", ""},
        {kOobForce, [] { return oobScreenNameRect(); }, "Left click to change name.", "Force #1 - 1st Force."},
        {kOobForce, [] { return oobUnitRowNameRect(0); }, "Left click to select unit, right click to cut.", ""},
        {kOobForce, [] { return oobUnitRowFormationRect(0); },
         "Left click to unassign unit, right click to cut formation.", ""},
        {kOobWeapons, [] { return oobScreenButtonRect(4); }, "Click here to switch forces.", ""},
        {kOobFormation, [] { return oobSupportScopeRect(); }, "Left click to change formation support scope.", ""},
        {kOobFormation, [] { return oobFormationScrollRect(0); }, "Click here to scroll formation unit list down.", ""},
        {kOobFormation, [] { return LayoutRect{oobEditorBox().x + 320, oobEditorBox().y + 370, 2, 2}; }, "",
         "This is the formation control panel."},
    };
    // The name is fixed here because it appears in an expected text: the hover line is built from
    // the force number counted from 1 and this name.
    copyBoundedText(forceNames[0].name, sizeof forceNames[0].name, "1st Force");
    for (const Case& c : cases) {
        oobScreen = c.screen;
        cursorPos = centreOf(c.where());
        std::string first;
        std::string second;
        forceEditorHoverTexts(first, second);
        EXPECT_EQ(first, c.first) << c.screen;
        // Only the second text may be left unchecked. An empty first text is a real expectation,
        // as in the last case, where the mouse is over the panel but over no element.
        if (c.second[0] != '\0') {
            EXPECT_EQ(second, c.second) << c.first;
        }
    }
}

TEST_F(ForceEditorTest, HeldScrollingWaitsShortenToTheirFloors)
{
    struct Case {
        bool fast;
        int steps;
        int wait;
    };
    // The wait shrinks by 5 a step, so 20 steps take it from 200 to 200 - 20 * 5 = 100, where slow
    // scrolling stays. Fast scrolling goes on below that: nine more steps cover the 90 down to its
    // floor of 10.
    const Case cases[] = {{false, 0, 200}, {false, 1, 195}, {false, 20, 100}, {false, 40, 100},
                          {true, 20, 100}, {true, 29, 10},  {true, 40, 10}};
    for (const Case& c : cases) {
        int wait = 200;
        for (int i = 0; i < c.steps; ++i)
            wait = nextScrollWait(wait, c.fast);
        EXPECT_EQ(wait, c.wait) << c.steps << (c.fast ? " fast" : "");
    }
    // A held button: each step looks twice for a button-up (left, right), so 2n other inputs
    // before the button-up give n steps; the waits between them add up on the test clock.
    struct Held {
        int from;
        int steps;
        bool page;
        int to;
        std::uint64_t waited;
    };
    // The first wait is the full 200, then 195, then 190, so three steps take 585. In the third
    // case the list can move only one row before the limit, yet all three waits still pass:
    // reaching the limit does not end the loop, only the button-up does.
    const Held held[] = {
        {0, 3, false, 3, 200 + 195 + 190},
        {0, 2, true, 2 * kOobWeaponsRows, 200 + 195},
        {4993 - kOobWeaponsRows - 1, 3, false, 4993 - kOobWeaponsRows, 200 + 195 + 190},  // stops at the limit
        {5, 2, false, 7, 200 + 195},
    };
    oobScreen = kOobWeapons;
    redrawOobEditor();
    for (const Held& h : held) {
        SCOPED_TRACE(h.from);
        platform::clearMessageQueue();
        oobListTop = h.from;
        for (int i = 0; i < 2 * h.steps; ++i)
            platform::appendScriptedInput({mainWindow, platform::WM_MOUSEMOVE, 0, platform::makeLParam(400, 300), 0, 0});
        platform::appendScriptedInput({mainWindow, platform::WM_LBUTTONUP, 0, platform::makeLParam(400, 300), 0, 0});
        const std::uint64_t start = platform::tickCount64();
        scrollWeaponsList(1, h.page);
        EXPECT_EQ(oobListTop, h.to);
        // An exact comparison works only because time here is the test clock, which moves by the
        // waits themselves and not by the time the code takes to run.
        EXPECT_EQ(platform::tickCount64() - start, h.waited);
        EXPECT_EQ(platform::captureWindow(), platform::WindowHandle::none) << "the capture is released";
    }
    platform::clearMessageQueue();
    // A button-up already waiting ends the scroll before its first step.
    platform::postMessage(mainWindow, platform::WM_LBUTTONUP);
    const int top = oobListTop;
    scrollForceUnitList(1, false);
    EXPECT_EQ(oobListTop, top);
}

TEST_F(ForceEditorTest, DoneReturnsToTheMapEditorWhileTheOrderOfBattleIsIncomplete)
{
    forceEditorReturnState = kStateDeploymentEditor;
    // Formation 1 holds units 3 to 6 in slots 0 to 3, so slot 3 is unit 6. Writing to the table
    // directly bypasses the editor, so the index from units to formations has to be rebuilt after
    // this and again after the repair below.
    formationTable[0][1].units[3] = kNoUnit;  // unit 6 in no formation
    rebuildUnitFormationIndex();
    click(oobScreenButtonRect(6));
    platform::Message message;
    // The filter admits only WM_COMMAND, and PM_REMOVE takes the message out, so the second peek
    // further down cannot find this one again.
    ASSERT_TRUE(platform::peekMessage(message, mainWindow, platform::WM_COMMAND, platform::WM_COMMAND, platform::PM_REMOVE));
    EXPECT_EQ(message.wParam, 40006u);
    EXPECT_FALSE(orderOfBattleIsComplete(false));
    formationTable[0][1].units[3] = 6;
    rebuildUnitFormationIndex();
    EXPECT_TRUE(orderOfBattleIsComplete(false));
    // The first Done has left the editor, so the panel is opened again before the button is
    // pressed a second time, now with a complete order of battle.
    openOobEditorPanel();
    click(oobScreenButtonRect(6));
    ASSERT_TRUE(platform::peekMessage(message, mainWindow, platform::WM_COMMAND, platform::WM_COMMAND, platform::PM_REMOVE));
    EXPECT_EQ(message.wParam, 40023u);
}

// The order of battle as a scenario file keeps it: names, equipment, look, formations, forces.
std::string orderOfBattleText()
{
    // Covers three formations, three formation slots, three units and two equipment slots per
    // force. The save test builds two units and two formations on each side, so the first empty
    // record after them is compared as well; anything further along is not.
    std::string text;
    for (int force = 0; force < 2; ++force) {
        text += std::string(forceName(force)) + " flag " + std::to_string(forceNames[force].flag) + "\n";
        for (int f = 0; f < 3; ++f) {
            const FormationRecord& formation = formationTable[force][f];
            text += "  " + std::string(formationName(&formation)) + ":";
            for (int slot = 0; slot < 3; ++slot)
                text.append(" ").append(std::to_string(formation.units[slot]));
            text += "\n";
        }
        for (int i = force * kUnitsPerForce; i < force * kUnitsPerForce + 3; ++i) {
            const CUnitType* unit = unitAt(i);
            text += "  " + std::string(unitName(unit)) + " icon " + std::to_string(unit->iconId) + " size " +
                    std::to_string(unit->size);
            for (int slot = 0; slot < 2; ++slot)
                text += " " + std::to_string(unit->slots[slot].type) + "x" + std::to_string(unit->slots[slot].number) + "/" +
                        std::to_string(unit->slots[slot].max);
            text += "\n";
        }
    }
    return text;
}

TEST_F(ForceEditorTest, BothForcesBuiltByClicksFromEmptyRecords_SurviveSaveAndLoad)
{
    TearDown();
    SetUp();
    resetForcesForNewScenario();
    eventTable[0] = EventRecord{};  // a new scenario has no events
    for (CUnitType& unit : unitTable)
        unit.size = 0;
    rebuildUnitFormationIndex();
    redrawOobEditor();
    auto typeName = [this](const std::string& text) {
        script.add([text] {
            for (int i = 0; i < 20; ++i)
                ScriptedSteps::pressKey(platform::VK_BACK);
            type(text);
            ScriptedSteps::pressKey(platform::VK_RETURN);
        });
    };
    auto pickCell = [this](int cell) {
        script.add([cell] {
            const LayoutPoint at = centreOf(pickerCellRect(cell));
            platform::postMessage(mainWindow, platform::WM_LBUTTONDOWN, 1, platform::makeLParam(at.x, at.y));
        });
    };
    auto answerButton = [this](const std::string& caption) {
        script.add([caption] {
            // The button is searched for when the step runs, since it exists only while the dialog
            // is open. The fatal check leaves just this step, which is enough to keep the null
            // pointer from being used below.
            WideTextButtonComponent* button = buttonCaptioned(caption);
            ASSERT_NE(button, nullptr) << caption;
            leftClick(*button);
        });
    };
    for (int force = 0; force < 2; ++force) {
        SCOPED_TRACE(force);
        const int first = force * kUnitsPerForce;
        oobScreen = kOobForce;
        redrawOobEditor();
        typeName(force == 0 ? "Northern Army" : "Southern Army");
        click(oobScreenNameRect());
        pickCell(20 + force);
        click(oobScreenButtonRect(0));
        // Two units from the empty records, each with equipment from the weapons list.
        for (int u = 0; u < 2; ++u) {
            selectedUnit = unitAt(first + u);
            oobScreen = kOobWeapons;
            oobListTop = kEqRifle;
            redrawOobEditor();
            answerPrompt(std::to_string(8 + u));
            // Row u shows equipment kEqRifle + u, so the two units get different types, and the
            // prompt queued above gives them 8 and 9 pieces. The differing values show up any
            // mix-up between the units.
            click(oobWeaponsRowRect(u));  // rifles, then trucks
            ASSERT_TRUE(isValidUnit(unitAt(first + u)));
            typeName(std::string(force == 0 ? "North " : "South ").append(std::to_string(u + 1)));
            click(oobUnitNameRect());
            pickCell(3 + u);
            click(oobUpperRowRect(0));
            pickCell(30 + u);
            click(oobUpperRowRect(1));
            pickCell(7 + u);
            click(oobUpperRowRect(2));
            // Each unit its own formation: the second asks, and "New formation" makes one.
            oobScreen = kOobForce;
            // On the force screen oobListTop is a unit index, not an equipment number as on the
            // weapons screen, so it must be set again after the screen changes. Starting it at the
            // force's first unit makes row u the unit just built.
            oobListTop = first;
            redrawOobEditor();
            if (u == 1)
                answerButton("New formation");
            click(oobUnitRowFormationRect(u));
            ASSERT_EQ(formationOfUnit(unitAt(first + u)), u);
            expectTablesSound();
        }
        oobScreen = kOobFormation;
        selectedFormation = &formationTable[force][1];
        redrawOobEditor();
        typeName(force == 0 ? "Guards" : "Rangers");
        click(oobScreenNameRect());
        oobScreen = kOobForce;
        redrawOobEditor();
        // The loop does not set currentSide itself. The second pass edits the other force only
        // because of this click.
        if (force == 0)
            click(oobScreenButtonRect(5));  // switch forces
    }
    ASSERT_TRUE(orderOfBattleIsComplete(false));
    const std::string built = orderOfBattleText();
    EXPECT_NE(built.find("Northern Army flag 20"), std::string::npos) << built;
    // For u = 1 the picks were size cell 4, colour cell 31 and icon cell 8, which gives an iconId
    // of 31 * 128 + 8 = 3976. The last part is equipment type 2 with 9 present out of 9.
    EXPECT_NE(built.find("South 2 icon " + std::to_string(31 * 128 + 8) + " size 4 2x9/9"), std::string::npos) << built;
    // The second force's second unit has index 10001, since its records start at 10000, and 20000
    // is what an empty formation slot holds. These fixed texts are needed because two empty tables
    // would also compare equal after the load.
    EXPECT_NE(built.find("Rangers: 10001 20000"), std::string::npos) << built;

    TempFolder folder("force-editor");
    const std::filesystem::path path = folder / "built.scn";
    ASSERT_TRUE(writeGameFile(kFileScenario, path));
    ScenarioBuilder fresh;
    // The new builder has replaced the tables that were built by clicks. This check makes sure of
    // that, so that the equality after loading can only come from the file.
    ASSERT_NE(orderOfBattleText(), built);
    ASSERT_TRUE(loadScenarioFile(path.string(), kLoadOpenScenario));
    EXPECT_EQ(orderOfBattleText(), built);
}

}  // namespace
}  // namespace zarvonne::test
