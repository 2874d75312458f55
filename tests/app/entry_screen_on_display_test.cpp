// The program started without a file, as a player first sees it: the entry screen's start dialog
// shows its texts on its own plate in the window, and File -> Go To Game opens its file dialog in
// the Scenarios folder beside the program (or its scenario browser there), wherever the program was
// started from. Run again under
// Xvfb on a real X display, with a picture of the window.
#include "real_startup_fixture.h"

#include "dialogs/information/scenario_browser.h"
#include "dialogs/information/scenario_list.h"
#include "dialogs/information/start_dialog.h"
#include "graphics/presentation.h"
#include "platform/file_dialogs.h"
#include "text/menu_commands.h"
#include "ui/button_components.h"

#include <optional>
#include <string>
#include <vector>

#if defined(ZARVONNE_SCENARIOS_DIR) && defined(ZARVONNE_PROGRAM_FILE)

namespace {

class EntryScreenOnDisplayTest : public RealStartupTest {
protected:
    void TearDown() override
    {
        platform::setFileDialogScript(nullptr);
        RealStartupTest::TearDown();
    }
};

TEST_F(EntryScreenOnDisplayTest, TheStartDialogShowsItsTexts_GoToGameOpensTheProgramsScenarios)
{
    // Started from another folder than the program's: the folders come from the program's place.
    std::filesystem::current_path(home_);
    ASSERT_TRUE(startWithoutFile());
    for (int i = 0; i < 20 && dynamic_cast<StartDialog*>(topDialog().get()) == nullptr; ++i)
        handlePending();
    ASSERT_EQ(programState, kStateEntryScreen);
    const auto start = topDialog();
    ASSERT_NE(dynamic_cast<StartDialog*>(start.get()), nullptr);
    presentScreen(true, false);
    copyScreenToWindow(true, true);
    handlePending();
    const platform::Surface shown = windowPicture("entry-screen");
    // Each choice's caption in light letters on its dark button.
    int captions = 0;
    start->root->findComponent(start->root, [&](const ComponentPtr& c) -> ComponentPtr {
        const auto* button = dynamic_cast<const StartTextButtonComponent*>(c.get());
        if (button == nullptr || !button->visible || button->caption.empty())
            return nullptr;
        ++captions;
        const platform::Rect r = screenRectOf(*start, *button).intersected(shown.bounds());
        int light = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const platform::ColorRef colour = shown.colorAt(x, y);
                light += platform::getR(colour) + platform::getG(colour) + platform::getB(colour) > 3 * 180 ? 1 : 0;
            }
        EXPECT_GE(light, 20) << "\"" << button->caption << "\" shows no letters";
        return nullptr;
    });
    EXPECT_GE(captions, 3) << "the entry screen offers fewer choices than New, Load and Quit";

    // Go To Game asks for a scenario: through the file dialog or the scenario browser, both start
    // in the program's own Scenarios folder. Either is cancelled.
    std::vector<std::string> folders;
    platform::setFileDialogScript([&](const platform::FileDialogRequest& request) -> std::optional<std::string> {
        folders.push_back(request.initialFolder);
        return std::nullopt;
    });
    std::vector<std::string> listed;
    whenIdle([&] {
        if (const auto* browser = dynamic_cast<GameSelectDialogNew*>(topDialog().get()); browser != nullptr) {
            windowPicture("entry-screen-go-to-game");
            for (const ScenarioEntry& e : *browser->entries)
                listed.push_back(e.path);
        }
        if (topDialog() != start && topDialog() != nullptr && topDialog()->modal)
            platform::postMessage(mainWindow, platform::WM_KEYDOWN, platform::VK_ESCAPE);
    });
    send(platform::WM_COMMAND, static_cast<std::uintptr_t>(command_id::goToGame));
    handlePending();
    stopIdleSteps();
    const std::filesystem::path scenarios =
        std::filesystem::weakly_canonical(std::filesystem::path(ZARVONNE_PROGRAM_FILE).parent_path() / "Scenarios");
    ASSERT_FALSE(folders.empty() && listed.empty()) << "Go To Game offered no scenario";
    for (std::string asked : folders) {
        while (asked.size() > 1 && asked.back() == '/')
            asked.pop_back();
        EXPECT_EQ(std::filesystem::weakly_canonical(asked), scenarios) << "the file dialog opened in " << asked;
    }
    bool sample = false;
    for (const std::string& path : listed) {
        const std::string canonical = std::filesystem::weakly_canonical(path).string();
        EXPECT_EQ(canonical.rfind(scenarios.string(), 0), 0u) << "the browser lists " << path;
        sample = sample || std::filesystem::path(path).filename() == "Verrin Crossing.sce";
    }
    if (!listed.empty()) {
        EXPECT_TRUE(sample) << "the browser does not list the sample";
    }
}

}  // namespace

#endif
