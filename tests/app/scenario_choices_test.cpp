// The objective track commands and the two scenario choices: which track is shown and copied,
// what clearing the values keeps, the first-force captions and the answers of the alerts.
#include "app/scenario_choices.h"

#include "files/scenario_file.h"
#include "mapview/map_view_fixture.h"
#include "model/formation_table.h"
#include "model/scenario_state.h"
#include "platform/choice_dialogs.h"

#include <cstring>

namespace {

// The column found in an objective slot that nothing has written, used to show that a copy left
// the other force alone.
constexpr int kNoObjectiveColumn = 999;

class ScenarioChoicesTest : public MapViewTest {
protected:
    void SetUp() override
    {
        // The fixture is set up first, so these values stand: force 0 to move and both forces
        // showing track 0, whatever an earlier test left in the globals.
        MapViewTest::SetUp();
        currentSide = 0;
        forceVariables.currentTrack[0] = 0;
        forceVariables.currentTrack[1] = 0;
    }
    void TearDown() override
    {
        // The script holds `this`; left installed, a later alert would call into a destroyed
        // fixture.
        platform::setChoiceDialogScript(nullptr);
        MapViewTest::TearDown();
    }

    static void nameForce(int force, const char* name)
    {
        // Zeroed first so a shorter name leaves no tail of a longer one; copying one byte less
        // than the size keeps the terminating zero.
        std::memset(forceNames[force].name, 0, sizeof forceNames[force].name);
        std::strncpy(forceNames[force].name, name, sizeof forceNames[force].name - 1);
    }
    // Answers the alerts in turn, recording what they asked.
    void answer(std::vector<int> buttons)
    {
        // The script uses up its own copy of the answers, hence `mutable`. With {2, 0} the first
        // alert gets button 2, the second 0, and further ones also 0, which stands for closing
        // without a choice.
        platform::setChoiceDialogScript([this, buttons](const platform::ChoiceRequest& r) mutable {
            asked.push_back(r);
            if (buttons.empty())
                return 0;
            const int b = buttons.front();
            buttons.erase(buttons.begin());
            return b;
        });
    }
    // Means something only after scribble(): "-" at this hex says nothing has drawn over it since.
    // Once true it stays true until the next scribble(), so a check for no redraw has to come
    // first.
    bool mapRedrawn() const { return sheetAt(boxCentre(3, 3).x, boxCentre(3, 3).y) != "-"; }

    std::vector<platform::ChoiceRequest> asked;
};

}  // namespace

TEST_F(ScenarioChoicesTest, CopyingATrack_RedrawsOnlyWhenItIsTheShownOne)
{
    formationTable[0][5].objectives[0][0] = Objective{4, 4, 30};
    formationTable[0][5].objectives[0][1] = Objective{5, 4, 10};
    formationTable[1][5].objectives[0][0] = Objective{7, 7, 7};
    // Track 2 is shown, so copying track 0 into 1 changes data alone, while copying into 2 must
    // also redraw.
    forceVariables.currentTrack[0] = 2;
    scribble();
    copyObjectiveTrack(1);
    EXPECT_EQ(formationTable[0][5].objectives[1][1].column, 5);
    EXPECT_EQ(formationTable[0][5].objectives[1][1].value, 10);
    EXPECT_FALSE(mapRedrawn());
    copyObjectiveTrack(2);
    EXPECT_EQ(formationTable[0][5].objectives[2][0].value, 30);
    EXPECT_TRUE(mapRedrawn());
    // The other force's tracks are not touched; a track outside 1..4 copies nothing.
    EXPECT_EQ(formationTable[1][5].objectives[1][0].column, kNoObjectiveColumn);
    // The source now differs from its copy, 77 against 30, so a refused call that still wrote to
    // track 2 would be noticed.
    formationTable[0][5].objectives[0][0].value = 77;
    copyObjectiveTrack(5);
    copyObjectiveTrack(0);
    EXPECT_EQ(formationTable[0][5].objectives[2][0].value, 30);
}

TEST_F(ScenarioChoicesTest, SelectingATrack_ShowsItOnce)
{
    scribble();
    // Track 0 is already current from SetUp, so selecting it must draw nothing.
    selectObjectiveTrack(0);
    EXPECT_FALSE(mapRedrawn());
    selectObjectiveTrack(3);
    EXPECT_EQ(forceVariables.currentTrack[0], 3);
    EXPECT_TRUE(mapRedrawn());
    selectObjectiveTrack(5);
    EXPECT_EQ(forceVariables.currentTrack[0], 3);
}

TEST_F(ScenarioChoicesTest, ClearingValues_KeepsTheHexesAndTheOtherTracks)
{
    formationTable[0][1].objectives[0][0] = Objective{4, 4, 30};
    formationTable[1][2].objectives[0][3] = Objective{6, 2, 5};
    formationTable[0][1].objectives[2][0] = Objective{4, 4, 50};
    builder->hexByte(4, 4, 44, 40);
    builder->hexByte(10, 8, 44, 12);  // the last hex of the map
    // Refused first: the same call must leave the 30 in place until the question is answered yes.
    headlessHost().answerYes = false;
    clearObjectiveValues();
    EXPECT_EQ(formationTable[0][1].objectives[0][0].value, 30);
    headlessHost().answerYes = true;
    clearObjectiveValues();
    EXPECT_EQ(formationTable[0][1].objectives[0][0].value, 0);
    EXPECT_EQ(formationTable[0][1].objectives[0][0].column, 4);
    // Both forces lose their track 0 values, though force 0 is the side to move.
    EXPECT_EQ(formationTable[1][2].objectives[0][3].value, 0);
    EXPECT_EQ(formationTable[1][2].objectives[0][3].row, 2);
    EXPECT_EQ(formationTable[0][1].objectives[2][0].value, 50);
    EXPECT_EQ(makeHexRef(4, 4).tile->objectiveValue, 0);
    EXPECT_EQ(makeHexRef(10, 8).tile->objectiveValue, 0);
}

TEST_F(ScenarioChoicesTest, FirstForceCaptions_SixteenCharactersWithTheMark)
{
    struct Case {
        const char* name;
        bool first;
        const char* caption;
    };
    // The limit of sixteen counts bytes, and the mark takes one of them. "Fünfzehn Länder" is 17
    // bytes in UTF-8, so it is cut to 15, "Fünfzehn Länd", before the mark is added.
    const Case cases[] = {
        {"Red Army", false, "Red Army"},
        {"Red Army", true, "Red Army*"},
        {"Fifteen letters", true, "Fifteen letters*"},
        {"Sixteen letters!", true, "Sixteen letters*"},
        {"Twenty letters long!", false, "Twenty letters l"},
        {"Twenty letters long!", true, "Twenty letters *"},
        {"Fünfzehn Länder", true, "Fünfzehn Länd*"},  // never half a character
    };
    for (const Case& c : cases)
        EXPECT_EQ(firstForceCaption(c.name, c.first), c.caption) << c.name;
}

TEST_F(ScenarioChoicesTest, FirstForce_ThePressedButton_ClosingKeepsTheChoice)
{
    nameForce(0, "Northern Alliance Army");
    nameForce(1, "Coast");
    scenarioFile.header.firstPlayer = 0;
    // Buttons count from 1 and forces from 0: button 2 makes force 1 first.
    answer({2, 0});
    chooseFirstForce();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "First Force");
    EXPECT_EQ(asked[0].buttons, (std::vector<std::string>{"Northern Allian*", "Coast"}));
    EXPECT_EQ(scenarioFile.header.firstPlayer, 1);
    chooseFirstForce();
    // `asked` keeps growing across calls, so the second alert is at index 1; the mark has moved
    // with the choice.
    EXPECT_EQ(asked[1].buttons[1], "Coast*");
    EXPECT_EQ(scenarioFile.header.firstPlayer, 1);
    scenarioFile.header.firstPlayer = 0;
}

TEST_F(ScenarioChoicesTest, IconTint_ForceThenTint_CancelChangesNothing)
{
    nameForce(0, "North");
    nameForce(1, "South");
    forceVariables.iconTints[0] = 0;
    forceVariables.iconTints[1] = 2;
    // Button 3 of the force alert is Cancel, so the tint alert must never appear.
    answer({3});
    chooseIconTint();
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(forceVariables.iconTints[1], 2);

    asked.clear();
    answer({2, 4});
    chooseIconTint();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].buttons, (std::vector<std::string>{"North", "South", "Cancel"}));
    EXPECT_EQ(asked[1].title, "South");
    // The mark follows the tint in force: value 2 is the third button, and pressing button 4
    // stores 3.
    EXPECT_EQ(asked[1].buttons, (std::vector<std::string>{"Gray", "Olive", "Tan *", "Yellow"}));
    EXPECT_EQ(forceVariables.iconTints[1], 3);

    // Closed without a tint: the tint stays.
    answer({1, 0});
    chooseIconTint();
    EXPECT_EQ(forceVariables.iconTints[0], 0);
    // The tints outlive the test, so the one it changed is put back.
    forceVariables.iconTints[1] = 0;
}
