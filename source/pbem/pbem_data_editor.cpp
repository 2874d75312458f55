// The online account data editor.
#include "pbem/pbem_data_editor.h"

#include "dialogs/options/player_option_dialogs.h"
#include "pbem/online_client.h"
#include "text/game_text.h"
#include "ui/dialog_catalogue.h"
#include "ui/dialog_stack.h"
#include "ui/input_prompts.h"

namespace {

// Edits the online account held by the shared OnlineClient. Each row's button opens a prompt that
// changes the client directly, then refills the panel so that the buttons, whose texts are fixed
// when the rows are built, show the new values. Both prompts share one length limit. The option
// editors open the dialog through a hook that registerOnlineDataEditor sets.
constexpr int kAccountTextChars = 19;

}  // namespace

std::string maskedPasswordText(const std::string& password)
{
    // Eight stars whatever the length, so a 3-letter and a 15-letter password look alike.
    return password.empty() ? std::string() : std::string("********");
}

void editOnlinePassword()
{
    OnlineClient& client = onlineClient();
    // The field starts empty: even as stars the old password would tell its length.
    std::string text;
    if (!promptForSecret(PASSWORD_STRING2, PASSWORD_PROMPT_STRING, text, kAccountTextChars))
        return;
    // An accepted empty entry clears the password and passwordStored together; a prompt that
    // answers false changes neither.
    client.onlinePassword = text;
    // A password typed here is one the player keeps; the options file writes it scrambled.
    client.passwordStored = text.empty() ? 0 : 1;
}

void editOnlineLoginName()
{
    OnlineClient& client = onlineClient();
    // The prompt works on the client's own string, so nothing has to be copied back.
    promptForText(EMAIL_STRING, EMAIL_PROMPT_STRING, client.onlineLoginName, kAccountTextChars);
}

void PBEMDataStackPanel::buildRows(BaseStackPanel& panel)
{
    const OnlineClient& client = onlineClient();
    BaseStackPanel* section = addEditorSection(panel, "VStackPanel", PBEM_EDITOR_LAUNCH_STRING);
    BaseStackPanel* password = addEditorRow(*section, "VStackPanel", 2);
    addEditorLabel(*password, PASSWORD_STRING2);
    addEditorButton(*password, maskedPasswordText(client.onlinePassword), false, "", "", [this](int) {
        editOnlinePassword();
        refill();
    });
    BaseStackPanel* login = addEditorRow(*section, "VStackPanel", 2);
    addEditorLabel(*login, EMAIL_STRING);
    addEditorButton(*login, client.onlineLoginName, false, "", "", [this](int) {
        editOnlineLoginName();
        refill();
    });
}

PBEMDataEditor::PBEMDataEditor() { applyEditorClassSettings(*this, "PBEMDataEditor"); }

void PBEMDataEditor::buildPanels()
{
    if (root != nullptr)
        return;
    content = new PBEMDataStackPanel();
    BaseStackPanel* buttons =
        buildEditorFrame(root, dialogName(dialogId()).data(), PBEM_EDITOR_STRING, true, content, true);
    addEditorExitButton(*buttons);
}

void registerOnlineDataEditor()
{
    optionEditorHooks().openOnlineDataEditor = [] { pushDialog(std::make_shared<PBEMDataEditor>()); };
}
