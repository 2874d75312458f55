// What the buttons and tabs of the online service's home, login and registration dialogs do:
// issue a challenge from a chosen scenario, change tab, go back to the start dialog, keep the
// typed login, log in and register.
#pragma once

#include "pbem/online_lists.h"
#include "pbem/online_records.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class BaseDialog;
class InputComponent;
class TextComponent;

// The service's requests and the screens the actions open. The online client and the online
// dialogs provide them; tests put their own in place.
class OnlineActionServices {
public:
    virtual ~OnlineActionServices() = default;
    virtual bool issueChallengeRequest(const ChallengeOffer& offer) = 0;
    // Logs in with the client's login and password.
    virtual bool runOnlineLogin() = 0;
    virtual bool refreshChallengeList(bool reportFailures) = 0;
    virtual bool refreshGameList(bool reportFailures) = 0;
    virtual std::string lastServerErrorComment() = 0;
    virtual bool registerAccount(const std::string& login, const std::string& password, const std::string& email) = 0;
    // Writes the options file (after a registration was accepted).
    virtual void saveOptions() = 0;
    // The scenario browser in challenge mode: the chosen path (empty when cancelled); the play
    // mode it leaves in `playMode`.
    virtual std::string chooseChallengeScenario() = 0;
    // The password prompt: false when cancelled; the typed text may be empty.
    virtual bool promptForPassword(std::string_view title, std::string& password) = 0;
    virtual std::shared_ptr<BaseDialog> makeHomeDialog(int tab) = 0;
    virtual std::shared_ptr<BaseDialog> makeLoginDialog(const std::string& message) = 0;
    virtual std::shared_ptr<BaseDialog> makeStartDialog() = 0;
};

// The services in use; the client's own until another is set (null sets the client's back).
OnlineActionServices& onlineActionServices();
void setOnlineActionServices(OnlineActionServices* services);
// The client's own services, for a replacement that changes only some of them.
OnlineActionServices& clientOnlineServices();

inline constexpr int kOnlineHomeTabs = 5;
inline constexpr int kLoadNextTurnTab = 2;

// The game summary of a new challenge from the loaded scenario: `units` counted beforehand, the
// time-zone bias in minutes, and whether a challenge password was typed (the summary goes to
// every player, so it says only that one exists).
MiscData challengeMiscData(int units, int gmtOffset, bool passwordTyped);
// Units of both forces holding at least one item of equipment.
int countUnitsWithEquipment();
// A server's comment as plain text for a message line: control characters out, cut to 200 bytes.
std::string plainServerComment(std::string_view comment);

// ---- The click actions; each reports the click as handled ----

// The home dialog's "Create a challenge".
bool issueChallenge();
// The home dialog's "Close" and the login dialog's exit: the start dialog in place of the top one.
bool leaveOnlineService();
// A tab of the home dialog, also the one shown: a new home dialog on `tab` in place of the top.
bool showOnlineTab(int tab);

// The typed login and password copied into the client, so that a rebuilt panel shows them.
void keepLoginTexts(const InputComponent* login, const InputComponent* password);
// The two check boxes of the login dialog: keep the texts, toggle, rebuild, refresh.
bool toggleShowPassword(const InputComponent* login, const InputComponent* password, bool& showPassword,
                        const std::function<void()>& rebuildLoginPanel);
bool toggleSavePassword(const InputComponent* login, const InputComponent* password,
                        const std::function<void()>& rebuildLoginPanel);
// The login button.
bool logIn(const InputComponent* login, const InputComponent* password);

// The registration dialog's inputs and message line.
struct RegistrationFields {
    const InputComponent* login = nullptr;
    const InputComponent* email = nullptr;
    const InputComponent* password = nullptr;
    const InputComponent* passwordAgain = nullptr;
    TextComponent* message = nullptr;
};
// The registration dialog's submit: checks, registers, closes or says why not.
bool submitRegistration(const RegistrationFields& fields);
