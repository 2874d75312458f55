// Alert dialogs with a row of buttons, and the number prompt.
#include "platform/choice_dialogs.h"

#include "platform/platform_app.h"
#include "platform/window_widgets.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace platform {
namespace {

// The script lives in a function-local static, built on first use, and is handed out by reference
// so that setChoiceDialogScript can replace it in place. An empty function means no script is set.
ChoiceScript& choiceScript()
{
    static ChoiceScript script;
    return script;
}

NumberScript& numberScript()
{
    static NumberScript script;
    return script;
}

QString dialogText(const std::string& text)
{
    QString shown = QString::fromStdString(text);
    shown.replace(QLatin1Char('|'), QLatin1Char('\n'));
    return shown;
}

int heldWithin(int value, int minimum, int maximum)
{
    // std::clamp is undefined when its upper bound is below its lower one, so the upper bound is
    // raised first: with minimum 5 and maximum 0 every value becomes 5.
    return std::clamp(value, minimum, std::max(minimum, maximum));
}

}  // namespace

int askButtonChoice(const ChoiceRequest& request, WindowHandle owner)
{
    // The script is asked before the headless test, so scripted answers also work without a
    // display.
    if (choiceScript()) {
        const int answer = choiceScript()(request);
        // An answer that names no button counts as closing the dialog: with three buttons, 4 or -1
        // gives 0.
        return answer >= 1 && answer <= static_cast<int>(request.buttons.size()) ? answer : 0;
    }
    ensureToolkit();
    if (isHeadless() || request.buttons.empty())
        return 0;
    QMessageBox box(internal::dialogOwner(owner));
    box.setWindowTitle(QString::fromStdString(request.title));
    box.setText(dialogText(request.text));
    std::vector<QPushButton*> buttons;
    for (const std::string& caption : request.buttons) {
        QPushButton* button = box.addButton(QString::fromStdString(caption), QMessageBox::ActionRole);
        // A blank caption still takes a place in the row, so the numbering follows
        // request.buttons: for "Yes", "", "No", pressing the last gives 3.
        button->setEnabled(!caption.empty());
        buttons.push_back(button);
    }
    box.exec();
    const auto pressed = std::find(buttons.begin(), buttons.end(), box.clickedButton());
    return pressed == buttons.end() ? 0 : static_cast<int>(pressed - buttons.begin()) + 1;
}

int askNumberValue(const NumberRequest& request, WindowHandle owner)
{
    const int fallback = heldWithin(request.defaultValue, request.minimum, request.maximum);
    // The script sees the request as given, with its default not yet held to the range; only its
    // answer is.
    if (numberScript())
        return heldWithin(numberScript()(request), request.minimum, request.maximum);
    ensureToolkit();
    if (isHeadless())
        return fallback;
    bool accepted = false;
    const int value = QInputDialog::getInt(internal::dialogOwner(owner), QString::fromStdString(request.title),
                                           dialogText(request.text), fallback, request.minimum,
                                           std::max(request.minimum, request.maximum), 1, &accepted);
    return accepted ? heldWithin(value, request.minimum, request.maximum) : fallback;
}

namespace {
TextScript& textScript()
{
    static TextScript script;
    return script;
}

// The limit counts bytes, not characters, and zero or less means no limit: 3 turns "abcde" into
// "abc", 0 leaves it whole.
std::string cutTo(std::string text, int maximumLength)
{
    if (maximumLength > 0 && text.size() > static_cast<std::size_t>(maximumLength))
        text.resize(static_cast<std::size_t>(maximumLength));
    return text;
}
}  // namespace

std::optional<std::string> askTextValue(const TextRequest& request, WindowHandle owner)
{
    if (textScript()) {
        std::optional<std::string> answer = textScript()(request);
        if (answer)
            return cutTo(std::move(*answer), request.maximumLength);
        return std::nullopt;
    }
    ensureToolkit();
    if (isHeadless())
        return std::nullopt;
    bool accepted = false;
    const QString value = QInputDialog::getText(internal::dialogOwner(owner), QString::fromStdString(request.title),
                                                dialogText(request.label), QLineEdit::Normal,
                                                QString::fromStdString(request.defaultText), &accepted);
    // The flag, not the text, tells a cancel apart: confirming an empty field returns an empty
    // string, not nullopt.
    if (!accepted)
        return std::nullopt;
    return cutTo(value.toStdString(), request.maximumLength);
}

void setTextDialogScript(TextScript script)
{
    // Passing an empty function removes the script, and askTextValue goes back to the real dialog.
    textScript() = std::move(script);
}

bool choiceDialogScripted()
{
    return static_cast<bool>(choiceScript());
}

bool numberDialogScripted()
{
    return static_cast<bool>(numberScript());
}

void setChoiceDialogScript(ChoiceScript script)
{
    choiceScript() = std::move(script);
}

void setNumberDialogScript(NumberScript script)
{
    numberScript() = std::move(script);
}

}  // namespace platform
