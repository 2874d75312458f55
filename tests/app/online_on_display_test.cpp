// The online service's dialogs in the program as started, drawn into the window against the local
// test service: the login dialog with its masked password, the new-account dialog, the home
// dialog on each of its five tabs with the lists; and the turn message editor, a real dialog of
// the toolkit shown only on a display, typed into and closed by keys. Run again under Xvfb with a
// picture of each.
#include "real_startup_fixture.h"

#include "dialogs/information/start_dialog.h"
#include "files/program_folders.h"
#include "graphics/presentation.h"
#include "graphics/screen_layout.h"
#include "pbem/online_client.h"
#include "pbem/online_client_services.h"
#include "pbem/online_dialogs.h"
#include "pbem/online_home_dialog.h"
#include "pbem/online_list_panels.h"
#include "pbem/online_lists.h"
#include "pbem/test_server_fixture.h"
#include "platform/platform_app.h"
#include "platform/text_editor_dialog.h"
#include "ui/button_components.h"
#include "ui/dialog_services.h"
#include "ui/game_components.h"
#include "ui/input_component.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#if defined(ZARVONNE_SCENARIOS_DIR) && defined(ZARVONNE_PROGRAM_FILE)

namespace {

using zarvonne::test::PbemTestServer;

class OnlineOnDisplayTest : public RealStartupTest {
protected:
    static void SetUpTestSuite() { server_ = std::make_unique<PbemTestServer>(); }
    static void TearDownTestSuite() { server_.reset(); }

    // The program at its entry screen, pointed at the test service. Call through ASSERT_NO_FATAL_FAILURE.
    void startAtEntryScreen()
    {
        ASSERT_TRUE(server_->running());
        server_->reset();
        ASSERT_NO_FATAL_FAILURE(RealStartupTest::startAtEntryScreen());
        OnlineClient& c = onlineClient();
        c.settings.serviceUrl = server_->baseUrl();
        c.loginState = 0;
        c.onlineLoginName.clear();
        c.onlinePassword.clear();
        c.passwordStored = 0;
        c.gameList.games.clear();
        c.gameList.currentOnlineGame.reset();
        c.challengeList.challenges.clear();
        openOnlineService();
    }
    void TearDown() override
    {
        onlineClient().loginState = 0;
        onlineClient().gameList.currentOnlineGame.reset();
        RealStartupTest::TearDown();
    }

    static platform::Surface shown(const std::string& name)
    {
        presentScreen(true, false);
        copyScreenToWindow(true, true);
        handlePending();
        return windowPicture(name);
    }
    // A left click on a component of the top dialog, as the window gets it.
    static void click(const BaseComponent& c)
    {
        const platform::Rect r = screenRectOf(*topDialog(), c);
        const int x = r.left + (r.right - r.left) / 2;
        const int y = r.top + (r.bottom - r.top) / 2;
        moveMouseTo(x, y);
        send(platform::WM_LBUTTONDOWN, 1, platform::makeLParam(x, y));
        send(platform::WM_LBUTTONUP, 0, platform::makeLParam(x, y));
        handlePending();
    }
    static TabbarComponentHorizontal* tab(const BaseDialog& dialog, int index)
    {
        const auto tabs = visibleComponentsOf<TabbarComponentHorizontal>(dialog);
        return index < static_cast<int>(tabs.size()) ? tabs[static_cast<std::size_t>(index)] : nullptr;
    }
    static WideTextButtonComponent* textButton(const BaseDialog& dialog, const std::string& caption)
    {
        for (auto* b : visibleComponentsOf<WideTextButtonComponent>(dialog))
            if (b->caption == caption)
                return b;
        return nullptr;
    }

    // Anna's two challenges, one of them accepted by Bob: a game waiting for Anna's first turn.
    static void serviceWithGames()
    {
        OnlineClient& client = onlineClient();
        ASSERT_TRUE(client.account.registerAccount("anna", "annaPW", "anna@example.org"));
        ASSERT_TRUE(client.account.registerAccount("bob", "bobPW", "bob@example.org"));
        client.account.setAccountNames("anna");
        ASSERT_TRUE(client.account.logInAccount("anna", "annaPW"));
        for (const char* name : {"Verrin Crossing", "River line"}) {
            ChallengeOffer offer;
            offer.gameName = name;
            offer.filePath = sampleScenario();
            offer.challengerSide = 1;
            ASSERT_TRUE(client.challengeList.issueChallenge(offer));
        }
        client.account.setAccountNames("bob");
        ASSERT_TRUE(client.account.logInAccount("bob", "bobPW"));
        ASSERT_TRUE(client.challengeList.refreshChallengeList(false));
        ASSERT_EQ(client.challengeList.challenges.size(), 2u);
        ASSERT_TRUE(client.challengeList.acceptChallengeStep(client.challengeList.challenges.at(1), "hello"));
        client.loginState = 0;
        client.account.accountName.clear();
    }

private:
    static inline std::unique_ptr<PbemTestServer> server_;
};

TEST_F(OnlineOnDisplayTest, LoginNewAccountAndHomeTabsDrawnInTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(startAtEntryScreen());
    ASSERT_NO_FATAL_FAILURE(serviceWithGames());
    const platform::Surface entry = shown("online-0-entry");

    // PLAY ONLINE: the service is up, the login dialog opens.
    openOnlinePlay();
    handlePending();
    auto login = std::dynamic_pointer_cast<PBEMLoginDialog>(topDialog());
    ASSERT_NE(login, nullptr);
    login->loginInput->text = "carol";
    login->passwordInput->text = "secret";
    login->RefreshDialog(true);
    const platform::Surface withLogin = shown("online-1-login");
    EXPECT_FALSE(expectTextsShown(withLogin, *login, "login dialog").empty());
    EXPECT_LT(sameShare(entry, withLogin, boxOf(*login)), 0.5) << "the dialog is drawn";
    // The masked field: two passwords of one length look alike, another length does not.
    const platform::Rect field = screenRectOf(*login, *login->passwordInput);
    login->passwordInput->text = "public";
    login->RefreshDialog(true);
    const platform::Surface sameLength = shown("online-1-login-other-password");
    // (The caret may blink between two pictures.)
    const double alike = sameShare(withLogin, sameLength, field);
    EXPECT_GE(alike, 0.98);
    login->passwordInput->text = "pub";
    login->RefreshDialog(true);
    EXPECT_LT(sameShare(withLogin, shown("online-1-login-shorter"), field), alike);

    // "Create an account": the new-account dialog, looked at and filled while it waits.
    bool sawNewAccount = false;
    whenIdle([&, this] {
        auto account = std::dynamic_pointer_cast<PBEMCreateLoginDialog>(topDialog());
        if (account == nullptr) {
            send(platform::WM_KEYDOWN, platform::VK_ESCAPE);
            return;
        }
        sawNewAccount = true;
        account->loginInput->text = "carol";
        account->emailInput->text = "carol@example.org";
        account->passwordInput->text = "carolPW";
        account->passwordAgainInput->text = "carolPW";
        account->RefreshDialog(true);
        const platform::Surface withAccount = shown("online-2-new-account");
        EXPECT_FALSE(expectTextsShown(withAccount, *account, "new-account dialog").empty());
        // Both password rows masked: the picture shows no letters of the password.
        EXPECT_EQ(account->passwordInput->shownText(), "*******");
        EXPECT_EQ(account->passwordAgainInput->shownText(), "*******");
        platform::postMessage(mainWindow, platform::WM_KEYDOWN, platform::VK_RETURN);
    });
    WideTextButtonComponent* create = textButton(*login, "Create an account");
    ASSERT_NE(create, nullptr);
    click(*create);
    stopIdleSteps();
    EXPECT_TRUE(sawNewAccount);

    // Logged in as Bob: the home dialog, its fixed panel inside the layout.
    login = std::dynamic_pointer_cast<PBEMLoginDialog>(topDialog());
    ASSERT_NE(login, nullptr);
    login->loginInput->text = "bob";
    login->passwordInput->text = "bobPW";
    send(platform::WM_KEYDOWN, platform::VK_RETURN);
    handlePending();
    auto home = std::dynamic_pointer_cast<InitDialogNew>(topDialog());
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->root->children.front()->preferredWidth, std::max(layoutArea.width - 120, 320));
    EXPECT_EQ(home->root->children.front()->preferredHeight, std::max(layoutArea.height - 120, 240));
    // The tab row needs about 1,030 pixels: a narrower window (the offscreen run's) cuts the
    // dialog at both sides, so there the whole-dialog checks wait for a display wide enough.
    const bool wholeShown = boxOf(*home).left >= 0 && boxOf(*home).right <= entry.width();
    if (!wholeShown)
        std::printf("home dialog %d pixels wide in a window of %d: cut off, letters and edges not checked\n",
                    home->rootBox().width, entry.width());

    // Each tab, chosen by a click: drawn selected, its list and its buttons.
    const int listed[5] = {0, 1, 0, 1, 0};
    std::vector<platform::Surface> pictures;
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        TabbarComponentHorizontal* t = tab(*home, k);
        ASSERT_NE(t, nullptr);
        click(*t);
        home = std::dynamic_pointer_cast<InitDialogNew>(topDialog());
        ASSERT_NE(home, nullptr);
        ASSERT_EQ(home->selectedTab, k);
        ASSERT_NE(home->list, nullptr);
        EXPECT_EQ(home->list->rowCount(), listed[k]);
        pictures.push_back(shown("online-3-home-tab-" + std::to_string(k)));
        const platform::Surface& picture = pictures.back();
        if (wholeShown) {
            EXPECT_FALSE(expectTextsShown(picture, *home, "home tab " + std::to_string(k)).empty());
            const platform::Rect box = boxOf(*home);
            EXPECT_GE(box.top, 0);
            EXPECT_LE(box.bottom, picture.height());
        }
        // The button column: "Close" always, "Create a challenge" on the first tab only.
        WideTextButtonComponent* close = textButton(*home, "Close");
        ASSERT_NE(close, nullptr);
        EXPECT_LT(sameShare(entry, picture, screenRectOf(*home, *close)), 0.5);
        EXPECT_EQ(textButton(*home, "Create a challenge") != nullptr, k == 0);
    }
    // A tab looks different selected than not: the same place in two pictures.
    for (int k = 0; k < 5; ++k) {
        const platform::Rect place = screenRectOf(*home, *tab(*home, k));
        const int other = (k + 1) % 5;
        EXPECT_LT(sameShare(pictures[static_cast<std::size_t>(k)], pictures[static_cast<std::size_t>(other)], place), 0.9)
            << "tab " << k;
    }
    // Close: back to the start dialog.
    send(platform::WM_KEYDOWN, platform::VK_ESCAPE);
    handlePending();
    EXPECT_NE(dynamic_cast<StartDialog*>(topDialog().get()), nullptr);
}

// The turn message editor is a real dialog of the toolkit: only a display shows it.
TEST_F(OnlineOnDisplayTest, TurnMessageEditorTypedIntoAndClosedByKeys)
{
    if (platform::isHeadless())
        GTEST_SKIP() << "the text editor is shown only on a display";
    ASSERT_NO_FATAL_FAILURE(startAtEntryScreen());
    const char* folder = std::getenv("ZARVONNE_SCREENSHOT_DIR");
    auto keep = [folder](QWidget* w, const std::string& name) {
        if (folder != nullptr && *folder != '\0') {
            std::filesystem::create_directories(folder);
            w->grab().save(QString::fromStdString((std::filesystem::path(folder) / (name + ".png")).string()));
        }
    };
    auto key = [](QWidget* target, int code, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
    };
    // Polls until the editor is up and shown, then runs `act` on it once.
    auto whenEditorShown = [](std::function<void(QWidget*)> act) {
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
            QWidget* editor = QApplication::activeModalWidget();
            if (editor == nullptr || editor->objectName() != QStringLiteral("LongTextEditor") || !editor->isVisible())
                return;
            poll->stop();
            poll->deleteLater();
            act(editor);
        });
        poll->start(20);
    };

    std::string typedPicture;
    whenEditorShown([&](QWidget* editor) {
        auto* edit = editor->findChild<QPlainTextEdit*>(QStringLiteral("LongText"));
        ASSERT_NE(edit, nullptr);
        keep(editor, "text-editor-opened");
        edit->moveCursor(QTextCursor::End);
        for (const char c : std::string(" Hold the bridge."))
            key(edit, c == ' ' ? Qt::Key_Space : Qt::Key_A, QString(QChar(c)));
        key(edit, Qt::Key_Return, QStringLiteral("\r"));
        for (const char c : std::string("Anna"))
            key(edit, Qt::Key_A, QString(QChar(c)));
        keep(editor, "text-editor-typed");
        typedPicture = edit->toPlainText().toStdString();
        // Space on OK presses it.
        QPushButton* ok = nullptr;
        for (QPushButton* b : editor->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("OK"))
                ok = b;
        ASSERT_NE(ok, nullptr);
        key(ok, Qt::Key_Space, QStringLiteral(" "));
    });
    const auto accepted =
        platform::editLongText({"Turn message", "Turn 3, 12 June\r\nAll quiet.", 16383}, mainWindow);
    ASSERT_TRUE(accepted.has_value());
    EXPECT_EQ(*accepted, "Turn 3, 12 June\r\nAll quiet. Hold the bridge.\r\nAnna");
    EXPECT_EQ(typedPicture, "Turn 3, 12 June\nAll quiet. Hold the bridge.\nAnna");

    // Escape cancels whatever was typed.
    whenEditorShown([&](QWidget* editor) {
        auto* edit = editor->findChild<QPlainTextEdit*>(QStringLiteral("LongText"));
        ASSERT_NE(edit, nullptr);
        key(edit, Qt::Key_A, QStringLiteral("x"));
        keep(editor, "text-editor-before-escape");
        key(edit, Qt::Key_Escape);
    });
    EXPECT_FALSE(platform::editLongText({"Turn message", "kept", 16383}, mainWindow).has_value());
}

}  // namespace

#endif
