// The equipment card: its armour row, aircraft and warship sentences and capability sentences as
// the player reads them, which records open nothing, and that the caller goes on; and the unit
// dialog's lists in the editors: assigning a type asks its count or refuses an unfit one, and
// rebuilding or measuring the list moves nothing twice.
#include "dialogs/units/equipment_dialog.h"
#include "dialogs/units/equipment_editor_dialog.h"

#include "list_dialog_fixture.h"

#include "dialogs/units/unit_dialog.h"
#include "dialogs/units/unit_dialog_actions.h"
#include "dialogs/units/unit_equipment_list.h"
#include "dialogs/units/unit_value_editing.h"
#include "model/country_flags.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "platform/virtual_keys.h"
#include "ui/decorations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace zarvonne::test {
namespace {

using F = EquipmentFlag;

// Records past the builder's types: two headings, then the card's subjects.
enum : int {
    // SetUp and TearDown clear the range from kHeadingGround to kWarship, so these two must stay
    // the lowest and highest numbers; a record added outside them would not be wiped between
    // tests.
    kHeadingGround = 20,
    kCardTank = 21,
    kInterceptor = 22,
    kFighterBomber = 23,
    kHeadingSea = 24,
    kWarship = 25,
};

void setName(EquipmentRecord& r, const char* name, const char* country = "")
{
    // snprintf cuts a long name to the field and still ends it with a zero. An empty country is a
    // case of its own: the flag test expects such a type to show no flag.
    std::snprintf(r.NAME, sizeof r.NAME, "%s", name);
    std::snprintf(r.COUNTRY, sizeof r.COUNTRY, "%s", country);
}

EquipmentRecord recordWith(const std::vector<F>& flags, int armor = 0)
{
    // The braces zero the whole record, so a test differs from a blank one just in the flags and
    // armour it asks for.
    EquipmentRecord r{};
    for (F f : flags)
        setEquipmentFlag(r, f, true);
    r.ARMOR = armor;
    return r;
}

class EquipmentDialogTest : public ListDialogTest {
protected:
    void SetUp() override
    {
        ListDialogTest::SetUp();
        builder->equipScenario();
        // The pools start from zero so that the truck test can expect an exact number in them.
        std::memset(replacementPools, 0, sizeof replacementPools);
        for (int i = kHeadingGround; i <= kWarship; ++i)
            equipmentTable[i] = EquipmentRecord{};
        // What makes a record a heading is the Invalid flag, not its name; the card refuses to
        // open on such a record.
        auto heading = [](int i, const char* name) {
            setName(equipmentTable[i], name);
            setEquipmentFlag(equipmentTable[i], F::Invalid, true);
        };
        heading(kHeadingGround, "Ground");
        heading(kHeadingSea, "Sea");
        // The tank has no KineticAntiArmor flag, so its anti-tank strength of 12 shows as "(HEAT)
        // 12". Composite armour of 100 gives the row "110, 150 vs. HEAT, 36 vs. aircraft". The
        // country name is taken from flag 41, which the flag test expects to get back.
        EquipmentRecord& tank = equipmentTable[kCardTank];
        tank = recordWith({F::Armored, F::CompositeArmor, F::MotorizedMovement}, 100);
        tank.AT = 12;
        tank.effectiveAntiPersonnel = 7;
        tank.effectiveDefense = 9;
        setName(tank, "Card Tank", countryFlagName(41));
        // Both aircraft carry ActiveDefender. They differ in altitude and strength: high with an
        // anti-air figure reads as an interceptor, low with an anti-tank figure as a fighter
        // bomber.
        EquipmentRecord& interceptor = equipmentTable[kInterceptor];
        interceptor = recordWith({F::ActiveDefender, F::HighAltitudeAircraft});
        interceptor.AA = 30;
        setName(interceptor, "Interceptor");
        EquipmentRecord& bomber = equipmentTable[kFighterBomber];
        bomber = recordWith({F::ActiveDefender, F::LowAltitudeAircraft});
        bomber.AT = 4;
        setName(bomber, "Fighter Bomber");
        EquipmentRecord& ship = equipmentTable[kWarship];
        ship = recordWith({F::LightNaval});
        ship.AA = 5;
        setName(ship, "Corvette");
    }
    void TearDown() override
    {
        // The dialogs go first because a card keeps a pointer to its record, and the records are
        // wiped next.
        closeAllDialogs();
        for (int i = kHeadingGround; i <= kWarship; ++i)
            equipmentTable[i] = EquipmentRecord{};
        // The table is global, so an Invalid mark left on a record would turn it into a heading
        // for the tests that follow.
        for (EquipmentRecord& record : equipmentTable)
            setEquipmentFlag(record, F::Invalid, false);
        equipmentEditorLaunch = false;
        equipmentEditIndex = -1;
        ListDialogTest::TearDown();
    }

    static EquipmentDialog* card()
    {
        // The empty stack is tested because several tests call this after the card has closed,
        // where null is the expected answer.
        return dialogStack().empty() ? nullptr : dynamic_cast<EquipmentDialog*>(dialogStack().back().get());
    }
    static bool shows(const std::string& text)
    {
        const std::vector<std::string> all = texts();
        // Whole texts are compared, not parts of them. That is how the tank test tells "12" from
        // "(HEAT) 12".
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    CUnitType* addUnit(std::initializer_list<std::pair<int, int>> slots)
    {
        CUnitType* unit = builder->addUnit(0, 4, 4);
        ScenarioBuilder::giveSlots(unit, slots);
        builder->inFormation(unit, 0);
        unit->characteristics |= kCharInSupply;
        return unit;
    }
    // Unlike the battle list, this dialog is pushed and the call returns at once, so a test can
    // act on it directly. The shared pointer returned keeps it alive while the test uses its
    // lists.
    static std::shared_ptr<UnitDialogNew> openUnit(CUnitType* unit)
    {
        selectedUnit = unit;
        auto dialog = std::make_shared<UnitDialogNew>(unit, false, kNoPointerTarget);
        pushDialog(dialog);
        return dialog;
    }
    // The available list's picture of a type, after unfolding every category.
    static EquipmentIconButtonComponent* availableType(UnitDialogNew& dialog, int type)
    {
        // The order matters: the categories are unfolded so that the type has an entry, the list
        // is scrolled to that entry, and the refresh comes before the search so that the button
        // looked for is among the rows shown.
        dialog.availableList->expandAllCategories();
        const int row = static_cast<int>(std::find_if(dialog.availableList->entries.begin(),
                                                      dialog.availableList->entries.end(),
                                                      [type](const auto& e) { return e.record == type; }) -
                                         dialog.availableList->entries.begin());
        dialog.availableList->scrollTo(row);
        refreshTopDialog();
        for (EquipmentIconButtonComponent* b : allInTopDialog<EquipmentIconButtonComponent>())
            if (b->record == &equipmentTable[type] && b->toolTipText == "Left click to assign, right click for information.")
                return b;
        return nullptr;
    }
};

// The first figure is the thickness raised by a tenth for composite or a fifth for laminate;
// against HEAT they give one and a half times and twice the thickness, and composite wins when
// both are set. Reactive armour adds a flat 30 against HEAT: laminate and reactive at 10 give 12
// and 20 + 30 = 50. The aircraft figure is a third of the first, rounded down and held between 1
// and 9999, so 110 gives 36 and 2 gives 1.
TEST(EquipmentArmorRow, KineticHeatAndAirFigures)
{
    struct Case {
        std::vector<F> flags;
        int armor;
        const char* row;
    };
    const Case cases[] = {
        {{F::CompositeArmor}, 100, "110, 150 vs. HEAT, 36 vs. aircraft"},
        {{}, 100, "100, 33 vs. aircraft"},  // equal values: two figures
        {{F::LaminateArmor}, 100, "120, 200 vs. HEAT, 40 vs. aircraft"},
        {{F::CompositeArmor, F::LaminateArmor}, 100, "110, 150 vs. HEAT, 36 vs. aircraft"},
        {{F::ReactiveArmor}, 100, "100, 130 vs. HEAT, 33 vs. aircraft"},
        {{F::LaminateArmor, F::ReactiveArmor}, 10, "12, 50 vs. HEAT, 4 vs. aircraft"},
        {{}, 2, "2, 1 vs. aircraft"},  // never below one against aircraft
        {{}, 60000, "60000, 9999 vs. aircraft"},
        // A hostile thickness: worked in 64 bits, shown held to an int.
        {{F::LaminateArmor}, INT_MAX, "2147483647, 2147483647 vs. HEAT, 9999 vs. aircraft"},
        {{F::CompositeArmor}, INT_MIN, "-2147483648, -2147483648 vs. HEAT, 1 vs. aircraft"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(equipmentArmorText(recordWith(c.flags, c.armor)), c.row) << c.armor;
    // The limits belong to the text alone: the computed value keeps its full 64 bits. The factor
    // on the right is widened before it is multiplied, as doubling INT_MAX in an int would
    // overflow.
    const ArmorValues big = equipmentArmorValues(recordWith({F::LaminateArmor}, INT_MAX));
    EXPECT_EQ(big.heat, 2 * std::int64_t{INT_MAX});
}

TEST(EquipmentCapabilities, EachFlagItsSentenceInTableOrder)
{
    const std::pair<std::vector<F>, const char*> table[] = {
        {{F::Reconnaissance}, "This equipment has a recon capability."},
        {{F::Static}, "This equipment requires transport."},
        {{F::Engineer}, "This equipment has an engineering capability."},
        {{F::Transport}, "This equipment has a transport capability."},
        {{F::SlowMovement}, "This equipment moves slowly."},
        {{F::MotorizedMovement}, "This equipment is motorized."},
        {{F::SlowMotorizedMovement}, "This equipment is motorized (slow)."},
        {{F::FastMotorizedMovement}, "This equipment is motorized (fast)."},
        {{F::RailRepair}, "This equipment can repair rails."},
        {{F::Optics3}, "This equipment has enhanced targeting."},
        {{F::ReactiveArmor}, "This equipment has enhanced armor."},
        {{F::NBCProtection}, "This equipment has NBC protection."},
        {{F::InFlightRefueling}, "This equipment may refuel in flight."},
        {{F::PrecisionGuidedWeapon}, "This equipment may use precision guided weapons."},
        {{F::Agile}, "This equipment is particularly agile."},
        {{F::Roadbound}, "This equipment moves poorly off roads."},
    };
    // This record gets each flag of the table at once, including the three motorized ones, so it
    // also shows that none of these sentences pushes out another.
    EquipmentRecord all{};
    std::vector<std::string> expected;
    // Walked backwards so the order comes from the rule, not from the order of setting.
    for (auto it = std::rbegin(table); it != std::rend(table); ++it)
        for (F f : it->first)
            setEquipmentFlag(all, f, true);
    // The loop does two jobs. Each flag alone must give exactly its own sentence, and the
    // sentences gathered on the way form the list that the record with all the flags must give, in
    // table order.
    for (const auto& [flags, sentence] : table) {
        EXPECT_EQ(equipmentCapabilitySentences(recordWith(flags)), std::vector<std::string>{sentence}) << sentence;
        expected.emplace_back(sentence);
    }
    EXPECT_EQ(equipmentCapabilitySentences(all), expected);
    // Each optics level and each armour kind says it once.
    EXPECT_EQ(equipmentCapabilitySentences(recordWith({F::Optics1, F::Optics4, F::CompositeArmor, F::LaminateArmor})).size(), 2u);
}

TEST_F(EquipmentDialogTest, CardShowsTheTankAndTheCallerGoesOn)
{
    // The stack is counted beforehand because the card is pushed on top and the call returns at
    // once. No script is needed here, and the checks simply follow the call.
    const std::size_t before = dialogStack().size();
    showEquipmentDialog(&equipmentTable[kCardTank]);
    ASSERT_NE(card(), nullptr) << "pushed, not waited for";
    EXPECT_EQ(dialogStack().size(), before + 1);
    EXPECT_EQ(card()->dialogId(), 24);
    for (const char* text : {"Card Tank", "(HEAT) 12", "7", "9", "110, 150 vs. HEAT, 36 vs. aircraft",
                             "This equipment is motorized.", "This equipment has enhanced armor."})
        EXPECT_TRUE(shows(text)) << text;
    EXPECT_EQ(buttonCaptioned("Edit Equipment"), nullptr) << "only from the editor";
    key(platform::VK_ESCAPE);
    EXPECT_EQ(card(), nullptr);

    // A kinetic penetrator is not a HEAT weapon.
    setEquipmentFlag(equipmentTable[kCardTank], F::KineticAntiArmor, true);
    showEquipmentDialog(&equipmentTable[kCardTank]);
    EXPECT_TRUE(shows("12"));
    EXPECT_FALSE(shows("(HEAT) 12"));
    key(platform::VK_RETURN);
    EXPECT_EQ(card(), nullptr);
}

TEST_F(EquipmentDialogTest, AircraftAndWarshipSentences)
{
    struct Case {
        int record;
        const char* sentence;
    };
    const Case cases[] = {
        {kInterceptor, "This is an interceptor aircraft."},
        {kFighterBomber, "This is a fighter bomber."},
        {kWarship, "This is a small warship."},
    };
    for (const Case& c : cases) {
        showEquipmentDialog(&equipmentTable[c.record]);
        ASSERT_NE(card(), nullptr) << c.sentence;
        EXPECT_TRUE(shows(c.sentence)) << c.sentence;
        closeAllDialogs();
    }
    showEquipmentDialog(&equipmentTable[kWarship]);
    // The two blanks before the bracket belong to the label; shows() compares whole texts, so a
    // single blank would not match.
    for (const char* text : {"Durability", "Agility", "Speed", "Anti Air Strength  (Low Altitude)"})
        EXPECT_TRUE(shows(text)) << text;
    EXPECT_FALSE(shows("This is a fighter bomber."));
}

TEST_F(EquipmentDialogTest, HeadingsRecord5000AndForeignRecordsOpenNothing)
{
    // The copy holds the same values as the tank but lies outside the table. It must be refused,
    // so a record is known by its place in the table and not by its contents.
    const EquipmentRecord copy = equipmentTable[kCardTank];
    // One refusal of each sort: a heading, the entry just past the last type, a record from
    // elsewhere and null.
    const EquipmentRecord* const refused[] = {&equipmentTable[kHeadingGround], &equipmentTable[kEquipmentTypeCount],
                                              &copy, nullptr};
    for (const EquipmentRecord* r : refused) {
        showEquipmentDialog(r);
        EXPECT_EQ(card(), nullptr);
    }
    // The editor hands over an index instead of a pointer, so the limit is tested on this path as
    // well.
    equipmentEditorLaunch = true;
    equipmentEditIndex = kEquipmentTypeCount;
    showEquipmentDialogFromEditor();
    EXPECT_EQ(card(), nullptr);
}

TEST_F(EquipmentDialogTest, FromTheEditorTheCardLeadsToTheEditor)
{
    equipmentEditorLaunch = true;
    equipmentEditIndex = kCardTank;
    showEquipmentDialogFromEditor();
    ASSERT_NE(card(), nullptr);
    WideTextButtonComponent* edit = buttonCaptioned("Edit Equipment");
    ASSERT_NE(edit, nullptr);
    const std::size_t below = dialogStack().size();
    // The strength is changed while the card is already open. Finding 77 in the editor shows that
    // its working copy is taken from the record at the click and not when the card was opened.
    equipmentTable[kCardTank].AT = 77;
    leftClick(*edit);
    EXPECT_EQ(card(), nullptr) << "the editor takes the card's place";
    // The size was taken with the card on the stack, so an equal size now means that one dialog
    // left and one came.
    EXPECT_EQ(dialogStack().size(), below);
    ASSERT_NE(dynamic_cast<EquipmentEditorDialog*>(dialogStack().back().get()), nullptr);
    EXPECT_EQ(editedEquipmentNumber, kCardTank);
    EXPECT_EQ(editedEquipment().AT, 77) << "the working copy is the record";
}

TEST_F(EquipmentDialogTest, ClicksInPlayAndInTheEditorsOpenTheCard)
{
    CUnitType* unit = addUnit({{kCardTank, 3}});
    openUnit(unit);
    auto lines = allInTopDialog<UnitEquipmentIconButtonComponent>();
    ASSERT_FALSE(lines.empty());
    leftClick(*lines.front());
    ASSERT_NE(card(), nullptr);
    EXPECT_EQ(card()->record, &equipmentTable[kCardTank]);
    key(platform::VK_ESCAPE);
    EXPECT_NE(dynamic_cast<UnitDialogNew*>(dialogStack().back().get()), nullptr) << "back on the unit";
    closeAllDialogs();

    // The state is changed before the dialog is built again. On an available type the left click
    // assigns, so here the card is reached with the right button, while the unit's own lines in
    // play open it with the left.
    programState = kStateMapEditor;
    auto dialog = openUnit(unit);
    EquipmentIconButtonComponent* type = availableType(*dialog, kInterceptor);
    ASSERT_NE(type, nullptr);
    rightClick(*type);
    ASSERT_NE(card(), nullptr);
    EXPECT_EQ(card()->record, &equipmentTable[kInterceptor]);
}

TEST_F(EquipmentDialogTest, AvailableTypeWithACountryShowsItsFlag)
{
    programState = kStateMapEditor;
    auto dialog = openUnit(addUnit({{kEqRifle, 3}}));
    EquipmentIconButtonComponent* tank = availableType(*dialog, kCardTank);
    ASSERT_NE(tank, nullptr);
    ASSERT_NE(tank->parent, nullptr);
    // The flag is looked for as the last child beside the type's button. A type without a country
    // has the button as its one child, which the bomber checks below.
    const auto* flag = dynamic_cast<const FlagComponent*>(tank->parent->children.back().get());
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->flagIndex, 41);
    EquipmentIconButtonComponent* bomber = availableType(*dialog, kFighterBomber);
    ASSERT_NE(bomber, nullptr);
    EXPECT_EQ(bomber->parent->children.size(), 1u) << "no country, no flag";
}

TEST_F(EquipmentDialogTest, LeftClickAsksTheCountOfANewType_UnfitTypeIsRefused)
{
    programState = kStateMapEditor;
    CUnitType* unit = addUnit({{kEqRifle, 9}});
    auto dialog = openUnit(unit);
    EquipmentIconButtonComponent* tank = availableType(*dialog, kEqTank);
    ASSERT_NE(tank, nullptr);
    // The click on the tank asks for a number in a dialog with its own loop, so the answer has to
    // be queued before the click.
    script.add([] {
        type("4");
        ScriptedSteps::pressKey(platform::VK_RETURN);
    });
    leftClick(*tank);
    const auto held = std::find_if(std::begin(unit->slots), std::end(unit->slots),
                                   [](const EquipmentSlot& s) { return s.type == kEqTank; });
    ASSERT_NE(held, std::end(unit->slots));
    // The typed number sets both the strength on hand and the full strength, so the new line
    // starts complete at 4 of 4.
    EXPECT_EQ(held->number, 4);
    EXPECT_EQ(held->max, 4);

    // The whole unit is copied here and compared afterwards, so a refused type that still changed
    // a slot or some other field would be noticed.
    const CUnitType before = *unit;
    EquipmentIconButtonComponent* ship = availableType(*dialog, kWarship);
    ASSERT_NE(ship, nullptr);
    bool alerted = false;
    script.add([&alerted] {
        alerted = buttonCaptioned("Continue") != nullptr || !allInTopDialog<TextComponent>().empty();
        ScriptedSteps::pressKey(platform::VK_RETURN);
    });
    leftClick(*ship);
    EXPECT_TRUE(alerted);
    EXPECT_EQ(std::memcmp(&before, unit, sizeof before), 0) << "the unit is untouched";
}

// Building the list for a dismounted unit sends its trucks and guns to the replacement pool: 2
// trucks and 3 guns make 5, and the rifles stay. This must happen once for each list made, not
// each time its rows are rebuilt.
TEST_F(EquipmentDialogTest, RebuildingOrMeasuringTheListMovesTheTrucksOnce)
{
    CUnitType* unit = addUnit({{kEqRifle, 9}, {kEqTruck, 2}, {kEqGun, 3}});
    unit->characteristics2 = kDismounted;
    EquipmentStackPanel list(nullptr, unit);
    const int moved = replacementPools[0][kEqTruck].available + replacementPools[0][kEqGun].available;
    EXPECT_EQ(moved, 5);
    // An editor puts trucks back; only a new list sends them to the pool again.
    unit->slots[1].number = 2;
    for (int i = 0; i < 3; ++i) {
        list.rebuildVisibleRows();
        // Clearing the mark makes each turn of the loop measure the columns afresh; otherwise the
        // later turns could skip the work under test.
        list.columnsMeasured = false;
        list.resetLayout(false);
        list.measurePass();
        list.scrollTo(i);
    }
    EXPECT_EQ(unit->slots[1].number, 2);
    EXPECT_EQ(replacementPools[0][kEqTruck].available + replacementPools[0][kEqGun].available, moved);
    // The second list finds the 2 trucks put back above but no guns, which left with the first
    // one, so the pool grows by 2, from 5 to 7.
    EquipmentStackPanel again(nullptr, unit);
    EXPECT_EQ(unit->slots[1].number, 0);
    EXPECT_EQ(replacementPools[0][kEqTruck].available + replacementPools[0][kEqGun].available, moved + 2);
}

// The slots start as empty, rifle, tank, unknown type and must end as tank, rifle, unknown type,
// empty. The unknown number lies past the end of the table, so its record must not be read to find
// a weight; it still holds 4 pieces and therefore stays ahead of the empty slot.
TEST_F(EquipmentDialogTest, SlotOrderHeaviestFirstEmptyLast)
{
    CUnitType* unit = addUnit({});
    unit->slots[0] = {0, 0, 0, 0};
    unit->slots[1] = {kEqRifle, 1, 1, 0};
    unit->slots[2] = {kCardTank, 5, 5, 0};
    unit->slots[3] = {kEquipmentTableSize + 9, 4, 4, 0};  // from a hostile file: kept, weighed lightest
    sortUnitEquipment(unit);
    EXPECT_EQ(unit->slots[0].type, kCardTank);
    EXPECT_EQ(unit->slots[1].type, kEqRifle);
    EXPECT_EQ(unit->slots[2].type, kEquipmentTableSize + 9);
    EXPECT_EQ(unit->slots[3].type, 0);
}

}  // namespace
}  // namespace zarvonne::test
