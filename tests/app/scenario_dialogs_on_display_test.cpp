// The scenario browser, the briefing, the end-of-scenario dialog and the version warning in the
// program as started for play, drawn into the window and probed as a player looks at them: every
// text shows its letters, no row shows markup or an empty field, the button captions stand apart,
// each button shows its picture, the scroll bar's thumb stands where the text is, and the picture
// column shows the scenario's picture. Run again under Xvfb on a real X display, with a picture of
// the window for each.
#include "real_startup_fixture.h"

#include "dialogs/information/scenario_browser.h"
#include "dialogs/information/scenario_text_dialogs.h"
#include "dialogs/information/version_warning.h"
#include "files/game_saves.h"
#include "files/scenario_file.h"
#include "model/loaded_scenario.h"
#include "model/scenario_state.h"
#include "graphics/presentation.h"
#include "options/picture_options.h"
#include "ui/button_components.h"
#include "ui/dialog_services.h"
#include "ui/scrolling_stack_panel.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <vector>

#if defined(ZARVONNE_SCENARIOS_DIR) && defined(ZARVONNE_PROGRAM_FILE)

namespace {

class ScenarioDialogsOnDisplayTest : public RealStartupTest {
protected:
    // The columns of a rectangle that hold letters of `colour`: the text's drawn extent.
    static std::pair<int, int> inkColumns(const platform::Surface& picture, const platform::Rect& area,
                                          platform::ColorRef colour)
    {
        const platform::Rect r = area.intersected(picture.bounds());
        int first = r.right;
        int last = r.left - 1;
        for (int x = r.left; x < r.right; ++x)
            for (int y = r.top; y < r.bottom; ++y)
                if (pixelsNear(picture, platform::Rect::fromSize(x, y, 1, 1), colour, 40) == 1) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        return {first, last};
    }
    // Each caption under a button row: its letters stand apart from the next caption's.
    static void expectCaptionsApart(const platform::Surface& picture, BaseDialog& dialog, const BaseComponent& row,
                                    const std::string& when)
    {
        std::vector<TextComponent*> captions = visibleComponentsOf<TextComponent>(dialog, &row);
        std::sort(captions.begin(), captions.end(), [&](auto* a, auto* b) {
            return screenRectOf(dialog, *a).left < screenRectOf(dialog, *b).left;
        });
        ASSERT_GE(captions.size(), 2u) << when;
        for (std::size_t i = 0; i + 1 < captions.size(); ++i) {
            const platform::ColorRef colour = captions[i]->font->textColorFor(captions[i]->colourMode);
            const auto left = inkColumns(picture, screenRectOf(dialog, *captions[i]), colour);
            const auto right = inkColumns(picture, screenRectOf(dialog, *captions[i + 1]), colour);
            EXPECT_GE(right.first - left.second, 6)
                << when << ": \"" << captions[i]->text << "\" runs into \"" << captions[i + 1]->text << "\"";
        }
    }
    // A 50-pixel button face shows its picture: many colours, not a plate with a stroke.
    static void expectButtonPicturesShown(const platform::Surface& picture, BaseDialog& dialog, const std::string& when)
    {
        for (StandardLargeButtonComponent* button : visibleComponentsOf<StandardLargeButtonComponent>(dialog)) {
            const platform::Rect face = screenRectOf(dialog, *button);
            EXPECT_GT(coloursIn(picture, face), 40) << when << ": button " << button->imageIndex << " shows no picture";
        }
    }
    // The thumb stands at the top of its track while the list shows its first row.
    static int meanBrightness(const platform::Surface& picture, const platform::Rect& area)
    {
        const platform::Rect r = area.intersected(picture.bounds());
        long long sum = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const platform::ColorRef c = picture.colorAt(x, y);
                sum += platform::getR(c) + platform::getG(c) + platform::getB(c);
            }
        return r.isEmpty() ? 0 : static_cast<int>(sum / (3LL * r.width() * r.height()));
    }
    static void expectThumbAtTop(const platform::Surface& picture, BaseDialog& dialog, BaseScrollingStackPanel& list,
                                 const std::string& when)
    {
        ASSERT_NE(list.thumb, nullptr) << when << ": the text is longer than its window, so it has a bar";
        ASSERT_NE(list.thumbPanel, nullptr);
        EXPECT_EQ(list.firstRow, 0) << when;
        const platform::Rect track = screenRectOf(dialog, *list.thumbPanel);
        const platform::Rect thumb = screenRectOf(dialog, *list.thumb);
        EXPECT_LE(thumb.top - track.top, 2) << when << ": the thumb stands " << thumb.top - track.top
                                            << " pixels down a track of " << track.height() << " (row "
                                            << list.selectedRow() << " of " << list.cachedRowCount() << ", "
                                            << list.visibleRows << " shown)";
        // Where it was last drawn, in the dialog's picture: the same place.
        EXPECT_LE(list.thumb->lastDrawY - list.thumbPanel->top(), 2)
            << when << ": drawn at " << list.thumb->lastDrawY << ", the track at " << list.thumbPanel->top()
            << ", the thumb at " << list.thumb->top() << " of height " << list.thumb->effectiveHeight();
        // And it looks like the thumb: the raised piece stands out brighter than the channel below it.
        const platform::Rect below = platform::Rect::fromSize(thumb.left, thumb.bottom + 2, thumb.width(),
                                                              track.bottom - thumb.bottom - 4);
        if (below.height() > 4) {
            EXPECT_GT(meanBrightness(picture, thumb), meanBrightness(picture, below) + 10)
                << when << ": the channel below the thumb looks brighter than the thumb";
        }
    }
    // The sample loaded and its briefing text in the header.
    void loadSample() { ASSERT_NO_FATAL_FAILURE(startPlayingSample()); }
};

TEST_F(ScenarioDialogsOnDisplayTest, ScenarioBrowserShowsTheSampleAsAPlayerReadsIt)
{
    ASSERT_NO_FATAL_FAILURE(loadSample());
    // The sample's folder, as New Game opens it; pushed so that it can be looked at.
    setActiveScenarioFolder(std::filesystem::path(sampleScenario()).parent_path().string() + "/");
    char mode = 'v';
    auto browser = std::make_shared<GameSelectDialogNew>(mode, sampleScenario(), false, 0);
    pushDialog(browser);
    ASSERT_NE(browser->selectedEntry(), nullptr);
    EXPECT_EQ(browser->selectedEntry()->displayName, "Verrin Crossing");
    const platform::Surface withBrowser = shown("scenario-browser");
    EXPECT_FALSE(expectTextsShown(withBrowser, *browser, "scenario browser").empty());

    // No row shows an empty field between commas or the line-break mark; the mark breaks the line.
    ASSERT_NE(browser->description, nullptr);
    int textRows = 0;
    for (int row = 0; row < browser->description->rowCount(); ++row) {
        const std::string text = browser->description->rowText(row);
        EXPECT_EQ(text.find(", ,"), std::string::npos) << "row " << row << ": " << text;
        EXPECT_EQ(text.find('|'), std::string::npos) << "row " << row << ": " << text;
        textRows += text.empty() ? 0 : 1;
    }
    // The sentence after the mark starts its own line, after the line that ends the first.
    int second = -1;
    for (int row = 0; row < browser->description->rowCount() && second < 0; ++row)
        if (browser->description->rowText(row).rfind("A small", 0) == 0)
            second = row;
    ASSERT_GT(second, GameDescriptionStackPanel::kSummaryRows);
    const std::string before = browser->description->rowText(second - 1);
    EXPECT_EQ(before.substr(before.size() - 6), "rains.") << before;
    EXPECT_GT(textRows, GameDescriptionStackPanel::kSummaryRows);

    // The description column: the sample's picture behind the lines, far more than text colours.
    ASSERT_NE(browser->picturePanel, nullptr);
    EXPECT_GT(coloursIn(withBrowser, screenRectOf(*browser, *browser->picturePanel)), 32);
    ASSERT_NE(browser->buttonPanel, nullptr);
    expectCaptionsApart(withBrowser, *browser, *browser->buttonPanel, "browser buttons");
    expectButtonPicturesShown(withBrowser, *browser, "browser");
    if (browser->description->thumb != nullptr)
        expectThumbAtTop(withBrowser, *browser, *browser->description, "browser description");

    send(platform::WM_KEYDOWN, platform::VK_ESCAPE);
    handlePending();
    EXPECT_EQ(chosenScenarioPath, "");
    // In play, Cancel closes the browser and asks for the entry screen.
    EXPECT_EQ(std::count_if(dialogStack().begin(), dialogStack().end(),
                            [](const auto& d) { return dynamic_cast<GameSelectDialogNew*>(d.get()) != nullptr; }),
              0);
}

TEST_F(ScenarioDialogsOnDisplayTest, BriefingAndEndOfScenarioShowTheSampleText)
{
    ASSERT_NO_FATAL_FAILURE(loadSample());
    const std::size_t below = dialogStack().size();
    struct Case {
        const char* picture;
        std::function<std::shared_ptr<ScenarioTextDialog>()> make;
    };
    const Case cases[] = {
        {"scenario-briefing", [] { return std::make_shared<GameDescription>(scenarioFile.header); }},
        {"end-of-scenario", [] { return std::make_shared<GameVictory>(scenarioFile.header, ScenarioOutcome::Force2Wins); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        const std::shared_ptr<ScenarioTextDialog> dialog = c.make();
        pushDialog(dialog);
        EXPECT_TRUE(dialog->fileRead) << "the loaded file is read";
        const platform::Surface picture = shown(c.picture);
        EXPECT_FALSE(expectTextsShown(picture, *dialog, c.picture).empty());
        for (int row = 0; row < static_cast<int>(dialog->lines().size()); ++row)
            EXPECT_EQ(dialog->lineText(row).find('|'), std::string::npos) << "row " << row;
        // The picture column: the scenario's picture, far more colours than text on a plain panel.
        ASSERT_NE(dialog->pictureOuter, nullptr);
        EXPECT_TRUE(dialog->picture->hasImage());
        EXPECT_GT(coloursIn(picture, screenRectOf(*dialog, *dialog->pictureOuter)), 32);
        expectButtonPicturesShown(picture, *dialog, c.picture);
        if (dialog->leftColumn != nullptr && dialog->leftColumn->thumb != nullptr)
            expectThumbAtTop(picture, *dialog, *dialog->leftColumn, c.picture);
        // Nothing of it is cut off by the window's edge.
        const platform::Rect box = boxOf(*dialog);
        EXPECT_EQ(box.intersected(picture.bounds()), box);
        send(platform::WM_KEYDOWN, platform::VK_ESCAPE);
        handlePending();
        EXPECT_EQ(dialogStack().size(), below);
    }
}

// Without a picture (maximum contrast) only the unseen spacer gives the picture column its
// height: as high as the text rows shown beside it, up to each dialog's window of rows, 13 pixels
// a row in the shipped document font. Pinned from the layout the dialogs had when the column held
// a hidden copy of every row.
TEST_F(ScenarioDialogsOnDisplayTest, PictureColumnIsAsHighAsTheRowsShownBesideIt)
{
    ASSERT_NO_FATAL_FAILURE(loadSample());
    const int contrast = pictureOptions.textContrast;
    pictureOptions.textContrast = 2;
    struct Case {
        const char* what;
        int sentences;  // of 62 characters: about five lines of 37 for three
        bool victory;
        std::size_t lines;
        int height;
    };
    const Case cases[] = {
        {"one line", 0, false, 1, 13},
        {"a few lines", 3, false, 6, 78},
        {"a few lines at the end", 3, true, 6, 78},
        {"a window of the briefing", 10, false, 18, 234},
        {"longer than the briefing's window", 40, false, 71, 234},
        {"longer than the end's window", 40, true, 71, 208},
    };
    const std::size_t below = dialogStack().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = "One line.";
        if (c.sentences > 0)
            text.clear();
        for (int i = 0; i < c.sentences; ++i)
            text += "A sentence of the briefing that wraps over the narrow column. ";
        std::memset(scenarioFile.header.description, 0, sizeof scenarioFile.header.description);
        std::memset(scenarioFile.header.outcomesLose, 0, sizeof scenarioFile.header.outcomesLose);
        std::memcpy(scenarioFile.header.description, text.data(), text.size());
        std::memcpy(scenarioFile.header.outcomesLose, text.data(), text.size());
        const std::string file = (home_ / "Columns.sce").string();
        ASSERT_TRUE(writeGameFile(kFileScenario, file));
        setLoadedScenarioPath(file);
        std::shared_ptr<ScenarioTextDialog> dialog;
        if (c.victory)
            dialog = std::make_shared<GameVictory>(scenarioFile.header, ScenarioOutcome::Force2Wins);
        else
            dialog = std::make_shared<GameDescription>(scenarioFile.header);
        pushDialog(dialog);
        shown(c.what);
        ASSERT_TRUE(dialog->fileRead);
        EXPECT_EQ(dialog->lines().size(), c.lines);
        const BaseStackPanel& column = *dialog->rightColumn->dataPanel;
        EXPECT_EQ(column.effectiveHeight(), c.height);
        EXPECT_EQ(column.effectiveWidth(), 0);
        // The text rows beside it span the same height.
        const BaseStackPanel& rows = *dialog->leftColumn->dataPanel;
        ASSERT_FALSE(rows.children.empty());
        EXPECT_EQ(rows.children.back()->bottom() - rows.children.front()->top(), c.height);
        send(platform::WM_KEYDOWN, platform::VK_ESCAPE);
        handlePending();
        EXPECT_EQ(dialogStack().size(), below);
    }
    pictureOptions.textContrast = contrast;
}

TEST_F(ScenarioDialogsOnDisplayTest, VersionWarningShowsItsRowsAndCheckBox)
{
    ASSERT_NO_FATAL_FAILURE(loadSample());
    const std::size_t below = dialogStack().size();
    auto warning = std::make_shared<VersionWarning>();
    pushDialog(warning);
    const platform::Surface picture = shown("version-warning");
    const std::vector<std::string> texts = expectTextsShown(picture, *warning, "version warning");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Show this warning in the future"), texts.end());
    const platform::Rect box = boxOf(*warning);
    EXPECT_EQ(box.intersected(picture.bounds()), box);
    expectButtonPicturesShown(picture, *warning, "version warning");
    send(platform::WM_KEYDOWN, platform::VK_ESCAPE);
    handlePending();
    EXPECT_EQ(dialogStack().size(), below);
}

}  // namespace

#endif
