// The one-line input prompts and the reading of their numbers.
#include "ui/input_prompts.h"

#include "fonts/font_table.h"
#include "graphics/screen_layout.h"
#include "base/text_conversion.h"
#include "graphics/shell_hooks.h"
#include "text/game_text.h"
#include "ui/alert_dialog.h"
#include "ui/button_components.h"
#include "ui/decorations.h"
#include "ui/dialog_stack.h"
#include "ui/input_component.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

#include <algorithm>
#include <climits>
#include <memory>

namespace {

// Builds and runs the one-line prompt dialog and hands its answer back as text or as a limited
// integer. askText and askNumber share a string buffer with the dialog and read it once showDialog
// has returned. Only acceptPrompt writes the typed text into that buffer, so after any other way
// of closing it still holds the first text. For a number that means the default is read back,
// through the same parsing and limits as a typed answer.
constexpr int kEscape = 27;
constexpr int kEnter = 13;
constexpr int kExitButtonId = -27;

StaticStackPanel* addPanel(BaseStackPanel& parent, bool horizontal, int alignment, int style, const char* name)
{
    return parent.addChildPanel(new StaticStackPanel(horizontal, alignment, -1, -1, -1, -1, style, name));
}

TextComponent* addPromptLine(BaseStackPanel& panel, const std::string& line, int alignment)
{
    auto* text = panel.addChildPanel(new TextComponent(0, DialogMediumFont, "Text", line));
    text->updateTextSize(-1, alignment, -1, -1);
    return text;
}

void addPromptButton(BaseStackPanel& row, int picture, int key, std::function<bool()> action)
{
    auto* button = row.addChildPanel(new StandardLargeButtonComponent(picture, false));
    button->setLayout(-1, 7, -1, -1, 50, 50);
    button->setToolTipText(STANDARD_DONE_HELP);
    button->id = kExitButtonId;
    // The focused field returns false for Enter and Escape, so dispatchChar goes on to the
    // dialogs' own key handling, where these hot keys are looked for.
    button->addHotKey(key);
    button->clickAction = [action = std::move(action)](int, bool*) { return action(); };
}

// The status lines are emptied once the screen has a layout to draw them in.
void clearStatusAfterPrompt()
{
    if (screenLayout.screenLayoutReady != 0)
        shell_hook::clearStatusLines();
}

// A minus sign counts too: 250 gives 3, -15 gives 3.
int decimalLength(int value)
{
    return static_cast<int>(std::to_string(value).size());
}

// Leaving out the zero loses nothing: readPromptNumber reads an empty text as 0.
std::string initialNumberText(int defaultValue)
{
    return defaultValue != 0 ? std::to_string(defaultValue) : std::string();
}

int askNumber(std::string_view title, std::string_view prompt, int defaultValue, int minimum, int maximum,
              bool signedValue)
{
    auto buffer = std::make_shared<std::string>(initialNumberText(defaultValue));
    const int width = numberFieldWidth(static_cast<int>(buffer->size()), minimum, maximum, signedValue);
    showDialog(std::make_shared<PromptForInput>(std::string(title), std::string(prompt), buffer, width));
    // This runs after a cancel as well, so even the default is limited: a default of 50 within
    // 1..20 comes back as 20.
    return readPromptNumber(*buffer, minimum, maximum);
}

}  // namespace

// A null buffer is replaced by an empty string, because the panels and acceptPrompt dereference it
// unchecked. A negative maxChars becomes 0, since the later cast to size_t would turn it into a
// huge limit.
PromptForInput::PromptForInput(std::string title, std::string prompt, std::shared_ptr<std::string> buffer,
                               int maxChars)
    : BaseDialog(DialogSettings{}),
      title(std::move(title)),
      prompt(std::move(prompt)),
      buffer(buffer != nullptr ? std::move(buffer) : std::make_shared<std::string>()),
      maxChars(std::max(0, maxChars))
{
    showCloseBox = false;
}

// Builds the tree once; a later call finds root set and returns. The masked flag is read here for
// the tooltip and the field, so it has to be set before the dialog is shown, as askText does.
void PromptForInput::buildPanels()
{
    if (root != nullptr)
        return;
    root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 4, "PromptForInput");
    root->paddingTop += 2;
    root->paddingBottom += 2;
    root->addChildPanel(new TitleComponent(2, TitleFont, "Title", title));
    root->addChildPanel(new TopFixedDividerComponent());
    StaticStackPanel* outer = addPanel(*root, false, 1, 0, "outerPanel");
    outer->marginX = 4;
    outer->marginY = 0;
    mainPanel = addPanel(*outer, false, 1, 0, "mainPanel");
    mainPanel->paddingLeft += 4;
    mainPanel->paddingTop += 4;
    mainPanel->paddingRight += 4;
    mainPanel->paddingBottom += 4;
    mainPanel->marginX = 4;
    mainPanel->marginY = 4;
    root->setDefaultToolTips(masked ? std::string() : *buffer, title);

    mainPanel->children.clear();
    releaseInputFocus();
    StaticStackPanel* pMain = addPanel(*mainPanel, false, 1, 3, "pMain");
    StaticStackPanel* p1 = addPanel(*pMain, false, 1, 0, "p1");
    const std::vector<std::string> lines = splitDialogLines(prompt);
    // Every line but the last gets a row of its own; the last one shares its row with the colon
    // and the field. Writing i + 1 < size avoids the unsigned wrap that size - 1 has at zero,
    // while lines.back() below needs at least one line.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        addPromptLine(*p1, lines[i], 1);

    StaticStackPanel* p2 = addPanel(*pMain, true, 1, 0, "p2");
    addPromptLine(*p2, lines.back(), 7);
    addPanel(*p2, true, 7, 2, "spacer")->setPreferredSize(8, -1);
    auto* colon = p2->addChildPanel(new TextComponent(0, DialogMediumFont, "debugColon", ": "));
    colon->updateTextSize(-1, 7, -1, -1);
    StaticStackPanel* p3 = addPanel(*p2, true, 7, 2, "p3");
    // The field accepts any character, for numbers too; readPromptNumber sorts out what is not a
    // digit.
    input = p3->addChildPanel(new InputComponent(*buffer, maxChars, true, 0, DialogMediumFont, "Text"));
    input->masked = masked;
    input->setSize(-1, 3, -1, -1);
    // This comes last because setFocus works out the caret from the shown text and the field's
    // size, and finds the field by its id among its parent's children.
    input->setFocus();

    StaticStackPanel* p = addPanel(*mainPanel, true, 1, 0, "p");
    p->marginX = 4;
    p->marginY = 4;
    addPromptButton(*p, kAcceptPicture, kEnter, [this] { return acceptPrompt(); });
    addPromptButton(*p, kCancelPicture, kEscape, [this] { return cancelPrompt(); });
}

// The text and the accepted flag are stored before closeDialog, because the code waiting behind
// showDialog reads both.
bool PromptForInput::acceptPrompt()
{
    if (input != nullptr)
        *buffer = cutUtf8(input->text, static_cast<std::size_t>(maxChars));
    accepted = true;
    clearStatusAfterPrompt();
    closeDialog(nullptr, 0, 0);
    return true;
}

bool PromptForInput::cancelPrompt()
{
    clearStatusAfterPrompt();
    closeDialog(nullptr, 0, 0);
    return true;
}

namespace {

// Works on a copy cut to maxChars bytes. With a limit of 4, a six-byte text is offered as at most
// 4 bytes, yet a cancel leaves the caller all 6.
bool askText(std::string_view title, std::string_view prompt, std::string& buffer, int maxChars, bool masked)
{
    auto edited = std::make_shared<std::string>(cutUtf8(buffer, static_cast<std::size_t>(std::max(0, maxChars))));
    auto dialog = std::make_shared<PromptForInput>(std::string(title), std::string(prompt), edited, maxChars);
    dialog->masked = masked;
    showDialog(dialog);
    // Only an accepted answer reaches the caller's buffer; a prompt closed any other way leaves it.
    if (dialog->accepted)
        buffer = *edited;
    return dialog->accepted;
}

}  // namespace

// The result is dropped, so a caller sees a cancel only as an unchanged buffer.
void promptForText(std::string_view title, std::string_view prompt, std::string& buffer, int maxChars, bool)
{
    askText(title, prompt, buffer, maxChars, false);
}

bool promptForSecret(std::string_view title, std::string_view prompt, std::string& buffer, int maxChars)
{
    return askText(title, prompt, buffer, maxChars, true);
}

int promptForNumber(std::string_view title, std::string_view prompt, int defaultValue, int minimum, int maximum)
{
    return askNumber(title, prompt, defaultValue, minimum, maximum, false);
}

int promptForValue(std::string_view title, std::string_view prompt, int defaultValue, int minimum, int maximum)
{
    return askNumber(title, prompt, defaultValue, minimum, maximum, true);
}

// Room for the longest limit or the first text, whichever is longer: a maximum of 250 gives 3, or
// 4 when signed. A one-digit maximum with a minimum of -1 gets 2 even when unsigned, so that "-1"
// fits.
int numberFieldWidth(int initialLength, int minimum, int maximum, bool signedValue)
{
    const int digits = decimalLength(maximum);
    if (digits == 1 && minimum == -1)
        return std::max(initialLength, 2);
    return std::max(initialLength, signedValue ? digits + 1 : digits);
}

// Reads leading blanks, one optional sign and then digits up to the first other character. Within
// -5..100, " -12x" is read as -12 and returned as -5; an empty answer is 0 before the limits
// apply.
int readPromptNumber(std::string_view answer, int minimum, int maximum)
{
    std::size_t i = 0;
    while (i < answer.size() && (answer[i] == ' ' || (answer[i] >= '\t' && answer[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < answer.size() && (answer[i] == '-' || answer[i] == '+'))
        negative = answer[i++] == '-';
    // The value saturates rather than overflows: it is limited below anyway.
    long long value = 0;
    // The cap is one above INT_MAX so that, negated, it still reaches INT_MIN; it also keeps value
    // * 10 far inside long long however many digits follow.
    for (; i < answer.size() && answer[i] >= '0' && answer[i] <= '9'; ++i)
        value = std::min<long long>(value * 10 + (answer[i] - '0'), static_cast<long long>(INT_MAX) + 1);
    if (negative)
        value = -value;
    value = std::min<long long>(value, maximum);
    value = std::max<long long>(value, minimum);
    return static_cast<int>(value);
}
