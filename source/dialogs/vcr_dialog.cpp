// The replay dialog.
#include "dialogs/vcr_dialog.h"

#include <string>

#include "options/player_options.h"
#include "model/scenario_state.h"

namespace {

// Drives a playback replay from button commands and a timer. command() starts and stops playback
// by setting timerMs_, where -1 means stopped, and each timerTick() plays one step and then sets
// the wait before the next. Exit only raises closed_, which keeps later ticks from stepping the
// replay.
constexpr int kStartDelayMs = 50;

// Plays one step with the "No Delay" option forced on, as the timer's steps are.
template <typename Step>
void withoutDelay(Step step)
{
    const bool saved = noDelayOption;
    noDelayOption = true;
    step();
    noDelayOption = saved;
}

}  // namespace

VcrDialog::VcrDialog(int watchingSide) : watchingSide_(watchingSide), replay_(watchingSide)
{
    replay_.rewind();
}

std::string VcrDialog::title() const
{
    // Sides are 0 and 1, so 1 - watchingSide_ is the other one: a watcher of side 0 reads the name
    // of force 1.
    return std::string("Playback of ") + std::string(forceName(1 - watchingSide_)) + " player turn";
}

platform::TapeDialogSpec VcrDialog::spec() const
{
    namespace c = vcr_command;
    platform::TapeDialogSpec s;
    s.title = title();
    s.buttons = {
        {"<<", "Click here to rewind the playback record.", c::rewind, 0},
        {"[]", "Click here to stop playback.", c::stop, 0},
        {"|>", "Click here to view one playback record.", c::stepForward, c::stepBack},
        {">", "Click here to play the playback record.", c::play, 0},
        {"X", "Click here to exit playback.", c::exit, 0},
    };
    s.menuTitle = "Playback";
    s.menu = {{"&Rewind", c::rewind}, {"Sto&p", c::stop}, {"&Play", c::play}, {"&Exit", c::exit}};
    return s;
}

void VcrDialog::command(std::uint32_t id)
{
    switch (id) {
    case vcr_command::rewind:
        timerMs_ = -1;
        replay_.rewind();
        break;
    case vcr_command::stop:
        timerMs_ = -1;
        break;
    case vcr_command::play:
        // Play continues from where the replay stopped; only at the end does it start over.
        if (replay_.atEnd())
            replay_.rewind();
        timerMs_ = kStartDelayMs;
        break;
    case vcr_command::stepForward:
        // A step by hand first halts running playback. Unlike stepping back or a tick, it runs
        // with the player's own noDelayOption.
        timerMs_ = -1;
        replay_.stepForward();
        break;
    case vcr_command::stepBack:
        timerMs_ = -1;
        withoutDelay([this] { replay_.stepBack(); });
        break;
    case vcr_command::exit:
        timerMs_ = -1;
        closed_ = true;
        break;
    default:
        break;
    }
}

void VcrDialog::timerTick()
{
    if (closed_)
        return;
    bool more = false;
    withoutDelay([&] { more = replay_.stepForward(); });
    // The delay follows the kind of the step just played. The timer stops itself when that step
    // reports no more or reaches the end.
    timerMs_ = more && !replay_.atEnd() ? PlaybackReplay::delayAfterKind(replay_.lastKind()) : -1;
}

void showVcrDialog(int watchingSide, platform::WindowHandle owner)
{
    VcrDialog dialog(watchingSide);
    platform::runTapeDialog(dialog.spec(), dialog, owner);
}
