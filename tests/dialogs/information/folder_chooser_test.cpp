// The scenario folder chooser over a real window and real folders: which sub-folders it lists,
// what a row, the exit keys and the system picker answer, and the row shown pressed.
#include "dialogs/information/folder_chooser.h"

#include "files/program_folders.h"
#include "model/scenario_state.h"
#include "platform/file_dialogs.h"
#include "platform/virtual_keys.h"
#include "support/modal_dialog_fixture.h"
#include "support/temp_folder.h"
#include "ui/button_components.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace zarvonne::test {
namespace {

namespace fs = std::filesystem;

// Runs the folder chooser as a modal dialog over two folder trees in a temporary directory,
// checking the path it returns and the active scenario folder it leaves behind. SetUp builds an
// install and a user root, each with a Scenarios folder, and points the program folders at them;
// TearDown puts the former folders back. The call to choose returns only when the dialog has
// closed, so a test queues its steps in script beforehand, and these read rows, click or press
// keys while the dialog is up.
class FolderChooserTest : public ModalDialogTest {
protected:
    void SetUp() override
    {
        ModalDialogTest::SetUp();
        savedInstall_ = installFolder();
        savedDocument_ = documentFolder();
        savedActive_ = getActiveScenarioFolder();
        install = (tree / "install").string();
        user = (tree / "user").string();
        // Tutorials exists under both roots to show that the list merges them, and the two names
        // that begin with a dot must not be listed.
        for (const char* sub : {"Tutorials", "Campaigns", ".hidden", "..odd"})
            fs::create_directories(fs::path(install) / "Scenarios" / sub);
        for (const char* sub : {"Tutorials", "Mine"})
            fs::create_directories(fs::path(user) / "Scenarios" / sub);
        std::ofstream(fs::path(install) / "Scenarios" / "Loose.sce") << "x";  // a file, not a folder
        setProgramFolders(install, user);
    }
    void TearDown() override
    {
        // A picker script may capture locals of the test by reference, so it must not outlive the
        // test body.
        platform::setFolderPickerScript(nullptr);
        setProgramFolders(savedInstall_, savedDocument_);
        setActiveScenarioFolder(savedActive_);
        chosenFolderPath.clear();
        ModalDialogTest::TearDown();
    }

    // The chooser run to its end, the scripted steps acting on it while it is shown.
    std::string choose(const std::string& current)
    {
        return chooseScenarioFolder(current);
    }
    static DirectoryChangeDialog* chooser()
    {
        // Null means that no dialog is open or another kind is on top; the tests use it to check
        // that the chooser has closed.
        return dialogStack().empty() ? nullptr : dynamic_cast<DirectoryChangeDialog*>(dialogStack().back().get());
    }
    static std::vector<std::string> rowCaptions()
    {
        // The folder rows are the chooser's only wide text buttons; the picker button is a
        // StandardLargeButtonComponent and does not turn up in this list.
        std::vector<std::string> captions;
        for (WideTextButtonComponent* b : allInTopDialog<WideTextButtonComponent>())
            captions.push_back(b->caption);
        return captions;
    }
    static WideTextButtonComponent* row(const std::string& caption)
    {
        for (WideTextButtonComponent* b : allInTopDialog<WideTextButtonComponent>())
            if (b->caption == caption)
                return b;
        return nullptr;
    }

    TempFolder tree{"zarvonne-chooser"};
    std::string install;
    std::string user;

private:
    std::string savedInstall_;
    std::string savedDocument_;
    std::string savedActive_;
};

TEST(FolderList, FolderInBothRootsOnceWithTheInstallationsPath_DotNamesAndFilesNever)
{
    TempFolder tree("zarvonne-folders");
    for (const char* sub : {"install/Tutorials", "install/.git", "install/..x", "user/Tutorials", "user/Mine"})
        fs::create_directories(tree / sub);
    std::ofstream(tree / "user" / "Plain") << "x";
    std::vector<FolderItem> items;
    // The order of the calls matters: the first root to bring a name keeps it, so Tutorials has
    // the install path and the user's folder of that name adds nothing.
    addSubFolders((tree / "install").string() + "/", items);
    addSubFolders((tree / "user").string(), items);  // a missing final separator is supplied
    // A folder that does not exist adds no items and raises no error.
    addSubFolders((tree / "missing").string() + "/", items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].folderName, "Tutorials");
    EXPECT_EQ(items[0].folderPath, (tree / "install").string() + "/Tutorials/");
    EXPECT_EQ(items[1].folderName, "Mine");
    EXPECT_EQ(items[1].folderPath, (tree / "user").string() + "/Mine/");
}

TEST(FolderList, OverLongPathIsLeftOutNotCut)
{
    TempFolder tree("zarvonne-folders");
    // The name is sized so that the folder's path is 236 characters long however long the
    // temporary path is. Tutorials then gives 236 + 1 + 9 + 1 = 247 with its separators, which
    // fits, and the 40 x's give 278, which does not. The max keeps the length positive under a
    // very long temporary path.
    const std::string longName(std::max<int>(1, 235 - static_cast<int>(tree.path().string().size())), 'n');
    fs::create_directories(tree / longName / "Tutorials");
    fs::create_directories(tree / longName / std::string(40, 'x'));
    std::vector<FolderItem> items;
    addSubFolders((tree / longName).string() + "/", items);
    // The long folder is missing altogether; a path cut to fit would have named some other folder.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].folderName, "Tutorials");
}

TEST_F(FolderChooserTest, RowClickAnswersTheRowsPathWithAFinalSeparator)
{
    std::vector<std::string> shown;
    script.add([&] {
        shown = rowCaptions();
        ASSERT_NE(row("Campaigns"), nullptr);
        // The click closes the dialog, which lets choose return with the path of the row.
        ScriptedSteps::clickComponent(*row("Campaigns"));
    });
    EXPECT_EQ(choose(install + "/Scenarios/Tutorials/"), install + "/Scenarios/Campaigns/");
    // Rows come root by root, the install folders before the user's, so Mine stands last and not
    // between the other two. The dot names and Loose.sce are absent.
    EXPECT_EQ(shown, (std::vector<std::string>{"Campaigns", "Tutorials", "Mine"}));
    EXPECT_EQ(chooser(), nullptr);
}

TEST_F(FolderChooserTest, EscapeOrEnterGiveTheFolderBackUnchanged)
{
    for (int key : {platform::VK_ESCAPE, platform::VK_RETURN}) {
        SCOPED_TRACE(key);
        script.add([key] { ScriptedSteps::pressKey(key); });
        // This path lies in neither root, which shows that the folder passed in is handed back
        // without being looked up in the list.
        EXPECT_EQ(choose("/somewhere/else/"), "/somewhere/else/");
        EXPECT_EQ(chooser(), nullptr);
    }
}

TEST_F(FolderChooserTest, TheChosenFoldersRowIsShownPressed)
{
    // Both flags start as the opposite of what is expected, so a step that never ran would fail
    // the test.
    bool tutorialsPressed = false;
    bool minePressed = true;
    script.add([&] {
        ASSERT_NE(row("Tutorials"), nullptr);
        tutorialsPressed = row("Tutorials")->altColour;
        minePressed = row("Mine")->altColour;
        // Without a key or a click to end it, the modal loop would go on and choose would not
        // return.
        ScriptedSteps::pressKey(platform::VK_ESCAPE);
    });
    choose(install + "/Scenarios/Tutorials/");
    EXPECT_TRUE(tutorialsPressed);
    EXPECT_FALSE(minePressed);
}

TEST_F(FolderChooserTest, PickerAnswerIsKeptAsGivenAndBecomesTheActiveFolder)
{
    std::string pickerStart;
    // The script answers in place of the system picker and notes the folder the picker was asked
    // to start in.
    platform::setFolderPickerScript([&](const platform::FolderPickerRequest& request) -> std::optional<std::string> {
        pickerStart = request.initialFolder;
        // No final separator, on purpose: a row's path ends in one, but the picker's answer is
        // returned and stored without one being added.
        return "/picked/Folder";
    });
    setActiveScenarioFolder(install + "/Scenarios/Tutorials/");
    script.add([] {
        // The picker button has no caption to search for, so it is found by its picture index.
        for (StandardLargeButtonComponent* b : allInTopDialog<StandardLargeButtonComponent>())
            if (b->imageIndex == kDefaultFolderPicture)
                ScriptedSteps::clickComponent(*b);
    });
    EXPECT_EQ(choose(install + "/Scenarios/Tutorials/"), "/picked/Folder");
    EXPECT_EQ(pickerStart, install + "/Scenarios/Tutorials/");
    EXPECT_EQ(getActiveScenarioFolder(), "/picked/Folder");
}

TEST_F(FolderChooserTest, PickerCancelledKeepsTheActiveFolder_NoPickerEmptiesIt)
{
    const std::string tutorials = install + "/Scenarios/Tutorials/";
    auto pressPicker = [] {
        for (StandardLargeButtonComponent* b : allInTopDialog<StandardLargeButtonComponent>())
            if (b->imageIndex == kDefaultFolderPicture)
                ScriptedSteps::clickComponent(*b);
    };
    // An empty optional is how the script reports that the user cancelled, which is not the same
    // as having no picker.
    platform::setFolderPickerScript([](const platform::FolderPickerRequest&) -> std::optional<std::string> { return std::nullopt; });
    setActiveScenarioFolder(tutorials);
    script.add(pressPicker);
    EXPECT_EQ(choose(tutorials), tutorials);
    EXPECT_EQ(getActiveScenarioFolder(), tutorials);

    platform::setFolderPickerScript(nullptr);  // offscreen: no picker at all
    script.add(pressPicker);
    EXPECT_EQ(choose(tutorials), "");
    EXPECT_EQ(getActiveScenarioFolder(), "");
}

}  // namespace
}  // namespace zarvonne::test
