// The about box.
#include "dialogs/information/about_dialog.h"

#include "base/text_conversion.h"
#include "dialogs/units/list_dialog_parts.h"
#include "files/program_folders.h"
#include "fonts/font_table.h"
#include "graphics/bitmap_drawing.h"
#include "graphics/presentation.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_text.h"
#include "graphics/uber_bitmap.h"
#include "panels/status_line.h"
#include "platform/blits.h"
#include "platform/main_window.h"
#include "platform/messages.h"
#include "platform/timers.h"
#include "text/game_text.h"
#include "text/program_version.h"
#include "ui/button_components.h"
#include "ui/decorations.h"
#include "ui/dialog_stack.h"
#include "ui/stack_panels.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <utility>

namespace {

// Runs the about box as a chain of three timers, each tick of which draws one frame of a version
// page or of the scrolling credits. onShow loads and wraps the credit lines and starts the chain,
// and handleMessageHook moves it on and calls drawFrame. A frame is drawn either with the whole
// dialog or, through drawAreaOnly, on the picture area alone; both ways use drawAboutFrame, which
// tells them apart by reuseBackdrop_. The cheap way depends on the last full draw having filled
// backdrop_, inked_ and the drawn position. frameCounter ties it together: 0 is the version page,
// and higher values are the pixels the credits have moved up.
constexpr int kAreaWidth = 400;
constexpr int kAreaHeight = 278;
// Text keeps this far inside the picture's sides.
constexpr int kTextWidth = kAreaWidth - 16;

// One picture is shared by every about box and loaded on first use; while it has no image, each
// call tries to load it again.
UberBitmap& aboutPicture()
{
    static UberBitmap picture{"kdzrv_about"};
    if (!picture.hasImage())
        picture.Make(picture.baseName(), "");
    return picture;
}

// A line centred on `centreX` in the document font, in one of the text styles.
void drawCentred(std::string_view text, int style, int centreX, int y)
{
    if (text.empty())
        return;
    const int width = measureText(text, DocumentFont).width;
    renderText(style, text, centreX - width / 2, y, DocumentFont);
}

// Pieces of a line that each fit `width` pixels in the document font, broken at blanks; a word
// wider than the area alone is broken between characters.
std::vector<std::string> fitToWidth(const std::string& line, int width)
{
    const auto fits = [width](std::string_view text) { return measureText(text, DocumentFont).width <= width; };
    std::vector<std::string> pieces;
    std::string_view rest = line;
    // Each pass removes at least one byte from the front, so the loop ends even when a single
    // character is wider than the area.
    while (!rest.empty() && !fits(rest)) {
        // The longest head that fits, ending before a blank when there is one.
        std::size_t cut = 0;
        // Tries one blank after another and keeps the last whose head still fits. A blank at the
        // very start leaves the cut at 0, and the search goes on to the next one.
        for (std::size_t blank = rest.find(' '); blank != std::string_view::npos && fits(rest.substr(0, blank));
             blank = rest.find(' ', blank + 1))
            cut = blank;
        // No blank gave a usable head: the first word alone is too wide, so it is split between
        // characters.
        if (cut == 0) {
            // As many whole characters as fit, and at least the first however narrow the area.
            std::size_t bytes = 1;
            // Grows the byte count until it covers the whole first character; a character of two
            // bytes needs bytes to reach 2 before the cut length is no longer 0.
            while (utf8CutLength(rest, bytes) == 0 && bytes < rest.size())
                ++bytes;
            // The floor of 1 keeps the outer loop moving even when no character end is found.
            cut = std::max<std::size_t>(utf8CutLength(rest, bytes), 1);
            for (std::size_t more = cut + 1; more <= rest.size(); ++more) {
                const std::size_t next = utf8CutLength(rest, more);
                // The extra byte only reached into the middle of a character, so there is no new
                // head to measure.
                if (next == cut)
                    continue;
                if (!fits(rest.substr(0, next)))
                    break;
                cut = next;
            }
        }
        pieces.emplace_back(rest.substr(0, cut));
        rest.remove_prefix(cut);
        // The blanks at a break are dropped, so the next piece does not start indented and
        // centring is not thrown off.
        while (!rest.empty() && rest.front() == ' ')
            rest.remove_prefix(1);
    }
    // An empty line still gives one empty piece, which keeps blank lines in the credits as blank
    // rows.
    if (!rest.empty() || pieces.empty())
        pieces.emplace_back(rest);
    return pieces;
}

// A leading "*" or "%" picks the text style and is not shown.
std::pair<int, std::string_view> styledCreditText(std::string_view line)
{
    // "*" gives style 2 and "%" style 1; anything else, an empty line included, is style 0 and
    // keeps its first character.
    const int style = line.empty() ? 0 : line[0] == '*' ? 2 : line[0] == '%' ? 1 : 0;
    return {style, style == 0 ? line : line.substr(1)};
}

void playTrack(const std::string& track)
{
    if (dialogSounds().playMusic)
        dialogSounds().playMusic(track);
}

}  // namespace

std::vector<std::string> fitCreditLines(const std::vector<std::string>& lines, int width)
{
    std::vector<std::string> fitted;
    for (const std::string& line : lines) {
        // A style mark stays on every piece and takes no room.
        const std::string mark = !line.empty() && (line[0] == '*' || line[0] == '%') ? line.substr(0, 1) : "";
        for (const std::string& piece : fitToWidth(line.substr(mark.size()), width)) {
            // The limit counts fitted pieces, not source lines, so the last line kept may end
            // partway through.
            if (static_cast<int>(fitted.size()) == kMostCreditLines)
                return fitted;
            fitted.push_back(mark + piece);
        }
    }
    return fitted;
}

std::vector<std::string> aboutPageLines()
{
    std::vector<std::string> page{getVersionString(), ABOUT_STRING, HUGE_MAP_TITLE_STRING, DEVELOPER_STRING,
                                  COPYRIGHT_STRING};
    const char* language = LANGUAGE;
    // The pointer is tested first because strcmp must not be given null.
    if (language != nullptr && std::strcmp(language, "English") == 0) {
        const platform::WindowSize size = platform::clientSize(mainWindow);
        // 64 bytes are enough: 21 characters of lead text, two numbers of at most 11 and two
        // punctuation marks make 45, plus the terminator.
        char line[64];
        std::snprintf(line, sizeof line, "Current window size: %d,%d.", size.width, size.height);
        page.emplace_back(line);
    }
    return page;
}

std::vector<CreditRow> visibleCreditRows(int top, int height, int base, int lineHeight, int frame, int lineCount)
{
    std::vector<CreditRow> rows;
    // Without credit lines there is nothing to repeat, and a line height of 0 would divide by zero
    // below.
    if (lineCount <= 0 || lineHeight <= 0)
        return rows;
    const long long total = static_cast<long long>(kCreditRepeats) * lineCount;
    // The first row below the top: base + i * lineHeight - frame > top.
    const long long above = static_cast<long long>(top) - base + frame;
    // Jumps straight to the first row below the top. With top 0, base 92, line height 16 and frame
    // 200, above is 108 and i starts at 108 / 16 + 1 = 7, standing at y = 92 + 112 - 200 = 4; row
    // 6 would be at -12.
    long long i = above >= 0 ? above / lineHeight + 1 : 0;
    for (; i < total; ++i) {
        const long long y = base + i * lineHeight - frame;
        // Rows only go further down as i grows, so the first one too low ends the search. With
        // height 278 and line height 16, the limit is 262 and a row at 260 is the last that can be
        // shown.
        if (y >= static_cast<long long>(top) + height - lineHeight)
            break;
        if (y > top)
            rows.push_back(CreditRow{static_cast<int>(i % lineCount), static_cast<int>(y)});
    }
    return rows;
}

std::vector<std::string> readCreditLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream file(path, std::ios::binary);
    // The empty list is a normal result: the scroll then shows the picture without any text.
    if (!file)
        return lines;
    // Each entry is one read of at most 131 characters that ends after a line end: a longer
    // line goes on as the next entry, and one of exactly 131 leaves its line end as an empty one.
    std::string entry;
    bool any = false;
    auto finish = [&] {
        // The limit is applied again after conversion because one Windows-1252 character can
        // become two or three bytes in UTF-8.
        lines.push_back(cutUtf8(ansiToUtf8(entry), kCreditLineBytes));
        entry.clear();
        any = false;
    };
    char c = 0;
    while (static_cast<int>(lines.size()) < kMostCreditLines && file.get(c)) {
        any = true;
        // The file is opened in binary mode, so a CR LF pair is folded into one line end here; a
        // CR on its own stays in the text.
        if (c == '\r' && file.peek() == '\n')
            file.get(c);
        if (c == '\n') {
            finish();
            continue;
        }
        entry.push_back(c);
        if (static_cast<int>(entry.size()) == kCreditLineBytes)
            finish();
    }
    // Stores a last line that has no line end. A file that does end with one adds no extra empty
    // entry, since finish has cleared the flag.
    if (any && static_cast<int>(lines.size()) < kMostCreditLines)
        finish();
    return lines;
}

// Must run after the picture is blended and before any text is drawn, or the old text would come
// back with every scroll step.
void AboutDialog::keepBackdrop(platform::DrawContext& dc, const platform::Rect& rect)
{
    backdrop_ = platform::Surface();
    backdropTarget_ = dc.target();
    backdropRect_ = rect;
    // Rows are copied as raw pixels, which is only right on a colour surface, without a transform,
    // and with the rectangle wholly inside it. Otherwise the target stays null, and drawAreaOnly
    // then leaves every frame to a full redraw.
    if (backdropTarget_ == nullptr || backdropTarget_->isMask() || !dc.transform().isIdentity() ||
        rect.isEmpty() || !(backdropTarget_->bounds().intersected(rect) == rect)) {
        backdropTarget_ = nullptr;
        return;
    }
    backdrop_ = platform::Surface(rect.width(), rect.height());
    for (int row = 0; row < rect.height(); ++row)
        std::memcpy(backdrop_.row(row), backdropTarget_->row(rect.top + row) + rect.left,
                    static_cast<std::size_t>(rect.width()) * sizeof(platform::Pixel));
}

AboutDialog::AboutDialog() : BaseDialog({.pointerTargetId = 0, .draggable = false}) {}

// Stops the timers also when the box is destroyed without having been hidden.
AboutDialog::~AboutDialog() { stop(); }

void AboutDialog::buildPanels()
{
    // The panels are built once; a second call keeps the existing tree, and with it the area
    // pointer that the drawing uses.
    if (root != nullptr)
        return;
    root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 4, "AboutDialog");
    auto* picturePanel = root->addChildPanel(new StaticStackPanel(true, 1, -1, -1, -1, -1, 2, nullptr));
    area = picturePanel->addChildPanel(new CustomDrawComponent());
    area->setLayout(-1, 0, -1, -1, kAreaWidth, kAreaHeight);
    area->drawFunction = [this](CustomDrawComponent*, int x, int y) { drawAboutFrame(x, y); };
    auto* buttons = root->addChildPanel(new StaticStackPanel(true, 5, -1, -1, -1, -1, 2, nullptr));
    addExitButton(*buttons, 5, 0, STANDARD_DONE_HELP);
}

void AboutDialog::onShow()
{
    if (dialogSounds().playEffect)
        dialogSounds().playEffect("advance");
    // The first page and the music wait for this 1 ms tick instead of being started here.
    platform::setTimer(mainWindow, kAboutStartTimer, 1);
    creditLines = fitCreditLines(readCreditLines(installFolderPath() + "Credits.txt"), kTextWidth);
}

// Can run twice for one box, from onHide and again from the destructor. Clearing backdropTarget_
// also makes drawAreaOnly refuse until a full draw has kept a new backdrop.
void AboutDialog::stop()
{
    for (unsigned id : {kAboutScrollTimer, kAboutPauseTimer, kAboutStartTimer})
        platform::killTimer(mainWindow, id);
    creditLines.clear();
    linePictures_.clear();
    backdrop_ = platform::Surface();
    backdropTarget_ = nullptr;
    aboutBoxDrawn = 0;
}

void AboutDialog::onHide()
{
    stop();
    playTrack("");
}

// Each of the first two timers stops itself and starts the next, so only one is meant to run at a
// time. Messages and timers that are not the box's own return false.
bool AboutDialog::handleMessageHook(std::uint32_t message, std::uintptr_t wParam, std::intptr_t)
{
    if (message != platform::WM_TIMER)
        return false;
    switch (wParam) {
    case kAboutStartTimer:
        playTrack("credits");
        platform::killTimer(mainWindow, kAboutStartTimer);
        platform::setTimer(mainWindow, kAboutPauseTimer, 2000);
        break;
    case kAboutPauseTimer:
        platform::killTimer(mainWindow, kAboutPauseTimer);
        platform::setTimer(mainWindow, kAboutScrollTimer, 50);
        break;
    case kAboutScrollTimer:
        if (frameCounter > kLastAboutFrame) {
            platform::killTimer(mainWindow, kAboutScrollTimer);
            // shared_from_this needs the box to be owned by a shared_ptr, as openAboutDialog
            // creates it. The return right after skips drawing a box that has just been closed.
            closeDialog(shared_from_this(), 0, 0);
            return true;
        }
        break;
    default: return false;
    }
    drawFrame();
    return true;
}

void AboutDialog::drawFrame()
{
    if (!drawAreaOnly()) {
        RefreshDialog();
        presentScreen(true, false);
    }
    // Counted after drawing, so the start tick draws frame 0, the version page, and the pause tick
    // two seconds later draws frame 1, the first of the credits.
    ++frameCounter;
}

// Returns false without drawing when the kept backdrop cannot be relied on. A box that is not on
// top of the stack is refused too, since drawing its area directly could paint over the dialog
// above it.
bool AboutDialog::drawAreaOnly()
{
    // Anything else on the box may have changed since its last full draw: then it is drawn whole.
    if (frameCounter == 0 || dirty || !visible || backdrop_.isNull() || backdropTarget_ == nullptr ||
        bitmap() != backdropTarget_ || dialogStack().empty() || dialogStack().back().get() != this)
        return false;
    platform::DrawContext dc(backdropTarget_);
    dc.setClipRect(backdropRect_);  // the text stays on the area that is shown
    // Text drawing finds its target through this shared pointer, so it is pointed at the local
    // context and must be put back before that context goes out of scope.
    DrawContext* const saved = dialogDrawDc();
    dialogDrawDc() = &dc;
    reuseBackdrop_ = true;
    // The position of the last full draw is used again so that the area lands exactly on
    // backdropRect_, which drawAboutFrame requires before it restores from the backdrop.
    drawAboutFrame(drawnX_, drawnY_);
    reuseBackdrop_ = false;
    dialogDrawDc() = saved;
    // The changed part is in the dialog's own coordinates, so the dialog's screen position is
    // added.
    if (!stepChanged_.isEmpty())
        presentRect(screenX + stepChanged_.left, screenY + stepChanged_.top, stepChanged_.width(),
                    stepChanged_.height(), false);
    return true;
}

void AboutDialog::drawAboutFrame(int x, int y)
{
    platform::DrawContext* dc = currentDrawContext();
    if (dc == nullptr || area == nullptr)
        return;
    const int left = x + area->left();
    const int top = y + area->top();
    const int width = area->effectiveWidth();
    const int height = area->effectiveHeight();
    const platform::Rect rect = platform::Rect::fromSize(left, top, width, height);
    platform::Surface* target = dc->target();
    const bool step = reuseBackdrop_ && rect == backdropRect_ && target == backdropTarget_;
    if (step) {
        // Outside the inked part the area still holds the backdrop.
        const platform::Rect back = inked_.intersected(rect);
        // The backdrop's first row and column are the area's corner, hence the subtraction of the
        // area's top and left on the source side only.
        for (int row = back.top; row < back.bottom; ++row)
            std::memcpy(target->row(row) + back.left, backdrop_.row(row - rect.top) + (back.left - rect.left),
                        static_cast<std::size_t>(back.width()) * sizeof(platform::Pixel));
    } else {
        UberBitmap& picture = aboutPicture();
        if (picture.hasImage())
            alphaDrawAt(*dc, left, top, width, height, picture, 0, 0, picture.width(), picture.height());
        keepBackdrop(*dc, rect);
        drawnX_ = x;
        drawnY_ = y;
        // Measured only on a full draw and kept, so the scroll steps between do not measure it
        // again.
        lineHeight_ = measureText("Wp", MediumFont).height + 1;
        // The whole area counts as inked after a full draw, so the first step afterwards restores
        // all of it and wipes the version page or the text drawn below.
        inked_ = rect;
    }
    const int lineHeight = lineHeight_;
    const int centreX = left + width / 2;
    const int base = top + height / 3;
    if (frameCounter == 0) {
        aboutBoxDrawn = 1;
        // Starting at 1 puts the first line one line height below the base. Wrapped pieces take
        // rows of their own and push later lines down.
        int row = 1;
        for (const std::string& line : aboutPageLines())
            for (const std::string& piece : fitToWidth(line, std::min(width, kTextWidth)))
                drawCentred(piece, 0, centreX, base + row++ * lineHeight);
        return;
    }
    const std::vector<CreditRow> rows =
        visibleCreditRows(top, height, base, lineHeight, frameCounter, static_cast<int>(creditLines.size()));
    if (step) {
        const platform::Rect laid = layCreditLines(*dc, rows, centreX).intersected(rect);
        // Covers both where the old text was wiped and where the new text went; showing only the
        // new part would leave remains of the old on the screen.
        stepChanged_ = inked_.spanning(laid);
        inked_ = laid;
        return;
    }
    // A full draw writes the lines as text and makes no pictures; inked_ stays the whole area.
    for (const CreditRow& row : rows)
        drawCreditLine(creditLines[static_cast<std::size_t>(row.line)], centreX, row.y);
}

void AboutDialog::drawCreditLine(const std::string& line, int centreX, int y)
{
    const auto [style, text] = styledCreditText(line);
    drawCentred(text, style, centreX, y);
}

platform::Rect AboutDialog::layCreditLines(platform::DrawContext& dc, const std::vector<CreditRow>& rows,
                                           int centreX)
{
    platform::Rect inked{};
    // The widest extent text could have touched: the clip's bounds, or the whole target without a
    // clip.
    const platform::Rect whole = dc.hasClip() ? dc.clipRegion().boundingRect() : dc.target()->bounds();
    // Pictures in a row are laid together; a line drawn as text lays those before it first.
    std::vector<platform::SurfacePlacement> waiting;
    const auto layWaiting = [&] {
        platform::layOverWithToolkit(dc, waiting);
        waiting.clear();
    };
    for (const CreditRow& row : rows) {
        // Making a picture reads and draws the target, so what waits goes down before.
        if (!linePictureKept(static_cast<std::size_t>(row.line)))
            layWaiting();
        bool onTarget = false;
        const LinePicture& kept = linePicture(static_cast<std::size_t>(row.line), dc, centreX, row.y, onTarget);
        // The exact extent of a line drawn as text is not tracked, so the whole extent is reported
        // and will be restored in the next step.
        if (onTarget || kept.drawn)
            inked = whole;
        // The trial in linePicture has already put this line on the target; drawing it again would
        // blend it twice.
        if (onTarget)
            continue;
        if (kept.drawn) {
            // The pictures of earlier rows go down first, so that overlapping rows keep their top
            // to bottom order.
            layWaiting();
            drawCreditLine(kept.text, centreX, row.y);
        } else if (!kept.picture.isNull()) {
            // This holds a pointer into linePictures_, so that vector must not be resized while
            // placements wait. Only a line without a kept picture can cause a resize, and the
            // waiting ones are laid before that.
            waiting.push_back({centreX + kept.dx, row.y + kept.dy, &kept.picture});
            inked = inked.spanning(platform::Rect::fromSize(centreX + kept.dx, row.y + kept.dy, kept.picture.width(),
                                                           kept.picture.height()));
        }
    }
    layWaiting();
    return inked;
}

// Counts only lines a step has already shown; blank lines have no picture and are left out.
int AboutDialog::laidLineCount() const
{
    return static_cast<int>(std::count_if(linePictures_.begin(), linePictures_.end(), [](const LinePicture& p) {
        return p.made && !p.drawn && !p.picture.isNull();
    }));
}

// Includes lines whose trial could not be carried out, since those stay marked as drawn.
int AboutDialog::drawnLineCount() const
{
    return static_cast<int>(
        std::count_if(linePictures_.begin(), linePictures_.end(), [](const LinePicture& p) { return p.drawn; }));
}

namespace {

// The pixels of `rect` (inside the surface) as a surface of their own.
platform::Surface copyOf(const platform::Surface& from, const platform::Rect& rect)
{
    platform::Surface copy(rect.width(), rect.height());
    if (copy.isNull())
        return copy;
    for (int row = 0; row < rect.height(); ++row)
        std::memcpy(copy.row(row), from.row(rect.top + row) + rect.left,
                    static_cast<std::size_t>(rect.width()) * sizeof(platform::Pixel));
    return copy;
}

bool samePixels(const platform::Surface& a, const platform::Surface& b)
{
    // A copy that could not be made has another size, so it counts as different and the line falls
    // back to text.
    if (a.size() != b.size())
        return false;
    for (int row = 0; row < a.height(); ++row)
        if (std::memcmp(a.row(row), b.row(row), static_cast<std::size_t>(a.width()) * sizeof(platform::Pixel)) != 0)
            return false;
    return true;
}

}  // namespace

// The stored text is compared as well as the count, so replacing creditLines with as many other
// lines does not bring up old pictures.
bool AboutDialog::linePictureKept(std::size_t index) const
{
    return linePictures_.size() == creditLines.size() && index < linePictures_.size() &&
           linePictures_[index].made && linePictures_[index].text == creditLines[index];
}

const AboutDialog::LinePicture& AboutDialog::linePicture(std::size_t index, platform::DrawContext& dc, int centreX,
                                                         int y, bool& onTarget)
{
    onTarget = false;
    if (linePictureKept(index))
        return linePictures_[index];
    // A different number of lines drops all pictures, as an index may no longer mean the same
    // line.
    if (linePictures_.size() != creditLines.size()) {
        linePictures_.clear();
        linePictures_.resize(creditLines.size());
    }
    LinePicture& kept = linePictures_[index];
    const std::string& line = creditLines[index];
    kept = LinePicture{};
    // Set before anything can fail, so a line whose picture cannot be made is not tried again at
    // every step.
    kept.made = true;
    kept.text = line;
    const auto [style, text] = styledCreditText(line);
    // Neither drawn nor given a picture, so the row is simply skipped when the lines are laid.
    if (text.empty())
        return kept;
    kept.drawn = true;  // until the picture proves equal
    const platform::Size size = measureText(text, DocumentFont);
    // Room on every side for letters that reach past the measured box.
    const int pad = std::max(size.height, 8);
    platform::Surface canvas(size.width + 2 * pad, size.height + 2 * pad);
    if (canvas.isNull())
        return kept;
    // Cleared to zero so that any pixel other than 0 below was touched by the text.
    for (int row = 0; row < canvas.height(); ++row)
        std::memset(canvas.row(row), 0, static_cast<std::size_t>(canvas.width()) * sizeof(platform::Pixel));
    DrawContext* const saved = dialogDrawDc();
    platform::DrawContext canvasDc(&canvas);
    dialogDrawDc() = &canvasDc;
    renderText(style, text, pad, pad, DocumentFont);
    dialogDrawDc() = saved;
    // Cut to the pixels the letters touched.
    const int canvasWidth = canvas.width();
    const int canvasHeight = canvas.height();
    // Starts inside out, with left and top at the far edges and right and bottom at 0, so that the
    // first inked row sets all four sides and an untouched canvas stays empty.
    platform::Rect drawn{canvasWidth, canvasHeight, 0, 0};
    for (int row = 0; row < canvasHeight; ++row) {
        const platform::Pixel* pixels = canvas.row(row);
        int first = 0;
        while (first < canvasWidth && pixels[first] == 0)
            ++first;
        if (first == canvasWidth)
            continue;
        int last = canvasWidth;
        // Needs no bounds check: the scan from the left has already found a pixel that is not 0 in
        // this row.
        while (pixels[last - 1] == 0)
            --last;
        drawn.left = std::min(drawn.left, first);
        drawn.right = std::max(drawn.right, last);
        drawn.top = std::min(drawn.top, row);
        drawn.bottom = row + 1;
    }
    if (drawn.isEmpty()) {
        kept.drawn = false;  // nothing to draw either way
        return kept;
    }
    kept.picture = copyOf(canvas, drawn);
    if (kept.picture.isNull())
        return kept;
    // Placed as drawCentred places the text: its left at the centre less half its width.
    kept.dx = drawn.left - pad - size.width / 2;
    // Worked example for dx: a text 100 wide with pad 16 and its first inked column at 18 gives 18
    // - 16 - 50 = -48, two pixels right of where drawCentred starts the text.
    kept.dy = drawn.top - pad;
    // Tried over what lies under the line in this step: laid on a copy, drawn as text on the
    // context itself (as a step without pictures would), then compared.
    platform::Surface* target = dc.target();
    // Giving up here leaves the line marked as drawn, so the caller writes it as text.
    if (target == nullptr || !dc.transform().isIdentity())
        return kept;
    platform::Rect under = platform::Rect::fromSize(centreX - size.width / 2 - pad, y - pad, canvasWidth, canvasHeight)
                               .intersected(target->bounds());
    if (dc.hasClip())
        under = under.intersected(dc.clipRegion().boundingRect());
    if (under.isEmpty())
        return kept;
    // Copied before the text is drawn on the target; afterwards it would already contain the line
    // and the comparison would mean nothing.
    platform::Surface laid = copyOf(*target, under);
    if (laid.isNull())
        return kept;
    platform::DrawContext laidDc(&laid);
    platform::layOverWithToolkit(laidDc, centreX + kept.dx - under.left, y + kept.dy - under.top, kept.picture);
    // Draws through the shared dialog context, so that must be the same one as dc; drawAboutFrame
    // passes the current context, and it was restored above after the canvas was drawn.
    drawCreditLine(line, centreX, y);
    onTarget = true;
    // Both versions started from the same pixels, so any difference comes from the way the line
    // was put down, and one differing pixel is enough to keep it as text.
    kept.drawn = !samePixels(copyOf(*target, under), laid);
    return kept;
}

void openAboutDialog() { pushDialog(std::make_shared<AboutDialog>()); }
