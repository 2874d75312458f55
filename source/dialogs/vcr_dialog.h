// The replay dialog: plays the other side's recorded phase with rewind, play, stop, single steps
// forward and back, and exit; the platform's tape dialog shows it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/playback_replay.h"
#include "platform/tape_dialog.h"
#include "platform/window_types.h"

namespace vcr_command {
constexpr std::uint32_t exit = 40139;
constexpr std::uint32_t rewind = 40140;
constexpr std::uint32_t stop = 40141;
constexpr std::uint32_t play = 40142;
constexpr std::uint32_t stepForward = 40270;
constexpr std::uint32_t stepBack = 40271;
}  // namespace vcr_command

class VcrDialog : public platform::TapeDialogView {
public:
    // Rewinds to the recorded starting positions that `watchingSide` saw.
    explicit VcrDialog(int watchingSide);

    std::string title() const;
    platform::TapeDialogSpec spec() const;

    void command(std::uint32_t id) override;
    // Timer 1: the next visible event, then the delay its kind asks for.
    void timerTick() override;
    int timerDelayMs() const override { return timerMs_; }
    bool closed() const override { return closed_; }
    const std::vector<std::string>& texts() const override { return replay_.texts(); }

    const PlaybackReplay& replay() const { return replay_; }

private:
    int watchingSide_;
    PlaybackReplay replay_;
    int timerMs_ = -1;  // stopped
    bool closed_ = false;
};

// Shows the replay dialog modally over the owner until the player leaves it.
void showVcrDialog(int watchingSide, platform::WindowHandle owner = platform::WindowHandle::none);
