// The online service from the window against the local test service: the challenge password,
// login and new-account dialogs, the five lists with their row buttons, the home dialog's tabs
// and the entry from the start screen, driven by scripted input in the headless window.
#include "pbem/online_dialogs.h"

#include "pbem/test_server_fixture.h"
#include "support/modal_dialog_fixture.h"
#include "support/own_process.h"
#include "support/scenario_builder.h"
#include "support/temp_folder.h"

#include "base/text_helpers.h"
#include "files/game_saves.h"
#include "files/new_scenario.h"
#include "fonts/font_table.h"
#include "files/scenario_file.h"
#include "model/loaded_scenario.h"
#include "model/program_state.h"
#include "text/menu_commands.h"
#include "model/scenario_state.h"

#include "dialogs/information/start_dialog.h"
#include "graphics/screen_layout.h"
#include "pbem/online_actions.h"
#include "pbem/online_client.h"
#include "pbem/online_client_services.h"
#include "pbem/online_home_dialog.h"
#include "pbem/online_list_panels.h"
#include "pbem/pbem_alert_dialog.h"
#include "pbem/pbem_hooks.h"
#include "pbem/turn_handover.h"
#include "platform/text_editor_dialog.h"
#include "ui/alert_dialog.h"
#include "ui/button_components.h"
#include "ui/decorations.h"
#include "ui/game_components.h"
#include "ui/input_component.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

#include <gtest/gtest.h>

#include <strings.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zarvonne::test {
namespace {

// Drives the real online dialogs against a test service, from the password prompt to a game passed
// between two players. Dialogs here run nested message loops, so a test first queues what the
// player will do, as pairs of a condition and an action, and then makes the click that opens the
// dialog. The fixture runs these pairs from inside the loops and afterwards checks that none is
// left. Results are read from the open dialog, the client's state and the service's record of
// requests. One service is shared by the whole suite and reset before each test.
constexpr int kEnter = 13;
constexpr int kEscape = 27;

// The browser's challenge mode answered by the test; everything else is the client's own.
class ScriptedBrowserServices : public OnlineActionServices {
public:
    // Everything except the scenario browser goes through to the client's own services, so the
    // tests use real requests and real dialogs.
    OnlineActionServices& client = clientOnlineServices();
    std::string chosenScenario;
    char chosenMode = 'v';

    bool issueChallengeRequest(const ChallengeOffer& offer) override { return client.issueChallengeRequest(offer); }
    bool runOnlineLogin() override { return client.runOnlineLogin(); }
    bool refreshChallengeList(bool r) override { return client.refreshChallengeList(r); }
    bool refreshGameList(bool r) override { return client.refreshGameList(r); }
    std::string lastServerErrorComment() override { return client.lastServerErrorComment(); }
    bool registerAccount(const std::string& l, const std::string& p, const std::string& e) override
    {
        return client.registerAccount(l, p, e);
    }
    void saveOptions() override { client.saveOptions(); }
    std::string chooseChallengeScenario() override
    {
        // Like the real browser, the choice sets the global play mode, from which the challenger's
        // side follows.
        playMode = chosenMode;
        return chosenScenario;
    }
    bool promptForPassword(std::string_view title, std::string& password) override
    {
        return client.promptForPassword(title, password);
    }
    std::shared_ptr<BaseDialog> makeHomeDialog(int tab) override { return client.makeHomeDialog(tab); }
    std::shared_ptr<BaseDialog> makeLoginDialog(const std::string& m) override { return client.makeLoginDialog(m); }
    std::shared_ptr<BaseDialog> makeStartDialog() override { return client.makeStartDialog(); }
};

class OnlineDialogsTest : public ModalDialogTest {
protected:
    static void SetUpTestSuite()
    {
        // Starting a service for each test would be slow, so the suite shares one; SetUp empties
        // it for each test.
        server_ = std::make_unique<PbemTestServer>();
        startHttpClient();
    }
    static void TearDownTestSuite() { server_.reset(); }

    void SetUp() override
    {
        ModalDialogTest::SetUp();
        ASSERT_TRUE(server_->running());
        server_->reset();
        savedLayout_ = layoutArea;
        // A fixed layout size gives the home dialog a known size, which one of the tests works out
        // from these numbers.
        layoutArea = {800, 600};
        // Saved games and the request log go under the temporary folder, so a test can look for
        // them there.
        setProgramFolders(folder.path().string(), folder.path().string());
        resetClient();
        // All hooks start out empty; a test that gets as far as playing a turn has to set the ones
        // it needs.
        pbemHooks() = PbemHooks{};
        pbemHooks().saveOptionsIni = [] { return true; };
        setOnlineActionServices(&services);
        // The script reads `comment` when the editor opens, not now, so a test can change the text
        // just before the click that asks for it.
        platform::setLongTextScript([this](const platform::LongTextRequest&) { return std::optional(comment); });
        savedMode_ = playMode;
    }
    void TearDown() override
    {
        // The script and the services both refer to this fixture and have to be taken out before
        // it is destroyed.
        platform::setLongTextScript({});
        setOnlineActionServices(nullptr);
        pbemHooks() = PbemHooks{};
        layoutArea = savedLayout_;
        playMode = savedMode_;
        resetClient();
        // The log file lies in the temporary folder and is closed before that folder goes away.
        closeRequestLog();
        ModalDialogTest::TearDown();
    }

    // A client that never logged in, pointed at the test service.
    void resetClient()
    {
        OnlineClient& c = onlineClient();
        c.settings = OnlineSettings{};
        c.settings.serviceUrl = server_->baseUrl();
        // State 0 makes the next entry ask for a login. Names, passwords and both lists are
        // cleared too, so nothing of the last player shows up for the next one.
        c.loginState = 0;
        c.onlineLoginName.clear();
        c.onlinePassword.clear();
        c.onlineEmail.clear();
        c.passwordStored = 0;
        c.account.accountName.clear();
        c.gameList.games.clear();
        c.gameList.currentOnlineGame.reset();
        c.challengeList.challenges.clear();
    }

    // ---- What the player does while a dialog waits ----

    struct Expectation {
        // `ready` may be asked many times and must change nothing; `act` runs once, as soon as
        // `ready` is true.
        std::function<bool()> ready;
        std::function<void()> act;
    };
    // Polls once per message until the front expectation is met, acts, goes on with the next.
    void drive()
    {
        script.add([this] {
            if (expected.empty())
                return;
            if (!expected.front().ready()) {
                // Not ready yet: the step queues itself again and so looks once more at the next
                // message.
                drive();
                return;
            }
            // The action is moved out first because the entry is removed from the queue before it
            // runs.
            auto act = std::move(expected.front().act);
            expected.pop_front();
            // The next poll has to be queued before acting. The action may open another dialog
            // with its own loop, and that loop can only run steps that are already waiting.
            if (!expected.empty())
                drive();
            act();
        });
    }
    template <typename T>
    static T* top()
    {
        // Gives null both for an empty stack and for a top dialog of another type, so callers can
        // use it as a question.
        return dialogStack().empty() ? nullptr : dynamic_cast<T*>(dialogStack().back().get());
    }
    // The next alert: its title and text are noted, the key answers it ('1' is "Yes", '2' "No").
    void thenAlert(int key = kEnter)
    {
        expected.push_back({[this] { return freshTop<AlertDialog>() != nullptr; }, [this, key] {
                                AlertDialog* alert = freshTop<AlertDialog>();
                                alerts.push_back(alert->title + ": " + alert->text);
                                // The key is only queued here, so the alert stays on top for a
                                // while. Remembering it keeps the next expectation from answering
                                // the same alert twice.
                                answered = dialogStack().back();
                                ScriptedSteps::pressKey(key);
                            }});
    }
    void thenPassword(const std::string& typed, int key = kEnter)
    {
        expected.push_back({[this] { return freshTop<PasswordDialog>() != nullptr; }, [this, typed, key] {
                                answered = dialogStack().back();
                                // The text is typed as key messages ahead of the closing key, so
                                // the dialog has it by the time that key arrives.
                                type(typed);
                                ScriptedSteps::pressKey(key);
                            }});
    }
    // The top dialog when it is a T not yet answered (a key sent to it is still on its way).
    template <typename T>
    T* freshTop()
    {
        T* t = top<T>();
        // If the answered dialog is gone, the weak pointer gives null, which differs from any open
        // dialog, so a new one counts as fresh.
        return t != nullptr && answered.lock() != dialogStack().back() ? t : nullptr;
    }
    void thenCreateAccount(const std::string& login, const std::string& email, const std::string& password,
                           const std::string& again)
    {
        expected.push_back({[] { return top<PBEMCreateLoginDialog>() != nullptr; }, [=] {
                                auto* d = top<PBEMCreateLoginDialog>();
                                // The texts are set directly in the inputs; Enter then sends them
                                // as if the player had typed them.
                                d->loginInput->text = login;
                                d->emailInput->text = email;
                                d->passwordInput->text = password;
                                d->passwordAgainInput->text = again;
                                ScriptedSteps::pressKey(kEnter);
                            }});
    }
    // A click on the top dialog that may wait for the expectations queued before it.
    void click(const BaseComponent* component)
    {
        ASSERT_NE(component, nullptr);
        // Polling must start before the click, because the click does not return while a dialog it
        // opened is waiting for an answer.
        if (!expected.empty())
            drive();
        leftClick(*component);
        // Leftover polls of a loop that ended find nothing to do.
        for (int i = 0; i < 1000 && !script.empty(); ++i)
            script.take(kScriptStep);
        // An expectation that is never met keeps queuing itself, so the loop above stops after
        // 1000 steps and the failure is reported here instead of the test hanging.
        EXPECT_TRUE(expected.empty()) << "a dialog the test waited for never opened";
        expected.clear();
    }
    void press(int key)
    {
        if (!expected.empty())
            drive();
        // The key goes straight to the dialog's message filter and is handled before this call
        // returns, unlike the keys the scripted steps send.
        filterDialogMessage(platform::activeWindow(), platform::WM_KEYDOWN, static_cast<std::uintptr_t>(key), 0);
        for (int i = 0; i < 1000 && !script.empty(); ++i)
            script.take(kScriptStep);
        EXPECT_TRUE(expected.empty());
        expected.clear();
    }

    static TabbarComponentHorizontal* tab(const std::string& caption)
    {
        for (auto* t : allInTopDialog<TabbarComponentHorizontal>())
            if (t->caption == caption)
                return t;
        return nullptr;
    }
    // The row button `caption` of the row whose cells hold `cell`.
    static WideTextButtonComponent* rowButton(const std::string& caption, const std::string& cell = {})
    {
        for (auto* b : allInTopDialog<WideTextButtonComponent>()) {
            if (b->caption != caption || b->parent == nullptr)
                continue;
            // Without a cell text the first button with the caption will do; with one, the
            // button's neighbours in the same row decide.
            if (cell.empty())
                return b;
            for (const auto& c : b->parent->children)
                if (auto* t = dynamic_cast<TextComponent*>(c.get()); t != nullptr && t->text == cell)
                    return b;
        }
        return nullptr;
    }
    static int homeTab()
    {
        auto* home = top<InitDialogNew>();
        // The -1 stands for "no home dialog on top", which no real tab number can match.
        return home != nullptr ? home->selectedTab : -1;
    }
    static int listedRows()
    {
        auto* home = top<InitDialogNew>();
        return home != nullptr && home->list != nullptr ? home->list->rowCount() : -1;
    }
    int requestsTo(const std::string& endpoint) const
    {
        const Json::Value requests = server_->requests();
        int n = 0;
        // The endpoint may stand anywhere in the path. The count goes back to the last reset of
        // the service.
        for (const auto& r : requests)
            n += r["path"].asString().find(endpoint) != std::string::npos;
        return n;
    }
    std::string lastRequestBody(const std::string& endpoint) const
    {
        const Json::Value requests = server_->requests();
        // Goes from the newest request back. The index is unsigned, so it is compared before it is
        // lowered and the loop ends at 0 without wrapping round.
        for (Json::ArrayIndex i = requests.size(); i-- > 0;)
            if (requests[i]["path"].asString().find(endpoint) != std::string::npos)
                return fromHex(requests[i]["body"].asString());
        return {};
    }
    std::string allRequestsText() const
    {
        std::string text;
        // Path, query and decoded body are joined, but not the headers. A password that travels in
        // a header is therefore not found in this text.
        for (const auto& r : server_->requests())
            text += r["path"].asString() + "?" + r["query"].asString() + "\n" + fromHex(r["body"].asString()) + "\n";
        return text;
    }

    // From the start screen: PLAY ONLINE, then the login dialog with `login` and `password`.
    void logInFromStart(const std::string& login, const std::string& password)
    {
        openOnlinePlay();
        auto* dialog = top<PBEMLoginDialog>();
        // A fatal check in a helper leaves the helper only; the calling test goes on unless it
        // checks for that itself.
        ASSERT_NE(dialog, nullptr);
        dialog->loginInput->text = login;
        dialog->passwordInput->text = password;
        press(kEnter);
    }
    void createAccountFromLogin(const std::string& login, const std::string& password)
    {
        // The expectation is queued before the click that opens the new-account dialog, as that
        // dialog runs its own loop.
        thenCreateAccount(login, login + "@example.org", password, password);
        click(buttonCaptioned("Create an account"));
    }
    // Another player at the same machine: the client forgets the login.
    void switchPlayer()
    {
        // The dialogs close before the client forgets the player, so none is open on the emptied
        // lists.
        closeAllDialogs();
        resetClient();
    }

    // Anna and Bob get accounts from the login dialog; Anna logs in and challenges with the password
    // "sesame" in mode 'v', which gives her side 1, the side that moves first.
    void annaChallengesBobWithPassword()
    {
        std::filesystem::create_directories(folder.path() / "Saves");
        openOnlinePlay();
        ASSERT_NE(top<PBEMLoginDialog>(), nullptr);
        createAccountFromLogin("anna", "annaPW");
        // The second account can follow at once because a successful registration leads back to
        // the login dialog.
        createAccountFromLogin("bob", "bobPW");
        ASSERT_EQ(requestsTo("register"), 2);
        switchPlayer();
        logInFromStart("anna", "annaPW");
        ASSERT_EQ(homeTab(), 2);
        ASSERT_EQ(onlineClient().account.accountName, "anna");
        // The button to create a challenge is on the first tab, while a login opens the third.
        click(tab("Challenges"));
        services.chosenScenario = writtenScenario();
        services.chosenMode = 'v';
        // The order matters: the password prompt comes before the alert with the result, and
        // expectations are met from the front.
        thenPassword("sesame");
        thenAlert();
        click(buttonCaptioned("Create a challenge"));
    }

    // The service is a private static member, so the tests, which are derived classes, reach it
    // through this.
    PbemTestServer& server() { return *server_; }

    // A small scenario file the loader takes ("Journey", 20 x 16 hexes, one unit a side).
    std::string writtenScenario()
    {
        newScenario();
        // As 19 and 15 are the highest hex numbers, the map has 20 x 16 hexes.
        ScenarioBuilder builder(19, 15);
        copyBoundedText(scenarioFile.header.name, sizeof scenarioFile.header.name, "Journey");
        builder.addUnit(0, 3, 4);
        builder.addUnit(1, 5, 6);
        const std::string file = (folder.path() / "journey.sce").string();
        EXPECT_TRUE(writeGameFile(kFileScenario, file));
        // The tables are emptied so that a name found later must come from a downloaded file and
        // not from this builder.
        newScenario();
        return file;
    }

    TempFolder folder{"zarvonne-online-dialogs"};
    ScriptedBrowserServices services;
    std::deque<Expectation> expected;
    // A weak pointer, so that remembering an answered dialog does not keep it alive after it
    // closes.
    std::weak_ptr<BaseDialog> answered;
    std::vector<std::string> alerts;
    std::string comment = "typed comment";

private:
    static inline std::unique_ptr<PbemTestServer> server_;
    LayoutSize savedLayout_;
    char savedMode_ = 0;
};

// ---- The challenge password ----

TEST_F(OnlineDialogsTest, PasswordDialogAnswers)
{
    struct Case {
        const char* typed;
        int key;
        bool toggleFirst;
        bool accepted;
        const char* text;
    };
    // An empty password sent with Enter is accepted and a cancel gives an empty text too, so only
    // the return value tells them apart.
    const Case cases[] = {
        {"secret", kEnter, false, true, "secret"},
        {"secret", kEscape, false, false, ""},
        {"", kEnter, false, true, ""},
        // A password that reads like the cancel word is still a password.
        {"zzCancel", kEnter, false, true, "zzCancel"},
        {"shown", kEnter, true, true, "shown"},
        {"shown", kEscape, true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed + std::string(c.key == kEnter ? " Enter" : " Escape"));
        expected.push_back({[] { return top<PasswordDialog>() != nullptr; }, [&c] {
                                type(c.typed);
                                // When the box is to be clicked first, the closing key has to wait
                                // for the second expectation.
                                if (!c.toggleFirst)
                                    ScriptedSteps::pressKey(c.key);
                            }});
        if (c.toggleFirst)
            expected.push_back({[&c] {
                                    auto* d = top<PasswordDialog>();
                                    // Typed letters arrive one message at a time, so this waits
                                    // until the whole text is in the input before the box is
                                    // clicked.
                                    return d != nullptr && d->passwordInput->text == c.typed;
                                },
                                [&c] {
                                    auto* d = top<PasswordDialog>();
                                    ASSERT_TRUE(d->passwordInput->masked);
                                    ScriptedSteps::clickComponent(*d->showPasswordBox);
                                    // The rebuilt row keeps the text and the focus; only the mask goes.
                                    EXPECT_EQ(d->passwordInput->text, c.typed);
                                    EXPECT_FALSE(d->passwordInput->masked);
                                    // The row is made anew by the click, so the focus must have
                                    // moved to the new input; otherwise the closing key would go
                                    // to a component that is gone.
                                    EXPECT_EQ(rememberedComponents().focused.lock().get(), d->passwordInput);
                                    EXPECT_EQ(d->showPasswordBox->toolTipText, "Click here to deselect the option.");
                                    ScriptedSteps::pressKey(c.key);
                                }});
        drive();
        // The old content shows whether a cancel really empties the result or just leaves it as it
        // was.
        std::string out = "left over";
        const bool ok = askChallengePassword(out, kChallengePasswordTitle);
        EXPECT_EQ(ok, c.accepted);
        EXPECT_EQ(out, c.text);
        EXPECT_TRUE(expected.empty());
        expected.clear();
    }
}

// ---- Login and new account ----

TEST_F(OnlineDialogsTest, LoginRowsMaskAndKeepTheTypedTexts)
{
    OnlineClient& client = onlineClient();
    client.loginState = 3;
    // The dialog is pushed directly with an empty message, which skips the question to the service
    // that the normal entry asks.
    pushDialog(std::make_shared<PBEMLoginDialog>(""));
    auto* d = top<PBEMLoginDialog>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->loginInput->id, 1);
    EXPECT_EQ(d->passwordInput->id, 2);
    // The cursor starts in the password row, not in the login name.
    EXPECT_EQ(rememberedComponents().focused.lock().get(), d->passwordInput);
    d->loginInput->text = "anna";
    d->passwordInput->text = "abcd";
    EXPECT_EQ(d->passwordInput->shownText(), "****");
    // A different text of the same length must look the same, so the mask gives away the number of
    // characters and nothing else.
    d->passwordInput->text = "wxyz";
    EXPECT_EQ(d->passwordInput->shownText(), "****");
    EXPECT_EQ(d->showPasswordBox->toolTipText, "Click here to select the option.");

    // A click on a box rebuilds the rows, so the inputs are read again through the dialog after
    // each click and not kept in local pointers.
    click(d->savePasswordBox);
    EXPECT_EQ(client.passwordStored, 1);
    EXPECT_EQ(d->loginInput->text, "anna");
    EXPECT_EQ(d->passwordInput->text, "wxyz");
    EXPECT_TRUE(d->passwordInput->masked);
    click(d->showPasswordBox);
    EXPECT_FALSE(d->passwordInput->masked);
    EXPECT_EQ(d->passwordInput->text, "wxyz");
    EXPECT_EQ(d->showPasswordBox->toolTipText, "Click here to deselect the option.");
    // Nothing was sent by the boxes.
    EXPECT_EQ(server().requests().size(), 0u);

    press(kEscape);
    EXPECT_NE(top<StartDialog>(), nullptr);
}

TEST_F(OnlineDialogsTest, NewAccountChecksBeforeSending)
{
    struct Case {
        const char* login;
        const char* email;
        const char* password;
        const char* again;
        const char* alert;  // empty: registered
    };
    // The address check asks for an @ and a dot, in any place: "a@b" has no dot, "ab.org" has no
    // @, and ".@" has both and is sent.
    const Case cases[] = {
        {"anna", "a@example.org", "Secret", "secret", "MISMATCHED PASSWORDS: Passwords do not match each other"},
        {"anna", "a@b", "pw", "pw", "INVALID EMAIL: The email doesn't look correct"},
        {"anna", "ab.org", "pw", "pw", "INVALID EMAIL: The email doesn't look correct"},
        {"anna", ".@", "pw", "pw", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.email);
        // Each case counts its own requests, and "anna" has to be free again for the one that
        // registers.
        server().reset();
        onlineClient().loginState = 3;
        pushDialog(std::make_shared<PBEMLoginDialog>(""));
        alerts.clear();
        thenCreateAccount(c.login, c.email, c.password, c.again);
        if (*c.alert != '\0') {
            // The steps run as fill in, read the alert, then leave with Escape. The alert lies on
            // top of the new-account dialog, so the last step waits until it is closed.
            thenAlert();
            // The refused dialog stays; its Escape leaves it.
            expected.push_back({[] { return top<PBEMCreateLoginDialog>() != nullptr; },
                                [] { ScriptedSteps::pressKey(kEscape); }});
        }
        click(buttonCaptioned("Create an account"));
        if (*c.alert != '\0') {
            EXPECT_EQ(alerts, std::vector<std::string>{c.alert});
            EXPECT_EQ(requestsTo("register"), 0);
        } else {
            EXPECT_TRUE(alerts.empty());
            EXPECT_EQ(requestsTo("register"), 1);
            // A registration moves the client's login state on from the 3 set above.
            EXPECT_EQ(onlineClient().loginState, 7);
        }
        // Back on the login dialog, which shows what the new-account dialog left.
        ASSERT_NE(top<PBEMLoginDialog>(), nullptr);
        closeAllDialogs();
    }
}

TEST_F(OnlineDialogsTest, RefusedAccountShowsTheServiceComment)
{
    onlineClient().loginState = 3;
    pushDialog(std::make_shared<PBEMLoginDialog>(""));
    createAccountFromLogin("anna", "pw");
    // The first registration must have gone through, or the second would not be refused.
    ASSERT_EQ(requestsTo("register"), 1);
    // The same login again: the service refuses, the dialog stays with its comment.
    auto* login = top<PBEMLoginDialog>();
    ASSERT_NE(login, nullptr);
    std::string shown;
    expected.push_back({[] { return top<PBEMCreateLoginDialog>() != nullptr; }, [&shown] {
                            auto* d = top<PBEMCreateLoginDialog>();
                            d->loginInput->text = "anna";
                            d->emailInput->text = "x@y.z";
                            d->passwordInput->text = "pw";
                            d->passwordAgainInput->text = "pw";
                            // Enter sends; a refusal keeps the dialog, whose Escape then leaves.
                            ScriptedSteps::pressKey(kEnter);
                        }});
    // The dialog is already on top when Enter is sent, so its type says nothing here. The filled
    // message line shows that the service has answered.
    expected.push_back({[] {
                            auto* d = top<PBEMCreateLoginDialog>();
                            return d != nullptr && !d->messageText->text.empty();
                        },
                        [&shown] {
                            shown = top<PBEMCreateLoginDialog>()->messageText->text;
                            ScriptedSteps::pressKey(kEscape);
                        }});
    click(buttonCaptioned("Create an account"));
    EXPECT_FALSE(shown.empty());
    EXPECT_LE(shown.size(), std::size_t{kAccountInputChars});
    // Both attempts reached the service; a name already taken is refused there and not by the
    // dialog.
    EXPECT_EQ(requestsTo("register"), 2);
}

TEST_F(OnlineDialogsTest, ShownServiceTextIsPlainAndCut)
{
    // The literal is split because a hex escape takes in all hex digits that follow, and "\x07c"
    // would be read as one character.
    EXPECT_EQ(shownOnlineText("a\r\nb\x07" "c", 40), "abc");
    EXPECT_EQ(shownOnlineText(std::string(100, 'x'), 40), std::string(40, 'x'));
    // Two-byte characters are counted whole and never split.
    EXPECT_EQ(shownOnlineText("\xC3\xA9\xC3\xA9\xC3\xA9", 2), "\xC3\xA9\xC3\xA9");
    // The text ends in the first byte of a two-byte character whose second byte is missing; that
    // byte is dropped.
    EXPECT_EQ(shownOnlineText("ab\xC3", 40), "ab");
}

// ---- Lists ----

VostrelCPP::Game gameOf(const std::string& turnPlayer, bool over, bool viewedByAnna)
{
    VostrelCPP::Game g;
    // The game refers back to the client's list as its owner, as a downloaded one would.
    g.owner = &onlineClient().gameList;
    g.turnPlayer = turnPlayer;
    g.gameOver = over;
    // Just Anna's entry takes the viewed flag; Bob's stays false, so a filter that read the wrong
    // player's flag would be noticed.
    g.players[0] = {"anna", 1, viewedByAnna};
    g.players[1] = {"bob", 2, false};
    return g;
}

TEST_F(OnlineDialogsTest, ListFilters)
{
    onlineClient().account.accountName = "anna";
    struct GameCase {
        const char* turnPlayer;
        bool over;
        bool viewed;
        OnlineListKind listedIn;  // the one list that holds it; MyChallenges for none
    };
    // Names are compared with their case, so "Anna" is another player. A finished game leaves both
    // turn lists whoever is to move, and once Anna has viewed it, it is in none of the three.
    const GameCase games[] = {
        {"anna", false, false, OnlineListKind::MyTurn},
        {"bob", false, false, OnlineListKind::TheirTurn},
        {"Anna", false, false, OnlineListKind::TheirTurn},
        {"anna", true, false, OnlineListKind::Finished},
        {"bob", true, true, OnlineListKind::MyChallenges},
    };
    const OnlineListKind gameLists[] = {OnlineListKind::MyTurn, OnlineListKind::TheirTurn, OnlineListKind::Finished};
    for (const GameCase& c : games) {
        const VostrelCPP::Game g = gameOf(c.turnPlayer, c.over, c.viewed);
        // Asking all three lists about each game shows that it is in exactly the expected one.
        // MyChallenges is not among them, so for that case all three must say no.
        for (OnlineListKind kind : gameLists)
            EXPECT_EQ(listsGame(kind, g, "anna"), kind == c.listedIn) << c.turnPlayer << c.over << c.viewed;
    }
    struct ChallengeCase {
        const char* challenger;
        bool mine;
    };
    for (const ChallengeCase& c : {ChallengeCase{"anna", true}, {"ANNA", false}, {"bob", false}, {"", false}}) {
        VostrelCPP::Challenge ch;
        ch.challengerName = c.challenger;
        EXPECT_EQ(listsChallenge(OnlineListKind::MyChallenges, ch, "anna"), c.mine) << c.challenger;
        // The two challenge lists divide everything between them: what is not Anna's is the
        // others', even with an empty challenger name.
        EXPECT_EQ(listsChallenge(OnlineListKind::TheirChallenges, ch, "anna"), !c.mine) << c.challenger;
    }
}

TEST_F(OnlineDialogsTest, TurnLoadModeByTheLastMover)
{
    struct Case {
        const char* account;
        const char* lastMover;
        int mode;
    };
    // The last mover decides how the file is opened: nobody yet starts the game, the player's own
    // move opens a saved game, and another's opens a turn file.
    const Case cases[] = {
        {"anna", "", kLoadStartPbemGame},
        {"anna", "anna", kLoadOpenSavedGame},
        {"anna", "bob", kLoadOpenTurnFile},
        // An account the game does not name: an empty last mover is still the first turn.
        {"carl", "", kLoadStartPbemGame},
        {"carl", "bob", kLoadOpenTurnFile},
    };
    for (const Case& c : cases) {
        onlineClient().account.accountName = c.account;
        VostrelCPP::Game g = gameOf("anna", false, false);
        g.lastMovePlayer = c.lastMover;
        EXPECT_EQ(onlineTurnLoadMode(g), c.mode) << c.account << " / " << c.lastMover;
    }
}

TEST_F(OnlineDialogsTest, ColumnTitles)
{
    auto titles = [](const BaseScrollingStackPanel& list) {
        std::vector<std::string> out;
        // The titles end at the first null or when all slots are used. An empty title is not null
        // and still counts as a column.
        for (int i = 0; i < BaseScrollingStackPanel::kColumnSlots && list.columnTitle(i) != nullptr; ++i)
            out.emplace_back(list.columnTitle(i));
        return out;
    };
    const std::vector<std::string> game{"Instance", "Updated", "Game Name", "Turn", "Side", "Opponent"};
    // The empty titles stand over the button columns. The player's own turns have two, for
    // starting the turn and for resigning, which is why that list ends in a pair.
    auto with = [&](std::initializer_list<std::string> extra) {
        std::vector<std::string> v = game;
        v.insert(v.end(), extra);
        return v;
    };
    EXPECT_EQ(titles(PBEMGameListStackPanelMyTurn()), with({"", ""}));
    EXPECT_EQ(titles(PBEMGameListStackPanelTheirTurn()), with({""}));
    EXPECT_EQ(titles(PBEMGameListStackPanelFinished()), with({""}));
    const std::vector<std::string> challenge{"Issued", "Game Name", "Challenger", "Side", "Password", ""};
    EXPECT_EQ(titles(PBEMChallengeListStackPanelMine()), challenge);
    EXPECT_EQ(titles(PBEMChallengeListStackPanelTheirs()), challenge);
}

TEST_F(OnlineDialogsTest, LongListsScrollPageByPageAndHostileTextsStayPlain)
{
    OnlineClient& client = onlineClient();
    client.account.accountName = "anna";
    for (int i = 0; i < 10000; ++i) {
        // Every fourth game waits for Bob, which takes 2500 of the 10000 out of Anna's list and
        // leaves 7500.
        VostrelCPP::Game g = gameOf(i % 4 == 0 ? "bob" : "anna", false, false);
        g.instanceId = i;
        // Game 1 is Anna's second player-independent row candidate on the first page, so its
        // control characters and its very long name are sure to be shown.
        g.gameName = i == 1 ? "bad\r\nname\x07" + std::string(5000, 'y') : "Game " + std::to_string(i);
        g.lastChangeDate = parseServerDate(i == 1 ? "not a date" : "2024-03-05 10:00:00");
        client.gameList.games.push_back(g);
    }
    pushDialog(std::make_shared<InitDialogNew>(2));
    auto* home = top<InitDialogNew>();
    ASSERT_NE(home, nullptr);
    auto* list = dynamic_cast<PBEMGameListStackPanelBase*>(home->list);
    ASSERT_NE(list, nullptr);
    // The count covers all matching games, though the panel builds components for one page at a
    // time.
    EXPECT_EQ(list->rowCount(), 7500);  // every record past any fixed table size
    // Header plus one page of rows.
    EXPECT_EQ(list->dataPanel->children.size(), std::size_t{1 + kOnlineListRows});
    std::vector<std::string> texts;
    for (auto* t : allInTopDialog<TextListComponent>())
        texts.push_back(t->text);
    for (const std::string& t : texts)
        EXPECT_EQ(t.find_first_of("\r\n\x07"), std::string::npos);
    // The name is cut to 40 characters after the control characters are gone: "badname" has 7, so
    // 33 of the 5000 letters remain.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "bad" "name" + std::string(33, 'y')), texts.end());
    list->scrollBy(kOnlineListRows);
    EXPECT_EQ(list->firstRow, kOnlineListRows);
    EXPECT_EQ(list->dataPanel->children.size(), std::size_t{1 + kOnlineListRows});
    list->scrollToEnd();
    // The end position keeps the last page full instead of scrolling until a single row is left.
    EXPECT_EQ(list->firstRow, 7500 - kOnlineListRows);
}

// The columns are measured on the rows with the widest texts only: the sizes must be those that
// measuring every row gives, whichever row holds the widest text of a column.
TEST_F(OnlineDialogsTest, ColumnsMeasuredOnTheWidestRowsMatchAllRows)
{
    struct AllRowsMeasured : PBEMGameListStackPanelTheirTurn {
        // Goes past the shortcut in the tested class back to the base class, which builds every
        // row. That gives the widths to compare with.
        void buildAllRows(BaseStackPanel& panel) override { BaseScrollingStackPanel::buildAllRows(panel); }
    };
    struct Case {
        const char* what;
        int wideRow;  // the row whose texts are the widest of their columns
    };
    // Row 37 is beyond the first page, so widths taken from the visible rows alone would miss it.
    for (const Case& c : {Case{"first row", 0}, {"row past the first page", 37}, {"last row", 59}}) {
        SCOPED_TRACE(c.what);
        OnlineClient& client = onlineClient();
        client.account.accountName = "anna";
        client.gameList.games.clear();
        for (int i = 0; i < 60; ++i) {
            VostrelCPP::Game g = gameOf("bob", false, false);
            g.instanceId = i == c.wideRow ? 1234567 : i;
            g.turnNum = i == c.wideRow ? 888 : 1;
            g.gameName = i == c.wideRow ? "WWWWWWWW Mountain Watch" : "Game " + std::to_string(i);
            // Long in bytes, narrow as shown: its control characters are left out.
            if (i == 45 && c.wideRow != 45)
                g.gameName = std::string(100, '\x01') + "ab\xC3";
            // The opponent's name is widened as well, so that several columns depend on the same
            // row.
            g.players[1].name = i == c.wideRow ? "Maximilian" : "bob";
            g.lastChangeDate = parseServerDate("2024-03-05 10:00:00");
            client.gameList.games.push_back(g);
        }
        auto measured = [](const std::shared_ptr<BaseScrollingStackPanel>& list) {
            auto root = std::make_shared<DialogStackPanel2>(false, 0, -1, -1, -1, -1, 0, "root");
            // Widths come out of the layout, so the list is put under a root panel of its own and
            // laid out without a dialog.
            root->addChildPanel(list);
            root->layoutTree();
            return list->columnWidths;
        };
        const auto fast = measured(std::make_shared<PBEMGameListStackPanelTheirTurn>());
        EXPECT_EQ(fast, measured(std::make_shared<AllRowsMeasured>()));
        // The wide row's texts widen their columns beyond the plain rows' (the case shows a fault).
        client.gameList.games.erase(client.gameList.games.begin() + c.wideRow);
        // With the wide row removed the widths must change. If they did not, the comparison above
        // would pass for any choice of rows.
        EXPECT_NE(fast, measured(std::make_shared<PBEMGameListStackPanelTheirTurn>()));
    }
}

// A row holds a place in the client's list; when the list changes under an open dialog, the row
// shows nothing rather than another record, and a click acts on the record the row was built with.
TEST_F(OnlineDialogsTest, RowsOfAListChangedUnderTheDialogShowNoOtherRecord)
{
    OnlineClient& client = onlineClient();
    client.account.accountName = "anna";
    for (int i = 0; i < 3; ++i) {
        VostrelCPP::Game g = gameOf("bob", false, false);
        g.instanceId = 100 + i;
        g.gameName = "Listed " + std::to_string(i);
        client.gameList.games.push_back(g);
    }
    // Tab 3 holds the games waiting for the other player, which is where Bob's three games belong.
    pushDialog(std::make_shared<InitDialogNew>(3));
    auto* list = dynamic_cast<PBEMGameListStackPanelBase*>(top<InitDialogNew>()->list);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->rowCount(), 3);
    auto shownNames = [] {
        std::vector<std::string> names;
        for (auto* t : allInTopDialog<TextListComponent>())
            if (t->text.rfind("Listed", 0) == 0 || t->text.rfind("Other", 0) == 0)
                names.push_back(t->text);
        return names;
    };
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"Listed 0", "Listed 1", "Listed 2"}));
    struct Change {
        const char* what;
        std::function<void(std::vector<VostrelCPP::Game>&)> apply;
        std::vector<std::string> shown;
    };
    // A row must match by place and by record. After the first change, place 0 holds game 150
    // where the row was built for 100, so it stays blank.
    const Change changes[] = {
        {"other records in the same places",
         [](auto& games) {
             for (auto& g : games) {
                 g.instanceId += 50;
                 g.gameName = "Other";
             }
         },
         {}},
        {"a shorter list", [](auto& games) { games.resize(1); }, {"Listed 0"}},
        {"an empty list", [](auto& games) { games.clear(); }, {}},
    };
    const std::vector<VostrelCPP::Game> kept = client.gameList.games;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // Each change starts again from the full list, so the cases do not build on each other.
        client.gameList.games = kept;
        change.apply(client.gameList.games);
        // This redraws the rows the list already knows without choosing the games again, which is
        // just the moment when places and records can disagree.
        list->rebuildVisibleRows();
        EXPECT_EQ(shownNames(), change.shown);
        // Place 2 gives nothing in all three cases: it holds game 152 instead of 102, or lies past
        // the end of a list of one or none.
        EXPECT_EQ(list->gameAt(2), nullptr);
    }
}

TEST_F(OnlineDialogsTest, DatesUseTheLocalShortDateOrNothing)
{
    const char* saved = std::setlocale(LC_TIME, nullptr);
    // The name is copied because a later call of setlocale may overwrite the text the pointer
    // refers to.
    const std::string keep = saved != nullptr ? saved : "C";
    // The "C" locale fixes the short date as month/day/year; with the user's own locale the
    // expected text would differ between machines.
    std::setlocale(LC_TIME, "C");
    EXPECT_EQ(shortServerDate(parseServerDate("2024-03-05 10:00:00")), "03/05/24");
    EXPECT_EQ(shortServerDate(parseServerDate("yesterday")), "");
    std::setlocale(LC_TIME, keep.c_str());
}

// ---- The home dialog ----

TEST_F(OnlineDialogsTest, HomeTabsReplaceTheDialogAndCloseLeaves)
{
    // With state 7 the client counts as logged in, so the entry goes straight to the home dialog.
    onlineClient().loginState = 7;
    openOnlinePlay();
    EXPECT_EQ(homeTab(), 2);
    // Logged in already: nothing was asked of the service.
    EXPECT_EQ(server().requests().size(), 0u);
    auto* home = top<InitDialogNew>();
    ASSERT_NE(home, nullptr);
    // The frame leaves 120 pixels of the 800 x 600 layout free in each direction, which makes it
    // 680 x 480.
    EXPECT_EQ(home->root->children.front()->preferredWidth, 800 - 120);
    EXPECT_EQ(home->root->children.front()->preferredHeight, 600 - 120);
    // A caption's place in this list is its tab number.
    const std::vector<std::string> captions{"Challenges", "Accept challenge", "Load next turn", "Waiting turns",
                                            "Completed games"};
    for (int k = 0; k < 5; ++k) {
        click(tab(captions[static_cast<std::size_t>(k)]));
        ASSERT_EQ(homeTab(), k);
        // A click on a tab replaces the dialog; if it were stacked, this count would grow with
        // each click.
        EXPECT_EQ(dialogCount(), 1);
        for (auto* t : allInTopDialog<TabbarComponentHorizontal>())
            EXPECT_EQ(t->isSelectedTab, t->caption == captions[static_cast<std::size_t>(k)]);
        EXPECT_EQ(buttonCaptioned("Create a challenge") != nullptr, k == 0);
        EXPECT_NE(buttonCaptioned("Close"), nullptr);
    }
    // The tab shown, clicked again, is a new dialog.
    const BaseDialog* before = dialogStack().back().get();
    click(tab("Completed games"));
    EXPECT_NE(dialogStack().back().get(), before);
    for (int key : {kEscape, kEnter}) {
        // Both keys end the dialog, so it has to be opened again for each of them.
        openOnlineHome(1, true);
        press(key);
        EXPECT_NE(top<StartDialog>(), nullptr);
    }
}

// What a player sees of the home dialog on every tab: each cell starts where its column title's
// column starts, the tab row stays inside the dialog, the divider stands above the buttons and the
// buttons do not cover one another.
TEST_F(OnlineDialogsTest, HomeDialogCellsUnderTheirTitlesAndTheFrameInPlace)
{
    OnlineClient& client = onlineClient();
    client.account.accountName = "anna";
    client.onlineLoginName = "anna";
    // One challenge from each player and the three games below give every one of the five tabs
    // exactly one row.
    for (const char* challenger : {"anna", "bob"}) {
        VostrelCPP::Challenge c;
        c.challengeId = static_cast<int>(client.challengeList.challenges.size()) + 1;
        c.challengerName = challenger;
        c.gameName = "The long road to the river crossing";
        c.issueDate = parseServerDate("2024-03-05 10:00:00");
        client.challengeList.challenges.push_back(c);
    }
    struct GameRow {
        const char* turnPlayer;
        bool over;
    };
    for (const GameRow& g : {GameRow{"anna", false}, {"bob", false}, {"bob", true}}) {
        VostrelCPP::Game game = gameOf(g.turnPlayer, g.over, false);
        // The numbers run from 4000 to 4002, taken from how many games are already in the list.
        game.instanceId = 4000 + static_cast<int>(client.gameList.games.size());
        game.gameName = "The long road to the river crossing";
        game.lastChangeDate = parseServerDate("2024-03-05 10:00:00");
        client.gameList.games.push_back(game);
    }
    // The margins are added back so that the outer edges are compared. Components with different
    // margins in one column would otherwise seem out of line.
    auto left = [](const BaseComponent& c) { return c.left() - c.marginX; };
    auto right = [](const BaseComponent& c) { return c.right() + c.marginX; };
    for (int tab = 0; tab < kOnlineHomeTabs; ++tab) {
        SCOPED_TRACE(tab);
        closeAllDialogs();
        pushDialog(std::make_shared<InitDialogNew>(tab));
        auto* home = top<InitDialogNew>();
        ASSERT_NE(home, nullptr);
        ASSERT_EQ(home->list->rowCount(), 1);
        const auto& rows = home->list->dataPanel->children;
        // One header and one row; their cells are then compared pair by pair, which needs equal
        // counts.
        ASSERT_EQ(rows.size(), 2u);
        const auto* header = dynamic_cast<const BaseStackPanel*>(rows[0].get());
        const auto* row = dynamic_cast<const BaseStackPanel*>(rows[1].get());
        ASSERT_NE(header, nullptr);
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->children.size(), header->children.size()) << "one cell per title";
        for (std::size_t j = 0; j < row->children.size(); ++j)
            EXPECT_EQ(left(*row->children[j]), left(*header->children[j])) << "column " << j;

        const BaseDialog::Box box = home->rootBox();
        // The root's origin is taken off so that the box can be compared with the components' own
        // positions.
        const int rootLeft = box.left - home->root->originX;
        for (auto* t : allInTopDialog<TabbarComponentHorizontal>())
            EXPECT_LE(t->right(), rootLeft + box.width) << t->caption;
        EXPECT_LE(home->tabPanel->right(), rootLeft + box.width);

        const auto dividers = allInTopDialog<BottomFixedDividerComponent>();
        ASSERT_EQ(dividers.size(), 1u);
        const BaseComponent* previous = nullptr;
        for (const auto& c : home->bottomButtonPanel->children) {
            // The divider draws a line 2 pixels high, 4 below its top.
            EXPECT_LE(dividers[0]->top() + 4 + 2, c->top()) << "the divider's line above the button";
            if (previous != nullptr) {
                EXPECT_LE(right(*previous), left(*c)) << "buttons side by side";
            }
            // A caption wider than its button draws a frame that runs under the next one.
            if (auto* b = dynamic_cast<const WideTextButtonComponent*>(c.get())) {
                // The 6 pixels are room for the frame around the caption.
                EXPECT_LE(dialogTextExtent(TextButtonFont, b->caption).width + 6, b->effectiveWidth()) << b->caption;
            }
            previous = c.get();
        }
    }
}

TEST_F(OnlineDialogsTest, EntryWhenTheServiceIsDown)
{
    server().mode("info=Down");
    thenAlert();
    thenAlert();
    // The entry is called directly here and not through a click, so polling has to be started by
    // hand.
    drive();
    openOnlinePlay();
    for (int i = 0; i < 1000 && !script.empty(); ++i)
        script.take(kScriptStep);
    // The player gets two alerts, first that the service is down and then that the login failed,
    // and ends on the start screen without a login dialog.
    EXPECT_EQ(alerts, (std::vector<std::string>{"PBEM SERVER DOWN: Please try again later", "Login Failed: Login Failed"}));
    EXPECT_NE(top<StartDialog>(), nullptr);
}

TEST_F(OnlineDialogsTest, RefusedLoginReopensTheDialogWithTheComment)
{
    logInFromStart("nobody", "wrong");
    auto* again = top<PBEMLoginDialog>();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->message.empty());
    bool commentShown = false;
    for (auto* t : allInTopDialog<TextComponent>())
        commentShown = commentShown || t->text == shownOnlineText(lastErrorComment(), kLoginCommentChars);
    EXPECT_TRUE(commentShown);
    // The password never travels in an address.
    for (const auto& r : server().requests())
        EXPECT_EQ(r["query"].asString().find("wrong"), std::string::npos);
}

// ---- The journey of two players ----

std::string headerOf(const Json::Value& request, const std::string& name)
{
    // Header names do not depend on case in HTTP, so the match ignores it. A missing header gives
    // an empty text.
    for (const auto& key : request["headers"].getMemberNames())
        if (strcasecmp(key.c_str(), name.c_str()) == 0)
            return request["headers"][key].asString();
    return {};
}

// The result points into the list passed in, so the caller has to keep that list in a variable for
// as long as it uses the pointer.
const Json::Value* lastRequestTo(const Json::Value& requests, const std::string& endpoint)
{
    for (Json::ArrayIndex i = requests.size(); i-- > 0;)
        if (requests[i]["path"].asString().find(endpoint) != std::string::npos)
            return &requests[i];
    return nullptr;
}

TEST_F(OnlineDialogsTest, TwoPlayersChallengeAcceptResignAndHide)
{
    // The helper's fatal checks would end just the helper; this wrapper makes the test stop as
    // well.
    ASSERT_NO_FATAL_FAILURE(annaChallengesBobWithPassword());
    EXPECT_EQ(alerts.back(), "Create a challenge: Succeeded");
    ASSERT_EQ(homeTab(), 0);
    ASSERT_EQ(listedRows(), 1);
    ASSERT_NE(rowButton("Cancel Challenge", "Journey"), nullptr);
    // The box in the row tells whether the challenge asks for a password.
    ASSERT_EQ(allInTopDialog<CheckBoxComponent>().size(), 1u);
    EXPECT_TRUE(allInTopDialog<CheckBoxComponent>().front()->isChecked);
    {
        const Json::Value requests = server().requests();
        const Json::Value* issue = lastRequestTo(requests, "issue_challenge");
        ASSERT_NE(issue, nullptr);
        // The password goes to the service in a header of its own, which the joined request text
        // below leaves out.
        EXPECT_EQ(headerOf(*issue, "X-Challenge-Password"), "sesame");
        // Every player reads the summary: it says only that a password is asked.
        EXPECT_EQ(allRequestsText().find("sesame"), std::string::npos);
    }

    // Bob sees it under "Accept challenge"; a wrong password is refused by the service.
    switchPlayer();
    logInFromStart("bob", "bobPW");
    click(tab("Accept challenge"));
    ASSERT_EQ(listedRows(), 1);
    alerts.clear();
    // Accepting takes up to three answers: the question, the password prompt and, for a wrong
    // password, the alert about it.
    thenAlert('1');
    thenPassword("open sesame");
    thenAlert();
    click(rowButton("Accept Challenge", "Journey"));
    EXPECT_EQ(alerts, (std::vector<std::string>{"ACCEPT CHALLENGE: Accept Challenge|",
                                               "BAD PASSWORD: Password does not match"}));
    ASSERT_EQ(homeTab(), 1);
    ASSERT_EQ(listedRows(), 1);
    // Cancelling the password prompt stops with the home dialog left as it is.
    const BaseDialog* before = dialogStack().back().get();
    thenAlert('1');
    thenPassword("", kEscape);
    click(rowButton("Accept Challenge", "Journey"));
    EXPECT_EQ(dialogStack().back().get(), before);
    // The one request is from the wrong password before. The cancelled attempt sent nothing.
    EXPECT_EQ(requestsTo("accept_challenge"), 1);
    // The right one: Anna moves first, so Bob is back on the tab with the challenge gone.
    comment = "good luck";
    thenAlert('1');
    thenPassword("sesame");
    click(rowButton("Accept Challenge", "Journey"));
    EXPECT_EQ(requestsTo("accept_challenge"), 2);
    ASSERT_EQ(homeTab(), 1);
    // An accepted challenge turns into a game, so it leaves this list and appears under the
    // waiting turns.
    EXPECT_EQ(listedRows(), 0);
    click(tab("Waiting turns"));
    EXPECT_EQ(listedRows(), 1);

    // Anna: her turn is listed; she resigns, the game is finished, and hiding it moves it away.
    switchPlayer();
    logInFromStart("anna", "annaPW");
    ASSERT_EQ(homeTab(), 2);
    ASSERT_EQ(listedRows(), 1);
    alerts.clear();
    thenAlert('1');
    // The text set here answers the editor that opens when resigning.
    comment = "I give up";
    click(rowButton("Resign Game", "Journey"));
    EXPECT_EQ(alerts, std::vector<std::string>{"RESIGN GAME: Resign Game|"});
    ASSERT_EQ(homeTab(), 2);
    EXPECT_EQ(listedRows(), 0);
    {
        const Json::Value requests = server().requests();
        const Json::Value* upload = lastRequestTo(requests, "upload_instance");
        ASSERT_NE(upload, nullptr);
        // Resigning uploads the game marked as over, and this mark is what later puts it among the
        // completed games.
        EXPECT_NE((*upload)["query"].asString().find("GameOver=1"), std::string::npos);
    }
    click(tab("Completed games"));
    ASSERT_EQ(listedRows(), 1);
    // "No" keeps the game.
    thenAlert('2');
    click(rowButton("Hide Game", "Journey"));
    // Answering "No" must not reach the service, so the count is still zero and the row is still
    // there.
    EXPECT_EQ(requestsTo("mark_game_viewed"), 0);
    ASSERT_EQ(listedRows(), 1);
    thenAlert('1');
    click(rowButton("Hide Game", "Journey"));
    EXPECT_EQ(requestsTo("mark_game_viewed"), 1);
    ASSERT_EQ(homeTab(), 4);
    EXPECT_EQ(dialogCount(), 1);
    // Hiding marks the game as viewed by Anna, and a viewed game no longer passes the filter for
    // completed games.
    EXPECT_EQ(listedRows(), 0);
}

TEST_F(OnlineDialogsTest, StartTurnLoadsTheFirstTurnAndShowsTheMessage)
{
    std::filesystem::create_directories(folder.path() / "Saves");
    OnlineClient& client = onlineClient();
    openOnlineService();
    const std::string scenario = writtenScenario();
    // The game is set up through the client's own calls instead of dialogs, since this test is
    // about what happens after it exists.
    ASSERT_TRUE(client.account.registerAccount("anna", "a", "a@x.y"));
    ASSERT_TRUE(client.account.registerAccount("bob", "b", "b@x.y"));
    client.account.setAccountNames("anna");
    ASSERT_TRUE(client.account.logInAccount("anna", "a"));
    ChallengeOffer offer;
    offer.gameName = "Journey";
    offer.filePath = scenario;
    // Side 1 moves first, so the new game waits for Anna as soon as Bob accepts.
    offer.challengerSide = 1;
    ASSERT_TRUE(client.challengeList.issueChallenge(offer));
    client.account.setAccountNames("bob");
    ASSERT_TRUE(client.account.logInAccount("bob", "b"));
    ASSERT_TRUE(client.challengeList.refreshChallengeList(false));
    ASSERT_TRUE(client.challengeList.acceptChallengeStep(client.challengeList.challenges.at(0), "hello"));
    // The client is a single shared object, so the reference above stays good although its
    // contents are reset.
    switchPlayer();

    int entered = 0;
    int menus = 0;
    // The hooks just count, which shows that the program goes over to play once and shows the game
    // menu once.
    pbemHooks().enterPlayState = [&entered] { ++entered; };
    pbemHooks().showGameMenu = [&menus] { ++menus; };
    logInFromStart("anna", "a");
    ASSERT_EQ(listedRows(), 1);
    // Nobody has moved yet, so the downloaded file is opened as the start of a game.
    EXPECT_EQ(onlineTurnLoadMode(client.gameList.games.at(0)), kLoadStartPbemGame);
    alerts.clear();
    thenAlert('1');
    click(rowButton("Start Turn", "Journey"));
    EXPECT_EQ(alerts, std::vector<std::string>{"START TURN: Start Turn|"});
    EXPECT_EQ(dialogCount(), 0);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(playMode, 'y');
    ASSERT_TRUE(client.gameList.currentOnlineGame.has_value());
    EXPECT_EQ(client.gameList.currentOnlineGame->gameName, "Journey");
    // The scenario in memory was emptied after it was written, so this name has come back through
    // the service.
    EXPECT_EQ(boundedText(scenarioFile.header.name, sizeof scenarioFile.header.name), "Journey");
    // The downloaded file is gone; its path stays as the loaded file's.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path() / "Saves"));
    EXPECT_NE(loadedScenarioPath().find("Saves"), std::string::npos);
    platform::Message posted;
    bool message = false;
    // Only command messages are taken from the queue. Bob's message is shown by a posted command,
    // so the test looks for that command and not for an open dialog.
    while (platform::peekMessage(posted, platform::WindowHandle::none, platform::WM_COMMAND, platform::WM_COMMAND,
                                 platform::PM_REMOVE))
        message = message || posted.wParam == static_cast<std::uintptr_t>(command_id::diplomacy);
    EXPECT_TRUE(message);
}

TEST_F(OnlineDialogsTest, TurnFileThatIsNoGameIsDeletedAndTheGameStays)
{
    std::filesystem::create_directories(folder.path() / "Saves");
    OnlineClient& client = onlineClient();
    openOnlineService();
    const std::string junk = (folder.path() / "junk.sce").string();
    // The service takes the file as it is, so the bad content is first noticed when the turn is
    // loaded.
    std::ofstream(junk, std::ios::binary) << "NOT A GAME FILE";
    ASSERT_TRUE(client.account.registerAccount("anna", "a", "a@x.y"));
    ASSERT_TRUE(client.account.registerAccount("bob", "b", "b@x.y"));
    ASSERT_TRUE(client.account.logInAccount("anna", "a"));
    client.account.setAccountNames("anna");
    ChallengeOffer offer;
    offer.gameName = "Junk";
    offer.filePath = junk;
    offer.challengerSide = 1;
    ASSERT_TRUE(client.challengeList.issueChallenge(offer));
    client.account.setAccountNames("bob");
    ASSERT_TRUE(client.account.logInAccount("bob", "b"));
    ASSERT_TRUE(client.challengeList.refreshChallengeList(false));
    ASSERT_TRUE(client.challengeList.acceptChallengeStep(client.challengeList.challenges.at(0), ""));
    switchPlayer();

    logInFromStart("anna", "a");
    ASSERT_EQ(listedRows(), 1);
    // A failed load has to leave the play mode alone, so its value is noted before the click.
    const char modeBefore = playMode;
    alerts.clear();
    thenAlert('1');
    thenAlert();
    click(rowButton("Start Turn", "Junk"));
    ASSERT_EQ(alerts.size(), 2u);
    // The start of the text is compared, as the rest depends on the error.
    EXPECT_EQ(alerts[1].rfind("Error returned from server", 0), 0u);
    EXPECT_EQ(homeTab(), 2);
    EXPECT_EQ(requestsTo("download_instance"), 1);
    // The downloaded file is removed on failure too, and no game is left as the current one.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path() / "Saves"));
    EXPECT_FALSE(client.gameList.currentOnlineGame.has_value());
    EXPECT_EQ(playMode, modeBefore);
}

TEST_F(OnlineDialogsTest, RefusedCancelShowsTheErrorAndReopensTheFirstTab)
{
    OnlineClient& client = onlineClient();
    openOnlineService();
    const std::string file = (folder.path() / "f.sce").string();
    std::ofstream(file, std::ios::binary) << "X";
    ASSERT_TRUE(client.account.registerAccount("anna", "a", "a@x.y"));
    switchPlayer();
    logInFromStart("anna", "a");
    ChallengeOffer offer;
    offer.gameName = "Mine";
    offer.filePath = file;
    ASSERT_TRUE(client.challengeList.issueChallenge(offer));
    ASSERT_TRUE(client.challengeList.refreshChallengeList(false));
    // The list was fetched after the home dialog had opened; the click makes a new dialog that
    // shows it.
    click(tab("Challenges"));
    ASSERT_EQ(listedRows(), 1);
    // The challenge vanished at the service between the list and the click.
    server().reset();
    alerts.clear();
    thenAlert('1');
    thenAlert();
    click(rowButton("Cancel Challenge", "Mine"));
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[1].rfind("Error returned from server", 0), 0u);
    // The refusal does not leave the player on a closed dialog: the first tab is opened again
    // after the error.
    EXPECT_EQ(homeTab(), 0);
    EXPECT_EQ(dialogCount(), 1);
}

// ---- The journey with the other player in a program process of its own ----

std::string environmentText(const char* name)
{
    const char* value = std::getenv(name);
    // An unset variable gives an empty text, because a string cannot be made from a null pointer.
    return value != nullptr ? value : "";
}

// The other player's program, run by the journey below as a process of its own against the
// journey's service (skipped otherwise). Steps: "accept" (Bob accepts Anna's challenge with its
// password), "turn" (Bob starts the turn Anna uploaded, reads her message, plays and uploads).
TEST_F(OnlineDialogsTest, OtherPlayersProgram)
{
    const std::string step = environmentText("ZARVONNE_ONLINE_STEP");
    // In a normal run of the tests the variable is not set and the test ends here.
    if (step.empty())
        GTEST_SKIP() << "the other player's program: started by the online journey";
    std::filesystem::create_directories(folder.path() / "Saves");
    // SetUp pointed the client at this process's own service; from here on it uses the one the
    // other program started.
    onlineClient().settings.serviceUrl = environmentText("ZARVONNE_ONLINE_URL");
    // The findings are gathered as texts and checked by the program that started this one, which
    // reads them back from a file.
    std::map<std::string, std::string> result;
    logInFromStart("bob", "bobPW");
    result["login"] = std::to_string(onlineClient().loginState);
    if (step == "accept") {
        click(tab("Accept challenge"));
        result["listed"] = std::to_string(listedRows());
        comment = "good luck";
        thenAlert('1');
        thenPassword("sesame");
        click(rowButton("Accept Challenge", "Journey"));
        result["tab"] = std::to_string(homeTab());
    } else {
        result["tab"] = std::to_string(homeTab());
        result["listed"] = std::to_string(listedRows());
        int entered = 0;
        pbemHooks().enterPlayState = [&entered] { ++entered; };
        pbemHooks().showGameMenu = [] {};
        // A copy is taken before the turn is started, so the load mode describes the game as it
        // was listed.
        const auto games = onlineClient().gameList.games;
        if (!games.empty())
            result["mode"] = std::to_string(onlineTurnLoadMode(games.front()));
        thenAlert('1');
        click(rowButton("Start Turn", "Journey"));
        result["entered"] = std::to_string(entered);
        result["scenario"] = boundedText(scenarioFile.header.name, sizeof scenarioFile.header.name);
        if (onlineClient().gameList.currentOnlineGame)
            result["message"] = onlineClient().gameList.currentOnlineGame->miscData.pouchTextForDisplay();
        platform::Message posted;
        bool diplomacy = false;
        while (platform::peekMessage(posted, platform::WindowHandle::none, platform::WM_COMMAND, platform::WM_COMMAND,
                                     platform::PM_REMOVE))
            diplomacy = diplomacy || posted.wParam == static_cast<std::uintptr_t>(command_id::diplomacy);
        result["diplomacy"] = diplomacy ? "1" : "0";
        // Bob plays his turn and ends it: it goes up with his message.
        comment = "your move";
        // Ending the turn calls this hook, so it needs a function even though nothing is to be
        // shown.
        pbemHooks().switchMenu = [](std::string_view) {};
        endPbemTurn(0);
        auto* notice = dialogCount() > 0 ? dynamic_cast<PBEMAlertDialog*>(dialogStack().back().get()) : nullptr;
        // The last line of the notice says whether the turn was sent. Without a notice an empty
        // text is reported, and the comparison in the other program fails.
        result["notice"] = notice != nullptr ? notice->noticeLines().back() : "";
    }
    writeOwnProcessResult(environmentText("ZARVONNE_ONLINE_RESULT"), result);
}

class OnlineJourneyTest : public OnlineDialogsTest {
protected:
    // The other player's program for one step: this test program run again, as a process of its own.
    std::map<std::string, std::string> otherPlayer(const std::string& step)
    {
        // Each step has its own result file, so the second run cannot be taken for the first.
        const std::string resultFile = (folder.path() / (step + ".result")).string();
        return runTestInOwnProcess("OnlineDialogsTest.OtherPlayersProgram", "ZARVONNE_ONLINE_",
                                   {"ZARVONNE_ONLINE_STEP=" + step, "ZARVONNE_ONLINE_URL=" + server().baseUrl(),
                                    "ZARVONNE_ONLINE_RESULT=" + resultFile},
                                   resultFile);
    }
    static std::string at(const std::map<std::string, std::string>& m, const std::string& key)
    {
        const auto it = m.find(key);
        // A missing key gives a text that no check expects, so a step that stopped early is easy
        // to recognise in the failure.
        return it != m.end() ? it->second : "<missing>";
    }
};

TEST_F(OnlineJourneyTest, TurnPlayedAndUploaded_TheOtherProgramLoadsItAndPlays)
{
    ASSERT_NO_FATAL_FAILURE(annaChallengesBobWithPassword());
    ASSERT_EQ(listedRows(), 1);
    // Anna's dialogs are closed before Bob's program runs; her lists are fetched again at her next
    // login.
    closeAllDialogs();

    // Bob, in his own program, accepts with the password.
    const auto accepted = otherPlayer("accept");
    EXPECT_EQ(at(accepted, "listed"), "1");
    EXPECT_EQ(at(accepted, "tab"), "1") << "Anna moves first: Bob's program goes back to the tab";
    // Requests of the other process are counted here as well, since both programs talk to this one
    // service.
    ASSERT_EQ(requestsTo("accept_challenge"), 1);

    // Anna starts the first turn, plays it and ends it: it goes up with her message.
    switchPlayer();
    pbemHooks().enterPlayState = [] {};
    pbemHooks().showGameMenu = [] {};
    pbemHooks().switchMenu = [](std::string_view) {};
    logInFromStart("anna", "annaPW");
    ASSERT_EQ(homeTab(), 2);
    ASSERT_EQ(listedRows(), 1);
    thenAlert('1');
    click(rowButton("Start Turn", "Journey"));
    ASSERT_TRUE(onlineClient().gameList.currentOnlineGame.has_value());
    EXPECT_EQ(playMode, 'y');
    // The count is taken before the turn ends, so the later checks can look at the difference,
    // whatever was uploaded earlier.
    const int uploadsBefore = requestsTo("upload_instance");
    comment = "Over to you, Bob";
    endPbemTurn(0);
    ASSERT_EQ(requestsTo("upload_instance"), uploadsBefore + 1);
    // The stack is checked first, since the last element of an empty list must not be read.
    auto* notice = dialogCount() > 0 ? dynamic_cast<PBEMAlertDialog*>(dialogStack().back().get()) : nullptr;
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->noticeLines().back(), "has been sent to your opponent.");
    {
        const Json::Value requests = server().requests();
        const Json::Value* upload = lastRequestTo(requests, "upload_instance");
        ASSERT_NE(upload, nullptr);
        // An ordinary turn is not marked as over, in contrast to a resigned game.
        EXPECT_EQ((*upload)["query"].asString().find("GameOver=1"), std::string::npos);
        EXPECT_NE(fromHex((*upload)["body"].asString()).find("Over to you, Bob"), std::string::npos);
        // No password in any address; the account's only in the bodies of its own log-in and
        // registration, the challenge's in no body.
        for (const auto& r : requests) {
            const std::string path = r["path"].asString();
            const std::string address = path + "?" + r["query"].asString();
            const std::string body = fromHex(r["body"].asString());
            EXPECT_EQ(address.find("annaPW"), std::string::npos) << address;
            EXPECT_EQ(address.find("sesame"), std::string::npos) << address;
            EXPECT_EQ(body.find("sesame"), std::string::npos) << path;
            // Logging in and registering have to send the account's password, so those two bodies
            // are left out of the check.
            if (path.find("auth") == std::string::npos && path.find("register") == std::string::npos) {
                EXPECT_EQ(body.find("annaPW"), std::string::npos) << path;
            }
        }
    }
    closeAllDialogs();

    // Bob's program: the game is under "Load next turn"; "Start Turn" loads Anna's turn as a turn
    // file and shows her message; he plays and his turn goes up.
    const auto turn = otherPlayer("turn");
    EXPECT_EQ(at(turn, "tab"), "2");
    EXPECT_EQ(at(turn, "listed"), "1");
    // Anna moved last, so Bob's program opens the file as the other player's turn.
    EXPECT_EQ(at(turn, "mode"), std::to_string(kLoadOpenTurnFile));
    EXPECT_EQ(at(turn, "entered"), "1");
    EXPECT_EQ(at(turn, "scenario"), "Journey");
    EXPECT_EQ(at(turn, "message"), "Over to you, Bob");
    EXPECT_EQ(at(turn, "diplomacy"), "1");
    EXPECT_EQ(at(turn, "notice"), "has been sent to your opponent.");
    // One upload is Anna's from this process and one is Bob's from the other.
    EXPECT_EQ(requestsTo("upload_instance"), uploadsBefore + 2);
    // Anna's list: her turn again, with Bob's message.
    switchPlayer();
    logInFromStart("anna", "annaPW");
    ASSERT_EQ(homeTab(), 2);
    ASSERT_EQ(listedRows(), 1);
    EXPECT_EQ(onlineClient().gameList.games.at(0).miscData.pouchTextForDisplay(), "your move");
    // Entries may still be waiting in memory; without the flush the file could be read before they
    // are written.
    onlineRequestLog().flush();
    std::ifstream log(folder.path() / "json.log", std::ios::binary);
    const std::string logged{std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
    // This comes first because an empty log would pass both of the checks below without proving
    // anything.
    EXPECT_FALSE(logged.empty());
    EXPECT_EQ(logged.find("annaPW"), std::string::npos);
    EXPECT_EQ(logged.find("sesame"), std::string::npos);
}

}  // namespace
}  // namespace zarvonne::test
