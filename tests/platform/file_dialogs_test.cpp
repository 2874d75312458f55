// Tests of the file dialogs' scripted answers and default extensions.
#include "platform/file_dialogs.h"

#include "platform_fixture.h"

#include <gtest/gtest.h>

namespace platform::testing {
namespace {

// Checks the file and folder dialogs through scripts that answer in place of a user. A script
// receives the request and returns a path, or nullopt for a cancel; the dialog function passes on
// that answer, with the default extension added when saving. TearDown removes both scripts, since
// they are shared state and capture locals of the test by reference.
class FileDialogsTest : public PlatformTest {
protected:
    void TearDown() override
    {
        setFileDialogScript(nullptr);
        setFolderPickerScript(nullptr);
        PlatformTest::TearDown();
    }
};

TEST_F(FileDialogsTest, ScriptAnswersAndSeesTheRequest)
{
    FileDialogRequest seen;
    setFileDialogScript([&](const FileDialogRequest& request) -> std::optional<std::string> {
        seen = request;
        // The answer depends on the save flag, which the dialog functions set themselves: the same
        // request is passed to both.
        return request.save ? "/tmp/turn7" : "/tmp/Battle.sce";
    });
    FileDialogRequest request;
    request.title = "Open Scenario";
    request.initialFolder = "/tmp";
    request.filters = {{"Scenario files", "*.sce;*.sal"}};
    request.defaultExtension = "sal";
    // The chosen name keeps its own extension, although the default is sal.
    EXPECT_EQ(openFileDialog(request), "/tmp/Battle.sce");
    EXPECT_FALSE(seen.save);
    EXPECT_EQ(seen.filters.at(0).patterns, "*.sce;*.sal");
    EXPECT_EQ(saveFileDialog(request), "/tmp/turn7.sal");  // the default extension is added
    EXPECT_TRUE(seen.save);
}

TEST_F(FileDialogsTest, CancelAndDisplaylessRunsGiveNothing)
{
    setFileDialogScript([](const FileDialogRequest&) -> std::optional<std::string> { return std::nullopt; });
    EXPECT_EQ(openFileDialog({}), std::nullopt);
    // With no script and no display there is nobody to ask, which gives the same empty result as a
    // cancel.
    setFileDialogScript(nullptr);
    EXPECT_EQ(saveFileDialog({}), std::nullopt);
}

TEST_F(FileDialogsTest, FolderPickerAnswersAsScripted_DisplaylessWithoutScriptCannotRun)
{
    FolderPickerRequest seen;
    setFolderPickerScript([&](const FolderPickerRequest& request) -> std::optional<std::string> {
        seen = request;
        return "/games/Campaigns";
    });
    // An installed script is enough to make picking possible, even without a display.
    EXPECT_TRUE(canPickFolder());
    EXPECT_EQ(pickFolder({"Select Scenario Directory", "/games"}), "/games/Campaigns");
    EXPECT_EQ(seen.title, "Select Scenario Directory");
    EXPECT_EQ(seen.initialFolder, "/games");
    setFolderPickerScript([](const FolderPickerRequest&) -> std::optional<std::string> { return std::nullopt; });
    EXPECT_EQ(pickFolder({}), std::nullopt);
    setFolderPickerScript(nullptr);
    EXPECT_FALSE(canPickFolder());  // the tests run offscreen
    EXPECT_EQ(pickFolder({}), std::nullopt);
}

}  // namespace
}  // namespace platform::testing
