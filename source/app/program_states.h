// The program states with their menus, the transitions the menu commands cause, and the question
// asked before the current game or scenario is left.
#pragma once

#include <functional>
#include <string>

// Set when a play-by-e-mail game has just been saved before the window closes: no more questions.
extern bool skipLeavePrompt;
// The play-by-e-mail turn of this run is finished, or the program quits by its own decision.
extern bool pbemTurnSent;

enum class LeaveKind { Close, GoToGame, GoToEditor, NewOrOpen };

// The leave prompt: true when the command may go on (asked, skipped, or saved first).
bool askBeforeLeaving(LeaveKind kind);

// The program is ending on a signal: a game in play, or an edited scenario with changes, is saved
// without a question to "Saves/Interrupted Save.sal" (".sce" outside play), with a line in the
// log; not in play by e-mail before the hand-over, where the leave prompt offers no save either.
// The path written, or "" when nothing needed saving or the save failed.
std::string saveInterruptedGame();

// The state transitions: each stores the old state and installs the new state's menu.
void showGameMenu(bool keepPanels);
void enterMapEditor();
void enterForceEditor();
void enterDeploymentEditor();
bool previousProgramStateWasPlay();

// A game read from a file goes on in play: its phase notice opens over the map-side panels, which
// are shown and drawn first and refreshed once the notice is answered.
void resumeLoadedGame();

// The menu commands that leave the current game or scenario.
void goToGame();
void newScenarioCommand();
void openScenarioCommand();
// Offered by the editors when no force has its formations yet: the leave prompt, then the
// scenario chooser; true when a scenario was loaded.
bool offerScenarioForOrderOfBattle();

// The Go To Game path with the scenario chosen by `choose` in place of the file dialog: `choose`
// loads the scenario and answers the loader's size class (0 nothing loaded). Used by goToGame
// and by the command line's "--play <file>".
void goToGameWith(const std::function<int()>& choose);

// The menu bar of a program state (GAME_MENU for play and move planning); "" for none.
const char* menuNameOfState(int state);
// Installs the menu bar of the current program state with its check marks.
void installStateMenu(const char* name);
