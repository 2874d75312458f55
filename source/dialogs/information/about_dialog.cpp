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
#include "platform/main_window.h"
#include "platform/messages.h"
#include "platform/timers.h"
#include "text/game_text.h"
#include "text/program_version.h"
#include "ui/button_components.h"
#include "ui/decorations.h"
#include "ui/dialog_stack.h"
#include "ui/stack_panels.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

namespace {

constexpr int kAreaWidth = 400;
constexpr int kAreaHeight = 278;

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

void playTrack(const std::string& track)
{
    if (dialogSounds().playMusic)
        dialogSounds().playMusic(track);
}

}  // namespace

std::vector<std::string> aboutPageLines()
{
    std::vector<std::string> page{getVersionString(), ABOUT_STRING, HUGE_MAP_TITLE_STRING, DEVELOPER_STRING,
                                  COPYRIGHT_STRING};
    const char* language = LANGUAGE;
    if (language != nullptr && std::strcmp(language, "English") == 0) {
        const platform::WindowSize size = platform::clientSize(mainWindow);
        char line[64];
        std::snprintf(line, sizeof line, "Current window size: %d,%d.", size.width, size.height);
        page.emplace_back(line);
    }
    return page;
}

std::vector<CreditRow> visibleCreditRows(int top, int height, int base, int lineHeight, int frame, int lineCount)
{
    std::vector<CreditRow> rows;
    if (lineCount <= 0 || lineHeight <= 0)
        return rows;
    const long long total = static_cast<long long>(kCreditRepeats) * lineCount;
    // The first row below the top: base + i * lineHeight - frame > top.
    const long long above = static_cast<long long>(top) - base + frame;
    long long i = above >= 0 ? above / lineHeight + 1 : 0;
    for (; i < total; ++i) {
        const long long y = base + i * lineHeight - frame;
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
    if (!file)
        return lines;
    // Each entry is one read of at most 131 characters that ends after a line end: a longer
    // line goes on as the next entry, and one of exactly 131 leaves its line end as an empty one.
    std::string entry;
    bool any = false;
    auto finish = [&] {
        lines.push_back(cutUtf8(ansiToUtf8(entry), kCreditLineBytes));
        entry.clear();
        any = false;
    };
    char c = 0;
    while (static_cast<int>(lines.size()) < kMostCreditLines && file.get(c)) {
        any = true;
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
    if (any && static_cast<int>(lines.size()) < kMostCreditLines)
        finish();
    return lines;
}

AboutDialog::AboutDialog() : BaseDialog({.pointerTargetId = 0, .draggable = false}) {}

AboutDialog::~AboutDialog() { stop(); }

void AboutDialog::buildPanels()
{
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
    platform::setTimer(mainWindow, kAboutStartTimer, 1);
    creditLines = readCreditLines(installFolderPath() + "Credits.txt");
}

void AboutDialog::stop()
{
    for (unsigned id : {kAboutScrollTimer, kAboutPauseTimer, kAboutStartTimer})
        platform::killTimer(mainWindow, id);
    creditLines.clear();
    aboutBoxDrawn = 0;
}

void AboutDialog::onHide()
{
    stop();
    playTrack("");
}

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
    RefreshDialog();
    presentScreen(true, false);
    ++frameCounter;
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
    UberBitmap& picture = aboutPicture();
    if (picture.hasImage())
        alphaDrawAt(*dc, left, top, width, height, picture, 0, 0, picture.width(), picture.height());
    const int lineHeight = measureText("Wp", MediumFont).height + 1;
    const int centreX = left + width / 2;
    const int base = top + height / 3;
    if (frameCounter == 0) {
        aboutBoxDrawn = 1;
        const std::vector<std::string> page = aboutPageLines();
        for (std::size_t k = 0; k < page.size(); ++k)
            drawCentred(page[k], 0, centreX, base + (1 + static_cast<int>(k)) * lineHeight);
        return;
    }
    for (const CreditRow& row : visibleCreditRows(top, height, base, lineHeight, frameCounter,
                                                  static_cast<int>(creditLines.size()))) {
        const std::string& line = creditLines[static_cast<std::size_t>(row.line)];
        // A leading "*" or "%" picks the text style and is not shown.
        const int style = line.empty() ? 0 : line[0] == '*' ? 2 : line[0] == '%' ? 1 : 0;
        drawCentred(style == 0 ? std::string_view(line) : std::string_view(line).substr(1), style, centreX, row.y);
    }
}

void openAboutDialog() { pushDialog(std::make_shared<AboutDialog>()); }
