// Options and fonts changed in their dialogs survive a quit and a new start of the program: the
// pages, the colours, the counter values, the account password and a font are changed by clicks
// and typed answers, the font list is closed (the fonts file written), the player quits (the
// options file written, the password scrambled and the file private), the program starts again
// in the same home and every value is back.
#include "real_startup_fixture.h"

#include "app/command_handlers.h"
#include "dialogs/options/counter_values_editor.h"
#include "dialogs/options/dbr_colors_editor.h"
#include "dialogs/options/fonts_editor.h"
#include "dialogs/options/player_option_dialogs.h"
#include "fonts/font_table.h"
#include "fonts/fonts_ini.h"
#include "options/counter_values.h"
#include "options/options_file.h"
#include "options/player_options.h"
#include "pbem/online_client.h"
#include "pbem/pbem_data_editor.h"
#include "ui/button_components.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#if defined(ZARVONNE_SCENARIOS_DIR) && defined(ZARVONNE_PROGRAM_FILE)

namespace {

class OptionsPersistenceTest : public RealStartupTest {
protected:
    void TearDown() override
    {
        RealStartupTest::TearDown();
        // The next tests of this program start from the values this one found.
        playerOptions = kept_.player;
        shellFileOptions = kept_.shell;
        onlineClient().onlinePassword = kept_.password;
        onlineClient().onlineLoginName = kept_.login;
        onlineClient().passwordStored = kept_.passwordStored;
        DocumentFont.Size = kept_.size;
        DocumentFont.Weight = kept_.weight;
    }
    struct Kept {
        PlayerOptions player = playerOptions;
        ShellFileOptions shell = shellFileOptions;
        std::string password = onlineClient().onlinePassword;
        std::string login = onlineClient().onlineLoginName;
        std::uint8_t passwordStored = onlineClient().passwordStored;
        std::int32_t size = DocumentFont.Size;
        std::int32_t weight = DocumentFont.Weight;
    } kept_;

    // The value button of the row whose label starts with `label`, in the top dialog.
    static WideTextButtonComponent* rowButton(const std::string& label)
    {
        WideTextButtonComponent* found = nullptr;
        const std::shared_ptr<BaseDialog> top = topDialog();
        top->root->findComponent(top->root, [&](const ComponentPtr& c) -> ComponentPtr {
            const auto* text = dynamic_cast<const TextComponent*>(c.get());
            if (found != nullptr || text == nullptr || text->text.rfind(label, 0) != 0 || text->parent == nullptr)
                return nullptr;
            for (const ComponentPtr& sibling : static_cast<BaseStackPanel*>(text->parent)->children)
                if (auto* b = dynamic_cast<WideTextButtonComponent*>(sibling.get()); b != nullptr && found == nullptr)
                    found = b;
            return nullptr;
        });
        return found;
    }
    static WideTextButtonComponent* captioned(const std::string& caption)
    {
        WideTextButtonComponent* found = nullptr;
        const std::shared_ptr<BaseDialog> top = topDialog();
        top->root->findComponent(top->root, [&](const ComponentPtr& c) -> ComponentPtr {
            if (auto* b = dynamic_cast<WideTextButtonComponent*>(c.get()); b != nullptr && b->caption == caption)
                found = b;
            return nullptr;
        });
        return found;
    }
    // The next prompt is answered with `text` (its proposal cleared first) and Enter.
    void answerNextPrompt(const std::string& text)
    {
        whenIdle([text] {
            for (char c : std::string(12, '\b') + text)
                platform::postMessage(mainWindow, platform::WM_CHAR, static_cast<unsigned char>(c));
            platform::postMessage(mainWindow, platform::WM_KEYDOWN, platform::VK_RETURN);
        });
    }
    // A click on the row's button whose prompt gets `answer`.
    void clickAndAnswer(const std::string& label, const std::string& answer)
    {
        WideTextButtonComponent* button = rowButton(label);
        ASSERT_NE(button, nullptr) << label;
        answerNextPrompt(answer);
        clickOn(*topDialog(), *button);
        handlePending();
    }
    void closeTop()
    {
        send(platform::WM_KEYDOWN, platform::VK_ESCAPE);
        handlePending();
    }
    static std::string fileText(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(OptionsPersistenceTest, ValuesChangedInTheDialogsAreBackAfterQuitAndANewStart)
{
    ASSERT_NO_FATAL_FAILURE(startPlayingSample());
    stopIdleSteps();

    // Page 1: the combat reports cycle steps once.
    pushDialog(std::make_shared<PlayerOptionDialog>());
    const int reports = nextCycleValue(playerOptions.combatReportingNumber, 5);
    clickOn(*topDialog(), *rowButton("Detailed Combat Reports"));
    handlePending();
    ASSERT_EQ(playerOptions.combatReportingNumber, reports);
    closeTop();

    // A range colour typed as text.
    pushDialog(std::make_shared<DBRColorsEditor>());
    ASSERT_NO_FATAL_FAILURE(clickAndAnswer("Air Color", "0x102030"));
    ASSERT_EQ(shellFileOptions.circleColors[3], 0x302010u);
    closeTop();

    // Counter values: the first slot steps once.
    pushDialog(std::make_shared<CounterValuesEditor>());
    const int firstSlot = nextCounterValueCode(shellFileOptions.userIcons[0]);
    WideTextButtonComponent* slot = captioned(counterValueShortName(shellFileOptions.userIcons[0]));
    ASSERT_NE(slot, nullptr);
    clickOn(*topDialog(), *slot);
    handlePending();
    ASSERT_EQ(shellFileOptions.userIcons[0], firstSlot);
    closeTop();

    // The account: a password (masked) and a login name.
    pushDialog(std::make_shared<PBEMDataEditor>());
    ASSERT_NO_FATAL_FAILURE(clickAndAnswer("Password", "s3cretPW"));
    ASSERT_NO_FATAL_FAILURE(clickAndAnswer("Email", "player@example.org"));
    ASSERT_EQ(onlineClient().onlinePassword, "s3cretPW");
    closeTop();

    // A font: the list as page 2 opens it, the document font's size and weight typed in its
    // editor, both closed; closing the list writes the fonts file.
    whenIdle([this] {
        clickOn(*topDialog(), *captioned("Document Font"));
        handlePending();
        clickAndAnswer("Font Size:", "-20");
        clickAndAnswer("Font Weight:", "650");
        platform::postMessage(mainWindow, platform::WM_KEYDOWN, platform::VK_ESCAPE);
        platform::postMessage(mainWindow, platform::WM_KEYDOWN, platform::VK_ESCAPE);
    });
    openFontsEditor();
    ASSERT_EQ(DocumentFont.Size, -20);
    ASSERT_EQ(DocumentFont.Weight, 650);
    EXPECT_NE(fileText(fontsIniPath()).find("Size=-20"), std::string::npos) << "the fonts file is written";

    // The player quits: the options file is written, the password not in clear, the file private.
    const std::string optionsPath = optionsIniPath();
    quitProgram();
    handlePending();
    const std::string written = fileText(optionsPath);
    EXPECT_EQ(written.find("s3cretPW"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(::stat(optionsPath.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    stopProgram();

    // Other values in memory, so that only the files can bring them back.
    resetPlayerOptions();
    playerOptions.combatReportingNumber = -1;
    shellFileOptions.circleColors[3] = 0;
    shellFileOptions.userIcons[0] = -1;
    onlineClient().onlinePassword.clear();
    onlineClient().onlineLoginName.clear();
    DocumentFont.Size = 0;
    DocumentFont.Weight = 0;

    ASSERT_NO_FATAL_FAILURE(startPlayingSample());
    EXPECT_EQ(playerOptions.combatReportingNumber, reports);
    EXPECT_EQ(shellFileOptions.circleColors[3], 0x302010u);
    EXPECT_EQ(shellFileOptions.userIcons[0], firstSlot);
    EXPECT_EQ(onlineClient().onlinePassword, "s3cretPW");
    EXPECT_EQ(onlineClient().onlineLoginName, "player@example.org");
    EXPECT_EQ(DocumentFont.Size, -20);
    EXPECT_EQ(DocumentFont.Weight, 650);
}

}  // namespace

#endif
