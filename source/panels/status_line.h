// The two status lines every part of the program writes: the setters, the classic lines drawn
// into the screen at the bottom of the classic screen or of the open classic box, the map-side
// panel that shows them over the map, and the drawing state of the button bar's panel buttons.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/draw_target.h"
#include "graphics/screen_layout.h"
#include "ui/base_dialog.h"

class StaticStackPanel;
class TextComponent;

// The context the classic lines draw with; it starts where map drawing draws.
extern DrawContext** statusLineDrawDc;

struct ButtonBarDrawState;

// How the panel buttons of the button bar are drawn.
struct PanelButtonDrawing {
    const ButtonBarDrawState* bar = nullptr;
    std::string text;
    int left = 0;
    int top = 0;
    int pressed = 0;
    int highlighted = 0;
    int buttonSize = 20;  // pixels
};
PanelButtonDrawing& panelButtonDrawing();

// ---- Where the classic lines go ----

// The rectangle of the last classic box put on screen (popup box, progress notice, the force
// editor's screens): while a notice or a modal dialog is up the lines are drawn at its bottom.
extern LayoutRect classicBoxRect;
// Raised by the progress notice while its box is on screen.
extern std::uint8_t noticeBoxShowing;
// Raised each time the About dialog draws its content; lowered when it closes (aboutBoxClosed),
// so later modal dialogs get their lines in the box again.
extern std::uint8_t aboutBoxDrawn;
void aboutBoxClosed();

// Line offsets below the top of the status area: line 2 is the upper line, line 1 the lower.
inline constexpr int kStatusLine2Offset = 7;
inline constexpr int kStatusLine1Offset = 19;
// A remembered text keeps at most this many bytes (cut at a whole character).
inline constexpr std::size_t kStatusTextBytes = 131;

// ---- The setters every subsystem writes through ----
// Each updates the panel when it exists and is visible, the classic lines while the classic
// layout is in force, and mirrors the texts into the tooltip window.

// The display switch under which dialogs write their own status line messages.
extern bool statusLineMessagesOn;

void clearStatusLines();
// Line 1 (lower) and line 2 (upper); the classic lines only when no panel took them.
void setStatusLines(std::string_view line1, std::string_view line2);
// Stores both texts without drawing them: the next comparing setter draws whatever differs.
void storeStatusTexts(std::string_view line1, std::string_view line2);
void setStatusLine1(std::string_view text, bool noPresent = false);
void updateStatusLine1(std::string_view text);
void setStatusLine2(std::string_view text);
void setStatusLine2With(std::string_view text, bool noPresent);
// Only with the debug option ("marrowby") on.
void debugStatusMessage(std::string_view text);

// ---- The classic lines ----

void clearClassicStatusLines();
void setClassicStatusLines(std::string_view line1, std::string_view line2);
void setStatusLine1IfChanged(std::string_view text);
// One line at `lineOffset` (kStatusLine1Offset or kStatusLine2Offset), presented unless
// `noPresent`.
void drawStatusText(std::string_view text, bool noPresent, int lineOffset);

// The remembered classic texts: [0] line 1, [1] line 2. They only spare redraws of unchanged text.
const std::array<std::string, 2>& statusLineTexts();

// How drawStatusText fits a text: the capacity in characters and the text it draws.
int statusLineCapacity(int areaWidth, bool inBox);
std::string cutStatusText(std::string_view text, int capacity);
// Whether the lines go into the classic box now (else their normal place).
bool statusTextInBox();

// ---- The map-side panel ----

class MapPanelStatusLine : public BaseDialog {
public:
    static constexpr int kDialogId = 63;

    MapPanelStatusLine();
    int dialogId() const override { return kDialogId; }
    void buildPanels() override;

    // Line 2 (upper) and line 1 (lower): the component takes a changed text and the panel is
    // marked dirty; the caller refreshes.
    void setStatusText(std::string text);
    void setStatusText2(std::string text);

    std::string line1Text;
    std::string line2Text;
    int textWidth = 0;
    StaticStackPanel* innerPanel = nullptr;
    TextComponent* upperText = nullptr;
    TextComponent* lowerText = nullptr;
};

// The panel among the map-side panels, while it is on the dialog stack.
std::shared_ptr<MapPanelStatusLine> statusLinePanel();
void openStatusLinePanel();
void closeStatusLinePanel();
