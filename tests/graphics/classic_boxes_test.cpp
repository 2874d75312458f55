// The classic screen: the text box's size rules, its save-under, the progress notice that only
// grows, the busy notice, and the backdrop with and without the framework panels.
#include "graphics/classic_boxes.h"

#include "app/main_window_proc.h"
#include "dialogs/title_screen.h"
#include "fonts/font_table.h"
#include "graphics/bitmap_sets.h"
#include "graphics/boxes.h"
#include "app/backdrop.h"
#include "platform/draw_target.h"
#include "options/picture_options.h"
#include "screen_fixture.h"

namespace {

// The boxes work on global state, so the fixture sets the fonts, options and save-under before
// each test and puts them back or clears them afterwards.
class ClassicBoxTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        popupSaveUnder = platform::Surface(kPopupMaxWidth, kPopupMaxHeight);
        pictureOptions = PictureOptions{};
        pictureOptions.textContrast = 2;  // solid fills: the boxes show without pictures
        mediumWindows_ = MediumFont.windowsFont;
        MediumFont.windowsFont = false;  // 8 x 8 per character
        // The largest notice text so far outlives a notice, so without this reset an earlier test
        // could widen the boxes measured here.
        maxNoticeTextSize = {0, 0};
    }
    void TearDown() override
    {
        MediumFont.windowsFont = mediumWindows_;
        pictureOptions = PictureOptions{};
        popupSaveUnder = platform::Surface{};
        // Cleared here because a test may set it and leave it on, which would change how
        // closePopupBox behaves in the next one.
        nestedLoopActive = false;
        ScreenTest::TearDown();
    }
    static platform::ColorRef drawn(int x, int y) { return surfaceOf(*currentDrawDc).colorAt(x, y); }

    bool mediumWindows_ = true;
};

// Painted over the screen before drawing, so a pixel still in this colour shows that nothing has
// covered it, or that it was restored.
constexpr platform::ColorRef kMarker = platform::rgb(200, 10, 10);

}  // namespace

TEST_F(ClassicBoxTest, PopupBox_SizeRules_CentredOnTheScreen_MouseMovedIn)
{
    struct Case {
        int characters;
        int width;
        int height;
        int wantWidth;
        int wantHeight;
    };
    // At 8 pixels a character, 100 characters need 800 and are held to 632. Ten need 80, which
    // fits in 300 but raises a width of 30 to 96, 16 more than the text. A height of 20 becomes
    // 40, and 600 is cut to 481.
    const Case cases[] = {
        {100, 300, 100, 632, 100},
        {10, 300, 100, 300, 100},
        {10, 30, 20, 96, 40},
        {0, 300, 600, 300, 481},
    };
    for (const Case& c : cases) {
        // Width and height go in as the wanted size and come back as the real one, together with
        // the position.
        int x = 0, y = 0, width = c.width, height = c.height;
        openPopupBox(std::string(static_cast<std::size_t>(c.characters), 'a'), x, y, width, height);
        EXPECT_EQ(width, c.wantWidth) << c.characters;
        EXPECT_EQ(height, c.wantHeight) << c.characters;
        EXPECT_EQ(x, (kClient.width - width) / 2);
        EXPECT_EQ(y, (kClient.height - height) / 2);
        // The pointer lands halfway across and 25 pixels above the lower edge: in a 300 by 100 box
        // that is 150, 75 from its corner.
        EXPECT_EQ(cursorPos, (LayoutPoint{x + width / 2, y + height - 25}));
    }
    EXPECT_TRUE(pending(platform::WM_MOUSEMOVE));
}

TEST_F(ClassicBoxTest, ClosePopupBox_PutsTheScreenBack_OnlyInTheBoxLoop)
{
    // Has to come before the box opens, since this is the content that the save-under must bring
    // back.
    fill(*currentDrawDc, kMarker);
    int x = 0, y = 0, width = 100, height = 60;
    openPopupBox("", x, y, width, height);
    // Unless the box really covered this pixel, finding the marker there later would prove nothing
    // about restoring.
    ASSERT_EQ(drawn(x + 50, y + 30), kMaximumContrastFill);
    closePopupBox();  // no loop of its own: the box stays
    EXPECT_EQ(drawn(x + 50, y + 30), kMaximumContrastFill);
    nestedLoopActive = true;
    closePopupBox();
    EXPECT_EQ(drawn(x + 50, y + 30), kMarker);
    // The box's last pixel, which catches a restore that falls one row or column short.
    EXPECT_EQ(drawn(x + width - 1, y + height - 1), kMarker);
}

TEST_F(ClassicBoxTest, ProgressNotice_ASecondShorterTextKeepsTheSize)
{
    LayoutRect first;
    {
        // The inner block ends the first notice before the second one starts, so its size must
        // survive outside the object; the rectangle is copied out for comparison.
        ProgressNotice notice(std::string(30, 'n'));
        first = notice.rect;
    }
    // Thirty characters at 8 pixels make 240, so the box is 496 wide. The five letters of the
    // second text would give 96 by the same rule, so an equal width shows that the size was kept.
    EXPECT_EQ(first.width, 2 * 240 + 16);
    EXPECT_EQ(first.height, 3 * 8 + 52);
    EXPECT_EQ(first.x, (kClient.width - first.width) / 2);
    ProgressNotice second("short");
    EXPECT_EQ(second.rect.width, first.width);
    EXPECT_EQ(second.rect.height, first.height);
    EXPECT_EQ(popupBox.width, first.width);
}

TEST_F(ClassicBoxTest, Backdrop_ClassicBoxesOnlyWithoutFrameworkPanels_ReadyEitherWay)
{
    struct Case {
        bool classic;
        int state;
        const char* panel;
    };
    const Case cases[] = {
        {false, kStatePlay, nullptr},
        {true, kStatePlay, nullptr},  // the unit and turn boxes: their own tests
        {true, kStateMapEditor, nullptr},  // the editor's panel: tests/editor
        {true, kStateEntryScreen, nullptr},  // the title box: below
        {false, kStateEntryScreen, nullptr},
    };
    for (const Case& c : cases) {
        screenSize = LayoutSize{kClient.width, kClient.height};
        if (c.classic)
            computePanelLayout();
        else
            computeMapOnlyLayout();
        programState = c.state;
        fill(*currentDrawDc, kMarker);
        // Reset on each pass, as are the marker and the hot spot, so that a value left by the
        // previous case cannot satisfy the checks.
        screenReady = 0;
        calls.clear();
        titleHotSpotX = -1;
        redrawBackdrop(true);
        // The entry screen ends in the title box, whose hot spots follow it.
        EXPECT_EQ(titleHotSpotX == titleBoxOrigin().x + 179, c.state == kStateEntryScreen) << c.classic;
        EXPECT_EQ(screenReady, 1) << c.classic << " " << c.state;
        // Five pixels inside the plaque's corner: the solid fill shows there in the classic layout
        // and must be absent in the map-only one.
        const platform::ColorRef corner = drawn(plaqueOrigin.x + 5, plaqueOrigin.y + 5);
        EXPECT_EQ(corner == kMaximumContrastFill, c.classic) << c.classic << " " << c.state;
        if (c.panel != nullptr) {
            EXPECT_TRUE(called(c.panel)) << c.panel;
        } else {
            EXPECT_FALSE(called("refreshUnitPanelsForPanel"));
        }
    }
    // The fixture's TearDown does not restore this global, so the test does it after its last
    // case.
    programState = kStatePlay;
}

TEST_F(ClassicBoxTest, BusyNotice_CentredAndFramedWhenAsked)
{
    const bool dialogWindows = DialogMediumFont.windowsFont;
    DialogMediumFont.windowsFont = false;
    fill(*currentDrawDc, kMarker);
    // The unframed notice comes first, because the box drawn by the framed one would stay on the
    // surface and hide the marker.
    showBusyNotice(false);
    EXPECT_EQ(drawn(kClient.width / 2, kClient.height / 2), kMarker);  // text only, no box
    showBusyNotice(true);
    EXPECT_EQ(drawn(kClient.width / 2 - 100, kClient.height / 2 + 10), kMaximumContrastFill);
    DialogMediumFont.windowsFont = dialogWindows;
}
