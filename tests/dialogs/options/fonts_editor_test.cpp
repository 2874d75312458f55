// The font list editor: the 39 fonts read down three columns, their display names given to the
// fonts, and the fonts file written when the list closes, a failed write reported.
#include "dialogs/options/fonts_editor.h"

#include "fonts/font_table.h"
#include "fonts/fonts_ini.h"
#include "model/stand_in_calls.h"
#include "option_editor_fixture.h"
#include "support/temp_folder.h"
#include "ui/alert_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>

namespace zarvonne::test {
namespace {

class FontListEditor : public OptionEditorTest {
protected:
    void TearDown() override
    {
        setFontsIniFolder({});
        OptionEditorTest::TearDown();
    }
    // The captions of each row of buttons, top to bottom.
    static std::vector<std::vector<std::string>> rows()
    {
        std::vector<std::vector<std::string>> found;
        for (BaseStackPanel* panel : allInTopDialog<BaseStackPanel>()) {
            if (!panel->horizontal)
                continue;
            std::vector<std::string> captions;
            for (const ComponentPtr& c : panel->children)
                if (auto* b = dynamic_cast<WideTextButtonComponent*>(c.get()))
                    captions.push_back(b->caption);
            if (!captions.empty())
                found.push_back(captions);
        }
        return found;
    }
};

TEST_F(FontListEditor, FontsReadDownThreeColumnsAndTakeTheirDisplayNames)
{
    std::memset(DocumentFont.displayName, 0, sizeof DocumentFont.displayName);
    pushDialog(std::make_shared<FontsEditor>());
    const auto grid = rows();
    ASSERT_EQ(grid.size(), 13u);
    EXPECT_EQ(grid.front(), (std::vector<std::string>{"Document Font", "Placename Font", "Unit Info Small Font"}));
    EXPECT_EQ(grid.back(), (std::vector<std::string>{"Huge Map Font", "Button Tab Font", "Editor Equipment Font"}));
    EXPECT_STREQ(DocumentFont.displayName, "Document Font");
    EXPECT_STREQ(EditorEquipmentFont.displayName, "Editor Equipment Font");

    WideTextButtonComponent* huge3 = buttonCaptioned("Huge Placename3 Font");
    ASSERT_NE(huge3, nullptr);
    EXPECT_EQ(huge3->toolTipText, "Click to edit the Small Placename3 Font") << "as stored";
    EXPECT_EQ(buttonCaptioned("Unit Info Fixed Font")->toolTipStatus, "Unit Info Fixed Font: Not Used");

    // Every configured font is in the list once.
    std::vector<const GameFont*> listed;
    for (const FontListEntry& e : fontListEntries())
        listed.push_back(e.font);
    for (const FontEntry& f : FontTable)
        EXPECT_EQ(std::count(listed.begin(), listed.end(), f.gameFont), 1) << f.sectionName;
}

TEST_F(FontListEditor, ClosingTheListWritesTheFontsFile)
{
    TempFolder folder;
    setFontsIniFolder(folder.path().string());
    script.add([] { ScriptedSteps::pressKey(platform::VK_ESCAPE); });
    openFontsEditor();
    EXPECT_TRUE(std::filesystem::exists(fontsIniPath()));
    EXPECT_GT(std::filesystem::file_size(fontsIniPath()), 0u);
    EXPECT_EQ(dialogCount(), 0);
}

TEST_F(FontListEditor, AFailedWriteIsReportedAndLeavesTheOldFile)
{
    TempFolder folder;
    // A folder where the file should be: the new file cannot take its place.
    setFontsIniFolder(folder.path().string());
    std::filesystem::create_directory(fontsIniPath());
    std::filesystem::path keep = std::filesystem::path(fontsIniPath()) / "kept";
    std::filesystem::create_directory(keep);
    std::optional<std::string> alert;
    script.add([] { ScriptedSteps::pressKey(platform::VK_ESCAPE); });
    std::function<void()> answer = [&] {
        if (top<AlertDialog>() == nullptr) {
            script.add(answer);
            return;
        }
        alert = top<AlertDialog>()->text;
        ScriptedSteps::pressKey(platform::VK_RETURN);
    };
    script.add(answer);
    openFontsEditor();
    ASSERT_TRUE(alert.has_value()) << "a failed write is not silent";
    EXPECT_NE(alert->find("Zarvo 4 Fonts.ini"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(keep));
}

}  // namespace
}  // namespace zarvonne::test
