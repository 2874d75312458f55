// Options of the player's options file that the rules read; the application shell sets them
// when it reads the file (these are its defaults).
#pragma once

// The computer opponent's handicap 0..4 and intelligence 0..2.
extern int GorrinHandicap;
extern int GorrinIntelligence;
// The text log is on: combat lines carry their "OldCombat:" prefix.
extern bool loggingEnabled;
// The options-file switch "unitpolog": each unit's supply spending goes to the log.
extern bool supplySpendingLog;
// The message log collects the news lines of the player's units.
extern bool messageLogOn;
// The debug option: debug status messages are shown in the second status line.
extern bool debugStatusMessages;
// Per force, the experimental pricing of the computer's overrun choice: the mean of a factor's
// range instead of a draw ("experimentalAIP1" for the first force, "experimentalAIP2" for the
// second; both on by default).
extern bool experimentalAIP[2];
// With Ctrl held, the map follows the formation the computer is planning ("visibleAI").
extern bool visibleAI;
// The map display options that movement reads.
struct MoveDisplayOptions {
    bool movementPaths = true;
    bool unitVisibility = true;
    bool formationHighlight = false;
    bool progressMessages = false;
    int animationMovementTimer = 10;
};
extern MoveDisplayOptions moveDisplayOptions;
