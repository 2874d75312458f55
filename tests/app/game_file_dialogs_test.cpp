// The game file dialogs: what each asks, and the saves and the dump made through them.
#include "app/game_file_dialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "engine/turn_state.h"
#include "files/program_folders.h"
#include "files/scenario_dump.h"
#include "files/scenario_file.h"
#include "base/game_host.h"
#include "model/play_state.h"
#include "model/scenario_state.h"
#include "base/text_helpers.h"
#include "model/unit_table.h"
#include "platform/file_dialogs.h"
#include "support/scenario_builder.h"
#include "text/game_text.h"

namespace {

namespace fs = std::filesystem;

// Drives the game's file dialogs without a screen, inside a folder tree made for each test. A
// script installed through `answer` plays the user: it records each request in `asked_` and
// returns a fixed path or a cancel. The tests then compare those requests, the files on disk, the
// shared scenario and play-by-e-mail state, and the alerts, log and status lines kept by the
// headless host. That state is global, so `SetUp` gives it known values before a test and
// `TearDown` clears what would carry over.
class GameFileDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Two random draws go into the name, so runs at the same time don't write into or delete
        // each other's folders.
        std::random_device seed;
        folder_ = fs::temp_directory_path() / ("zarvonne-dialogs-" + std::to_string(seed()) + std::to_string(seed()));
        // Only these two folders exist at the start. Tests that need `install` create it
        // themselves, and one relies on `missing` being absent.
        fs::create_directories(folder_ / "Saves");
        fs::create_directories(folder_ / "Scenarios");
        builder_.emplace(9, 9);
        builder_->addUnit(0, 2, 2);
        builder_->addUnit(1, 6, 6);
        restoreBuiltInTexts();
        setProgramFolders((folder_ / "install").string(), folder_.string());
        setActiveScenarioFolder((folder_ / "Scenarios").string());
        // The title carries a version on purpose: the short title drops everything from " v." and
        // gives "Kursk", while the scenario file name keeps the whole title.
        copyBoundedText(scenarioFile.header.name, sizeof scenarioFile.header.name, "Kursk v.1.2");
        // Saved games are named with the turn counted from one, so a stored 4 appears as "Kursk
        // 5.sal".
        scenarioCalendar.currentTurn = 4;
        pbemFlag = 0;
        pbemActive = 0;
    }

    void TearDown() override
    {
        // The script holds a pointer to this fixture, so it must be gone before the fixture is
        // destroyed.
        platform::setFileDialogScript(nullptr);
        headlessHost().clear();
        pbemFlag = 0;
        pbemActive = 0;
        // With an error code the removal reports failure instead of throwing, so a leftover file
        // can't fail the test during cleanup.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // The next dialogs answer `answer` and record what they were asked.
    void answer(std::optional<std::string> answer)
    {
        // The answer is captured by value and serves every dialog until the next call replaces the
        // script. The request is recorded before the reply, so cancelled dialogs are counted too.
        platform::setFileDialogScript([this, answer](const platform::FileDialogRequest& request) {
            asked_.push_back(request);
            return answer;
        });
    }

    fs::path folder_;
    std::optional<zarvonne::test::ScenarioBuilder> builder_;
    // Requests in the order asked. Nothing empties the list during a test, so indexes and counts
    // include earlier dialogs.
    std::vector<platform::FileDialogRequest> asked_;
};

TEST_F(GameFileDialogsTest, Requests_CarryTitleFilterDefaultNameAndFolder)
{
    struct Case {
        GameFileDialog dialog;
        bool save;
        const char* title;
        const char* filter;
        const char* pattern;
        const char* extension;
        const char* name;
        bool inSaves;
    };
    // The rows differ in small ways that matter: saved games offer two patterns in one filter, the
    // order of battle suggests an upper-case ending beside a lower-case default extension, and the
    // map dialog starts with the pattern itself as its name.
    const Case cases[] = {
        {GameFileDialog::OpenScenario, false, "Open Scenario", "Scenario Files", "*.sce", "sce", "", false},
        {GameFileDialog::OpenSavedGame, false, "Open Saved or PBEM game", "Saved Games", "*.pbl;*.sal", "pbl", "", true},
        {GameFileDialog::SaveGameAs, true, "Save Game As", "Saved Games", "*.sal", "sal", "Kursk 5.sal", true},
        {GameFileDialog::SavePbemGame, true, "Save PBEM Game As", "PBEM Games", "*.pbl", "pbl", "Kursk.pbl", true},
        {GameFileDialog::SaveScenario, true, "Save Scenario As", "Scenario Files", "*.sce", "sce", "Kursk v.1.2.sce", false},
        {GameFileDialog::ScenarioDump, true, "Dump Scenario", "Scenario Dumps", "*.TXT", "TXT", "Kursk.TXT", false},
        {GameFileDialog::SaveOrderOfBattle, true, "Save Order of Battle", "OOB Files", "*.ool", "ool", "Kursk.OOL", false},
        {GameFileDialog::OpenMap, false, "Open Map", "Map Files", "*.mal", "mal", "*.mal", false},
    };
    for (const Case& c : cases) {
        const platform::FileDialogRequest request = gameFileDialogRequest(c.dialog);
        SCOPED_TRACE(c.title);
        EXPECT_EQ(request.save, c.save);
        EXPECT_EQ(request.title, c.title);
        // Stops here on a wrong count, because the next checks index the first filter.
        ASSERT_EQ(request.filters.size(), 1u);
        EXPECT_EQ(request.filters[0].description, c.filter);
        EXPECT_EQ(request.filters[0].patterns, c.pattern);
        EXPECT_EQ(request.defaultExtension, c.extension);
        EXPECT_EQ(request.initialName, c.name);
        EXPECT_EQ(request.initialFolder, c.inSaves ? (folder_ / "Saves").string() : (folder_ / "Scenarios").string());
    }
}

// Go To Game on a first start (no active scenario folder yet) opens the Scenarios folder beside
// the program, never the folder the program was started from.
TEST_F(GameFileDialogsTest, OpenScenario_WithoutAnActiveFolder_StartsInTheProgramsScenarios)
{
    fs::create_directories(folder_ / "install" / "Scenarios");
    setActiveScenarioFolder("");
    answer(std::nullopt);
    EXPECT_TRUE(getScenarioFilename(kLoadOpenScenario).empty());
    ASSERT_EQ(asked_.size(), 1u);
    // Folders are compared as plain text, so the closing slash counts: this fallback folder has
    // one, while an active scenario folder is passed on without.
    EXPECT_EQ(asked_[0].initialFolder, (folder_ / "install" / "Scenarios").string() + "/");
}

TEST_F(GameFileDialogsTest, ShortTitle_IsCutAtAWholeCharacterWithin131Bytes)
{
    // 130 letters plus a two-byte letter make 132 bytes. A cut at 131 would keep half of that
    // letter, so it is dropped whole and 130 bytes remain.
    std::string title(130, 'a');
    title += "\xC3\xA4 v.1";  // a two-byte letter across the limit
    copyBoundedText(scenarioFile.header.name, sizeof scenarioFile.header.name, title);
    EXPECT_EQ(shortScenarioTitle(), std::string(130, 'a'));
    EXPECT_EQ(gameFileDialogRequest(GameFileDialog::SaveGameAs).initialName, std::string(130, 'a') + " 5.sal");
}

TEST_F(GameFileDialogsTest, OpenDialog_SetsTheFileNameOrLeavesItEmptyWhenCancelled)
{
    // An old name is put in first, so the empty result shows that a cancel clears it rather than
    // leaving it alone.
    copyBoundedText(scenarioFile.fileName, sizeof scenarioFile.fileName, "old.sce");
    answer(std::nullopt);
    EXPECT_EQ(getScenarioFilename(0), "");
    EXPECT_STREQ(scenarioFile.fileName, "");

    const std::string chosen = (folder_ / "Saves" / "game.sal").string();
    answer(chosen);
    EXPECT_EQ(getScenarioFilename(1), chosen);
    // The caller gets the full path, while the scenario keeps just the last part of it.
    EXPECT_STREQ(scenarioFile.fileName, "game.sal");
    ASSERT_FALSE(asked_.empty());
    EXPECT_EQ(asked_.back().title, "Open Saved or PBEM game");
    ASSERT_FALSE(headlessHost().log.empty());
    EXPECT_EQ(headlessHost().log.back().line, "getScenarioFilename() GetFullPathName() result [" + chosen + "]");
}

TEST_F(GameFileDialogsTest, CancelledSave_SaysSoOnTheStatusLine)
{
    headlessHost().mapScreenUp = true;
    answer(std::nullopt);
    EXPECT_FALSE(saveGameAs(1, {}, false));
    EXPECT_FALSE(dumpScenario());
    // One line for each of the two cancelled saves; a cancel is told here and not as an alert.
    ASSERT_EQ(headlessHost().statusLines[0].size(), 2u);
    EXPECT_EQ(headlessHost().statusLines[0][0], "Failed to get save file name.");
}

TEST_F(GameFileDialogsTest, SavedScenario_IsTitledAfterItsFileAndNoLongerPlayedByEmail)
{
    // Both marks are set beforehand, so the zeros checked below can only come from the save.
    pbemFlag = 1;
    pbemActive = 1;
    const fs::path path = folder_ / "Scenarios" / "Prokhorovka.sce";
    answer(path.string());
    ASSERT_TRUE(saveGameAs(0, {}, true));
    EXPECT_TRUE(fs::file_size(path) > 0);
    EXPECT_STREQ(scenarioFile.header.name, "Prokhorovka");
    EXPECT_STREQ(scenarioFile.fileName, "Prokhorovka.sce");
    EXPECT_EQ(pbemFlag, 0);
    EXPECT_EQ(pbemActive, 0);
    EXPECT_TRUE(headlessHost().alerts.empty());
}

TEST_F(GameFileDialogsTest, PbemSave_KeepsAnEndOfTurnCopyOnlyForAPbemGameInAPblFile)
{
    struct Case {
        int flag;
        const char* name;
        bool copy;
    };
    // Both conditions are needed: the second row takes away the flag, the third the file ending,
    // and either one alone gives no copy.
    const Case cases[] = {{1, "turn.pbl", true}, {0, "turn.pbl", false}, {1, "turn.sal", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " flag " + std::to_string(c.flag));
        pbemFlag = c.flag;
        const fs::path path = folder_ / "Saves" / c.name;
        answer(path.string());
        ASSERT_TRUE(saveGameAs(3, {}, false));
        // The copy of "turn.pbl" ends in .sal, so the ending is replaced and not just the front
        // extended.
        const fs::path copy = folder_ / "Saves" / (std::string("END_OF_TURN_DO_NOT_SEND_") + "turn.sal");
        EXPECT_EQ(fs::exists(copy), c.copy);
        EXPECT_EQ(pbemFlag, c.flag);  // the turn file keeps its play-by-e-mail marks
        // Without this removal the first row's copy would still be there and the following rows
        // would find it.
        std::error_code ignored;
        fs::remove(copy, ignored);
    }
}

TEST_F(GameFileDialogsTest, UnwritableChoice_ShowsWriteError)
{
    // The parent folder is never created, so opening the file for writing fails. Each of the two
    // saves must return false and raise its own alert.
    answer((folder_ / "missing" / "game.sal").string());
    EXPECT_FALSE(saveGameAs(1, {}, false));
    EXPECT_FALSE(dumpScenario());
    ASSERT_EQ(headlessHost().alerts.size(), 2u);
    for (const auto& alert : headlessHost().alerts)
        EXPECT_EQ(alert.title, "WRITE ERROR");
}

TEST_F(GameFileDialogsTest, DumpScenario_WritesTheDumpToTheChosenFile)
{
    const fs::path path = folder_ / "Scenarios" / "Kursk.TXT";
    answer(path.string());
    ASSERT_TRUE(dumpScenario());
    // The text is built a second time for the comparison, so the save must leave the dumped state
    // as it was.
    EXPECT_EQ(fs::file_size(path), scenarioDumpText().size());
    EXPECT_TRUE(headlessHost().alerts.empty());
}

TEST_F(GameFileDialogsTest, MapPicture_WritesTheWholeMapToTheChosenFile_CancelWritesNothing)
{
    const fs::path path = folder_ / "Saves" / "Kursk.jpg";
    // The cancel comes first, while the file can't exist yet; the same path is then chosen, which
    // makes the picture request the second one recorded.
    answer(std::nullopt);
    EXPECT_FALSE(saveMapPictureAs());
    EXPECT_FALSE(fs::exists(path));
    answer(path.string());
    ASSERT_TRUE(saveMapPictureAs());
    ASSERT_EQ(asked_.size(), 2u);
    EXPECT_EQ(asked_[1].initialName, "Kursk.jpg");
    EXPECT_GT(fs::file_size(path), 0u);
    EXPECT_TRUE(headlessHost().alerts.empty());
}

}  // namespace
