// The game's questions once the window is up: asked in the program's own message box and prompt,
// answered by keys that go through the main window's real procedure.
#include "app/dialog_prompts.h"

#include "graphics/screen_fixture.h"

#include "app/main_window_proc.h"
#include "app/window_host.h"
#include "engine/turn_sequence.h"
#include "base/game_host.h"
#include "model/scenario_state.h"
#include "platform/virtual_keys.h"
#include "support/scripted_steps.h"
#include "ui/alert_dialog.h"
#include "ui/base_dialog.h"
#include "ui/button_components.h"
#include "ui/dialog_stack.h"
#include "ui/text_components.h"
#include "support/active_window.h"

namespace {

using zarvonne::test::ScriptedSteps;

// A question returns only once it is answered, so each test adds the answering step to the script
// before it asks. The step runs while the question is open, notes what the alert shows and presses
// a key.
class OwnDialogQuestionsTest : public ScreenTest {
protected:
    platform::WindowProc windowProc() override
    {
        return [this](platform::WindowHandle w, std::uint32_t m, std::uintptr_t wp, std::intptr_t lp) {
            // The script sees each message first; one it takes ends here, and the rest, including
            // the keys a step presses, goes to the program's real procedure.
            if (script.take(m))
                return std::intptr_t{0};
            return mainWindowProc(w, m, wp, lp);
        };
    }
    void SetUp() override
    {
        // The base class comes first, because the window must exist before it can be activated.
        ScreenTest::SetUp();
        zarvonne::test::activateMainWindow();
        startingUp = false;
        setGameHost(&host);
    }
    void TearDown() override
    {
        // The host is a member of this fixture, so the global pointer must not outlive it. Open
        // dialogs are closed before the base class takes down the screen.
        setGameHost(nullptr);
        closeAllDialogs();
        startingUp = true;
        ScreenTest::TearDown();
    }

    // The title of the alert on top and the captions of its buttons.
    static std::vector<std::string> topAlert()
    {
        // Stays empty when no dialog is open or the top one is not an alert, so a comparison with
        // the expected texts fails instead of crashing.
        std::vector<std::string> seen;
        if (dialogStack().empty())
            return seen;
        auto* alert = dynamic_cast<AlertDialog*>(dialogStack().back().get());
        if (alert == nullptr)
            return seen;
        seen.push_back(alert->title);
        ScriptedSteps::findInTopDialog([&](const BaseComponent& c) {
            if (auto* b = dynamic_cast<const WideTextButtonComponent*>(&c))
                seen.push_back(b->caption);
            // Never reporting a match keeps the search going, so it collects all the buttons and
            // not just the first.
            return false;
        });
        return seen;
    }

    WindowHost host;
    ScriptedSteps script;
};

TEST_F(OwnDialogQuestionsTest, TheEndTurnQuestion_IsAnsweredByAKey)
{
    programState = kStatePlay;
    scenarioVariables.scenarioIsOver = 0;
    ASSERT_TRUE(ownDialogsReady());
    // The keys count the buttons from 1: '1' is Yes and ends the turn, '2' is No and does not.
    for (const auto& [key, ends] : {std::pair{'1', true}, std::pair{'2', false}}) {
        std::vector<std::string> asked;
        // The key is copied by name because C++17 does not let a lambda capture a structured
        // binding directly.
        script.add([&, key = key] {
            asked = topAlert();
            ScriptedSteps::pressKey(key);
        });
        EXPECT_EQ(confirmEndTurn(), ends) << key;
        EXPECT_EQ(asked, (std::vector<std::string>{"END YOUR TURN", "Yes", "No"}));
        EXPECT_EQ(dialogCount(), 0);
    }
}

TEST_F(OwnDialogQuestionsTest, RuleChoicesAndNumbers_UseTheOwnDialogs)
{
    DialogPrompts prompts(mainWindow);
    std::vector<std::string> asked;
    script.add([&] {
        asked = topAlert();
        ScriptedSteps::pressKey('3');
    });
    // An empty choice gets no button but keeps its number: Cancel is the second button shown, yet
    // it is chosen with '3' and answered as 3.
    EXPECT_EQ(prompts.askChoice("Unit Status", "Please select", {"Tactical Reserve", "", "Cancel"}), 3);
    EXPECT_EQ(asked, (std::vector<std::string>{"Unit Status", "Tactical Reserve", "Cancel"}));

    script.add([] {
        for (char c : std::string("2500"))
            platform::postMessage(mainWindow, platform::WM_CHAR, static_cast<unsigned char>(c));
        ScriptedSteps::pressKey(platform::VK_RETURN);
    });
    // The typed 2500 is above the upper limit, so the answer is 1999.
    EXPECT_EQ(prompts.askNumber("Entry Turn", "Please", 3, 1, 1999), 1999);

    std::vector<LanguageChoice> languages(2);
    languages[0].label = "English";
    languages[1].label = "Deutsch";
    script.add([&] {
        asked = topAlert();
        ScriptedSteps::pressKey('2');
    });
    // The answer counts from 1, so 2 stands for languages[1], "Deutsch".
    EXPECT_EQ(askLanguageChoice(mainWindow, languages), 2);
    EXPECT_EQ(asked, (std::vector<std::string>{"", "English", "Deutsch"}));
}

TEST_F(OwnDialogQuestionsTest, NoticesAndAlerts_OfTheHost)
{
    std::vector<std::string> asked;
    script.add([&] {
        asked = topAlert();
        ScriptedSteps::pressKey(platform::VK_RETURN);
    });
    // The notice takes its button's caption from the caller, while showAlert below brings its own
    // "OK". Return closes the one and Escape the other.
    host.showNotice("ENGAGED", "The unit is|engaged.", "Continue");
    EXPECT_EQ(asked, (std::vector<std::string>{"ENGAGED", "Continue"}));
    script.add([&] {
        asked = topAlert();
        ScriptedSteps::pressKey(platform::VK_ESCAPE);
    });
    host.showAlert("XML Parsing error", "text");
    EXPECT_EQ(asked, (std::vector<std::string>{"XML Parsing error", "OK"}));
    EXPECT_EQ(dialogCount(), 0);
}

}  // namespace
