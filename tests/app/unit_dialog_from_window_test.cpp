// The unit dialog in the running program over the sample scenario: the bar's unit button opens it
// over the map, and its buttons are used as the player uses them, through the window procedure.
#include "support/sample_game_fixture.h"

#include "window_frames.h"

#include "app/command_handlers.h"
#include "app/dialog_prompts.h"
#include "app/program_startup.h"
#include "app/window_host.h"
#include "base/text_helpers.h"
#include "dialogs/units/all_units_dialog.h"
#include "dialogs/units/alphanum_compare.h"
#include "dialogs/units/formation_dialog.h"
#include "dialogs/units/formation_dialog_actions.h"
#include "dialogs/units/select_dialogs.h"
#include "dialogs/units/unit_dialog.h"
#include "dialogs/units/unit_dialog_actions.h"
#include "dialogs/units/unit_equipment_list.h"
#include "dialogs/units/equipment_dialog.h"
#include "engine/formation_navigation.h"
#include "graphics/bitmap_sets.h"
#include "graphics/map_geometry.h"
#include "graphics/presentation.h"
#include "graphics/screen_layout.h"
#include "model/formation_table.h"
#include "model/player_prompts.h"
#include "model/program_state.h"
#include "model/unit_equipment_order.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "panels/button_bar.h"
#include "panels/button_bar_tables.h"
#include "platform/main_window.h"
#include "platform/virtual_keys.h"
#include "ui/button_components.h"
#include "ui/dialog_services.h"
#include "ui/dialog_stack.h"
#include "ui/text_components.h"
#include "ui/tooltip_services.h"

#include <algorithm>
#include <filesystem>

#if defined(ZARVONNE_SCENARIOS_DIR)

namespace {

class UnitDialogFromWindowTest : public SampleGameTest {
protected:
    void SetUp() override
    {
        SampleGameTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(useClientSize(kWindow));
    }
    void TearDown() override
    {
        platform::setTestIdleHook(nullptr);
        SampleGameTest::TearDown();
    }
    static constexpr platform::WindowSize kWindow{1024, 768};

    // A left click at the middle of a component of `dialog`, through the window's own procedure.
    void click(const BaseDialog& dialog, const BaseComponent& c)
    {
        press(dialog, c, platform::WM_LBUTTONDOWN, platform::WM_LBUTTONUP);
    }
    void rightClick(const BaseDialog& dialog, const BaseComponent& c)
    {
        press(dialog, c, platform::WM_RBUTTONDOWN, platform::WM_RBUTTONUP);
    }
    void press(const BaseDialog& dialog, const BaseComponent& c, std::uint32_t down, std::uint32_t up)
    {
        const int x = dialog.root->originX + c.left() + c.effectiveWidth() / 2;
        const int y = dialog.root->originY + c.top() + c.effectiveHeight() / 2;
        platform::setCursorPos(platform::clientToScreen(mainWindow, {x, y}));
        for (std::uint32_t m : {platform::WM_MOUSEMOVE, down, up})
            send(m, 0, platform::makeLParam(x, y));
    }
    template <typename T>
    static T* find(const BaseDialog& dialog, const std::function<bool(const T&)>& match)
    {
        T* found = nullptr;
        dialog.root->findComponent(dialog.root, [&](const ComponentPtr& c) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && match(*t))
                found = t;
            return found != nullptr ? c : nullptr;
        });
        return found;
    }
    static StandardLargeButtonComponent* picture(const BaseDialog& dialog, int image)
    {
        return find<StandardLargeButtonComponent>(
            dialog, [image](const StandardLargeButtonComponent& b) { return b.imageIndex == image && b.visible; });
    }
    static UnitDialogNew* unitDialog() { return dynamic_cast<UnitDialogNew*>(dialogStack().back().get()); }
    template <typename T>
    static T* topAs() { return dynamic_cast<T*>(dialogStack().back().get()); }

    // From the bar's unit button; false when the bar or its button is missing.
    bool openFromBar()
    {
        std::shared_ptr<MapPanelButtons> bar = buttonsPanel();
        if (bar == nullptr)
            return false;
        buttonBarGroup = 0;
        bar->visible = true;
        bar->RefreshDialog(true);
        StandardLargeButtonComponent* info = picture(*bar, 1111);
        if (info == nullptr)
            return false;
        click(*bar, *info);
        return unitDialog() != nullptr;
    }

};

TEST_F(UnitDialogFromWindowTest, OpenedFromTheBar_EveryButtonDoesItsPart)
{
    ASSERT_NO_FATAL_FAILURE(playSampleScenario());
    ASSERT_TRUE(isUnitInTable(selectedUnit));
    const int panels = dialogCount();
    presentScreen(true, false);
    copyScreenToWindow(true, true);
    const platform::WindowPixels w = platform::windowPixels(mainWindow);
    std::vector<platform::Pixel> before;
    for (int y = 0; y < w.height; ++y)
        for (int x = 0; x < w.width; ++x)
            before.push_back(windowPixel(x, y));

    ASSERT_TRUE(openFromBar());
    EXPECT_EQ(unitDialog()->unit, selectedUnit);
    EXPECT_EQ(dialogCount(), panels + 1);
    presentScreen(true, false);
    copyScreenToWindow(true, true);
    ASSERT_NE(unitDialog()->bitmap(), nullptr);
    const BaseDialog& shown = *unitDialog();
    int changed = 0;
    for (int y = std::max(0, shown.screenY); y < std::min(w.height, shown.screenY + shown.height); ++y)
        for (int x = std::max(0, shown.screenX); x < std::min(w.width, shown.screenX + shown.width); ++x)
            changed += windowPixel(x, y) != before[static_cast<std::size_t>(y * w.width + x)];
    EXPECT_GT(changed, 5000) << "the dialog is drawn over the map in the window";

    // The emphasis caption steps the unit's orders emphasis.
    CUnitType* unit = unitDialog()->unit;
    const int emphasis = unit->emphasis;
    auto* caption = find<WideTextButtonComponent>(*unitDialog(), [](const WideTextButtonComponent& b) {
        return b.toolTipText == "Click here to set unit orders emphasis.";
    });
    ASSERT_NE(caption, nullptr);
    click(*unitDialog(), *caption);
    EXPECT_EQ(unit->emphasis, nextEmphasis(emphasis));
    click(*unitDialog(), *caption);
    click(*unitDialog(), *caption);
    EXPECT_EQ(unit->emphasis, nextEmphasis(nextEmphasis(nextEmphasis(emphasis))));

    // The deployment caption asks; Escape leaves the question and the unit as they were.
    const std::uint32_t status = unit->status;
    platform::setTestIdleHook([] {
        platform::appendScriptedInput({mainWindow, platform::WM_KEYDOWN, platform::VK_ESCAPE, 0});
    });
    if (auto* deployment = find<WideTextButtonComponent>(*unitDialog(), [](const WideTextButtonComponent& b) {
            return b.toolTipText == "Click here to set unit deployment or mission.";
        })) {
        click(*unitDialog(), *deployment);
    }
    platform::setTestIdleHook(nullptr);
    ASSERT_NE(unitDialog(), nullptr);
    EXPECT_EQ(unit->status, status);

    // Next and previous step through the side's units, the dialog replacing itself.
    CUnitType* first = selectedUnit;
    click(*unitDialog(), *picture(*unitDialog(), kNextUnitPicture));
    ASSERT_NE(unitDialog(), nullptr);
    EXPECT_NE(selectedUnit, first);
    EXPECT_EQ(unitDialog()->unit, selectedUnit);
    EXPECT_EQ(dialogCount(), panels + 1);
    click(*unitDialog(), *picture(*unitDialog(), kPreviousUnitPicture));
    EXPECT_EQ(selectedUnit, first);
    EXPECT_EQ(unitDialog()->unit, first);

    // The formation and force buttons put their dialogs in its place.
    click(*unitDialog(), *picture(*unitDialog(), kFormationPicture));
    EXPECT_EQ(dialogStack().back()->dialogId(), 28);
    send(platform::WM_KEYDOWN, platform::VK_ESCAPE);
    EXPECT_EQ(dialogCount(), panels);

    ASSERT_TRUE(openFromBar());
    click(*unitDialog(), *picture(*unitDialog(), kForcePicture));
    EXPECT_EQ(dialogStack().back()->dialogId(), kAllUnitsDialogId);
    send(platform::WM_KEYDOWN, platform::VK_ESCAPE);
    EXPECT_EQ(dialogCount(), panels);

    // Its own key closes it; over the map the same key opens it.
    ASSERT_TRUE(openFromBar());
    send(platform::WM_KEYDOWN, 'U');
    EXPECT_EQ(dialogCount(), panels);
    send(platform::WM_KEYDOWN, 'U');
    ASSERT_NE(unitDialog(), nullptr);
    EXPECT_EQ(unitDialog()->unit, selectedUnit);
    send(platform::WM_KEYDOWN, 'U');
    EXPECT_EQ(dialogCount(), panels);
}

// The player's road through the three dialogs: the unit dialog's F opens its formation, the next
// formation replaces it, 411 lists that formation's force, a title click sorts the list by unit
// name, a right click on a name opens that unit's dialog, and next unit steps on from there.
TEST_F(UnitDialogFromWindowTest, UnitToFormationToNextFormationToTheListAndBackToAUnit)
{
    ASSERT_NO_FATAL_FAILURE(playSampleScenario());
    const int panels = dialogCount();
    ASSERT_TRUE(openFromBar());

    send(platform::WM_KEYDOWN, 'F');
    auto* formationDialog = topAs<FormationDialogNew>();
    ASSERT_NE(formationDialog, nullptr);
    EXPECT_EQ(formationDialog->formation, selectedFormation);
    const FormationRecord* first = formationDialog->formation;

    StandardLargeButtonComponent* next = picture(*formationDialog, kNextFormationPicture);
    ASSERT_NE(next, nullptr) << "the sample has more than one formation on the map";
    click(*formationDialog, *next);
    formationDialog = topAs<FormationDialogNew>();
    ASSERT_NE(formationDialog, nullptr);
    EXPECT_NE(formationDialog->formation, first);
    EXPECT_EQ(formationDialog->formation, selectedFormation) << "its first unit is selected";
    EXPECT_EQ(formationDialog->pointerTargetId, kNextFormationPicture);
    EXPECT_EQ(dialogCount(), panels + 1);

    FormationRecord* shownFormation = formationDialog->formation;
    click(*formationDialog, *picture(*formationDialog, kForceListPicture));
    auto* list = topAs<CAllUnitsDialogNew>();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->list, nullptr);
    EXPECT_EQ(list->list->firstFormation, shownFormation);
    EXPECT_EQ(dialogCount(), panels + 1);

    TextComponent* unitTitle = find<TextComponent>(*list, [](const TextComponent& t) {
        return t.text == "Unit" && t.parent != nullptr && std::string(t.parent->name) == "TitlePanel";
    });
    ASSERT_NE(unitTitle, nullptr);
    click(*list, *unitTitle);
    const std::vector<CUnitType*>& entries = list->list->entries;
    const int rows = list->list->rowCount();
    ASSERT_GT(rows, 1);
    for (int i = 1; i < rows; ++i)
        EXPECT_LE(alphanumCompare(unitNameText(entries[static_cast<std::size_t>(i - 1)]),
                                  unitNameText(entries[static_cast<std::size_t>(i)])),
                  0)
            << i;

    // The first name shown on the page; a right click opens its unit dialog in the list's place.
    WideTextButtonComponent* name = nullptr;
    CUnitType* named = nullptr;
    for (int i = list->list->firstRow; i < rows && name == nullptr; ++i) {
        CUnitType* unit = entries[static_cast<std::size_t>(i)];
        const std::string text = unitNameText(unit);
        name = find<WideTextButtonComponent>(*list, [&text](const WideTextButtonComponent& b) { return b.caption == text; });
        named = unit;
    }
    ASSERT_NE(name, nullptr);
    rightClick(*list, *name);
    ASSERT_NE(unitDialog(), nullptr);
    EXPECT_EQ(selectedUnit, named);
    EXPECT_EQ(unitDialog()->unit, named);
    EXPECT_EQ(dialogCount(), panels + 1);

    click(*unitDialog(), *picture(*unitDialog(), kNextUnitPicture));
    ASSERT_NE(unitDialog(), nullptr);
    EXPECT_NE(selectedUnit, named);
    EXPECT_EQ(unitDialog()->unit, selectedUnit);
    EXPECT_EQ(dialogCount(), panels + 1);
    send(platform::WM_KEYDOWN, platform::VK_ESCAPE);
    EXPECT_EQ(dialogCount(), panels);
}

TEST_F(UnitDialogFromWindowTest, EquipmentLineOpensItsCard_EscapeClosesBoth)
{
    ASSERT_NO_FATAL_FAILURE(playSampleScenario());
    const int panels = dialogCount();
    ASSERT_TRUE(openFromBar());
    auto* line = find<UnitEquipmentIconButtonComponent>(*unitDialog(), [](const UnitEquipmentIconButtonComponent&) { return true; });
    ASSERT_NE(line, nullptr) << "the selected unit has equipment";
    const EquipmentRecord* shown = &equipmentTable[line->slot->type];
    click(*unitDialog(), *line);
    auto* card = dynamic_cast<EquipmentDialog*>(dialogStack().back().get());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->record, shown);
    presentScreen(true, false);
    copyScreenToWindow(true, true);
    EXPECT_NE(card->bitmap(), nullptr);
    send(platform::WM_KEYDOWN, platform::VK_ESCAPE);
    ASSERT_NE(unitDialog(), nullptr) << "back on the unit";
    send(platform::WM_KEYDOWN, platform::VK_ESCAPE);
    EXPECT_EQ(dialogCount(), panels);
}

// In the map editor the unit dialog lists every equipment type by category: the player opens a
// category, left-clicks a type the unit lacks, answers the count, and the unit holds it.
TEST_F(UnitDialogFromWindowTest, MapEditorAssignsAnEquipmentTypeThroughTheAvailableList)
{
    ASSERT_NO_FATAL_FAILURE(playSampleScenario());
    programState = kStateMapEditor;
    const int panels = dialogCount();
    ASSERT_TRUE(openFromBar());
    CUnitType* unit = unitDialog()->unit;
    ASSERT_EQ(unit, selectedUnit);
    EquipmentAvailableStackPanel* list = unitDialog()->availableList;
    ASSERT_NE(list, nullptr) << "the editors' list of every type";
    const auto holds = [unit](int type) {
        return std::any_of(std::begin(unit->slots), std::end(unit->slots),
                           [type](const EquipmentSlot& s) { return s.type == type && s.number > 0; });
    };
    // The first type of the table the unit lacks and may take; not a transport or a static piece,
    // which a dismounted unit hands to the pools at once.
    int type = -1;
    int category = -1;
    for (const EquipmentAvailableStackPanel::Entry& e : list->entries)
        if (e.category >= 0 && e.record != list->categories[e.category].record && !holds(e.record) &&
            isEquipmentCompatible(unit, e.record) &&
            !hasEquipmentFlag(equipmentTable[e.record], EquipmentFlag::Transport) &&
            !hasEquipmentFlag(equipmentTable[e.record], EquipmentFlag::Static)) {
            type = e.record;
            category = e.category;
            break;
        }
    ASSERT_GE(type, 0) << "the sample has a type to assign";
    ASSERT_LT(category, static_cast<int>(list->categories.size()));

    // Its category's heading ("+" and the category's name) opens the category.
    const EquipmentRecord& heading = equipmentTable[list->categories[category].record];
    const std::string closedHeading = "+" + std::string(boundedText(heading.NAME, sizeof heading.NAME));
    auto headingText = [&closedHeading] {
        return find<TextComponent>(*unitDialog(),
                                   [&closedHeading](const TextComponent& t) { return t.text == closedHeading && t.visible; });
    };
    auto rowOf = [](const EquipmentRecord* record) {
        return find<EquipmentIconButtonComponent>(
            *unitDialog(), [record](const EquipmentIconButtonComponent& b) { return b.record == record && b.visible; });
    };
    int row = 0;
    for (; headingText() == nullptr && row < list->rowCount(); ++row) {
        list->scrollTo(row);
        refreshTopDialog();
    }
    ASSERT_NE(headingText(), nullptr) << "the heading is listed: " << closedHeading;
    click(*unitDialog(), *headingText());
    list = unitDialog()->availableList;
    ASSERT_TRUE(list->categories[category].expanded);
    for (row = 0; rowOf(&equipmentTable[type]) == nullptr && row < list->rowCount(); ++row) {
        list->scrollTo(row);
        refreshTopDialog();
    }
    EquipmentIconButtonComponent* typeRow = rowOf(&equipmentTable[type]);
    ASSERT_NE(typeRow, nullptr) << "the opened category shows the type";

    // The count prompt, answered as the player types.
    bool answered = false;
    int promptIdles = 0;
    platform::setTestIdleHook([&answered, &promptIdles] {
        // Answered on the prompt's second idle turn, once its field has the keyboard. An idle turn
        // that posts nothing ends the waiting loop, so the first one posts an empty message.
        if (answered || dynamic_cast<UnitDialogNew*>(dialogStack().back().get()) != nullptr)
            return;
        if (++promptIdles < 2) {
            platform::postMessage(mainWindow, platform::WM_NULL);
            return;
        }
        answered = true;
        for (char c : std::string("\b\b\b\b7"))
            platform::postMessage(mainWindow, platform::WM_CHAR, static_cast<unsigned char>(c));
        platform::postMessage(mainWindow, platform::WM_KEYDOWN, platform::VK_RETURN);
    });
    click(*unitDialog(), *typeRow);
    platform::setTestIdleHook(nullptr);
    EXPECT_TRUE(answered) << "a count was asked";
    EXPECT_EQ(dynamic_cast<UnitDialogNew*>(dialogStack().back().get()), unitDialog()) << "no alert is left open";
    const auto held = std::find_if(std::begin(unit->slots), std::end(unit->slots),
                                   [type](const EquipmentSlot& s) { return s.type == type; });
    ASSERT_NE(held, std::end(unit->slots)) << "type " << type;
    EXPECT_EQ(held->number, 7);
    EXPECT_EQ(held->max, 7);
    // The unit's own list shows the new line.
    ASSERT_NE(unitDialog(), nullptr);
    refreshTopDialog();
    // In the editors each line is a row of its counts and the type's picture.
    const EquipmentRecord* added = &equipmentTable[type];
    EXPECT_NE(find<EquipmentIconButtonComponent>(*unitDialog(),
                                                 [added](const EquipmentIconButtonComponent& b) {
                                                     return b.record == added && b.parent != nullptr &&
                                                            b.parent->name != nullptr &&
                                                            std::string_view(b.parent->name) == "eqpPanel";
                                                 }),
              nullptr);
    send(platform::WM_KEYDOWN, platform::VK_ESCAPE);
    EXPECT_EQ(dialogCount(), panels);
}

// "Next formation" that moves the view draws the map once and leaves the window copy to the frame
// the loop shows next: that frame must be what a plain redraw of the map and every dialog shows.
TEST_F(UnitDialogFromWindowTest, NextFormationShowsWhatAPlainRedrawShows)
{
    ASSERT_NO_FATAL_FAILURE(playSampleScenario());
    // By their keys: a click on the bar would leave its button drawn as pressed until the bar is
    // drawn again, which is no part of this step.
    send(platform::WM_KEYDOWN, 'U');
    ASSERT_NE(unitDialog(), nullptr);
    send(platform::WM_KEYDOWN, 'F');
    ASSERT_NE(topAs<FormationDialogNew>(), nullptr);
    window_frames::plainRedraw();

    int moves = 0;
    for (int step = 0; step < 12; ++step) {
        auto* formationDialog = topAs<FormationDialogNew>();
        ASSERT_NE(formationDialog, nullptr) << step;
        StandardLargeButtonComponent* next = picture(*formationDialog, kNextFormationPicture);
        ASSERT_NE(next, nullptr) << step;
        // The view scrolled to a far corner first, so that the next formation lies outside it
        // and the step has to move the view.
        mapScrollOrigin = step % 2 == 0 ? MapHex{0, 0} : mapScrollRange;
        window_frames::plainRedraw();
        const MapHex origin = mapScrollOrigin;
        click(*formationDialog, *next);
        moves += mapScrollOrigin == origin ? 0 : 1;
        const std::vector<platform::Pixel> shown = window_frames::shownFrame();
        EXPECT_EQ(window_frames::differingPixels(shown, window_frames::plainRedraw()), 0)
            << "step " << step << (mapScrollOrigin == origin ? "" : ", the view moved");
    }
    EXPECT_GT(moves, 0) << "some step moved the view, so the single drawing was taken";
}

// The view before a "Next formation" step: where the step leaves it, the step draws only the hexes
// the selection marks, in the window too; where it moves, the map whole. Either way the window
// must show what a plain redraw of the map and every dialog shows.
struct NextFormationStepCase {
    const char* name;
    int formationLines;  // the map's formation lines while stepping (0: none)
    bool toFarCorner;    // else the view is centred on the next formation's first unit
};

const NextFormationStepCase kNextFormationSteps[] = {
    {"the next formation in view", 0, false},
    {"the next formation in view, its lines shown", 1, false},
    {"every formation's lines shown", 2, false},
    {"the view in a far corner", 0, true},
};

TEST_F(UnitDialogFromWindowTest, NextFormationStepShowsWhatAPlainRedrawShows_ByView)
{
    ASSERT_NO_FATAL_FAILURE(playSampleScenario());
    send(platform::WM_KEYDOWN, 'U');
    ASSERT_NE(unitDialog(), nullptr);
    send(platform::WM_KEYDOWN, 'F');
    ASSERT_NE(topAs<FormationDialogNew>(), nullptr);
    const int savedLines = mapView.formationLineMode;
    for (const NextFormationStepCase& c : kNextFormationSteps) {
        SCOPED_TRACE(c.name);
        mapView.formationLineMode = c.formationLines;
        int kept = 0;
        for (int step = 0; step < 6; ++step) {
            auto* formationDialog = topAs<FormationDialogNew>();
            ASSERT_NE(formationDialog, nullptr) << step;
            StandardLargeButtonComponent* next = picture(*formationDialog, kNextFormationPicture);
            ASSERT_NE(next, nullptr) << step;
            const int reached = nextFormationWithUnits(currentSide, formationIndex(selectedFormation), 1, true);
            const CUnitType* first = firstValidFormationUnit(currentSide, reached, true, 0);
            ASSERT_TRUE(isUnitInTable(first)) << step;
            if (c.toFarCorner)
                mapScrollOrigin = step % 2 == 0 ? MapHex{0, 0} : mapScrollRange;
            else
                centerMapOnHex(first->column, first->row);
            window_frames::plainRedraw();
            const MapHex origin = mapScrollOrigin;
            click(*formationDialog, *next);
            ASSERT_EQ(selectedUnit, first) << step;
            kept += mapScrollOrigin == origin ? 1 : 0;
            const std::vector<platform::Pixel> shown = window_frames::shownFrame();
            EXPECT_EQ(window_frames::differingPixels(shown, window_frames::plainRedraw()), 0)
                << "step " << step << (mapScrollOrigin == origin ? ", the view kept" : ", the view moved");
        }
        if (!c.toFarCorner) {
            EXPECT_GT(kept, 0) << "some step kept the view, so only the marked hexes were drawn";
        }
    }
    mapView.formationLineMode = savedLines;
}

// The formation dialog replaced by another: one of the same size at the same place shows the whole
// closed area itself as it opens, and the frame is not asked to copy it again; any other leaves the
// closed area to the frame; a frame already waiting for the whole screen still shows it whole.
// Whatever the path, the window must show what the screen composed whole shows.
struct FormationReplacementCase {
    const char* name;
    bool nextFormation;  // else the same formation with another of its units selected (its row's colours)
    bool framePending;   // the cursor frame moved and the map drawn again first, its frame not yet shown
};

const FormationReplacementCase kFormationReplacements[] = {
    {"the same shape, another unit selected", false, false},
    {"the same shape over a frame still waiting", false, true},
    {"the next formation", true, false},
    {"the next formation over a frame still waiting", true, true},
};

TEST_F(UnitDialogFromWindowTest, AReplacedFormationDialogShowsWhatTheWholeScreenComposedShows_ByShape)
{
    ASSERT_NO_FATAL_FAILURE(playSampleScenario());
    send(platform::WM_KEYDOWN, 'U');
    ASSERT_NE(unitDialog(), nullptr);
    send(platform::WM_KEYDOWN, 'F');
    const MapHex savedCursor = cursorHex;
    for (const FormationReplacementCase& c : kFormationReplacements) {
        SCOPED_TRACE(c.name);
        auto* old = topAs<FormationDialogNew>();
        ASSERT_NE(old, nullptr);
        cursorHex = savedCursor;
        window_frames::plainRedraw();
        FormationRecord* formation = old->formation;
        if (c.nextFormation) {
            const int force = formationForce(formation);
            formation = formationAt(force, nextFormationWithUnits(force, formationIndex(formation), 1, true));
        } else {
            // Another unit of the same formation: its row changes colour, nothing changes size.
            const std::vector<CUnitType*> units = formationListedUnits(formation);
            const auto other = std::find_if(units.begin(), units.end(),
                                            [](const CUnitType* u) { return isUnitInTable(u) && u != selectedUnit; });
            ASSERT_NE(other, units.end()) << "the formation lists a second unit";
            selectedUnit = *other;
        }
        ASSERT_NE(formation, nullptr);
        if (c.framePending) {
            // Near the view's corner, clear of the dialog.
            cursorHex = MapHex{mapScrollOrigin.column + 3, mapScrollOrigin.row + 3};
            MapDrawPass pass;
            drawMapView(kRedrawAll);
        }
        const platform::Rect closed = platform::Rect::fromSize(old->screenX, old->screenY, old->width, old->height);
        // As the step does it: the map is drawn already, the new dialog draws none of it.
        auto next = std::make_shared<FormationDialogNew>(formation, true, kNextFormationPicture);
        next->mapDrawnByOpener = true;
        replaceTopDialog(next);
        auto* shownDialog = topAs<FormationDialogNew>();
        ASSERT_NE(shownDialog, nullptr);
        if (!c.nextFormation) {
            ASSERT_EQ(platform::Rect::fromSize(shownDialog->screenX, shownDialog->screenY, shownDialog->width,
                                               shownDialog->height),
                      closed)
                << "the same size at the same place";
        }
        const std::vector<platform::Pixel> shown = window_frames::shownFrame();
        EXPECT_EQ(window_frames::differingPixels(shown, window_frames::wholeComposition()), 0);
    }
    cursorHex = savedCursor;
}

// A modal dialog opening shows only its own rectangle in the window: the frame must be what the
// screen composed whole shows. The symbol picker over the unit dialog in the map editor.
TEST_F(UnitDialogFromWindowTest, TheSymbolPickerShowsWhatTheWholeScreenComposedShows)
{
    ASSERT_NO_FATAL_FAILURE(playSampleScenario());
    programState = kStateMapEditor;
    ASSERT_TRUE(openFromBar());
    window_frames::plainRedraw();
    auto answer = std::make_shared<int>(kSelectClosed);
    ASSERT_TRUE(pushDialog(std::make_shared<TypeIconSelectDialog>(answer, unitDialog()->unit->iconId, true)));
    ASSERT_NE(topAs<TypeIconSelectDialog>(), nullptr);
    const std::vector<platform::Pixel> shown = window_frames::shownFrame();
    EXPECT_EQ(window_frames::differingPixels(shown, window_frames::wholeComposition()), 0);
    send(platform::WM_KEYDOWN, platform::VK_ESCAPE);
    EXPECT_EQ(*answer, kSelectClosed);
}

// Each step of the unit dialog shows in the window only what it changed: the frame the loop shows
// must be what the screen composed whole shows. Put back in its place by an action and by the next
// unit, grown and shrunk by the editors' list opening and closing every category, and closed.
TEST_F(UnitDialogFromWindowTest, EachStepOfTheUnitDialogShowsWhatTheWholeScreenComposedShows)
{
    ASSERT_NO_FATAL_FAILURE(playSampleScenario());
    const auto expectWholeScreen = [](const char* step) {
        const std::vector<platform::Pixel> shown = window_frames::shownFrame();
        EXPECT_EQ(window_frames::differingPixels(shown, window_frames::wholeComposition()), 0) << step;
    };
    ASSERT_TRUE(openFromBar());
    window_frames::plainRedraw();
    auto* caption = find<WideTextButtonComponent>(*unitDialog(), [](const WideTextButtonComponent& b) {
        return b.toolTipText == "Click here to set unit orders emphasis.";
    });
    ASSERT_NE(caption, nullptr);
    click(*unitDialog(), *caption);
    expectWholeScreen("emphasis stepped");
    ASSERT_NE(unitDialog(), nullptr);
    click(*unitDialog(), *picture(*unitDialog(), kNextUnitPicture));
    expectWholeScreen("next unit");
    send(platform::WM_KEYDOWN, platform::VK_ESCAPE);
    expectWholeScreen("closed");

    programState = kStateMapEditor;
    ASSERT_TRUE(openFromBar());
    window_frames::plainRedraw();
    ASSERT_NE(unitDialog()->availableList, nullptr);
    const int shortHeight = unitDialog()->height;
    unitDialog()->availableList->expandAllCategories();
    EXPECT_GT(unitDialog()->height, shortHeight) << "the opened list makes the dialog taller";
    expectWholeScreen("every category opened");
    unitDialog()->availableList->collapseAllCategories();
    EXPECT_EQ(unitDialog()->height, shortHeight);
    expectWholeScreen("every category closed");
    send(platform::WM_KEYDOWN, platform::VK_ESCAPE);
    expectWholeScreen("closed in the editor");
}

}  // namespace

#endif
