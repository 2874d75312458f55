// The command, key and state tests: the real main window procedure over the offscreen window, the
// game tables cleared, alerts, number and text prompts and file dialogs answered by a script that
// records every question.
#pragma once

#include "graphics/screen_fixture.h"

#include "app/main_window_proc.h"
#include "app/program_startup.h"
#include "app/program_states.h"
#include "graphics/main_window_messages.h"
#include "model/play_state.h"
#include "model/scenario_state.h"
#include "platform/choice_dialogs.h"
#include "platform/file_dialogs.h"
#include "platform/virtual_keys.h"
#include "shell_test_folder.h"
#include "ui/dialog_stack.h"

#include <deque>
#include <optional>

class CommandTest : public ScreenTest {
protected:
    platform::WindowProc windowProc() override { return mainWindowProc; }

    void SetUp() override
    {
        ScreenTest::SetUp();
        startingUp = false;
        cursorShown = true;
        playMode = 'n';
        computerSides = 2;
        currentSide = 0;
        skipLeavePrompt = false;
        pbemTurnSent = false;
        gameChangedMark = false;
        turnRoundsUsed = 0;
        scenarioVariables.scenarioIsOver = 0;
        previousProgramState = kStateEntryScreen;
        platform::setChoiceDialogScript([this](const platform::ChoiceRequest& r) {
            choices.push_back(r);
            if (choiceAnswers.empty())
                return 0;
            const int answer = choiceAnswers.front();
            choiceAnswers.pop_front();
            return answer;
        });
        platform::setNumberDialogScript([this](const platform::NumberRequest& r) {
            numbers.push_back(r);
            if (numberAnswers.empty())
                return r.defaultValue;
            const int answer = numberAnswers.front();
            numberAnswers.pop_front();
            return answer;
        });
        platform::setFileDialogScript([this](const platform::FileDialogRequest& r) -> std::optional<std::string> {
            fileDialogs.push_back(r);
            if (fileAnswers.empty())
                return std::nullopt;
            std::string answer = fileAnswers.front();
            fileAnswers.pop_front();
            if (answer.empty())
                return std::nullopt;
            return answer;
        });
        platform::clearMessageQueue();
    }

    void TearDown() override
    {
        platform::setChoiceDialogScript(nullptr);
        platform::setNumberDialogScript(nullptr);
        platform::setFileDialogScript(nullptr);
        playMode = 'n';
        skipLeavePrompt = false;
        pbemTurnSent = false;
        gameChangedMark = false;
        startingUp = true;
        nestedLoopActive = false;
        // What a command left posted or open (the entry screen's request, an information dialog)
        // belongs to this test, not to the next one in the same process.
        closeAllDialogs();
        platform::clearMessageQueue();
        ScreenTest::TearDown();
    }

    std::intptr_t send(std::uint32_t message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0)
    {
        return platform::sendMessage(mainWindow, message, wParam, lParam);
    }
    void command(int id) { send(platform::WM_COMMAND, static_cast<std::uintptr_t>(id)); }

    // Holds or releases a modifier key as a key message taken from the queue would.
    static void holdKey(int virtualKey, bool down)
    {
        // Nothing else may be waiting, or the key message would not be the one taken.
        platform::clearMessageQueue();
        platform::appendScriptedInput({mainWindow, down ? platform::WM_KEYDOWN : platform::WM_KEYUP,
                                       static_cast<std::uintptr_t>(virtualKey), 0});
        platform::Message taken;
        platform::peekMessage(taken, mainWindow, 0, 0, platform::PM_REMOVE);
    }

    std::vector<platform::ChoiceRequest> choices;
    std::deque<int> choiceAnswers;
    std::vector<platform::NumberRequest> numbers;
    std::deque<int> numberAnswers;
    std::vector<platform::FileDialogRequest> fileDialogs;
    std::deque<std::string> fileAnswers;
    ShellTestFolder folder;
};
