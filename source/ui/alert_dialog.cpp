// The program's message box and the line splitting it shares with the prompts.
#include "ui/alert_dialog.h"

#include "fonts/font_table.h"
#include "base/text_conversion.h"
#include "ui/button_components.h"
#include "ui/decorations.h"
#include "ui/dialog_stack.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

#include <algorithm>

namespace {

// Shows a titled message with caption buttons and hands back which one was used. showAlert passes
// its caption as a list of one to showAlertDialog, which creates the result at 0, shows an
// AlertDialog and then reads the result. buildPanels lays out title, text lines and buttons; a
// button's click action stores its position in that shared result and closes the dialog, so 0
// means that no button answered.
constexpr std::size_t kDialogLineBytes = 131;
constexpr int kMostSeparators = 4;
constexpr int kDigitOne = 49;
constexpr int kEscape = 27;
constexpr int kEnter = 13;

StaticStackPanel* addColumn(BaseStackPanel& parent, int style, const char* name = nullptr)
{
    return parent.addChildPanel(new StaticStackPanel(false, 1, -1, -1, -1, -1, style, name));
}

// A caption button that writes `position` into the result and closes the alert.
WideTextButtonComponent* addCaptionButton(BaseStackPanel& column, const std::string& caption, bool cursorTarget,
                                          const std::shared_ptr<int>& result, int position)
{
    auto* button = column.addChildPanel(new WideTextButtonComponent(cursorTarget, caption, false, "WideTextButton"));
    // setLayout overwrites every layout request, so the button's own preferred size is passed back
    // in to keep it.
    button->setLayout(-1, 1, -1, -1, button->preferredWidth, button->preferredHeight);
    button->frameStyle = 0;
    // The lambda holds its own reference to the result, so the write stays valid even after
    // showAlertDialog has returned.
    button->clickAction = [result, position](int, bool*) {
        *result = position;
        closeDialog(nullptr, 0, 0);
        return true;
    };
    return button;
}

}  // namespace

// Cuts at the first four bars only: "a|b|c|d|e|f" gives a, b, c, d and "e|f". Empty text still
// gives one empty line, and bytes past a line's limit are lost, not wrapped onto the next.
std::vector<std::string> splitDialogLines(std::string_view text)
{
    std::vector<std::string> lines;
    for (int separators = 0; separators < kMostSeparators; ++separators) {
        const std::size_t bar = text.find('|');
        if (bar == std::string_view::npos)
            break;
        lines.push_back(cutUtf8(text.substr(0, bar), kDialogLineBytes));
        text.remove_prefix(bar + 1);
    }
    lines.push_back(cutUtf8(text, kDialogLineBytes));
    return lines;
}

AlertDialog::AlertDialog(std::shared_ptr<int> result, std::string title, std::string text, int defaultButton,
                         std::vector<std::string> captions)
    : BaseDialog(DialogSettings{}),
      result(result != nullptr ? std::move(result) : std::make_shared<int>(0)),
      title(std::move(title)),
      text(std::move(text)),
      defaultButton(defaultButton),
      captions(std::move(captions))
{
    // With nine slots guaranteed, buildPanels can index each position and singleButtonForm can
    // start at begin() + 1 even when no caption was given. The member needs this->, as the
    // parameter of the same name has been moved from.
    this->captions.resize(kAlertCaptionSlots);
    showCloseBox = false;
}

bool AlertDialog::singleButtonForm() const
{
    // Any caption past the first makes it a choice: one given at 7 to 9 alone still gets its button.
    return std::all_of(captions.begin() + 1, captions.end(), [](const std::string& c) { return c.empty(); });
}

void AlertDialog::buildPanels()
{
    // A second call keeps the tree already built.
    if (root != nullptr)
        return;
    root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 5, "AlertDialog");
    StaticStackPanel* titleColumn = addColumn(*addColumn(*root, 2), 0);
    titleColumn->addChildPanel(new TitleComponent(2, TitleFont, "Title", title));
    addColumn(*root, 0)->setPreferredSize(-1, 8);
    root->addChildPanel(new VarDividerComponent());

    StaticStackPanel* body = addColumn(*root, 2);
    body->marginX = 4;
    body->marginY = 0;
    StaticStackPanel* textColumn = addColumn(*body, 0);
    StaticStackPanel* buttonColumn = addColumn(*body, 0);
    buttonColumn->setPreferredSize(kSizeStretch, -1);
    for (StaticStackPanel* column : {textColumn, buttonColumn}) {
        column->paddingLeft += 4;
        column->paddingRight += 4;
        column->marginX = 4;
        column->marginY = 4;
    }
    for (const std::string& line : splitDialogLines(text)) {
        auto* component = textColumn->addChildPanel(new TextComponent(0, DialogMediumFont, "Text", line));
        component->updateTextSize(-1, 1, -1, -1);
    }

    if (singleButtonForm()) {
        // The first caption is not tested for being empty here, so this form has a button in
        // either case.
        auto* button = addCaptionButton(*buttonColumn, captions[0], true, result, 1);
        for (int key : {kDigitOne, kEscape, kEnter})
            button->addHotKey(key);
        return;
    }
    for (int position = 1; position <= kAlertCaptionSlots; ++position) {
        const std::string& caption = captions[static_cast<std::size_t>(position - 1)];
        if (caption.empty())
            continue;
        // defaultButton counts from 0 and position from 1: defaultButton 2 makes position 3 the
        // cursor target, and its hot key is 49 + 3 - 1 = 51, the digit 3. Skipped empty captions
        // do not renumber the others.
        auto* button = addCaptionButton(*buttonColumn, caption, defaultButton == position - 1, result, position);
        button->addHotKey(kDigitOne + position - 1);
    }
}

int showAlertDialog(std::string_view title, std::string_view text, int defaultButton,
                    const std::vector<std::string>& captions)
{
    auto result = std::make_shared<int>(0);
    // Captions past the ninth are dropped; min keeps the end iterator within a shorter list.
    std::vector<std::string> kept(captions.begin(),
                                  captions.begin() + static_cast<std::ptrdiff_t>(
                                                         std::min<std::size_t>(captions.size(), kAlertCaptionSlots)));
    auto dialog = std::make_shared<AlertDialog>(result, std::string(title), std::string(text), defaultButton,
                                                std::move(kept));
    showDialog(dialog);
    return *result;
}

int showAlert(std::string_view title, std::string_view text, std::string_view caption)
{
    return showAlertDialog(title, text, 0, {std::string(caption)});
}
