// The older-format notice: when it shows, its rows, the check box that switches it off, the exit
// keys, and the place it shares with the end-of-scenario dialog.
#include "dialogs/information/version_warning.h"

#include "dialogs/units/list_dialog_fixture.h"

#include "dialogs/dialog_entry_points.h"
#include "dialogs/information/scenario_text_dialogs.h"
#include "options/player_options.h"
#include "text/game_text.h"
#include "ui/dialog_stack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zarvonne::test {
namespace {

// These tests open the older-format notice and check when it appears, what it lists, how its check
// box drives the stored option and where it leaves its position. The first test runs
// showVersionWarning with a scripted step queued beforehand, because that call waits until the
// notice is closed. The others push the dialog directly and inspect it between clicks. They all
// share the global option showVersionWarning and the dialog stack, so the fixture sets the option
// before each test and puts it back afterwards.
constexpr int kEscape = 27;
constexpr int kEnter = 13;

class VersionWarningTest : public ListDialogTest {
protected:
    // The old value is saved before the option is forced on; with the option off,
    // showVersionWarning would open nothing.
    void SetUp() override
    {
        ListDialogTest::SetUp();
        saved_ = shellFileOptions.showVersionWarning;
        shellFileOptions.showVersionWarning = true;
    }
    // Built-in texts are restored here because the row test replaces two of them, and later tests
    // would otherwise read the replacements.
    void TearDown() override
    {
        shellFileOptions.showVersionWarning = saved_;
        restoreBuiltInTexts();
        ListDialogTest::TearDown();
    }
    // The stack must not be empty. The cast is to a reference, so another dialog on top throws
    // std::bad_cast instead of giving null.
    static VersionWarning& top() { return dynamic_cast<VersionWarning&>(*dialogStack().back()); }
    // Looks the box up afresh on each call, since a click rebuilds the dialog's contents and a
    // pointer kept from before could be stale.
    static CheckBoxComponent* checkBox()
    {
        const std::vector<CheckBoxComponent*> boxes = allInTopDialog<CheckBoxComponent>();
        return boxes.empty() ? nullptr : boxes.front();
    }
    static std::vector<std::string> rows()
    {
        std::vector<std::string> found;
        for (TextListComponent* t : allInTopDialog<TextListComponent>())
            found.push_back(t->text);
        return found;
    }

private:
    bool saved_ = true;
};

TEST_F(VersionWarningTest, ShownModallyUnlessSwitchedOffAndClosedByEitherKey)
{
    for (int k : {kEscape, kEnter}) {
        int opened = 0;
        script.add([&] {
            // The step presses the key only when the notice is the sole open dialog, so opened ==
            // 1 proves that it really appeared.
            if (dialogCount() == 1 && dynamic_cast<VersionWarning*>(dialogStack().back().get()) != nullptr) {
                ++opened;
                EXPECT_EQ(top().dialogId(), 34);
                EXPECT_EQ(std::string(top().root->name), "GameVictory");
                ScriptedSteps::pressKey(k);
            }
        });
        showVersionWarning();
        EXPECT_EQ(opened, 1) << k;
        EXPECT_EQ(dialogCount(), 0);
    }
    shellFileOptions.showVersionWarning = false;
    showVersionWarning();  // returns at once: no loop to wait in
    EXPECT_EQ(dialogCount(), 0);
}

TEST_F(VersionWarningTest, TitleAndTheEightRows)
{
    // Texts 7 and 8 get recognisable values so that the last two rows, indexes 6 and 7, can be
    // told apart.
    ASSERT_TRUE(setGameText("VERSION_WARNING_7", "seventh row"));
    ASSERT_TRUE(setGameText("VERSION_WARNING_8", "eighth row"));
    pushDialog(std::make_shared<VersionWarning>());
    const std::vector<std::string> shown = rows();
    ASSERT_EQ(shown.size(), 8u);
    EXPECT_EQ(shown[0], "PLEASE NOTE");
    EXPECT_EQ(shown[5], "Thanks for your understanding.");
    EXPECT_EQ(shown[6], "seventh row");
    EXPECT_EQ(shown[7], "eighth row");
    const std::vector<std::string> all = texts();
    EXPECT_NE(std::find(all.begin(), all.end(), "Version Warning"), all.end());
    EXPECT_NE(std::find(all.begin(), all.end(), "Show this warning in the future"), all.end());
}

TEST_F(VersionWarningTest, CheckBoxTogglesTheOptionAndShowsIt)
{
    pushDialog(std::make_shared<VersionWarning>());
    ASSERT_NE(checkBox(), nullptr);
    EXPECT_TRUE(checkBox()->isChecked);
    leftClick(*checkBox());
    EXPECT_FALSE(shellFileOptions.showVersionWarning);
    ASSERT_NE(checkBox(), nullptr);
    EXPECT_FALSE(checkBox()->isChecked);  // rebuilt with the new state
    leftClick(*checkBox());
    EXPECT_TRUE(shellFileOptions.showVersionWarning);
    EXPECT_TRUE(checkBox()->isChecked);
    EXPECT_EQ(dialogCount(), 1);
}

TEST_F(VersionWarningTest, SharesTheRememberedPlaceWithTheVictoryDialog)
{
    pushDialog(std::make_shared<VersionWarning>());
    // The move takes the notice off its opening place, so a dialog that ignored the remembered
    // place would miss the centre checked below.
    top().root->moveBy(-7, -5);
    top().rememberPosition();
    const auto at = static_cast<std::size_t>(kGameVictoryId);
    const int noticeX = savedDialogGeometry.x[at];
    const int noticeY = savedDialogGeometry.y[at];
    const int noticeCentreX = noticeX + savedDialogGeometry.width[at] / 2;
    const int noticeCentreY = noticeY + savedDialogGeometry.height[at] / 2;
    EXPECT_EQ(noticeX, top().root->originX);
    closeDialog();
    // Both boxes centre on the remembered place: the victory dialog, of another size, opens
    // centred where the notice was left, not centred on the screen.
    pushDialog(std::make_shared<GameVictory>(scenarioFile.header, ScenarioOutcome::Draw));
    dialogStack().back()->rememberPosition();
    // A tolerance of 1 absorbs the integer halving: a width of 101 gives 50, so boxes of odd and
    // even size can differ by a pixel.
    EXPECT_NEAR(savedDialogGeometry.x[at] + savedDialogGeometry.width[at] / 2, noticeCentreX, 1);
    EXPECT_NEAR(savedDialogGeometry.y[at] + savedDialogGeometry.height[at] / 2, noticeCentreY, 1);
}

}  // namespace
}  // namespace zarvonne::test
