// The program's message box: a title, one to five lines of text and one to nine caption buttons,
// shown modal; the answer is the position of the caption whose button was used.
#pragma once

#include "ui/base_dialog.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kAlertCaptionSlots = 9;
inline constexpr int kAlertDialogId = 3;

// A "|"-separated text as dialog lines: at most four separators split it, the rest (separators
// included) is the fifth line; each line keeps at most 131 bytes, cut at a whole character.
std::vector<std::string> splitDialogLines(std::string_view text);

class AlertDialog : public BaseDialog {
public:
    // `captions`: position 1 first; an empty caption leaves its position without a button.
    AlertDialog(std::shared_ptr<int> result, std::string title, std::string text, int defaultButton,
                std::vector<std::string> captions);
    int dialogId() const override { return kAlertDialogId; }
    void buildPanels() override;

    // One button with Escape and Enter besides its digit, or a button per caption with its digit.
    bool singleButtonForm() const;

    std::shared_ptr<int> result;  // shared: a dialog left open by a quit never writes to a dead frame
    std::string title;
    std::string text;
    int defaultButton;
    std::vector<std::string> captions;
};

// A one-button notice: 1 when the button (click, 1, Escape or Enter) closed it, else 0.
int showAlert(std::string_view title, std::string_view text, std::string_view caption);
// A choice of up to nine captions: the position (1 to 9) used, 0 when closed otherwise. The
// pointer starts on the button of position defaultButton + 1.
int showAlertDialog(std::string_view title, std::string_view text, int defaultButton,
                    const std::vector<std::string>& captions);
