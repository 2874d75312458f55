// The actions of the online home, login and registration dialogs.
#include "pbem/online_actions.h"

#include "base/game_host.h"
#include "base/text_conversion.h"
#include "base/text_helpers.h"
#include "dialogs/information/scenario_browser.h"
#include "dialogs/information/start_dialog.h"
#include "files/scenario_file.h"
#include "files/scenario_loading.h"
#include "graphics/classic_boxes.h"
#include "graphics/screen_buffers.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "panels/status_line.h"
#include "pbem/online_client.h"
#include "pbem/online_client_services.h"
#include "pbem/online_dialogs.h"
#include "pbem/online_home_dialog.h"
#include "platform/main_window.h"
#include "platform/time_zone.h"
#include "text/game_text.h"
#include "ui/alert_dialog.h"
#include "ui/dialog_services.h"
#include "ui/dialog_stack.h"
#include "ui/input_component.h"
#include "ui/text_components.h"

#include <algorithm>

namespace {

// Carries out the clicks of the online home, login and registration dialogs. Each action reaches
// the service and the next screen through onlineActionServices(), which is ClientServices unless
// another object has been set. Typed texts are first stored in the shared OnlineClient, because
// the login and registration steps take no arguments and the rebuilt panels show what is stored
// there. An action then closes or replaces the top dialog, makes its request and opens the screen
// that fits the result. The actions return true even when the request fails, since the value only
// says that the click was handled.
constexpr std::size_t kMaxPathChars = 260;
constexpr std::size_t kMaxCommentBytes = 200;

// The client's requests, the browser in challenge mode and the online dialogs.
class ClientServices : public OnlineActionServices {
public:
    bool issueChallengeRequest(const ChallengeOffer& offer) override { return ::issueChallengeRequest(offer); }
    // The account name is set before the login step, so it holds the typed name whether or not the
    // login succeeds.
    bool runOnlineLogin() override
    {
        OnlineClient& client = onlineClient();
        client.account.setAccountNames(client.onlineLoginName);
        return client.loginStep();
    }
    bool refreshChallengeList(bool reportFailures) override { return ::refreshChallengeList(reportFailures); }
    bool refreshGameList(bool reportFailures) override { return ::refreshGameList(reportFailures); }
    std::string lastServerErrorComment() override { return ::lastServerErrorComment(); }
    // The registration dialog has put the three texts into the client already.
    bool registerAccount(const std::string&, const std::string&, const std::string&) override
    {
        // The arguments are ignored here, so a caller must fill the client's login, e-mail and
        // password before calling, as submitRegistration does.
        return onlineClient().registerStep();
    }
    // registerStep wrote the options file on success.
    void saveOptions() override {}
    std::string chooseChallengeScenario() override { return chooseScenarioToPlay(true); }
    bool promptForPassword(std::string_view title, std::string& password) override
    {
        return askChallengePassword(password, title);
    }
    std::shared_ptr<BaseDialog> makeHomeDialog(int tab) override { return std::make_shared<InitDialogNew>(tab); }
    std::shared_ptr<BaseDialog> makeLoginDialog(const std::string& message) override
    {
        return std::make_shared<PBEMLoginDialog>(message);
    }
    std::shared_ptr<BaseDialog> makeStartDialog() override { return std::make_shared<StartDialog>(); }
};

// Returns a reference to the pointer itself, so that setOnlineActionServices can exchange it. Both
// statics are made on the first call, the object before the pointer to it.
OnlineActionServices*& servicesInUse()
{
    static ClientServices client;
    static OnlineActionServices* current = &client;
    return current;
}

// A services object may return null to open no screen; the dialog stack is then left as it is.
void pushIfMade(const std::shared_ptr<BaseDialog>& dialog)
{
    if (dialog != nullptr)
        pushDialog(dialog);
}

void replaceTopIfMade(const std::shared_ptr<BaseDialog>& dialog)
{
    if (dialog != nullptr)
        replaceTopDialog(dialog);
}

void showStatusLinePanel()
{
    // A non-modal dialog is refreshed only while this flag is set.
    if (std::shared_ptr<MapPanelStatusLine> panel = statusLinePanel())
        panel->visible = true;
}

// A missing input reads as empty text, so the checks in submitRegistration need no null tests of
// their own.
std::string inputText(const InputComponent* input) { return input != nullptr ? input->text : std::string(); }

}  // namespace

OnlineActionServices& onlineActionServices() { return *servicesInUse(); }

// A second object beside the one in servicesInUse. The class has no fields and both work on the
// same onlineClient(), so it makes no difference which one is called.
OnlineActionServices& clientOnlineServices()
{
    static ClientServices client;
    return client;
}

void setOnlineActionServices(OnlineActionServices* services)
{
    // Bound on the first call, before the next line changes the pointer, so it keeps referring to
    // the client's own services. The order of these two lines matters. A replacement is only
    // borrowed: it must stay alive until another one, or null, is set.
    static OnlineActionServices& client = *servicesInUse();
    servicesInUse() = services != nullptr ? services : &client;
}

int countUnitsWithEquipment()
{
    int count = 0;
    for (int i = 0; i < kUnitCount; ++i)
        if (unitHasEquipment(&unitTable[i]))
            ++count;
    return count;
}

// Reads the loaded scenario's header, calendar and map size from the program's globals, so the
// scenario must be loaded before the call.
MiscData challengeMiscData(int units, int gmtOffset, bool passwordTyped)
{
    const ScenarioHeader& header = scenarioFile.header;
    // The names sit in fixed-size arrays, so the read is bounded by the array size instead of
    // relying on a terminator.
    const std::string force1(boundedText(header.forceName1, sizeof header.forceName1));
    const std::string force2(boundedText(header.forceName2, sizeof header.forceName2));
    MiscData data;
    data.startYear = scenarioCalendar.startYear;
    data.rounds = scenarioCalendar.finalTurn;
    data.units = units;
    // The largest valid column and row.
    data.mapSize = std::to_string(mapMaxColumn) + "x" + std::to_string(mapMaxRow);
    data.expertise = 2;
    data.turnsPerWeek = 3;
    data.gmtOffset = gmtOffset;
    // Player 1 is the side that moves first: with firstPlayer 1, force 2's name goes to
    // player1Side and force 1's to player2Side; with any other value the names keep their order.
    const bool force2First = header.firstPlayer == 1;
    data.player1Side = force2First ? force2 : force1;
    data.player2Side = force2First ? force1 : force2;
    data.language = "English";
    // Every player sees the summary: it tells only that a password is asked.
    data.playerPassword = std::string(passwordTyped ? 1 : 0, '*');
    return data;
}

std::string plainServerComment(std::string_view comment)
{
    std::string plain;
    for (char c : comment) {
        if (plain.size() >= kMaxCommentBytes)
            break;
        // A plain char may be signed, and then the bytes of a UTF-8 letter such as 0xC3 would be
        // negative and fall under the 0x20 test. As unsigned values they pass, and only control
        // characters are dropped.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            continue;
        plain.push_back(c);
    }
    return cutUtf8(plain, kMaxCommentBytes);
}

// Asks for everything that can be cancelled first, the scenario and then the password, and only
// afterwards closes the dialog and loads the file. Cancelling the password therefore changes
// nothing on the dialog stack here.
bool issueChallenge()
{
    OnlineActionServices& services = onlineActionServices();
    std::string path = services.chooseChallengeScenario();
    // A cancelled browser has put its own successor up already: nothing more to do.
    if (path.empty() || path.size() > kMaxPathChars)
        return true;
    std::string password;
    if (!services.promptForPassword(SET_PASSWORD_TITLE, password))
        return true;
    closeDialog(nullptr, 0, 0);
    showBusyNotice(false);
    // The probe comes first, and a result of 0 skips the load. A failure of either ends with the
    // same alert, and no offer is built.
    if (probeScenarioFile(path) == 0 || !loadScenarioFile(path, kLoadOpenScenario)) {
        showStatusLinePanel();
        showAlert(PBEM_CREATE_CHALLENGE_TITLE, FAILED_STRING, "OK");
        platform::invalidateWindow(mainWindow);
        return true;
    }
    showStatusLinePanel();
    ChallengeOffer offer;
    offer.gameName = std::string(boundedText(scenarioFile.header.name, sizeof scenarioFile.header.name));
    offer.filePath = path;
    offer.paired = false;
    offer.playersNum = 2;
    offer.initialTurnNum = 0;
    offer.sidesNum = 2;
    offer.productId = 0;
    // 'v': the computer would have played force 2, so the challenger takes force 1.
    offer.challengerSide = playMode == 'v' ? 1 : 2;
    offer.challengePassword = password;
    // The units are counted from the unit table that the load above has filled, so this cannot
    // move ahead of it. The summary is told only whether a password was typed; the password itself
    // travels in challengePassword.
    offer.miscData = challengeMiscData(countUnitsWithEquipment(), platform::timeZoneBiasMinutes(), !password.empty());
    const bool sent = services.issueChallengeRequest(offer);
    showAlert(PBEM_CREATE_CHALLENGE_TITLE, sent ? SUCCESS_STRING : FAILED_STRING, "OK");
    // The home dialog comes back on tab 0 whether or not the offer was accepted.
    pushIfMade(services.makeHomeDialog(0));
    return true;
}

bool leaveOnlineService()
{
    replaceTopIfMade(onlineActionServices().makeStartDialog());
    return true;
}

bool showOnlineTab(int tab)
{
    // Valid tabs run from 0 to 4; a 5 or a -1 leaves the present dialog in place and still counts
    // as handled.
    if (tab < 0 || tab >= kOnlineHomeTabs)
        return true;
    replaceTopIfMade(onlineActionServices().makeHomeDialog(tab));
    return true;
}

// A null input leaves the text stored earlier untouched, rather than emptying it.
void keepLoginTexts(const InputComponent* login, const InputComponent* password)
{
    OnlineClient& client = onlineClient();
    if (login != nullptr)
        client.onlineLoginName = login->text;
    if (password != nullptr)
        client.onlinePassword = password->text;
}

bool toggleShowPassword(const InputComponent* login, const InputComponent* password, bool& showPassword,
                        const std::function<void()>& rebuildLoginPanel)
{
    // Must come before the rebuild, which fills the panel from the client: anything typed since
    // the last store would otherwise be lost.
    keepLoginTexts(login, password);
    showPassword = !showPassword;
    if (rebuildLoginPanel)
        rebuildLoginPanel();
    refreshTopDialog();
    return true;
}

bool toggleSavePassword(const InputComponent* login, const InputComponent* password,
                        const std::function<void()>& rebuildLoginPanel)
{
    keepLoginTexts(login, password);
    OnlineClient& client = onlineClient();
    // Any value other than 0 counts as set and turns to 0, so the result is always 0 or 1.
    client.passwordStored = client.passwordStored != 0 ? 0 : 1;
    if (rebuildLoginPanel)
        rebuildLoginPanel();
    refreshTopDialog();
    return true;
}

bool logIn(const InputComponent* login, const InputComponent* password)
{
    OnlineActionServices& services = onlineActionServices();
    // Stored before the dialog closes, because the inputs belong to it and are not read again. The
    // login step then works from the client's copy.
    keepLoginTexts(login, password);
    closeDialog(nullptr, 0, 0);
    showBusyNotice(false);
    if (services.runOnlineLogin()) {
        // The lists are fetched before the home dialog is made, so it opens with current entries.
        // Their results are not tested: the dialog opens even if a refresh fails.
        services.refreshChallengeList(true);
        services.refreshGameList(true);
        pushIfMade(services.makeHomeDialog(kLoadNextTurnTab));
        return true;
    }
    // The old dialog is gone, so the reason goes into a new login dialog. A comment that is empty,
    // or holds nothing but control characters, gives way to the standard text.
    const std::string comment = plainServerComment(services.lastServerErrorComment());
    pushIfMade(services.makeLoginDialog(comment.empty() ? std::string(PBEM_BAD_LOGIN) : comment));
    return true;
}

// Checks the fields locally before anything is sent. A refused field returns with the dialog still
// open and the client's stored texts unchanged.
bool submitRegistration(const RegistrationFields& fields)
{
    OnlineActionServices& services = onlineActionServices();
    const std::string password = inputText(fields.password);
    // Exact comparison: letter case counts.
    if (password != inputText(fields.passwordAgain)) {
        showAlert("MISMATCHED PASSWORDS", "Passwords do not match each other", "OK");
        return true;
    }
    const std::string email = inputText(fields.email);
    // Both characters must occur, in any position: "ann@host" is refused for want of a dot.
    if (email.find('@') == std::string::npos || email.find('.') == std::string::npos) {
        showAlert("INVALID EMAIL", "The email doesn't look correct", "OK");
        return true;
    }
    OnlineClient& client = onlineClient();
    // The three texts must be in the client before the request, because the client's own
    // registerAccount reads them from there and not from its arguments.
    client.onlineLoginName = inputText(fields.login);
    client.onlineEmail = email;
    client.onlinePassword = password;
    const bool accepted = services.registerAccount(client.onlineLoginName, password, email);
    if (accepted) {
        services.saveOptions();
        // The message line is emptied while the dialog still exists; it is not touched after the
        // close.
        if (fields.message != nullptr)
            fields.message->setText("");
        closeDialog(nullptr, 0, 0);
        return true;
    }
    const std::string comment = plainServerComment(services.lastServerErrorComment());
    // The dialog stays open with its inputs, so the player can correct them and submit again. The
    // refresh below brings the new message to the screen.
    if (fields.message != nullptr)
        fields.message->setText(comment.empty() ? std::string(PBEM_BAD_LOGIN) : comment);
    refreshTopDialog();
    return true;
}
