// The status lines: every setter against its row of the table in both forms, the tooltip mirror,
// the comparing setters, the cut to the capacity, the box position, the background, the bitmap
// font's glyphs, and the map-side panel.
#include "panels/status_line.h"

#include "fonts/font_table.h"
#include "fonts/game_font.h"
#include "graphics/main_window_messages.h"
#include "graphics/oem_glyphs.h"
#include "options/picture_options.h"
#include "graphics/screen_buffers.h"
#include "graphics/standard_bitmaps.h"
#include "model/program_state.h"
#include "model/shell_settings.h"
#include "panels/map_side_panel_services.h"
#include "platform/main_window.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "support/dialog_fixture.h"
#include "ui/text_components.h"
#include "ui/tooltip_services.h"
#include "ui/dialog_services.h"
#include "support/active_window.h"

#include <gtest/gtest.h>

#include <functional>

namespace zarvonne::test {
namespace {

constexpr platform::ColorRef kPlaque = platform::rgb(1, 2, 3);
constexpr platform::ColorRef kMark = platform::rgb(9, 9, 9);
// The classic status area of these tests: capacity (384 - 16) / 8 = 46 characters.
constexpr LayoutRect kStatusArea{8, 250, 384, 32};
constexpr LayoutRect kBox{50, 40, 200, 120};

class StatusLineTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        platform::MainWindowOptions options;
        options.title = "status line test";
        options.clientSize = {800, 600};
        window_ = platform::createMainWindow(options);
        mainWindow = window_;
        zarvonne::test::activateMainWindow();
        savedLayout_ = screenLayout;
        savedArea_ = statusLineRect;
        screenLayout.frameworkPanelsOn = 0;
        screenLayout.screenLayoutReady = 1;
        statusLineRect = kStatusArea;
        classicBoxRect = kBox;
        plaqueOrigin = {0, 0};
        FixedStatusBarFont.windowsFont = false;
        StatusBarFont.windowsFont = false;
        giveSolid(innerPlaqueBitmap, 400, 300, kPlaque);
        storeStatusTexts("", "");
        setToolTipWindowTexts("", "");
    }

    void TearDown() override
    {
        closeAllDialogs();
        FixedStatusBarFont.windowsFont = true;
        StatusBarFont.windowsFont = true;
        screenLayout = savedLayout_;
        statusLineRect = savedArea_;
        classicBoxRect = {};
        noticeBoxShowing = 0;
        aboutBoxDrawn = 0;
        computerPlayerRunning = 0;
        debugStatusMessages = false;
        mainWindow = platform::WindowHandle::none;
        platform::destroyWindow(window_);
        platform::clearMessageQueue();
        DialogTest::TearDown();
    }

    bool windowActive() const { return platform::activeWindow() == mainWindow; }

    // The first pixel of a line's background in the normal place (or in the box): it shows the
    // plaque once the line was drawn.
    static platform::WindowPoint linePoint(int offset, bool inBox = false)
    {
        if (inBox)
            return {kBox.x + 12, kBox.y + kBox.height - 36 + offset - 1};
        return {kStatusArea.x + 8, kStatusArea.y + offset - 1};
    }
    bool drawn(int offset, bool inBox = false) const
    {
        const platform::WindowPoint p = linePoint(offset, inBox);
        return colourAt(p.x, p.y) == kPlaque;
    }
    // Marks both lines so a later draw shows.
    void markLines()
    {
        for (int offset : {kStatusLine1Offset, kStatusLine2Offset})
            for (bool inBox : {false, true}) {
                const platform::WindowPoint p = linePoint(offset, inBox);
                surface_.setColorAt(p.x, p.y, kMark);
            }
    }

    std::shared_ptr<MapPanelStatusLine> openVisiblePanel()
    {
        openStatusLinePanel();
        showStatusLinePanel();
        return statusLinePanel();
    }

    platform::WindowHandle window_ = platform::WindowHandle::none;
    ScreenLayout savedLayout_;
    LayoutRect savedArea_;
};

// Each setter does exactly its row: which classic lines it draws, what the tooltip shows, what
// is remembered; in the map-only layout without a panel none of them draws.
TEST_F(StatusLineTest, EverySetterDoesItsRow_InTheClassicForm)
{
    if (!windowActive())
        GTEST_SKIP() << "the offscreen window was not activated";
    struct Case {
        const char* name;
        std::function<void()> call;
        bool line1;
        bool line2;
        TooltipWindowTexts tooltip;
        std::array<std::string, 2> remembered;
    };
    const std::vector<Case> cases = {
        {"setStatusLines", [] { setStatusLines("low", "up"); }, true, true, {"up", "low"}, {"low", "up"}},
        {"storeStatusTexts", [] { storeStatusTexts("low", "up"); }, false, false, {"", ""}, {"low", "up"}},
        {"setStatusLine1", [] { setStatusLine1("low"); }, true, false, {"", "low"}, {"", ""}},
        {"updateStatusLine1", [] { updateStatusLine1("low"); }, true, false, {"", "low"}, {"low", ""}},
        {"setStatusLine2", [] { setStatusLine2("up"); }, false, true, {"up", ""}, {"", ""}},
        {"setStatusLine2With", [] { setStatusLine2With("up", true); }, false, true, {"up", ""}, {"", ""}},
        {"debugStatusMessage off", [] { debugStatusMessage("dbg"); }, false, false, {"", ""}, {"", ""}},
        {"debugStatusMessage on",
         [] {
             debugStatusMessages = true;
             debugStatusMessage("dbg");
         },
         false, true, {"dbg", ""}, {"", ""}},
        {"clearStatusLines", [] { clearStatusLines(); }, true, true, {"", ""}, {"", ""}},
    };
    for (const std::uint8_t framework : {0, 1}) {
        for (const Case& c : cases) {
            screenLayout.frameworkPanelsOn = 0;
            storeStatusTexts("", "");
            setToolTipWindowTexts("", "");
            debugStatusMessages = false;
            markLines();
            screenLayout.frameworkPanelsOn = framework;
            c.call();
            // Clearing draws the classic lines in either layout.
            const bool classic = framework == 0 || std::string(c.name) == "clearStatusLines";
            EXPECT_EQ(drawn(kStatusLine1Offset), classic && c.line1) << c.name << " framework " << int(framework);
            EXPECT_EQ(drawn(kStatusLine2Offset), classic && c.line2) << c.name << " framework " << int(framework);
            if (framework == 0) {
                EXPECT_EQ(tooltipWindowTexts().line1, c.tooltip.line1) << c.name;
                EXPECT_EQ(tooltipWindowTexts().line2, c.tooltip.line2) << c.name;
                EXPECT_EQ(statusLineTexts(), c.remembered) << c.name;
            }
        }
    }
}

TEST_F(StatusLineTest, WhileTheComputerPlays_OnlyTheUnsuppressedSettersDraw)
{
    computerPlayerRunning = 1;
    struct Case {
        const char* name;
        std::function<void()> call;
        bool drawsLine1;
        bool drawsLine2;
    };
    const Case cases[] = {
        {"setStatusLine1", [] { setStatusLine1("a"); }, false, false},
        {"setStatusLine2With", [] { setStatusLine2With("b", false); }, false, false},
        {"setStatusLine2", [] { setStatusLine2("c"); }, false, true},
        {"updateStatusLine1", [] { updateStatusLine1("d"); }, true, false},
    };
    for (const Case& c : cases) {
        markLines();
        c.call();
        EXPECT_EQ(drawn(kStatusLine1Offset), c.drawsLine1) << c.name;
        EXPECT_EQ(drawn(kStatusLine2Offset), c.drawsLine2) << c.name;
    }
}

// The comparing setters draw only changed text: the hover refresh runs on every mouse move.
TEST_F(StatusLineTest, TheSameTextsDrawOnce_UntilTheRememberedTextsAreStoredAfresh)
{
    if (!windowActive())
        GTEST_SKIP() << "the offscreen window was not activated";
    setStatusLines("4,3", "Clear");
    markLines();
    setStatusLines("4,3", "Clear");
    EXPECT_FALSE(drawn(kStatusLine1Offset));
    EXPECT_FALSE(drawn(kStatusLine2Offset));
    clearStatusLines();
    markLines();
    setStatusLines("4,3", "Clear");
    EXPECT_FALSE(drawn(kStatusLine1Offset)) << "clearing keeps the remembered texts";
    storeStatusTexts("", "");
    setStatusLines("4,3", "Clear");
    EXPECT_TRUE(drawn(kStatusLine1Offset));
    EXPECT_TRUE(drawn(kStatusLine2Offset));
    markLines();
    setStatusLine1IfChanged("4,3");
    EXPECT_FALSE(drawn(kStatusLine1Offset));
    setStatusLine1IfChanged("4,4");
    EXPECT_TRUE(drawn(kStatusLine1Offset));
}

TEST(StatusLineCut, CapacityAndCut_CountWholeCharacters)
{
    struct Case {
        std::string text;
        int capacity;
        std::string shown;
    };
    const std::string e = "\xC3\xA9";  // é, two bytes
    std::string tenE;
    for (int i = 0; i < 10; ++i)
        tenE += e;
    const Case cases[] = {
        {"abcdefgh", 8, "abcdefgh"},       // exactly n: whole
        {"abcdefghi", 8, "abcd..."},       // n + 1: n - 4 characters and "..."
        {tenE, 10, tenE},                  // 20 bytes, 10 characters: fits
        {tenE + "x", 10, e + e + e + e + e + e + "..."},
        {"", 4, ""},
        {"abcdefg", 2, "..."},             // the capacity is never below 4
    };
    for (const Case& c : cases)
        EXPECT_EQ(cutStatusText(c.text, c.capacity), c.shown) << c.text << " " << c.capacity;
    EXPECT_EQ(statusLineCapacity(384, false), 46);
    EXPECT_EQ(statusLineCapacity(200, true), 22);
    EXPECT_EQ(statusLineCapacity(10, false), 4);
}

TEST_F(StatusLineTest, ATextOfNCharactersIsDrawnWhole_OneMoreIsCut)
{
    giveCoordinates(zrvFontBitmap, 316, 73);
    const int n = statusLineCapacity(kStatusArea.width, false);
    const int y = kStatusArea.y + kStatusLine2Offset;
    // n characters fill the line from its centre outwards; the last one is a 'z'.
    setStatusLine2(std::string(static_cast<std::size_t>(n - 1), 'a') + "z");
    const int left = kStatusArea.x + (kStatusArea.width - 8 * n) / 2;
    EXPECT_EQ(sourceAt(left + 8 * (n - 1), y), (SourcePlace{bitmapGlyphOrigin('z').x, bitmapGlyphOrigin('z').y}));
    setStatusLine2(std::string(static_cast<std::size_t>(n), 'a') + "z");
    // n - 1 characters: n - 4 'a's and three dots, centred.
    const int cutLeft = kStatusArea.x + (kStatusArea.width - 8 * (n - 1)) / 2;
    EXPECT_EQ(sourceAt(cutLeft + 8 * (n - 2), y), (SourcePlace{bitmapGlyphOrigin('.').x, bitmapGlyphOrigin('.').y}));
}

TEST_F(StatusLineTest, TheBitmapFontDrawsEFromGlyph130)
{
    giveCoordinates(zrvFontBitmap, 316, 73);
    setStatusLine2("\xC3\xA9");
    const int left = kStatusArea.x + (kStatusArea.width - 8) / 2;
    const int y = kStatusArea.y + kStatusLine2Offset;
    EXPECT_EQ(sourceAt(left, y), (SourcePlace{226, 28}));
    EXPECT_EQ(sourceAt(left + 7, y + 7), (SourcePlace{233, 35}));
}

TEST_F(StatusLineTest, MaximumTextContrast_FillsTheLineDark)
{
    pictureOptions.textContrast = 2;
    setStatusLine2("");
    const platform::WindowPoint p = linePoint(kStatusLine2Offset);
    EXPECT_EQ(colourAt(p.x, p.y), platform::rgb(24, 24, 24));
    EXPECT_EQ(colourAt(p.x + 100, p.y + 9), platform::rgb(24, 24, 24)) << "an empty text erases the line's height";
    EXPECT_EQ(colourAt(p.x, p.y + 12), kGround);
}

// With a modal dialog (or a notice) up, the lines go to the bottom of the last classic box,
// unless the pointer is over a framework component or the About box was drawn.
TEST_F(StatusLineTest, WithAModalDialog_TheLinesGoIntoTheBox)
{
    auto modal = boxDialog(24, 50, 50);
    stackUp(modal);
    auto hovered = std::make_shared<BaseComponent>("hovered");
    struct Case {
        const char* name;
        std::function<void()> set;
        bool inBox;
    };
    const Case cases[] = {
        {"modal", [] {}, true},
        {"hovered component", [&] { rememberedComponents().hovered = hovered; }, false},
        {"about box drawn", [] { aboutBoxDrawn = 1; }, false},
        {"about box closed", [] { aboutBoxClosed(); }, true},
        {"notice without a modal",
         [&] {
             closeAllDialogs();
             noticeBoxShowing = 1;
         },
         true},
        {"nothing up", [] { noticeBoxShowing = 0; }, false},
    };
    for (const Case& c : cases) {
        rememberedComponents().hovered.reset();
        c.set();
        markLines();
        setStatusLine2("x");
        EXPECT_EQ(drawn(kStatusLine2Offset, true), c.inBox) << c.name;
        EXPECT_EQ(drawn(kStatusLine2Offset, false), !c.inBox) << c.name;
    }
}

TEST_F(StatusLineTest, AVeryLongTextNeverOverruns)
{
    std::string text(5000, 'x');
    text += "\xC3\xA9\xFF\xFE";  // bytes that are no UTF-8 at all
    setStatusLines(text, text);
    setStatusLine2(text);
    EXPECT_EQ(statusLineTexts()[0].size(), kStatusTextBytes);
    EXPECT_TRUE(drawn(kStatusLine2Offset));
}

// ---- The panel ----

TEST_F(StatusLineTest, ThePanel_ShowsLine2AboveLine1_AndTakesOnlyChangedTexts)
{
    auto panel = openVisiblePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->dialogId(), 63);
    EXPECT_FALSE(panel->modal);
    setStatusLines("lower", "upper");
    EXPECT_EQ(panel->upperText->text, "upper");
    EXPECT_EQ(panel->lowerText->text, "lower");
    EXPECT_LT(panel->upperText->top(), panel->lowerText->top());
    EXPECT_EQ(tooltipWindowTexts().line1, "upper");
    EXPECT_EQ(tooltipWindowTexts().line2, "lower");
    EXPECT_FALSE(drawn(kStatusLine1Offset)) << "setStatusLines goes to the panel only";

    // Other setters update the panel and, in the classic form, the classic line too.
    setStatusLine2("second");
    EXPECT_EQ(panel->upperText->text, "second");
    EXPECT_TRUE(drawn(kStatusLine2Offset));

    // Stored texts are shown at the next rebuild; the same text through a setter does nothing.
    storeStatusTexts("stored low", "stored up");
    EXPECT_EQ(panel->lowerText->text, "lower");
    setStatusLine1("stored low");
    EXPECT_EQ(panel->lowerText->text, "lower");
    EXPECT_FALSE(panel->dirty);
    panel->buildPanels();
    EXPECT_EQ(panel->lowerText->text, "stored low");

    computerPlayerRunning = 1;
    panel->setStatusText2("while the computer plays");
    EXPECT_EQ(panel->line1Text, "stored low");
}

// A new text in the panel asks the next frame for the panel's rectangle alone: a dialog opening
// over the map sets the lines, and a whole-window copy there would cost a full frame each time.
TEST_F(StatusLineTest, ANewTextInThePanel_AsksForItsOwnRectangleOnly)
{
    auto panel = openVisiblePanel();
    ASSERT_NE(panel, nullptr);
    const struct {
        const char* name;
        std::function<void()> set;
        int dirtyAfter;
    } cases[] = {
        {"both lines", [] { setStatusLines("one", "two"); }, kAreaDirty},
        {"one line changed", [] { setStatusLines("three", "two"); }, kAreaDirty},
        {"the same texts again", [] { setStatusLines("three", "two"); }, 0},
    };
    for (const auto& c : cases) {
        platform::clearMessageQueue();
        screenDirty = 0;
        c.set();
        EXPECT_EQ(screenDirty, c.dirtyAfter) << c.name;
        platform::Message m;
        EXPECT_EQ(platform::peekMessage(m, mainWindow, kMsgPresent, kMsgPresent, platform::PM_NOREMOVE),
                  c.dirtyAfter != 0)
            << c.name << ": waiting loops count on the frame asked for";
    }
    screenDirty = 0;
}

TEST_F(StatusLineTest, AHiddenPanel_IsPassedOver)
{
    openStatusLinePanel();
    auto panel = statusLinePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->visible);
    setStatusLines("a", "b");
    EXPECT_EQ(panel->line1Text, "");
    EXPECT_EQ(statusLineTexts()[0], "a") << "the classic form took them";
    closeStatusLinePanel();
    EXPECT_EQ(statusLinePanel(), nullptr);
    EXPECT_EQ(dialogCount(), 0);
}

TEST_F(StatusLineTest, ThePanelTakesTheNewWidthWhenRebuilt)
{
    auto panel = openVisiblePanel();
    EXPECT_EQ(panel->textWidth, 800 - 46);
    EXPECT_EQ(panel->upperText->preferredWidth, 800 - 46);
    setStatusLines("kept", "");
    screenSize = LayoutSize{640, 480};
    panel->buildPanels();
    EXPECT_EQ(panel->textWidth, 640 - 46);
    EXPECT_EQ(panel->lowerText->preferredWidth, 640 - 46);
    EXPECT_EQ(panel->lowerText->text, "kept");
}

}  // namespace
}  // namespace zarvonne::test
