// Tests of the F11 export (NewGameText.xml, the scenario's equipment and naval files) and of the
// dialogs the rules' questions go to.
#include "app/function_keys.h"

#include "app/dialog_prompts.h"
#include "files/program_folders.h"
#include "files/scenario_file.h"
#include "platform/choice_dialogs.h"
#include "platform/virtual_keys.h"
#include "text/game_text.h"
#include "text/language_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Each test runs on the folders and title that SetUp prepares, and replaces the dialogs with
// scripts that record the request and answer it at once, so no test waits for a user.
class FunctionKeysTest : public language_test::LanguageTest {
protected:
    void SetUp() override
    {
        LanguageTest::SetUp();
        // The export writes into the second folder, so the tests look for its files under
        // documents.
        setProgramFolders(working.path(), documents.path());
        // The title names the equipment files, so one left by an earlier test must not carry over.
        std::memset(scenarioFile.header.name, 0, sizeof scenarioFile.header.name);
    }
    void TearDown() override
    {
        // The scripts capture locals of the test body by reference, and those are gone by now, so
        // both are dropped before anything else can call them.
        platform::setChoiceDialogScript(nullptr);
        platform::setNumberDialogScript(nullptr);
        LanguageTest::TearDown();
    }
    // At most size - 1 bytes are copied and SetUp has zeroed the array, so a title that is too
    // long is cut and still ends in a null.
    void setTitle(const char* title) { std::strncpy(scenarioFile.header.name, title, sizeof scenarioFile.header.name - 1); }
};

TEST_F(FunctionKeysTest, F11WritesTheTranslationTemplateAndTheEquipmentFiles)
{
    setTitle("Border Clash");
    std::vector<platform::ChoiceRequest> shown;
    platform::setChoiceDialogScript([&](const platform::ChoiceRequest& r) {
        shown.push_back(r);
        return 1;
    });
    handleFunctionKey(platform::WindowHandle::none, platform::VK_F11);
    EXPECT_TRUE(fs::exists(documents.file("NewGameText.xml")));
    EXPECT_TRUE(fs::exists(documents.file("Border Clash.eqp")));
    EXPECT_TRUE(fs::exists(documents.file("Border Clash.nqp")));
    // One dialog answers for all three files.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, EQUIPMENT_SAVED_TITLE);
    EXPECT_EQ(shown[0].text, EQUIPMENT_SAVED_PROMPT);
    // Other keys do nothing.
    shown.clear();
    // This is F10. The files already exist from the first press, so only the cleared list can show
    // that nothing happened.
    handleFunctionKey(platform::WindowHandle::none, platform::VK_F11 - 1);
    EXPECT_TRUE(shown.empty());
}

TEST_F(FunctionKeysTest, ATitleThatWouldLeaveTheFolderIsMadeSafe)
{
    // Joined to the folder unchanged, this title would put escape.eqp two levels above documents,
    // the place checked last.
    setTitle("../../escape");
    const TranslationExport result = exportTranslationFiles();
    ASSERT_TRUE(result.equipmentWritten) << result.error;
    EXPECT_EQ(fs::path(result.equipmentPath).parent_path(), fs::path(documents.path()));
    EXPECT_TRUE(fs::exists(result.equipmentPath));
    EXPECT_FALSE(fs::exists(fs::path(documents.path()).parent_path().parent_path() / "escape.eqp"));
}

TEST_F(FunctionKeysTest, AFailedWriteIsReportedNotPassedOver)
{
    setTitle("Lost");
    // Nothing creates this folder, so the files cannot be opened there.
    setProgramFolders(working.path(), documents.file("missing/folder"));
    std::string text;
    platform::setChoiceDialogScript([&](const platform::ChoiceRequest& r) {
        text = r.text;
        return 1;
    });
    handleFunctionKey(platform::WindowHandle::none, platform::VK_F11);
    EXPECT_FALSE(text.empty());
    // A text alone is not enough, as a successful export shows one too.
    EXPECT_NE(text, EQUIPMENT_SAVED_PROMPT);
}

TEST_F(FunctionKeysTest, AFailedTranslationTemplateIsNamed)
{
    setTitle("Texts");
    // A folder in the template's place: the file cannot be written, the equipment files can.
    fs::create_directory(documents.file("NewGameText.xml"));
    platform::ChoiceRequest shown;
    platform::setChoiceDialogScript([&](const platform::ChoiceRequest& r) {
        shown = r;
        return 1;
    });
    handleFunctionKey(platform::WindowHandle::none, platform::VK_F11);
    EXPECT_NE(shown.text.find("NewGameText.xml"), std::string::npos) << shown.text;
    EXPECT_NE(shown.text.find(documents.path()), std::string::npos) << shown.text;
    EXPECT_EQ(shown.buttons, (std::vector<std::string>{"Continue"}));
    // The failed template does not stop the equipment files.
    EXPECT_TRUE(fs::exists(documents.file("Texts.eqp")));
}

TEST_F(FunctionKeysTest, RuleQuestionsGoToTheDialogs)
{
    DialogPrompts prompts(platform::WindowHandle::none);
    std::vector<std::string> captions;
    platform::setChoiceDialogScript([&](const platform::ChoiceRequest& r) {
        captions = r.buttons;
        return 7;  // no such button: counts as closed
    });
    EXPECT_EQ(prompts.askChoice("Unit Status", "Please select", {"Tactical Reserve", "", "Cancel"}), 0);
    // The empty caption keeps its place, so Cancel stays third.
    EXPECT_EQ(captions, (std::vector<std::string>{"Tactical Reserve", "", "Cancel"}));
    // The script answers 1999 + 50 = 2049, which is brought back to the maximum, 1999.
    platform::setNumberDialogScript([](const platform::NumberRequest& r) { return r.maximum + 50; });
    EXPECT_EQ(prompts.askNumber("Entry Turn", "Please", 3, 1, 1999), 1999);
    platform::setNumberDialogScript(nullptr);
    // Without a display the default stands.
    EXPECT_EQ(prompts.askNumber("Entry Turn", "Please", 3, 1, 1999), 3);
}

}  // namespace
