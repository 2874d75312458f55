// The challenge password, login and new-account dialogs.
#include "pbem/online_dialogs.h"

#include "base/text_conversion.h"
#include "dialogs/units/list_dialog_parts.h"
#include "fonts/font_table.h"
#include "pbem/online_actions.h"
#include "pbem/online_client.h"
#include "pbem/online_http.h"
#include "ui/button_components.h"
#include "ui/decorations.h"
#include "ui/dialog_stack.h"
#include "ui/input_component.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

#include <functional>

namespace {

// The two tips describe the next click and not the present state, so a ticked box shows the
// deselect tip.
constexpr const char* kSelectTip = "Click here to select the option.";
constexpr const char* kDeselectTip = "Click here to deselect the option.";

// Margins are zeroed here, so spacing comes from the padding and offsets that callers set
// afterwards. The returned pointer is for further setup. Once an ancestor has gone through
// clearPanel, it must not be used again.
StaticStackPanel* addPanel(BaseStackPanel& parent, bool horizontal, int alignment, const char* name)
{
    auto* panel = parent.addChildPanel(new StaticStackPanel(horizontal, alignment, -1, -1, -1, -1, 0, name));
    panel->marginX = 0;
    panel->marginY = 0;
    return panel;
}

// The root and the padded content column every one of these dialogs is built in.
BaseStackPanel* buildContentNest(BaseDialog& dialog, const char* rootName, const std::string& title)
{
    // Setting root also marks the dialog as built: each buildPanels returns early when root is
    // set, so this runs once per dialog.
    dialog.root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 4, rootName);
    dialog.root->paddingTop += 2;
    dialog.root->paddingBottom += 2;
    // An empty title adds no title row. The password and login dialogs pass an empty one, while
    // the new-account dialog gets its title here, outside the part that is rebuilt.
    if (!title.empty())
        dialog.root->addChildPanel(new TitleComponent(2, TitleFont, "Title", cutUtf8(title, 131)));
    auto* column = addPanel(*dialog.root, false, 0, nullptr);
    column->setOffsetX(4);
    auto* content = addPanel(*column, false, 0, "contentPanel");
    content->paddingLeft += 4;
    content->paddingTop += 4;
    content->paddingRight += 4;
    content->paddingBottom += 4;
    content->setOffsetX(4);
    content->setOffsetY(4);
    // The caller keeps this innermost panel as contentPanel. Rebuilds empty it and fill it again,
    // while the root and the padding around it stay.
    return content;
}

// Input focus is released along with the children, because the focused input may be one of them.
// The row builders set the focus again. Until they have run, the dialog's input pointers still
// refer to the removed components, so typed text has to be read before this call.
void clearPanel(BaseStackPanel& panel)
{
    panel.children.clear();
    releaseInputFocus();
}

// The tooltip is optional: check rows hand one over for the label, while input rows leave it out
// and put theirs on the input itself.
void addLabel(BaseStackPanel& row, const char* panelName, const std::string& label, const std::string& tooltip = {})
{
    auto* labelPanel = addPanel(row, true, 0, panelName);
    labelPanel->preferredWidth = kSizeStretch;
    auto* text = labelPanel->addChildPanel(new TextComponent(0, DialogMediumFont, "Text", label));
    text->updateTextSize(-1, 7, -1, -1);
    if (!tooltip.empty())
        text->setToolTipText(tooltip);
}

// A labelled input row; the input is masked while `masked`.
InputComponent* addInputRow(BaseStackPanel& panel, const char* rowName, const char* labelPanel, const std::string& label,
                            int id, const std::string& text, int maxChars, const std::string& tooltip, bool masked)
{
    auto* row = addPanel(panel, true, 0, rowName);
    row->preferredWidth = kSizeStretch;
    addLabel(*row, labelPanel, label);
    // The starting text is cut with the same maxChars that limits typing, so a longer stored value
    // cannot start out beyond the input's own limit.
    auto* input = row->addChildPanel(
        new InputComponent(cutUtf8(text, static_cast<std::size_t>(maxChars)), maxChars, true, 0, DialogMediumFont, "Text"));
    input->masked = masked;
    input->setSize(id, 3, -1, -1);
    // Callers number their inputs from 1 in row order, so the ids stay distinct within one dialog.
    input->id = id;
    input->setToolTipText(tooltip);
    return input;
}

// A labelled check box row; the box's tooltip says what a click does.
LargeCheckBoxComponent* addCheckRow(BaseStackPanel& panel, const char* rowName, const char* labelPanel,
                                    const char* boxPanel, const std::string& label, const std::string& tooltip,
                                    bool checked, std::function<bool()> onClick)
{
    // The box shows the state as it was when the row was built. The show-password handlers change
    // their flag and rebuild the panel, and it is the new box that brings the matching tick and
    // tooltip.
    auto* row = addPanel(panel, true, 0, rowName);
    row->preferredWidth = kSizeStretch;
    addLabel(*row, labelPanel, label, tooltip);
    auto* boxHolder = addPanel(*row, true, 0, boxPanel);
    auto* box = boxHolder->addChildPanel(new LargeCheckBoxComponent());
    box->setOffsetY(4);
    box->isChecked = checked;
    box->setToolTipText(checked ? kDeselectTip : kSelectTip);
    // Adapts a callback without arguments to the click signature and ignores both click arguments.
    // The callback is moved into the lambda, so it lives as long as the click action does.
    box->clickAction = [onClick = std::move(onClick)](int, bool*) { return onClick(); };
    return box;
}

StandardLargeButtonComponent* addButton(BaseStackPanel& row, int picture, int hotKey, const std::string& tooltip,
                                        std::function<bool()> onClick)
{
    auto* button = addLargeButton(row, picture, 7);
    // The button's present id is passed back in, so this call sets the layout without choosing a
    // new id. Exit buttons get kExitButtonId afterwards.
    button->setLayout(button->id, 7, -1, -1, 50, 50);
    button->addHotKey(hotKey);
    button->setToolTipText(tooltip);
    button->clickAction = [onClick = std::move(onClick)](int, bool*) { return onClick(); };
    return button;
}

StaticStackPanel* addButtonPanel(BaseStackPanel& panel)
{
    auto* row = addPanel(panel, true, 1, "buttonPanel");
    row->setOffsetX(4);
    row->setOffsetY(4);
    return row;
}

// A null input reads as empty text, so the callers need no check of their own for rows that were
// not built yet.
std::string textOf(const InputComponent* input) { return input != nullptr ? input->text : std::string(); }

}  // namespace

// The limit counts characters and not bytes. With the text "ab", a tab, "cé" and a limit of 4, the
// tab is skipped without being counted and the result is "abcé", which is 5 bytes long. With a
// limit of 3 it is "abc".
std::string shownOnlineText(std::string_view text, std::size_t characters)
{
    std::string plain;
    forEachShownCharacter(text, characters, [&](std::string_view c) { plain.append(c); });
    return plain;
}

// ---- The challenge password ----

PasswordDialog::PasswordDialog(std::string titleText) : BaseDialog(DialogSettings{}), titleText(std::move(titleText)) {}

// A second call does nothing, which leaves the existing inputs and their typed text alone. Later
// changes go through buildPasswordPanel instead.
void PasswordDialog::buildPanels()
{
    if (root != nullptr)
        return;
    // No title is passed because buildPasswordPanel adds one inside the content panel, where each
    // rebuild creates it anew.
    contentPanel = buildContentNest(*this, "PBEMLoginDialog", {});
    buildPasswordPanel();
}

// Empties the content panel and builds it again from result and showPassword. Whatever was typed
// is lost unless it was copied into result first, as the show-password handler does.
void PasswordDialog::buildPasswordPanel()
{
    if (contentPanel == nullptr)
        return;
    clearPanel(*contentPanel);
    contentPanel->addChildPanel(new TitleComponent(2, TitleFont, "Title", kChallengePasswordTitle));
    contentPanel->addChildPanel(new TitleDividerComponent());
    buildPasswordRows(*contentPanel);
    auto* buttons = addButtonPanel(*contentPanel);
    // The text is copied while the input still exists, then the dialog closes and
    // askChallengePassword picks up result. An empty input is accepted too and counts as an
    // answer, not as cancelling.
    addButton(*buttons, 0, kEnterKey, "Return to previous screen", [this] {
        result = textOf(passwordInput);
        cancelled = false;
        closeDialog(nullptr, 0, 0);
        return true;
    });
    // The result is cleared because the show-password handler may already have stored typed text
    // in it.
    auto* cancel = addButton(*buttons, 1205, kEscapeKey, "Click here to exit.", [this] {
        result.clear();
        cancelled = true;
        closeDialog(nullptr, 0, 0);
        return true;
    });
    cancel->id = kExitButtonId;
}

void PasswordDialog::buildPasswordRows(BaseStackPanel& panel)
{
    // The field result serves twice: it fills the input on each build and carries the answer out
    // of the dialog.
    passwordInput = addInputRow(panel, "PasswordPanel", "LoginTextPanel", "PASSWORD: ", 1, result, kLoginInputChars,
                                "Enter password", !showPassword);
    // This comes after clearPanel has released the focus, so the user can go on typing once the
    // rows are rebuilt.
    passwordInput->setFocus();
    showPasswordBox = addCheckRow(panel, "ShowPasswordPanel", "ShowPasswordPanel2", "ShowPasswordPanel",
                                  "SHOW PASSWORD: ", "Show the password", showPassword, [this] {
                                      // The order matters: save the typed text, flip the flag,
                                      // then rebuild. The rebuild reads both, and it removes the
                                      // input the text comes from.
                                      result = textOf(passwordInput);
                                      showPassword = !showPassword;
                                      buildPasswordPanel();
                                      refreshTopDialog();
                                      return true;
                                  });
}

bool askChallengePassword(std::string& password, std::string_view title)
{
    // The shared pointer held here keeps the dialog object alive after it has closed, so cancelled
    // and result can still be read.
    auto dialog = std::make_shared<PasswordDialog>(std::string(title));
    showDialog(dialog);
    // The flag decides, not the text, since an empty result is also what OK gives for an empty
    // input. The caller's password is overwritten either way.
    if (dialog->cancelled) {
        password.clear();
        return false;
    }
    password = dialog->result;
    return true;
}

// ---- Login ----

PBEMLoginDialog::PBEMLoginDialog(std::string message) : BaseDialog(DialogSettings{}), message(std::move(message)) {}

// Builds the frame once and leaves the rows to buildLoginPanel, which can run again on the same
// contentPanel.
void PBEMLoginDialog::buildPanels()
{
    if (root != nullptr)
        return;
    contentPanel = buildContentNest(*this, "PBEMLoginDialog", {});
    buildLoginPanel();
}

// Rebuilds the rows and buttons from the client's stored values and the last error comment, so it
// also serves to show what changed since the previous build.
void PBEMLoginDialog::buildLoginPanel()
{
    if (contentPanel == nullptr)
        return;
    clearPanel(*contentPanel);
    buildLoginRows(*contentPanel);
    auto* buttons = addButtonPanel(*contentPanel);
    // The lambda captures the dialog and not the inputs. It therefore reads the input pointers at
    // the time of the click and gets the ones from the latest rebuild.
    addButton(*buttons, 0, kEnterKey, "Return to previous screen", [this] { return logIn(loginInput, passwordInput); });
    auto* exit = addButton(*buttons, 1205, kEscapeKey, "Click here to exit.", [] { return leaveOnlineService(); });
    exit->id = kExitButtonId;
    auto* create = buttons->addChildPanel(new WideTextButtonComponent(true, "Create an account", false, "WideTextButton"));
    create->alignment = 7;
    create->marginX = 4;
    create->setToolTipText("Create a new account at the service");
    create->clickAction = [this](int, bool*) { return openAccountCreation(*this); };
}

void PBEMLoginDialog::buildLoginRows(BaseStackPanel& panel)
{
    // The rows are filled from the client and not from fields of this dialog. Typed text survives
    // a rebuild only if it was put into the client beforehand, which is why openAccountCreation
    // calls keepLoginTexts first.
    const OnlineClient& client = onlineClient();
    loginInput = addInputRow(panel, "LoginPanel", "LoginTextPanel", "LOGIN: ", 1, client.onlineLoginName,
                             kLoginInputChars, "Login with Tolmar account", false);
    passwordInput = addInputRow(panel, "PasswordPanel", "LoginTextPanel", "PASSWORD: ", 2, client.onlinePassword,
                                kLoginInputChars, "Enter password", !showPassword);
    // The focus goes to the password even when the login name is still empty.
    passwordInput->setFocus();
    showPasswordBox = addCheckRow(panel, "ShowPasswordPanel", "ShowPasswordPanel2", "ShowPasswordPanel",
                                  "SHOW PASSWORD: ", "Show the password", showPassword, [this] {
                                      // The rebuild is passed along as a callback, so the action
                                      // can store the typed texts before the inputs are replaced.
                                      return toggleShowPassword(loginInput, passwordInput, showPassword,
                                                                [this] { buildLoginPanel(); });
                                  });
    savePasswordBox = addCheckRow(panel, "PasswordPanel", "LoginTextPanel", "PasswordPanel", "SAVE PASSWORD: ",
                                  "Save the password between sessions", client.passwordStored != 0, [this] {
                                      return toggleSavePassword(loginInput, passwordInput, [this] { buildLoginPanel(); });
                                  });
    auto* row = addPanel(panel, true, 0, "PasswordPanel");
    // Shows the comment of the latest exchange, cut to 40 characters. When there is none, the row
    // is still added with empty text.
    auto* comment = row->addChildPanel(
        new TextComponent(0, DialogMediumFont, "Text", shownOnlineText(lastErrorComment(), kLoginCommentChars)));
    comment->updateTextSize(-1, 7, -1, -1);
}

bool openAccountCreation(PBEMLoginDialog& login)
{
    // Must come before the new dialog is created, because its constructor copies the login name
    // and password from the client.
    keepLoginTexts(login.loginInput, login.passwordInput);
    // The login dialog stays below, held here while the new one runs.
    const std::shared_ptr<BaseDialog> keep = login.shared_from_this();
    showDialog(std::make_shared<PBEMCreateLoginDialog>());
    // The login dialog may no longer be on top once the new-account dialog has ended, so it is
    // rebuilt only if it still is. The empty test comes first because back() on an empty stack is
    // undefined.
    if (!dialogStack().empty() && dialogStack().back() == keep) {
        login.buildLoginPanel();
        refreshTopDialog();
    }
    return true;
}

// ---- New account ----

PBEMCreateLoginDialog::PBEMCreateLoginDialog() : BaseDialog(DialogSettings{})
{
    // The fields start from what the client holds. Both password fields get the same value, so a
    // password already typed in the login dialog need not be entered twice.
    const OnlineClient& client = onlineClient();
    login = client.onlineLoginName;
    email = client.onlineEmail;
    password = client.onlinePassword;
    passwordAgain = client.onlinePassword;
}

void PBEMCreateLoginDialog::buildPanels()
{
    if (root != nullptr)
        return;
    contentPanel = buildContentNest(*this, "PBEMCreateLoginDialog", "Welcome to Zarvonne");
    buildContent();
}

// Copies all four inputs into the dialog's own strings, which buildRows uses to fill the new
// inputs. It has to run while the old inputs still exist, so before clearPanel.
void PBEMCreateLoginDialog::keepTypedTexts()
{
    login = textOf(loginInput);
    email = textOf(emailInput);
    password = textOf(passwordInput);
    passwordAgain = textOf(passwordAgainInput);
}

// Replaces the rows and buttons below the fixed title. Callers that want to keep typed text call
// keepTypedTexts first.
void PBEMCreateLoginDialog::buildContent()
{
    if (contentPanel == nullptr)
        return;
    clearPanel(*contentPanel);
    buildRows(*contentPanel);
    auto* buttons = addButtonPanel(*contentPanel);
    addButton(*buttons, 0, kEnterKey, "Click here to exit.", [this] { return createAccount(); });
    // Closes this dialog without saving the typed texts. Control then returns to
    // openAccountCreation, which refreshes the login dialog if that is on top.
    auto* exit = addButton(*buttons, 1205, kEscapeKey, "Return to previous screen", [] {
        closeDialog(nullptr, 0, 0);
        return true;
    });
    exit->id = kExitButtonId;
}

void PBEMCreateLoginDialog::buildRows(BaseStackPanel& panel)
{
    loginInput = addInputRow(panel, "RegisterPanel", "RegisterTextPanel", "LOGIN: ", 1, login, kAccountInputChars,
                             "Enter Tolmar Login", false);
    emailInput = addInputRow(panel, "RegisterPanel", "RegisterTextPanel", "EMAIL: ", 2, email, kAccountInputChars,
                             "Enter email", false);
    passwordInput = addInputRow(panel, "PasswordPanel", "LoginTextPanel", "PASSWORD: ", 3, password, kAccountInputChars,
                                "Enter password", !showPassword);
    passwordAgainInput = addInputRow(panel, "PasswordPanel", "LoginTextPanel", "REENTER PASSWORD: ", 4, passwordAgain,
                                     kAccountInputChars, "Enter password again", !showPassword);
    passwordInput->setFocus();
    showPasswordBox = addCheckRow(panel, "ShowPasswordPanel", "ShowPasswordPanel2", "ShowPasswordPanel",
                                  "SHOW PASSWORD: ", "Show the password", showPassword, [this] {
                                      // The texts are saved first because buildContent replaces
                                      // the inputs they are read from.
                                      keepTypedTexts();
                                      showPassword = !showPassword;
                                      buildContent();
                                      refreshTopDialog();
                                      return true;
                                  });
    auto* row = addPanel(panel, true, 0, "PasswordPanel");
    // The text comes from messageLine, so the message of the last attempt is still shown after the
    // show-password box has rebuilt the rows.
    messageText = row->addChildPanel(new TextComponent(0, DialogMediumFont, "Text", messageLine));
    messageText->updateTextSize(-1, 7, -1, -1);
}

bool PBEMCreateLoginDialog::createAccount()
{
    keepTypedTexts();
    // The action may close this dialog: hold it until the click is done.
    const std::shared_ptr<BaseDialog> keep = shared_from_this();
    // The action gets the live components and not copies of their text, which lets it write its
    // answer straight into messageText.
    RegistrationFields fields{loginInput, emailInput, passwordInput, passwordAgainInput, messageText};
    submitRegistration(fields);
    if (messageText != nullptr) {
        // The message is reduced to 40 shown characters and kept in messageLine, so the label now
        // and any later rebuild show the same text.
        messageLine = shownOnlineText(messageText->text, kAccountInputChars);
        messageText->setText(messageLine);
    }
    return true;
}
