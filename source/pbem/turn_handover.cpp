// Turn passwords, the hand-over of a side's turn and the end of a game by agreement.
#include "pbem/turn_handover.h"

#include "dialogs/game_screen_services.h"
#include "editor/text_dialogs.h"
#include "engine/turn_playback.h"
#include "engine/turn_state.h"
#include "engine/victory_points.h"
#include "files/load_settings.h"
#include "files/scenario_file.h"
#include "files/turn_passwords.h"
#include "graphics/boxes.h"
#include "graphics/graphics_release.h"
#include "graphics/main_window_messages.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "mapview/menu_checks.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/unit_texts.h"
#include "pbem/online_client.h"
#include "pbem/online_turn_transfer.h"
#include "pbem/pbem_alert_dialog.h"
#include "pbem/pbem_hooks.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "ui/alert_dialog.h"
#include "ui/dialog_stack.h"
#include "ui/input_prompts.h"

#include <algorithm>

namespace {

// Guards a play-by-e-mail game with a password for each force and hands a finished turn on. After
// a load, checkTurnPasswordAtSideStart lets the next force choose or type its password. At the end
// of play, endPbemTurn or endScenarioByAgreement settles whether the game is over, delivers the
// turn through the online service or the turn-file dialog, and queues the closing notice. Both set
// pbemHandOverKind for the delivery, and both clear the last upload's outcome first so that the
// notice can't repeat an old one.
constexpr int kVerifyTries = 4;
constexpr int kOpponentTries = 3;
constexpr int kSaveTries = 4;

bool inPlayOrPlanning()
{
    return programState == kStatePlay || programState == kStateMovePlanning;
}

bool onlineGameCurrent()
{
    return onlineClient().gameList.currentOnlineGame.has_value();
}

std::string promptText(const char* key, const char* english)
{
    return textOrDefault(key, english);
}

// One masked entry of a password, at most 16 bytes; the buffer keeps what was typed last.
void askPassword(int force, const char* key, const char* english, std::string& buffer)
{
    promptForSecret(pbemPasswordTitle(force), promptText(key, english), buffer, kTurnPasswordChars);
}

void switchMenu(std::string_view name)
{
    pbem_hook::switchMenu(name);
}

void queueNotice(int kind, TurnDelivery delivery)
{
    const TurnUploadOutcome& upload = lastTurnUpload();
    pushDialog(std::make_shared<PBEMAlertDialog>(kind, delivery, upload.keptFile, upload.error));
}

TurnDelivery onlineDelivery()
{
    return lastTurnUpload().sent ? TurnDelivery::Uploaded : TurnDelivery::UploadFailed;
}

void markGameOver()
{
    undoAvailable = 0;
    scenarioVariables.scenarioIsOver = 1;
    pbemFlag = 0;
}

// The online end of a game: the message, the result with the winner, the victory dialog.
TurnDelivery uploadOnlineResult()
{
    updateMenuChecks(true);
    // Taken by value: an upload can end the game's being current, and a reference into the
    // optional would then point at nothing.
    const VostrelCPP::Game game = *onlineClient().gameList.currentOnlineGame;
    uploadGameOver(game, winningForce(), editTurnComment());
    showVictoryDialog();
    return onlineDelivery();
}

}  // namespace

std::string pbemPasswordTitle(int force)
{
    const std::string title =
        prefixedName(forceName(force)) + " " + textOrDefault("PASSWORD_STRING", "Password");
    return title.substr(0, 1023);
}

bool checkTurnPasswordAtSideStart(int kind)
{
    // Kind 1 passes without a check, as does a finished game or a play mode other than 'y'.
    const bool due = (programState == kStatePlay || programState == kStateEntryScreen ||
                      programState == kStateMovePlanning) &&
                     scenarioVariables.scenarioIsOver == 0 && playMode == 'y' && kind != 1;
    if (!due)
        return true;
    // Nothing of the game shows behind the prompts.
    clearRect(0, 0, screenSize.width, screenSize.height, false);
    if (kind == 3) {
        // For a turn file the force to play is the one that isn't currentSide: with currentSide 0,
        // force 1 is asked. A force with no password set yet chooses one instead of typing it.
        const int force = 1 - std::clamp(currentSide, 0, 1);
        return scenarioFile.game.pbemPasswordSet[force] == 1 ? verifyPbemPassword(force) : choosePbemPassword(force);
    }
    if (kind == 2)
        return choosePbemPassword(std::clamp(scenarioFile.header.firstPlayer, 0, 1));
    return true;
}

void installTurnPasswordCheck()
{
    setPbemPasswordCheck(checkTurnPasswordAtSideStart);
}

bool choosePbemPassword(int force)
{
    // The loop ends only when a password is stored or the player cancels. The force's
    // pbemPasswordSet flag becomes 1 after setTurnPassword has succeeded, so a failed store
    // doesn't set it; cancelling resets it to 0.
    force = std::clamp(force, 0, 1);
    std::string chosen;
    for (;;) {
        askPassword(force, "NEW_PASSWORD_PROMPT_STRING", "Please enter a PBEM new password.|(16 characters max)",
                    chosen);
        // A masked field hides typing slips: the password is asked a second time.
        std::string again;
        askPassword(force, "REENTER_PBEM_PASSWORD_PROMPT", "Please enter the same password again.|(16 characters max)",
                    again);
        if (again != chosen) {
            showAlert(textOrDefault("PBEM_MISMATCHED_PASSWORDS_TITLE", "Passwords differ"),
                      textOrDefault("PBEM_MISMATCHED_PASSWORDS_PROMPT", "The two passwords differ.|Please try again."),
                      "OK");
            continue;
        }
        const int choice = confirmPbemPassword(chosen);
        if (choice == 0) {
            scenarioFile.game.pbemPasswordSet[force] = 0;
            return false;
        }
        // Choice 2, which a closed box also gives, starts over from the first prompt.
        if (choice != 1)
            continue;
        if (!setTurnPassword(force, chosen)) {
            showAlert(pbemPasswordTitle(force), "The password could not be stored.|Please try again.", "OK");
            continue;
        }
        scenarioFile.game.pbemPasswordSet[force] = 1;
        return true;
    }
}

int confirmPbemPassword(std::string_view password)
{
    // The title shows the password's length only, as the field showed it.
    std::string title(std::min<std::size_t>(password.size(), 16) + 2, '*');
    // The two extra stars become the quotes: a 5-byte password gives 7 characters, five of them
    // stars.
    title.front() = '"';
    title.back() = '"';
    const int answer = showAlertDialog(title, textOrDefault("USE_PBEM_PASSWORD_PROMPT", "Do you wish|to use this|password?"), 1,
                                       {textOrDefault("CANCEL_AND_EXIT_STRING", "Cancel and exit"),
                                        textOrDefault("USE_PASSWORD_STRING", "Yes, use it"),
                                        textOrDefault("ANOTHER_PBEM_PASSWORD_STRING", "No, get another")});
    // Buttons answer 1 to 3 and become 0 to 2. Another answer, such as that of a closed box,
    // counts as "get another", so closing the box neither accepts the password nor exits.
    return answer >= 1 && answer <= 3 ? answer - 1 : 2;
}

bool verifyPbemPassword(int force)
{
    // An online game isn't checked here, and neither is one with pbemActive 0.
    if (pbemActive == 0 || onlineGameCurrent())
        return true;
    force = std::clamp(force, 0, 1);
    std::string typed;
    for (int attempt = 0; attempt < kVerifyTries; ++attempt) {
        askPassword(force, "EXISTING_PASSWORD_PROMPT_STRING", "Please enter your PBEM password.|(16 characters max)",
                    typed);
        if (turnPasswordMatches(force, typed))
            return true;
    }
    // The player learns why the program closes: the game that was open is kept as it was.
    showAlert(pbemPasswordTitle(force),
              textOrDefault("PBEM_WRONG_PASSWORD_PROMPT", "The password was wrong four times.|The turn was not opened."),
              "OK");
    // Posted, so the caller still gets its false and can unwind before the window closes.
    platform::postMessage(mainWindow, platform::WM_CLOSE);
    return false;
}

bool endScenarioByAgreement()
{
    // Outside a running 'y' game there is nothing to agree on and the answer is true, so a caller
    // can't take true as proof that the game was ended here.
    if (!inPlayOrPlanning() || scenarioVariables.scenarioIsOver != 0 || playMode != 'y')
        return true;
    const int opponent = 1 - std::clamp(currentSide, 0, 1);
    std::string typed;
    bool matched = false;
    for (int attempt = 0; attempt < kOpponentTries && !matched; ++attempt) {
        askPassword(opponent, "OPPONENT_PASSWORD_PROMPT_STRING",
                    "Please enter your opponent's password|(16 characters max)", typed);
        matched = turnPasswordMatches(opponent, typed);
    }
    if (!matched)
        return false;

    switchMenu("LOADGAME_MENU");
    recordPlaybackMark(kPlaybackGameOver);
    markGameOver();
    clearLastTurnUpload();
    TurnDelivery delivery;
    if (onlineGameCurrent()) {
        // The online path has to set the kind itself; on the other path savePbemTurnFile does it.
        pbemHandOverKind = 3;
        delivery = uploadOnlineResult();
    } else {
        delivery = savePbemTurnFile(3) ? TurnDelivery::SavedForEmail : TurnDelivery::NotSaved;
    }
    queueNotice(3, delivery);
    switchMenu("GAME_MENU");
    return true;
}

void endPbemTurn(int kind)
{
    kind = std::clamp(kind, 0, 3);
    switchMenu("LOADGAME_MENU");
    if (kind >= 2) {
        scenarioVariables.scenarioIsOver = 1;
        pbemFlag = 0;
    } else {
        pbemActive = 1;
        pbemFlag = 1;
    }
    if (kind == 1 && scenarioCalendar.currentTurn >= scenarioCalendar.finalTurn) {
        // The draw is made whether or not Scenario Variability is on: replays depend on it.
        const int draw = rnd(1, 100);
        // At turn 10 of 10 with the option on, a draw of 37 moves the final turn to 11 and kind
        // stays 1. A draw of 51, or the option off, turns kind 1 into kind 2.
        if (draw <= 50 && gameOptions.option[kOptionScenarioVariability] != 0)
            ++scenarioCalendar.finalTurn;
        else
            kind = 2;
    }
    // Tested again because the draw may just have turned the end of a game turn into a game over.
    // Only now is the kind final, and the playback mark has to match it.
    if (kind == 1) {
        recordPlaybackMark(kPlaybackTurnEnd);
    } else if (kind >= 2) {
        recordPlaybackMark(kPlaybackGameOver);
        markGameOver();
    }

    clearLastTurnUpload();
    TurnDelivery delivery;
    if (onlineGameCurrent()) {
        pbemHandOverKind = kind;
        if (kind <= 1) {
            const VostrelCPP::Game game = *onlineClient().gameList.currentOnlineGame;
            uploadTurnAtTurnEnd(game, editTurnComment());
            delivery = onlineDelivery();
        } else {
            delivery = uploadOnlineResult();
        }
    } else {
        delivery = savePbemTurnFile(kind) ? TurnDelivery::SavedForEmail : TurnDelivery::NotSaved;
        if (kind == 2) {
            markGameOver();
            // Only the turn-file path of kind 2 posts this message; the online path shows the
            // victory dialog itself, in uploadOnlineResult.
            platform::postMessage(mainWindow, kMsgGameEnded);
        }
    }
    // Only a game that goes on returns to play here; a finished one gets its notice even when
    // nothing was saved.
    if (delivery == TurnDelivery::NotSaved && kind <= 1) {
        // Nothing left this program: the player goes back to the game and may save it himself.
        switchMenu("GAME_MENU");
        return;
    }
    queueNotice(kind, delivery);
    switchMenu("GAME_MENU");
}

bool endPbemTurnIfPlaying(int kind)
{
    // Kinds out of range are refused here, whereas endPbemTurn would clamp them: 5 would become 3
    // and end the game.
    if (!inPlayOrPlanning() || scenarioVariables.scenarioIsOver != 0 || playMode != 'y' || kind < 0 || kind > 3)
        return false;
    endPbemTurn(kind);
    return true;
}

bool savePbemTurnFile(int kind)
{
    pbemHandOverKind = kind;
    for (;;) {
        // The hook gives the same false for a cancelled dialog and a failed write, so both use up
        // a try. After four the player decides: button 1 starts four more, and another answer
        // gives up. With no hook registered each try fails at once.
        for (int attempt = 0; attempt < kSaveTries; ++attempt) {
            if (pbem_hook::saveTurnFile())
                return true;
        }
        const int answer = showAlertDialog(
            textOrDefault("PBEM_NOT_SAVED_TITLE", "TURN NOT SAVED"),
            textOrDefault("PBEM_NOT_SAVED_PROMPT", "The turn file was not saved.|Without it your opponent|cannot play."), 0,
            {textOrDefault("PBEM_SAVE_AGAIN_STRING", "Save again"), textOrDefault("PBEM_GIVE_UP_STRING", "Give up")});
        if (answer != 1) {
            showAlert(textOrDefault("PBEM_NOT_SAVED_TITLE", "TURN NOT SAVED"),
                      textOrDefault("PBEM_NOTHING_SAVED_PROMPT", "Nothing was saved.|The game goes on."), "OK");
            return false;
        }
    }
}
