// The option editors' tests: the modal dialog fixture, every setting the editors write put back
// after each test, clicks routed as the window routes them and the rows found by their labels.
#pragma once

#include "dialogs/options/player_option_dialogs.h"
#include "engine/turn_state.h"
#include "files/load_settings.h"
#include "model/shell_settings.h"
#include "options/picture_options.h"
#include "options/player_options.h"
#include "options/shell_options.h"
#include "pbem/online_client.h"
#include "platform/input_state.h"
#include "platform/menu_model.h"
#include "platform/virtual_keys.h"
#include "platform/window_menus.h"
#include "support/modal_dialog_fixture.h"
#include "support/restored_globals.h"
#include "ui/alert_dialog.h"
#include "ui/button_components.h"
#include "ui/text_components.h"

#include <string>
#include <vector>

namespace zarvonne::test {

class OptionEditorTest : public ModalDialogTest {
protected:
    void SetUp() override
    {
        ModalDialogTest::SetUp();
        restored_.keep(playerOptions, shellFileOptions, shellOptions, pictureOptions, onlineClient().onlinePassword,
                       onlineClient().onlineLoginName);
        savedSeed_ = randomSeedOption();
        for (int page = 1; page <= 2; ++page)
            for (int section = 0; section < 2; ++section)
                for (const PlayerOptionRow& row : playerOptionRows(page, section))
                    if (row.get)
                        savedRows_.push_back(row.get());
    }
    void TearDown() override
    {
        closeAllDialogs();
        platform::setPopupMenuScript(nullptr);
        std::size_t i = 0;
        for (int page = 1; page <= 2; ++page)
            for (int section = 0; section < 2; ++section)
                for (const PlayerOptionRow& row : playerOptionRows(page, section))
                    if (row.get && row.set)
                        row.set(savedRows_[i++]);
        restored_.restore();
        setRandomSeedOption(savedSeed_);
        ModalDialogTest::TearDown();
    }
    // The button of the row whose label is `label`, in the top dialog.
    static WideTextButtonComponent* rowButton(const std::string& label)
    {
        for (TextComponent* t : allInTopDialog<TextComponent>()) {
            if (t->text != label || t->parent == nullptr)
                continue;
            auto* row = dynamic_cast<BaseStackPanel*>(t->parent);
            for (const ComponentPtr& c : row->children)
                if (auto* b = dynamic_cast<WideTextButtonComponent*>(c.get()))
                    return b;
        }
        return nullptr;
    }
    static std::string rowCaption(const std::string& label)
    {
        const WideTextButtonComponent* b = rowButton(label);
        return b != nullptr ? b->caption : "(no row)";
    }
    // A prompt answered with `text` and Enter, or left with Escape when `cancel`.
    void answerPrompt(const std::string& text, bool cancel = false)
    {
        script.add([text, cancel] {
            if (cancel) {
                ScriptedSteps::pressKey(platform::VK_ESCAPE);
                return;
            }
            // Backspaces as typed characters clear the proposed text.
            type(std::string(12, '\b') + text);
            ScriptedSteps::pressKey(platform::VK_RETURN);
        });
    }
    // Counts the "Invalid Entry" alert and closes it, once the prompt before it has gone.
    void answerAlert(int& alerts)
    {
        script.add([this, &alerts] {
            if (top<AlertDialog>() == nullptr) {
                answerAlert(alerts);
                return;
            }
            alerts += top<AlertDialog>()->title == "Invalid Entry";
            ScriptedSteps::pressKey(platform::VK_RETURN);
        });
    }
    // A popup's item texts column by column. Each column must open with a column break and two
    // more separators.
    static std::vector<std::vector<std::string>> menuColumns(const platform::Menu& menu)
    {
        std::vector<std::vector<std::string>> columns;
        int separatorsSinceBreak = 0;
        for (const platform::MenuItem& item : menu.items()) {
            if (item.columnBreak) {
                columns.emplace_back();
                separatorsSinceBreak = 0;
            }
            if (item.kind == platform::MenuItem::Kind::separator) {
                ++separatorsSinceBreak;
                continue;
            }
            if (columns.empty() || separatorsSinceBreak != 3) {
                ADD_FAILURE() << "\"" << item.text << "\" is not in a column headed by three separators";
                return {};
            }
            columns.back().push_back(item.text);
        }
        return columns;
    }
    template <typename T>
    static T* top()
    {
        return dialogStack().empty() ? nullptr : dynamic_cast<T*>(dialogStack().back().get());
    }

private:
    RestoredGlobals restored_;
    int savedSeed_ = 0;
    std::vector<int> savedRows_;
};

}  // namespace zarvonne::test
