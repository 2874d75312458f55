// The about box: the version page over the about picture for two seconds, then the credits from
// "Credits.txt" scrolling up over it with the credits music, until it closes itself or the player
// closes it.
#pragma once

#include "platform/geometry.h"
#include "platform/surface.h"
#include "ui/base_dialog.h"

#include <string>
#include <vector>

class CustomDrawComponent;
namespace platform {
class DrawContext;
}

inline constexpr int kCreditLineBytes = 131;
inline constexpr int kMostCreditLines = 999;
// The credits are shown this many times over before the scroll runs out.
inline constexpr int kCreditRepeats = 30;
// The scroll step that finds the frame counter past this closes the box (about 250 s).
inline constexpr int kLastAboutFrame = 5000;
// The main window's timers of the box: the start, the pause on the version page, the scroll.
inline constexpr unsigned kAboutStartTimer = 13;
inline constexpr unsigned kAboutPauseTimer = 12;
inline constexpr unsigned kAboutScrollTimer = 10;

// The credit lines of a file: at most 999 entries of at most 131 characters each (a longer line
// goes on as the next entry), the line ends removed, converted from Windows-1252 to UTF-8 and
// held to 131 bytes. A file that cannot be read gives none.
std::vector<std::string> readCreditLines(const std::string& path);

// The credit lines broken at blanks so that each fits `width` pixels in the document font; a "*" or
// "%" style mark is kept on every piece. At most 999 lines stay.
std::vector<std::string> fitCreditLines(const std::vector<std::string>& lines, int width);

// The lines of the version page, top to bottom: the version text, the title, the huge map line,
// the developer and the copyright, and the window size only in English.
std::vector<std::string> aboutPageLines();

// One credit line in a frame of the scroll: which stored line and at what height.
struct CreditRow {
    int line;
    int y;
    bool operator==(const CreditRow&) const = default;
};
// The credit rows of frame `frame` (1 on) that lie inside the area from `top`, `height` high: row
// i of the credits shown 30 times over stands at base + i * lineHeight - frame and is drawn only
// below the area's top and above its bottom less one line. Only the rows inside are visited.
std::vector<CreditRow> visibleCreditRows(int top, int height, int base, int lineHeight, int frame, int lineCount);

class AboutDialog : public BaseDialog {
public:
    AboutDialog();
    ~AboutDialog() override;
    int dialogId() const override { return 0; }
    void buildPanels() override;
    void onShow() override;
    void onHide() override;
    bool handleMessageHook(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;
    // The picture and the text of the current frame, the area's corner at the dialog's origin
    // (x, y).
    void drawAboutFrame(int x, int y);

    // One step of the box: the frame drawn and shown, the counter moved on. A credits frame of an
    // unchanged box redraws and shows only the area, over the picture kept from the last full draw.
    void drawFrame();

    int frameCounter = 0;
    std::vector<std::string> creditLines;
    CustomDrawComponent* area = nullptr;

    // The scroll steps lay each credit line from a picture made the first time a step shows it,
    // instead of shaping its text again. That step draws the line both ways over what lies under
    // it; a line whose pixels differ (letters laid over one another blend twice when drawn) is
    // drawn as text from then on. How many lines have a picture, and how many are drawn.
    int laidLineCount() const;
    int drawnLineCount() const;

private:
    // A credit line drawn once on a clear surface, cut to its drawn pixels, and where that stands
    // from the line's centre and top.
    struct LinePicture {
        bool made = false;
        bool drawn = false;
        std::string text;
        platform::Surface picture;
        int dx = 0;
        int dy = 0;
    };
    // Whether the line's picture is made and still of its text.
    bool linePictureKept(std::size_t index) const;
    // The picture of a line, made when it has none and tried over the context at its row; the
    // trial leaves the line drawn there (`onTarget`).
    const LinePicture& linePicture(std::size_t index, platform::DrawContext& dc, int centreX, int y, bool& onTarget);
    void drawCreditLine(const std::string& line, int centreX, int y);
    // The rows from their pictures, or as text where a picture would differ; the columns it may
    // have drawn on (the whole area when a line went down as text).
    platform::Rect layCreditLines(platform::DrawContext& dc, const std::vector<CreditRow>& rows, int centreX);
    bool drawAreaOnly();
    void keepBackdrop(platform::DrawContext& dc, const platform::Rect& rect);
    void stop();

    // The area's pixels after the picture was blended over the plate, and where they were taken.
    platform::Surface backdrop_;
    platform::Rect backdropRect_{};
    platform::Surface* backdropTarget_ = nullptr;
    int drawnX_ = 0;
    int drawnY_ = 0;
    int lineHeight_ = 0;
    bool reuseBackdrop_ = false;
    // The part of the area that may differ from the backdrop (what a step puts back), and what
    // the last step changed (what it shows).
    platform::Rect inked_{};
    platform::Rect stepChanged_{};
    std::vector<LinePicture> linePictures_;
};

// The menu command: pushed; the command then waits in the modal loop until it closes.
void openAboutDialog();
