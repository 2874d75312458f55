// The online home, login and registration actions against a fake service: the challenge sent from
// a chosen scenario, its game summary, the stops on cancel and failure, the tabs, the login with
// its outcomes, the password check boxes and the registration checks.
#include "pbem/online_actions.h"

#include "support/modal_dialog_fixture.h"
#include "support/scenario_builder.h"
#include "support/temp_folder.h"
#include "support/test_dialog.h"

#include "base/text_helpers.h"
#include "dialogs/information/scenario_browser.h"
#include "dialogs/information/start_dialog.h"
#include "files/game_saves.h"
#include "files/new_scenario.h"
#include "files/program_folders.h"
#include "files/scenario_file.h"
#include "fonts/font_table.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "pbem/online_client.h"
#include "platform/time_zone.h"
#include "ui/alert_dialog.h"
#include "ui/dialog_stack.h"
#include "ui/input_component.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace zarvonne::test {
namespace {

// Runs the online actions with a fake service in place of the network and dialog factories. The
// fake logs each call as a short text and answers from flags the test sets beforehand, so a test
// checks the order of the steps as well as their outcome. Alerts run their own message loop, so
// the key that closes one has to be queued before the action starts. The fixture also writes a
// real scenario file, since a challenge loads its file to fill in the game summary.
constexpr int kEnter = 13;

// A dialog standing for the online dialogs, named by what it is.
std::shared_ptr<TestDialog> namedDialog(int id, std::string* label, const std::string& text)
{
    auto dialog = std::make_shared<TestDialog>(id);
    *label = text;
    // The text is captured by value because the dialog may be built after this function has
    // returned and its parameters are gone.
    dialog->build = [text](TestDialog& d) {
        d.root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 5, "TestDialog");
        d.root->addChildPanel(new TitleComponent(2, TitleFont, "Title", text));
    };
    return dialog;
}

// Stands in for the service and the dialog factories. The answers are plain fields set by the
// test, and everything asked of it ends up in `calls` in the order it happened, with full offers
// kept in `offers`.
class FakeOnline : public OnlineActionServices {
public:
    bool issueChallengeRequest(const ChallengeOffer& offer) override
    {
        offers.push_back(offer);
        calls.push_back("issue");
        return acceptRequest;
    }
    bool runOnlineLogin() override
    {
        // The name is read from the client, not from a parameter, so the log shows that the typed
        // name had been stored before the login was run.
        calls.push_back("login " + onlineClient().onlineLoginName);
        return acceptLogin;
    }
    bool refreshChallengeList(bool report) override
    {
        calls.push_back(report ? "challenges reported" : "challenges");
        return true;
    }
    bool refreshGameList(bool report) override
    {
        calls.push_back(report ? "games reported" : "games");
        return true;
    }
    std::string lastServerErrorComment() override { return comment; }
    bool registerAccount(const std::string& login, const std::string&, const std::string& email) override
    {
        calls.push_back("register " + login + " " + email);
        return acceptRequest;
    }
    void saveOptions() override { calls.push_back("save options"); }
    std::string chooseChallengeScenario() override
    {
        calls.push_back("browser");
        if (realBrowser)
            return chooseScenarioToPlay(true);
        // The choice comes back in two ways, the side through the global play mode and the file as
        // the return value. An empty path means the player cancelled.
        playMode = mode;
        return path;
    }
    bool promptForPassword(std::string_view title, std::string& password) override
    {
        calls.push_back("prompt " + std::string(title));
        // The typed text is handed over even when the answer is a cancel, so the caller has to go
        // by the return value and not by the text.
        password = typed;
        return promptConfirmed;
    }
    std::shared_ptr<BaseDialog> makeHomeDialog(int tab) override
    {
        std::string label;
        auto dialog = namedDialog(36, &label, "home " + std::to_string(tab));
        // The tab number is part of the logged text, which lets a test see which tab was opened
        // without looking into the dialog.
        calls.push_back(label);
        return dialog;
    }
    std::shared_ptr<BaseDialog> makeLoginDialog(const std::string& message) override
    {
        std::string label;
        auto dialog = namedDialog(37, &label, "login dialog: " + message);
        calls.push_back(label);
        return dialog;
    }
    std::shared_ptr<BaseDialog> makeStartDialog() override
    {
        calls.push_back("start");
        // This is the real start dialog, so that a test can recognise it by its type on the dialog
        // stack.
        return std::make_shared<StartDialog>();
    }

    std::string path;
    char mode = 'v';
    bool realBrowser = false;
    std::string typed;
    bool promptConfirmed = true;
    bool acceptRequest = true;
    bool acceptLogin = true;
    std::string comment;
    std::vector<ChallengeOffer> offers;
    std::vector<std::string> calls;
};

class OnlineActionsTest : public ModalDialogTest {
protected:
    void SetUp() override
    {
        ModalDialogTest::SetUp();
        setOnlineActionServices(&fake);
        // A fixed time zone makes the offset in the game summary the same on every machine.
        platform::setTimeZoneBiasOverride(-60);
        OnlineClient& client = onlineClient();
        // The client and the play mode are globals shared with other tests, so their values are
        // noted here and put back in TearDown.
        saved_ = {client.onlineLoginName, client.onlinePassword, client.onlineEmail};
        savedStored_ = client.passwordStored;
        savedMode_ = playMode;
    }
    void TearDown() override
    {
        // The fake is a member of the fixture, so the global pointer to it must be cleared before
        // the fixture is destroyed.
        setOnlineActionServices(nullptr);
        platform::setTimeZoneBiasOverride(std::nullopt);
        OnlineClient& client = onlineClient();
        client.onlineLoginName = saved_[0];
        client.onlinePassword = saved_[1];
        client.onlineEmail = saved_[2];
        client.passwordStored = savedStored_;
        playMode = savedMode_;
        ModalDialogTest::TearDown();
    }

    // A scenario of 100 x 80 hexes, force 2 moving first, two units with equipment and one
    // without, written as a scenario file; the tables are then emptied again.
    std::string writtenScenario()
    {
        newScenario();
        // The builder takes the highest hex numbers, not the counts: 99 and 79 make 100 x 80
        // hexes. The summary later shows the same pair as "99x79".
        ScenarioBuilder builder(99, 79);
        copyBoundedText(scenarioFile.header.name, sizeof scenarioFile.header.name, "Challenge Test");
        copyBoundedText(forceNames[0].name, sizeof forceNames[0].name, "Reds");
        copyBoundedText(forceNames[1].name, sizeof forceNames[1].name, "Blues");
        // Sides count from zero here, so 1 is force 2. This is what puts "Blues" first in the
        // summary.
        scenarioFile.header.firstPlayer = 1;
        builder.addUnit(0, 3, 4);
        builder.addUnit(1, 5, 6);
        builder.addUnit(1, 7, 6, 10, 0);
        scenarioCalendar.startYear = 1943;
        scenarioCalendar.finalTurn = 24;
        const std::string file = (folder.path() / "challenge.sce").string();
        EXPECT_TRUE(writeGameFile(kFileScenario, file));
        // With the tables empty again, any scenario data a test finds afterwards must have been
        // read from the file.
        newScenario();
        return file;
    }
    // The home dialog the actions start from.
    void openHome()
    {
        pushDialog(fake.makeHomeDialog(1));
        // Opening the first home dialog logs a call of its own, which would otherwise stand at the
        // front of the expected list.
        fake.calls.clear();
    }
    // Every alert that opens is read and closed with Enter.
    void answerAlerts(int count)
    {
        // Each step is used up when it runs, whether or not an alert is on top, so the count
        // should match the alerts expected.
        for (int i = 0; i < count; ++i)
            script.add([this] {
                if (dialogStack().empty())
                    return;
                if (auto* alert = dynamic_cast<AlertDialog*>(dialogStack().back().get())) {
                    // The texts are copied before the key is sent, since the key closes the alert.
                    alerts.push_back(alert->title + ": " + alert->text);
                    ScriptedSteps::pressKey(kEnter);
                }
            });
    }
    void runLeftoverSteps()
    {
        // Steps left when an action ends are run off here; otherwise they would fire inside the
        // next case and answer its alert.
        while (!script.empty())
            script.take(kScriptStep);
    }

    FakeOnline fake;
    TempFolder folder;
    std::vector<std::string> alerts;

private:
    std::array<std::string, 3> saved_;
    std::uint8_t savedStored_ = 0;
    char savedMode_ = 0;
};

// Mode 'v' makes the challenger side 1 and mode 'u' side 2. The offer carries the password as
// typed, while its summary gets "*" or, without a password, nothing.
TEST_F(OnlineActionsTest, ChallengeCarriesSideAndPasswordOfTheChoice)
{
    struct Case {
        char mode;
        const char* typed;
        int side;
        const char* summaryPassword;
    };
    const Case cases[] = {
        {'v', "", 1, ""},
        {'u', "", 2, ""},
        {'v', "secret", 1, "*"},  // the summary goes to every player: only a mark
    };
    // One file serves all cases; they differ only in the mode and the typed password.
    fake.path = writtenScenario();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.mode) + c.typed);
        fake.mode = c.mode;
        fake.typed = c.typed;
        fake.offers.clear();
        alerts.clear();
        openHome();
        answerAlerts(1);
        EXPECT_TRUE(issueChallenge());
        runLeftoverSteps();
        // A fatal check, because the next line takes the first offer and would read past the end
        // of an empty list.
        ASSERT_EQ(fake.offers.size(), 1u);
        const ChallengeOffer& offer = fake.offers[0];
        EXPECT_EQ(offer.challengerSide, c.side);
        EXPECT_EQ(offer.challengePassword, c.typed);
        EXPECT_EQ(offer.miscData.playerPassword, c.summaryPassword);
        EXPECT_EQ(offer.gameName, "Challenge Test");
        EXPECT_EQ(offer.filePath, fake.path);
        EXPECT_FALSE(offer.paired);
        EXPECT_EQ(offer.playersNum, 2);
        EXPECT_EQ(offer.initialTurnNum, 0);
        EXPECT_EQ(offer.sidesNum, 2);
        EXPECT_EQ(offer.productId, 0);
        EXPECT_EQ(offer.invitedPlayers, "");
        EXPECT_EQ(alerts, std::vector<std::string>{"Create a challenge: Succeeded"});
        // The home dialog was closed for the load and a new one on the first tab pushed.
        EXPECT_EQ(fake.calls.back(), "home 0");
        EXPECT_EQ(dialogCount(), 1);
        // The new home dialog is closed so that each case starts from an empty stack and the count
        // of 1 above holds again.
        closeDialog();
    }
}

TEST_F(OnlineActionsTest, ChallengeFromTheBrowserInChallengeMode)
{
    // The real browser over a scenario folder, answered from the keyboard: in challenge mode it
    // opens on the computer playing force 2, so Play sends the challenger's side 1.
    const std::string written = writtenScenario();
    const std::filesystem::path tutorials = folder.path() / "install" / "Scenarios" / "Tutorials";
    std::filesystem::create_directories(tutorials);
    std::filesystem::create_directories(folder.path() / "user");
    const std::filesystem::path listed = tutorials / "Challenge Test.sce";
    // The browser needs a file in its own folder, so the scenario is copied there under the name
    // the test expects to be chosen.
    std::filesystem::copy_file(written, listed);
    const std::string savedInstall = installFolder();
    const std::string savedUser = documentFolder();
    const std::string savedActive = getActiveScenarioFolder();
    setProgramFolders((folder.path() / "install").string(), (folder.path() / "user").string());
    // The active folder is given with a closing slash, unlike the two program folders.
    setActiveScenarioFolder(tutorials.string() + "/");
    fake.realBrowser = true;
    openHome();
    // The first loop to run the steps is the browser's; the alert's step is queued behind the key,
    // so that the alert's own loop runs it.
    script.add([this] {
        ScriptedSteps::pressKey(kEnter);
        answerAlerts(1);
    });
    issueChallenge();
    runLeftoverSteps();
    // The folders are put back before the checks. A failed ASSERT leaves the test at once and
    // would otherwise leave later tests pointed at a temporary folder.
    setProgramFolders(savedInstall, savedUser);
    setActiveScenarioFolder(savedActive);
    chosenScenarioPath.clear();
    ASSERT_EQ(fake.offers.size(), 1u);
    EXPECT_EQ(fake.offers[0].filePath, listed.string());
    EXPECT_EQ(fake.offers[0].challengerSide, 1);
    EXPECT_EQ(fake.offers[0].gameName, "Challenge Test");
    EXPECT_EQ(alerts, std::vector<std::string>{"Create a challenge: Succeeded"});
    EXPECT_EQ(fake.calls.back(), "home 0");
}

TEST_F(OnlineActionsTest, ChallengeSummaryOfTheLoadedScenario)
{
    fake.path = writtenScenario();
    openHome();
    answerAlerts(1);
    issueChallenge();
    runLeftoverSteps();
    ASSERT_EQ(fake.offers.size(), 1u);
    const MiscData& data = fake.offers[0].miscData;
    EXPECT_EQ(data.startYear, 1943);
    // The rounds come from the final turn written into the calendar, 24, just as the start year
    // comes from the same calendar.
    EXPECT_EQ(data.rounds, 24);
    EXPECT_EQ(data.units, 2);  // the unit without equipment is not counted
    EXPECT_EQ(data.mapSize, "99x79");
    EXPECT_EQ(data.expertise, 2);
    EXPECT_EQ(data.turnsPerWeek, 3);
    // The bias set in SetUp goes into the summary unchanged, with its sign kept.
    EXPECT_EQ(data.gmtOffset, -60);
    EXPECT_EQ(data.player1Side, "Blues");  // force 2 moves first
    EXPECT_EQ(data.player2Side, "Reds");
    EXPECT_EQ(data.language, "English");
    EXPECT_EQ(data.diplomaticPouch, "");
}

TEST_F(OnlineActionsTest, CancelledChoicesStopWithTheHomeDialogOpen)
{
    // The name serves as a marker: as long as it is still there, no scenario has been loaded over
    // it.
    copyBoundedText(scenarioFile.header.name, sizeof scenarioFile.header.name, "In Memory");
    // A cancelled browser: no password asked, nothing closed, nothing said.
    openHome();
    // The path is still empty, which is the fake's way of cancelling. The action returns true all
    // the same, so its result does not tell whether a challenge went out.
    EXPECT_TRUE(issueChallenge());
    EXPECT_EQ(fake.calls, std::vector<std::string>{"browser"});
    EXPECT_EQ(dialogCount(), 1);
    // A cancelled password prompt: nothing loaded.
    fake.path = writtenScenario();
    // Writing the scenario emptied the tables and the marker with them, so it has to be set again.
    copyBoundedText(scenarioFile.header.name, sizeof scenarioFile.header.name, "In Memory");
    fake.calls.clear();
    fake.promptConfirmed = false;
    EXPECT_TRUE(issueChallenge());
    // The list ends with the prompt: no request was issued and no new home dialog was made.
    EXPECT_EQ(fake.calls,
              (std::vector<std::string>{"browser", "prompt Enter the password for this challenge (Optional)"}));
    EXPECT_EQ(dialogCount(), 1);
    EXPECT_EQ(boundedText(scenarioFile.header.name, sizeof scenarioFile.header.name), "In Memory");
    EXPECT_TRUE(fake.offers.empty());
}

TEST_F(OnlineActionsTest, FailuresSayFailed)
{
    // A file that is no scenario: "Failed", and the home dialog stays closed.
    fake.path = (folder.path() / "junk.sce").string();
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the action opens the file.
    std::ofstream(fake.path) << "not a game";
    openHome();
    answerAlerts(1);
    issueChallenge();
    runLeftoverSteps();
    EXPECT_EQ(alerts, std::vector<std::string>{"Create a challenge: Failed"});
    EXPECT_TRUE(fake.offers.empty());
    // The home dialog is closed before the file is loaded, and a failed load does not open a new
    // one. The refused request further down differs: it ends on the first tab.
    EXPECT_EQ(dialogCount(), 0);
    // A refused request: "Failed", then the first tab.
    alerts.clear();
    fake.path = writtenScenario();
    fake.acceptRequest = false;
    openHome();
    answerAlerts(1);
    issueChallenge();
    runLeftoverSteps();
    EXPECT_EQ(alerts, std::vector<std::string>{"Create a challenge: Failed"});
    EXPECT_EQ(fake.calls.back(), "home 0");
    EXPECT_EQ(dialogCount(), 1);
}

TEST_F(OnlineActionsTest, TabsAndCloseReplaceTheHomeDialog)
{
    openHome();
    for (int tab : {0, 1, 1, 4}) {  // the tab shown is made again too
        EXPECT_TRUE(showOnlineTab(tab));
        EXPECT_EQ(fake.calls.back(), "home " + std::to_string(tab));
        EXPECT_EQ(dialogCount(), 1);
    }
    EXPECT_TRUE(leaveOnlineService());
    // The start dialog takes the place of the home dialog instead of lying on top of it.
    ASSERT_EQ(dialogCount(), 1);
    EXPECT_NE(dynamic_cast<StartDialog*>(dialogStack().back().get()), nullptr);
}

TEST_F(OnlineActionsTest, LogInOpensTheTurnsTabOrSaysWhy)
{
    InputComponent login("player", 30, true, 0, DialogMediumFont, "login");
    InputComponent password("pw", 30, true, 0, DialogMediumFont, "password");
    struct Case {
        bool accepted;
        std::string comment;
        std::vector<std::string> calls;
    };
    // A good login fetches the challenges and then the games before the home dialog is made, so
    // that its lists are filled. A refusal shows the service's comment with control characters
    // taken out and cut to 200 characters, or "Invalid login" when there is none.
    const Case cases[] = {
        {true, "", {"login player", "challenges reported", "games reported", "home 2"}},
        {false, "", {"login player", "login dialog: Invalid login"}},
        {false, "Account\r\nlocked\x07", {"login player", "login dialog: Accountlocked"}},
        {false, std::string(5000, 'c'), {"login player", "login dialog: " + std::string(200, 'c')}},
    };
    for (const Case& c : cases) {
        openHome();
        fake.acceptLogin = c.accepted;
        fake.comment = c.comment;
        EXPECT_TRUE(logIn(&login, &password));
        EXPECT_EQ(fake.calls, c.calls);
        EXPECT_EQ(dialogCount(), 1);  // the login dialog closed, its successor open
        // The typed password is kept in the client after a refused login too.
        EXPECT_EQ(onlineClient().onlinePassword, "pw");
        closeDialog();
    }
}

TEST_F(OnlineActionsTest, PasswordBoxesKeepTheTypedTexts)
{
    onlineClient().onlineLoginName = "old";
    onlineClient().passwordStored = 0;
    InputComponent login("typed name", 30, true, 0, DialogMediumFont, "login");
    InputComponent password("typed pw", 30, true, 0, DialogMediumFont, "password");
    bool show = false;
    int rebuilds = 0;
    // The check sits inside the callback because the order matters: the typed texts must reach the
    // client before the rebuild, or the new panel would bring back "old".
    const auto rebuild = [&] {
        // The rebuilt panel reads the client's texts.
        EXPECT_EQ(onlineClient().onlineLoginName, "typed name");
        EXPECT_EQ(onlineClient().onlinePassword, "typed pw");
        ++rebuilds;
    };
    EXPECT_TRUE(toggleShowPassword(&login, &password, show, rebuild));
    EXPECT_TRUE(show);
    EXPECT_TRUE(toggleShowPassword(&login, &password, show, rebuild));
    EXPECT_FALSE(show);
    EXPECT_TRUE(toggleSavePassword(&login, &password, rebuild));
    // Saving starts from 0 and one click makes it 1. The box for showing the password leaves this
    // value alone.
    EXPECT_EQ(onlineClient().passwordStored, 1);
    EXPECT_EQ(rebuilds, 3);
}

TEST_F(OnlineActionsTest, RegistrationChecksTheTypedTexts)
{
    InputComponent login("newbie", 30, true, 0, DialogMediumFont, "login");
    InputComponent email("a@b.org", 60, true, 0, DialogMediumFont, "email");
    InputComponent password("Secret", 30, true, 0, DialogMediumFont, "password");
    InputComponent again("secret", 30, true, 0, DialogMediumFont, "again");
    TextComponent message(0, DialogMediumFont, "Text", "");
    // The fields are pointers to the components above, so changing a component's text between
    // cases changes what the action reads.
    const RegistrationFields fields{&login, &email, &password, &again, &message};
    struct Case {
        std::string again;
        std::string email;
        const char* alert;
    };
    // The mismatch differs in one capital letter. The two bad addresses lack the @ and the dot,
    // and their passwords match so that the first check lets them through.
    const Case cases[] = {
        {"secret", "a@b.org", "MISMATCHED PASSWORDS: Passwords do not match each other"},  // case counts
        {"Secret", "ab.org", "INVALID EMAIL: The email doesn't look correct"},
        {"Secret", "a@borg", "INVALID EMAIL: The email doesn't look correct"},
    };
    for (const Case& c : cases) {
        again.text = c.again;
        email.text = c.email;
        alerts.clear();
        answerAlerts(1);
        EXPECT_TRUE(submitRegistration(fields));
        runLeftoverSteps();
        EXPECT_EQ(alerts, std::vector<std::string>{c.alert});
        // A text that fails a check stops before the service is asked or any option is written.
        EXPECT_TRUE(fake.calls.empty());
    }
    // Refused: the server's comment in the message line, the dialog stays.
    again.text = "Secret";
    email.text = "a@b.org";
    openHome();
    fake.acceptRequest = false;
    fake.comment = "Login taken";
    // A refusal also returns true; what tells it apart is the filled message line and the dialog
    // that is still open.
    EXPECT_TRUE(submitRegistration(fields));
    EXPECT_EQ(message.text, "Login taken");
    EXPECT_EQ(dialogCount(), 1);
    // Accepted: the options written and the dialog closed.
    fake.acceptRequest = true;
    fake.calls.clear();
    EXPECT_TRUE(submitRegistration(fields));
    // The options are written after the service has accepted the account, not before.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"register newbie a@b.org", "save options"}));
    // The old refusal is cleared from the message line by the accepted attempt.
    EXPECT_EQ(message.text, "");
    EXPECT_EQ(dialogCount(), 0);
    EXPECT_EQ(onlineClient().onlineEmail, "a@b.org");
}

}  // namespace
}  // namespace zarvonne::test
