// The main window's private messages and timers: every part of the program asks for later work
// by posting one of these to the main window.
#pragma once

#include <cstdint>

inline constexpr std::uint32_t kMsgWake = 1024;             // wakes and ends a waiting nested loop
inline constexpr std::uint32_t kMsgGameEnded = 1025;        // menu checks, victory dialog, online report
inline constexpr std::uint32_t kMsgNextMusic = 1026;        // start the next music track
inline constexpr std::uint32_t kMsgZoomIn = 1028;
inline constexpr std::uint32_t kMsgZoomOut = 1029;
inline constexpr std::uint32_t kMsgApplyResolution = 1030;
inline constexpr std::uint32_t kMsgEntryScreen = 1031;
inline constexpr std::uint32_t kMsgPresent = 1032;          // no case: every message copies a dirty screen
inline constexpr std::uint32_t kMsgPanelRedraw = 1033;      // no case: a map-side panel redraws itself
inline constexpr std::uint32_t kMsgArmDelayedRedraw = 1034; // arms timer 3
inline constexpr std::uint32_t kMsgWriteOwedAutosave = 1035; // the turn start's autosave, after the first frame
inline constexpr std::uint32_t kMsgInputDrained = 40266;    // no case: queued input was drained

inline constexpr std::uint32_t kTimerMusic = 1;             // 2000 ms, its own callback
inline constexpr std::uint32_t kTimerButtonRepeat = 2;      // a held dialog button repeats its click
inline constexpr std::uint32_t kTimerDelayedRedraw = 3;     // 500 ms, one shot
inline constexpr std::uint32_t kTimerSoftTimerWake = 11;    // only wakes the soft-timer poll
// The caret's timer keeps an id of its own, above those the dialogs number theirs from (the
// about box runs 10, 12 and 13): a shared id let the caret's handler swallow and kill it.
inline constexpr std::uint32_t kTimerCaretBlink = 1301;     // while an input field holds the focus
inline constexpr std::uint32_t kCaretBlinkMs = 530;
inline constexpr std::uint32_t kDelayedRedrawMs = 500;
