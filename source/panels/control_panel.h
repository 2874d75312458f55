// The classic control panel beside the map: a grid of 25 x 25 icon buttons four to a row on a
// 37-pixel pitch, each showing its option's state and giving two help texts, and below the last
// row the framed box of the turn gauge.
#pragma once

#include <string>

namespace platform {
class Cursor;
}

inline constexpr int kPanelColumns = 4;
inline constexpr int kPanelButtonCount = 32;
inline constexpr int kPanelButtonPitch = 37;
inline constexpr int kPanelButtonSize = 25;
inline constexpr int kPanelWidth = 160;
inline constexpr int kRevealHqButton = 19;

// Where the panel stands, from the screen layout.
struct ControlPanelGeometry {
    int left = 0;    // 168 px left of the layout's right edge
    int top = 0;     // the first button row: layout top + 163
    int bottom = 0;  // layout top + layout height - 200
};
ControlPanelGeometry controlPanelGeometry();
// Button (row, column)'s top left corner.
inline int panelButtonX(const ControlPanelGeometry& g, int column) { return g.left + 13 + kPanelButtonPitch * column; }
inline int panelButtonY(const ControlPanelGeometry& g, int row) { return g.top + kPanelButtonPitch * row; }

// The maximum and the shown row count, recomputed at every drawing; clicks and help use the last.
struct ControlPanelRows {
    int maximum = 7;
    int shown = 2;
};
extern ControlPanelRows controlPanelRows;
// 8 rows with the computer-player row, else 7; shown = (bottom - top + 8) div 37 within 2..maximum.
ControlPanelRows computeControlPanelRows(int top, int bottom, bool poButtons);
// The rows that act on clicks and help: all shown in play and move planning, else 2.
int activePanelRows();

// Index (4 row + column) of the last button clicked; -1 while no reveal is pending.
extern int lastPanelButton;

// The picture of a button for the current options; -1 for an option value outside its table.
int panelButtonPicture(int index);
// The two help texts of a button for the current state (line 1 the lower status line).
void panelButtonTexts(int index, std::string& line1, std::string& line2);
// "%s %s." from a prefix and the word of an option's value; a value without a word gives the
// option's last text again. `option` names the option's own memory (0..9).
std::string optionStateText(int option, const char* prefix, const char* word);

// The gauge box below the last row: shown only when all rows are; height below 33 draws nothing,
// 33..64 the frame only, taller the screws and a gauge (20 degree steps when taller than the
// panel width + 8, else 40 degree steps from 67 px).
struct GaugeBox {
    bool shown = false;
    int top = 0;
    int bottom = 0;
    bool framed = false;
    bool screws = false;
    int step = 0;      // 0: no gauge
    int diameter = 0;
    int mode = 0;      // the drawing mode of the gauge
};
GaugeBox computeGaugeBox(const ControlPanelGeometry& g, const ControlPanelRows& rows);

// The turn gauge: centre, diameter (also its height), step in degrees, the sweep.
struct TurnGauge {
    int centerX = 0;
    int centerY = 0;
    int diameter = 0;
    int step = 0;
    int sweepAngle = 0;
    bool sweeping = false;
};
extern TurnGauge turnGauge;
// The cell of "screws" a gauge position shows.
enum class GaugeCell { used, planned, current };
// Mode 5's cell at an angle: used below 36 x rounds used, planned below 36 x planned tenths.
GaugeCell gaugeCellAt(int angle, int roundsUsed, int plannedTenths);
// Where a marker or tick at an angle goes (top left of its 18 x 16 cell).
void gaugeMarkerOrigin(const TurnGauge& gauge, int angle, int& x, int& y);

// Draws the panel (the screen redraw calls it in the classic screen).
void drawClassicControlPanel();
// Rebuilds the framework button panel when it is shown, else redraws the classic option buttons.
void refreshControlPanel(bool force);
// A click in play, deployment and move planning: the map first, then the gauge box, the buttons,
// the deployment mode and the unit box. True when it took the click.
bool controlPanelClick(bool rightButton);
// A click the window routed in play, deployment and move planning (button 0 left, 1 right).
bool mainAreaClick(int button);
// The help texts for the mouse over the panel; the cursor only when the mini-map names one.
void controlPanelHoverTexts(std::string& line1, std::string& line2, const platform::Cursor*& cursor);
// Modes: 0 start the sweep, 1 sweep one step, 2 and 4 draw without sweeping, 3 draw, 5 the turn
// used and planned.
void drawTurnGauge(int mode, bool noPresent);
// The gauge of whichever layout is shown.
void drawTurnGaugeAnywhere(int mode);
// The rounds used this turn and the side's planned combat time, in tenths (0..10).
int turnTenthsUsed();
int plannedTenthsOfSide();
