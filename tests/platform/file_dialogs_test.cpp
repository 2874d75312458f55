// Tests of the file dialogs' scripted answers and default extensions.
#include "platform/file_dialogs.h"

#include "platform_fixture.h"

#include <gtest/gtest.h>

namespace platform::testing {
namespace {

class FileDialogsTest : public PlatformTest {
protected:
    void TearDown() override
    {
        setFileDialogScript(nullptr);
        PlatformTest::TearDown();
    }
};

TEST_F(FileDialogsTest, ScriptAnswersAndSeesTheRequest)
{
    FileDialogRequest seen;
    setFileDialogScript([&](const FileDialogRequest& request) -> std::optional<std::string> {
        seen = request;
        return request.save ? "/tmp/turn7" : "/tmp/Battle.sce";
    });
    FileDialogRequest request;
    request.title = "Open Scenario";
    request.initialFolder = "/tmp";
    request.filters = {{"Scenario files", "*.sce;*.sal"}};
    request.defaultExtension = "sal";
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
    setFileDialogScript(nullptr);
    EXPECT_EQ(saveFileDialog({}), std::nullopt);
}

}  // namespace
}  // namespace platform::testing
