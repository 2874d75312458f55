// The notice that closes every hand-over of a play-by-e-mail or online turn: what happened, where
// the turn went, and the button that ends the program.
#pragma once

#include "ui/base_dialog.h"

#include <string>
#include <vector>

inline constexpr int kPbemAlertDialogId = 42;

// How the turn left this program, as the notice tells it.
enum class TurnDelivery {
    SavedForEmail,   // a turn file was saved for the player to send
    NotSaved,        // the player gave up saving: nothing was saved
    Uploaded,        // the online service took the turn
    UploadFailed,    // the service refused it: the file is kept for another try
};

class PBEMAlertDialog : public BaseDialog {
public:
    PBEMAlertDialog(int kind, TurnDelivery delivery, std::string keptFile = {}, std::string serviceError = {});
    int dialogId() const override { return kPbemAlertDialogId; }
    void buildPanels() override;

    // The lines between the dividers: the kind's notice line, then what to do with the turn.
    std::vector<std::string> noticeLines() const;
    std::string title() const;

    int kind;
    TurnDelivery delivery;
    std::string keptFile;
    std::string serviceError;
};

// The notice's button: the program ends.
bool exitAfterHandOver();
