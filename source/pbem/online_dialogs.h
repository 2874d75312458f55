// The small dialogs of the online service: the challenge password, the login and the new account.
// Their buttons run the actions of pbem/online_actions.h.
#pragma once

#include "ui/base_dialog.h"

#include <string>
#include <string_view>

class BaseStackPanel;
class InputComponent;
class LargeCheckBoxComponent;
class TextComponent;

// The login dialog and the password dialog share one id, and so one remembered place.
inline constexpr int kOnlineLoginDialogId = 50;
inline constexpr int kCreateLoginDialogId = 45;
inline constexpr const char* kChallengePasswordTitle = "Enter the password for this challenge (Optional)";
inline constexpr int kLoginInputChars = 20;
inline constexpr int kAccountInputChars = 40;
inline constexpr int kLoginCommentChars = 40;

// Calls `shown` with each character a dialog shows of `text`, at most `characters` of them:
// whole UTF-8 characters only, control characters and stray bytes left out.
template <typename Shown>
void forEachShownCharacter(std::string_view text, std::size_t characters, Shown&& shown)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size() && count < characters;) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const std::size_t length = byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 0;
        bool whole = length != 0 && i + length <= text.size();
        for (std::size_t k = 1; whole && k < length; ++k)
            whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (!whole || (length == 1 && (byte < 0x20 || byte == 0x7F))) {
            ++i;
            continue;
        }
        shown(text.substr(i, length));
        ++count;
        i += length;
    }
}

// The text as a dialog shows it: control characters out, at most `characters` whole characters.
std::string shownOnlineText(std::string_view text, std::size_t characters);

class PasswordDialog : public BaseDialog {
public:
    explicit PasswordDialog(std::string titleText);
    int dialogId() const override { return kOnlineLoginDialogId; }
    void buildPanels() override;
    void buildPasswordPanel();
    void buildPasswordRows(BaseStackPanel& panel);

    std::string result;
    // Cancelling is its own flag: a typed password may read like any word.
    bool cancelled = false;
    std::string titleText;
    InputComponent* passwordInput = nullptr;
    LargeCheckBoxComponent* showPasswordBox = nullptr;
    bool showPassword = false;
    BaseStackPanel* contentPanel = nullptr;
};

// The password dialog, waited for: false and an empty text when cancelled, else true and the
// typed text (empty when the dialog was closed without a button).
bool askChallengePassword(std::string& password, std::string_view title);

class PBEMLoginDialog : public BaseDialog {
public:
    explicit PBEMLoginDialog(std::string message);
    int dialogId() const override { return kOnlineLoginDialogId; }
    void buildPanels() override;
    void buildLoginPanel();
    void buildLoginRows(BaseStackPanel& panel);

    InputComponent* loginInput = nullptr;
    InputComponent* passwordInput = nullptr;
    LargeCheckBoxComponent* savePasswordBox = nullptr;
    LargeCheckBoxComponent* showPasswordBox = nullptr;
    bool showPassword = false;
    std::string message;
    BaseStackPanel* contentPanel = nullptr;
};

// The login dialog's "Create an account": the new-account dialog, waited for, then the login
// rows again with what it left in the client.
bool openAccountCreation(PBEMLoginDialog& login);

class PBEMCreateLoginDialog : public BaseDialog {
public:
    PBEMCreateLoginDialog();
    int dialogId() const override { return kCreateLoginDialogId; }
    void buildPanels() override;
    void buildContent();
    void buildRows(BaseStackPanel& panel);
    // The typed texts kept across a rebuild.
    void keepTypedTexts();
    bool createAccount();

    InputComponent* loginInput = nullptr;
    InputComponent* emailInput = nullptr;
    InputComponent* passwordInput = nullptr;
    InputComponent* passwordAgainInput = nullptr;
    TextComponent* messageText = nullptr;
    LargeCheckBoxComponent* showPasswordBox = nullptr;
    bool showPassword = false;
    std::string login, email, password, passwordAgain, messageLine;
    BaseStackPanel* contentPanel = nullptr;
};
