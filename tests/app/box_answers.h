// The running program's modal boxes answered as a player answers them: a prompt gets the next of
// `typed` (a password prompt's field is noted as masked or clear), the confirmation of a chosen
// password "Yes, use it", another question the next of `keys` (else Enter), any other box Escape.
// What each box showed is kept in `seen`. The start dialog is left alone.
#pragma once

#include "dialogs/information/start_dialog.h"
#include "platform/main_window.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "platform/virtual_keys.h"
#include "ui/alert_dialog.h"
#include "ui/base_dialog.h"
#include "ui/input_component.h"
#include "ui/input_prompts.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct BoxAnswers {
    std::deque<std::string> typed;
    std::deque<int> keys;
    std::vector<std::string> seen;  // "prompt: <title> | <text> | <field>", "alert: <title> | <text>", "box: <id>"
    // Shown each other box before its Escape.
    std::function<void(BaseDialog&)> lookAtBox;

    void answer(const std::shared_ptr<BaseDialog>& top)
    {
        if (top == nullptr || !top->modal || dynamic_cast<StartDialog*>(top.get()) != nullptr)
            return;
        if (auto* p = dynamic_cast<PromptForInput*>(top.get()); p != nullptr && p->input != nullptr) {
            const std::string text = typed.empty() ? std::string("?") : typed.front();
            if (!typed.empty())
                typed.pop_front();
            p->input->text.clear();
            for (unsigned char c : text)
                platform::postMessage(mainWindow, platform::WM_CHAR, c);
            seen.push_back("prompt: " + p->title + " | " + p->prompt + " | " + (p->input->masked ? "masked" : "clear"));
            platform::postMessage(mainWindow, platform::WM_KEYDOWN, platform::VK_RETURN);
        } else if (auto* a = dynamic_cast<AlertDialog*>(top.get())) {
            seen.push_back("alert: " + a->title + " | " + a->text);
            int key = platform::VK_RETURN;
            if (a->title.size() >= 2 && a->title.front() == '"')
                key = '2';  // "Yes, use it"
            else if (!keys.empty()) {
                key = '0' + keys.front();
                keys.pop_front();
            }
            platform::postMessage(mainWindow, platform::WM_KEYDOWN, static_cast<std::uintptr_t>(key));
        } else {
            if (lookAtBox)
                lookAtBox(*top);
            seen.push_back("box: " + std::to_string(top->dialogId()));
            platform::postMessage(mainWindow, platform::WM_KEYDOWN, platform::VK_ESCAPE);
        }
    }

    int promptsSeen() const
    {
        return static_cast<int>(
            std::count_if(seen.begin(), seen.end(), [](const std::string& s) { return s.rfind("prompt:", 0) == 0; }));
    }
    std::string seenText() const
    {
        std::string all;
        for (const std::string& s : seen)
            all += s + "\n";
        return all;
    }
};
