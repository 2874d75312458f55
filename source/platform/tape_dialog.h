// A small dialog with a text panel, a row of large buttons and a menu, driven by a view that
// answers the commands and a timer (the replay's tape-recorder dialog is one).
#pragma once

#include "platform/window_types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct TapeButton {
    std::string caption;
    std::string tooltip;
    std::uint32_t command = 0;
    std::uint32_t alternateCommand = 0;  // sent on a right click; 0: none
};

struct TapeMenuItem {
    std::string text;  // "&" marks the mnemonic
    std::uint32_t command = 0;
};

struct TapeDialogSpec {
    std::string title;
    std::vector<TapeButton> buttons;
    std::string menuTitle;
    std::vector<TapeMenuItem> menu;
};

// What the dialog shows and does: it passes commands and timer ticks on, then shows the texts,
// restarts the timer with the delay asked for (negative: stopped) and closes when told.
class TapeDialogView {
public:
    virtual ~TapeDialogView() = default;
    virtual void command(std::uint32_t id) = 0;
    virtual void timerTick() = 0;
    virtual int timerDelayMs() const = 0;
    virtual bool closed() const = 0;
    virtual const std::vector<std::string>& texts() const = 0;
};

class TapeDialog;

// Opens the dialog (not modal) over the owner; it lives until closeTapeDialog.
std::shared_ptr<TapeDialog> openTapeDialog(const TapeDialogSpec& spec, TapeDialogView& view,
                                           WindowHandle owner = WindowHandle::none);
// Shows the dialog modally until the view closes it or the user closes the window. A display-less
// run shows nothing and returns at once.
void runTapeDialog(const TapeDialogSpec& spec, TapeDialogView& view, WindowHandle owner = WindowHandle::none);

// What the dialog shows, and presses as the user would make them (tests and scripted runs).
std::string tapeDialogTitle(const TapeDialog& dialog);
std::vector<std::string> tapeDialogLines(const TapeDialog& dialog);
std::vector<std::string> tapeDialogTooltips(const TapeDialog& dialog);
std::vector<std::string> tapeDialogMenu(const TapeDialog& dialog);
void pressTapeButton(TapeDialog& dialog, int index, bool alternate);
void chooseTapeMenuItem(TapeDialog& dialog, int index);
// The timer as it runs now (negative: stopped), and one tick of it.
int tapeDialogTimerMs(const TapeDialog& dialog);
void fireTapeTimer(TapeDialog& dialog);
bool tapeDialogOpen(const TapeDialog& dialog);
void closeTapeDialog(TapeDialog& dialog);

}  // namespace platform
