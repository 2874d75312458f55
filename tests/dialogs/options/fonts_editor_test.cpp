// The font editors: the 39 fonts read down three columns, their display names given to the fonts,
// the fonts file written when the list closes (a failed write reported), and the editor of one
// font with its captions, prompts, colours, typeface menu and switches.
#include "dialogs/options/fonts_editor.h"

#include "fonts/font_table.h"
#include "fonts/fonts_ini.h"
#include "model/stand_in_calls.h"
#include "option_editor_fixture.h"
#include "support/temp_folder.h"
#include "options/color_text.h"
#include "ui/alert_dialog.h"
#include "ui/decorations.h"
#include "ui/dialog_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>

namespace zarvonne::test {
namespace {

// These tests drive two linked editors: a list with one button per font, and the editor of a
// single font that such a button opens on top of it. Both work on the global GameFont objects, so
// a click or a typed answer shows up at once in fields such as DocumentFont.Size. Most tests push
// a dialog, click a row and compare the field with the rebuilt caption; prompts and alerts are
// answered by steps that must be queued before the click that opens them. The file-writing tests
// run the list until Escape closes it, with the fonts folder pointed at a temporary one. Changes
// to DocumentFont in the single-font tests are undone from a snapshot.
class FontListEditor : public OptionEditorTest {
protected:
    // The folder setting outlives the test body, while the temporary folder it names is removed
    // when the body ends, so it is cleared here.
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
            // Only horizontal panels are rows of the grid; the vertical ones merely stack them.
            if (!panel->horizontal)
                continue;
            std::vector<std::string> captions;
            for (const ComponentPtr& c : panel->children)
                if (auto* b = dynamic_cast<WideTextButtonComponent*>(c.get()))
                    captions.push_back(b->caption);
            // Panels without a wide text button, such as other horizontal groups, are left out so
            // that the row count covers font buttons only.
            if (!captions.empty())
                found.push_back(captions);
        }
        return found;
    }
};

TEST_F(FontListEditor, FontsReadDownThreeColumnsAndTakeTheirDisplayNames)
{
    // The name is blanked first so that finding it filled in later proves the list gave it to the
    // font.
    std::memset(DocumentFont.displayName, 0, sizeof DocumentFont.displayName);
    pushDialog(std::make_shared<FontsEditor>());
    const auto grid = rows();
    // 39 fonts in three columns make 13 rows. Reading down, the first row holds entries 0, 13 and
    // 26 and the last holds 12, 25 and 38.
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
    // Counting by address catches both a font left out of the list and one listed twice, even if
    // two captions were alike.
    for (const FontEntry& f : FontTable)
        EXPECT_EQ(std::count(listed.begin(), listed.end(), f.gameFont), 1) << f.sectionName;
}

TEST_F(FontListEditor, ClosingTheListWritesTheFontsFile)
{
    TempFolder folder;
    setFontsIniFolder(folder.path().string());
    // The key step is queued first because openFontsEditor returns only after the list has closed;
    // the file is then expected to be there already.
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
    // The inner folder keeps the blocking folder from being empty, so it cannot simply be removed
    // or replaced by a rename. It also serves as the witness that the old content survived.
    std::filesystem::path keep = std::filesystem::path(fontsIniPath()) / "kept";
    std::filesystem::create_directory(keep);
    std::optional<std::string> alert;
    script.add([] { ScriptedSteps::pressKey(platform::VK_ESCAPE); });
    // The step puts itself back in the queue until the alert is on top, as the list may need more
    // turns to close and try the write. It is a named std::function so that the lambda can refer
    // to itself, and it must stay alive until openFontsEditor returns.
    std::function<void()> answer = [&] {
        if (top<AlertDialog>() == nullptr) {
            script.add(answer);
            return;
        }
        // The text is copied before Return is pressed, because the alert may be gone afterwards.
        alert = top<AlertDialog>()->text;
        ScriptedSteps::pressKey(platform::VK_RETURN);
    };
    script.add(answer);
    openFontsEditor();
    ASSERT_TRUE(alert.has_value()) << "a failed write is not silent";
    EXPECT_NE(alert->find("Zarvo 4 Fonts.ini"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(keep));
}

TEST_F(FontListEditor, AFontButtonOpensThatFontsEditorOverTheList)
{
    pushDialog(std::make_shared<FontsEditor>());
    leftClick(*buttonCaptioned("Placename Font"));
    ASSERT_NE(top<FontEditor>(), nullptr);
    EXPECT_EQ(&top<FontEditor>()->font, &PlaceNameFont);
    EXPECT_EQ(top<FontEditor>()->dialogId(), 30);
    // No modal loop runs after pushDialog, so the key is handed straight to the dialog message
    // filter.
    filterDialogMessage(mainWindow, platform::WM_KEYDOWN, platform::VK_ESCAPE, 0);
    EXPECT_NE(top<FontsEditor>(), nullptr) << "the list is on top again";
}

// The settings of the edited font, put back after each test.
struct FontSnapshot {
    char typeface[32];
    char displayName[32];
    std::int32_t numbers[9];
    platform::ColorRef colors[8];
    bool windowsFont;
    bool background;

    // The constructor and restore walk this table with the same index, so numbers[i] always
    // belongs to kNumbers[i]. Adding a field means enlarging the table, the array and both loop
    // limits together.
    static constexpr std::int32_t GameFont::*kNumbers[9] = {
        &GameFont::Size,          &GameFont::Weight,         &GameFont::Spacing,
        &GameFont::LineSpacing,   &GameFont::HeightOverride, &GameFont::WidthOverride,
        &GameFont::OffsetXOverride, &GameFont::OffsetYOverride, &GameFont::OutlineWidth};
    // Pairs with colors[8] in the same way; a colour missing from this table would leak from one
    // test into the next.
    static constexpr platform::ColorRef GameFont::*kColors[8] = {
        &GameFont::DropShadowColor, &GameFont::GoldColor, &GameFont::SilverColor,        &GameFont::RedColor,
        &GameFont::TextColor,       &GameFont::BackColor, &GameFont::AlternateTextColor, &GameFont::OutlineColor};

    // The two names are copied as whole 32-byte arrays, including whatever follows the terminator,
    // so GameFont's arrays must be at least that long.
    explicit FontSnapshot(const GameFont& f) : windowsFont(f.windowsFont), background(f.Background)
    {
        std::memcpy(typeface, f.typeface, sizeof typeface);
        std::memcpy(displayName, f.displayName, sizeof displayName);
        for (int i = 0; i < 9; ++i)
            numbers[i] = f.*kNumbers[i];
        for (int i = 0; i < 8; ++i)
            colors[i] = f.*kColors[i];
    }
    // Writes back everything the constructor read, whether or not the test changed it.
    void restore(GameFont& f) const
    {
        std::memcpy(f.typeface, typeface, sizeof typeface);
        std::memcpy(f.displayName, displayName, sizeof displayName);
        for (int i = 0; i < 9; ++i)
            f.*kNumbers[i] = numbers[i];
        for (int i = 0; i < 8; ++i)
            f.*kColors[i] = colors[i];
        f.windowsFont = windowsFont;
        f.Background = background;
    }
};

// Every test here edits the real DocumentFont. The snapshot sits in an optional because
// FontSnapshot can only be built from an existing font, which happens in SetUp.
class FontEditorTest : public OptionEditorTest {
protected:
    void SetUp() override
    {
        OptionEditorTest::SetUp();
        // The snapshot has to be taken before the lines below overwrite the name, the typeface and
        // the Windows font switch.
        kept_.emplace(DocumentFont);
        std::strcpy(DocumentFont.displayName, "Document Font");
        std::strcpy(DocumentFont.typeface, "Arial");
        DocumentFont.windowsFont = true;
    }
    void TearDown() override
    {
        OptionEditorTest::TearDown();
        kept_->restore(DocumentFont);
    }
    // The editor works on DocumentFont itself and not on a copy, which is why the tests can
    // compare its fields right after a click.
    void open() { pushDialog(std::make_shared<FontEditor>(DocumentFont)); }
    // rfind with position 0 matches only at the start of a text. The fallback "(none)" keeps a
    // missing heading distinct from one with an empty font name, which reads "Edit the ".
    static std::string heading()
    {
        for (TextComponent* t : allInTopDialog<TextComponent>())
            if (t->text.rfind("Edit the ", 0) == 0)
                return t->text;
        return "(none)";
    }
    // Returns the first component of type T with this name, or null. Components may have no name,
    // so the pointer is tested before the comparison with a std::string.
    template <typename T>
    static T* named(const std::string& name)
    {
        for (T* c : allInTopDialog<T>())
            if (c->name != nullptr && name == c->name)
                return c;
        return nullptr;
    }

private:
    std::optional<FontSnapshot> kept_;
};

TEST_F(FontEditorTest, HeadingAndCaptionsFollowTheWindowsFontSwitch)
{
    DocumentFont.Size = 12;
    DocumentFont.Weight = 700;
    DocumentFont.OffsetXOverride = -3;
    // Colours are held with red in the low byte, so 0x0000FF is pure red and its caption reads
    // 0xFF0000.
    DocumentFont.RedColor = 0x0000FF;
    open();
    EXPECT_EQ(heading(), "Edit the Document Font");
    EXPECT_EQ(allInTopDialog<WideTextButtonComponent>().size(), 20u) << "22 rows, two of them check boxes";
    // label -> caption with the Windows font, and without it.
    struct Case {
        const char* label;
        const char* windows;
        const char* bitmap;
    };
    // Size and offsets apply to both kinds of font and keep their captions. Typeface, weight,
    // colour and outline width go blank without the Windows font, though the stored values stay,
    // as the second toggle shows.
    const Case cases[] = {
        {"Font Selection:", "Arial", ""},     {"Font Size:", "12", "12"},
        {"Font Weight:", "700", ""},          {"OffsetX Override:", "-3", "-3"},
        {"OffsetY Override:", "0", "0"},      {"Red Color:", "0xFF0000", ""},
        {"Outline Width:", "0", ""},          {"Spare:", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rowCaption(c.label), c.windows) << c.label;
    // The check box is looked up by name for each click, because a rebuild may replace the
    // component.
    leftClick(*named<CheckBoxComponent>("Windows Font Checkbox"));
    EXPECT_FALSE(DocumentFont.windowsFont);
    for (const Case& c : cases)
        EXPECT_EQ(rowCaption(c.label), c.bitmap) << c.label << " without the Windows font";
    EXPECT_EQ(named<ColorSwatchComponent>("Red Swatch")->colour, 0xFF0000u) << "swatches always show";
    leftClick(*named<CheckBoxComponent>("Windows Font Checkbox"));
    EXPECT_TRUE(DocumentFont.windowsFont) << "two toggles restore";
    EXPECT_EQ(rowCaption("Font Weight:"), "700");

    // The background switch, and the background colour's label telling whether it is in use.
    DocumentFont.Background = false;
    // The field was set behind the dialog's back, so the rows are refilled before the click; the
    // click then has to turn false into true.
    top<FontEditor>()->content->refill();
    leftClick(*named<CheckBoxComponent>("Background Checkbox"));
    EXPECT_TRUE(DocumentFont.Background);
    EXPECT_TRUE(named<CheckBoxComponent>("Background Checkbox")->isChecked);
    for (TextComponent* t : allInTopDialog<TextComponent>()) {
        if (t->text == "Background Color:") {
            EXPECT_FALSE(t->useAltColour);
        }
    }

    // The heading is compared in a newly opened editor, so the blank name is in place before its
    // text is built.
    closeAllDialogs();
    std::memset(DocumentFont.displayName, 0, sizeof DocumentFont.displayName);
    open();
    EXPECT_EQ(heading(), "Edit the ");
}

TEST_F(FontEditorTest, NumbersAndOffsetsAreClampedToTheirRows)
{
    open();
    struct Case {
        const char* label;
        const char* typed;
        std::int32_t GameFont::*field;
        int stored;
    };
    // Font Size and the offsets take a sign; the other number rows store 0 up to their limit.
    const Case cases[] = {
        {"Font Size:", "-20", &GameFont::Size, -20},
        {"Font Size:", "250", &GameFont::Size, 100},
        {"Font Weight:", "1500", &GameFont::Weight, 1000},
        {"Font Weight:", "-500", &GameFont::Weight, 0},
        {"Font Weight:", "", &GameFont::Weight, 0},
        {"Line Spacing:", "7", &GameFont::LineSpacing, 7},
        {"Height Override:", "101", &GameFont::HeightOverride, 100},
        {"OffsetX Override:", "-150", &GameFont::OffsetXOverride, -100},
        {"OffsetY Override:", "abc", &GameFont::OffsetYOverride, 0},
        {"OffsetY Override:", "42", &GameFont::OffsetYOverride, 42},
    };
    // Each answer is queued before the click, since the click opens the prompt. For example, "250"
    // for the size is cut to 100, and the rebuilt row must then show "100"; "abc" has no number
    // and stores 0.
    for (const Case& c : cases) {
        answerPrompt(c.typed);
        leftClick(*rowButton(c.label));
        EXPECT_EQ(DocumentFont.*c.field, c.stored) << c.label << " " << c.typed;
        EXPECT_EQ(rowCaption(c.label), std::to_string(c.stored)) << "the rows are rebuilt at once";
    }
    // Cancel keeps the value.
    answerPrompt("", true);
    leftClick(*rowButton("OffsetY Override:"));
    EXPECT_EQ(DocumentFont.OffsetYOverride, 42);
}

TEST_F(FontEditorTest, ColoursAreTypedAsHexTextAndShownInTheirSwatches)
{
    DocumentFont.TextColor = 0;
    open();
    EXPECT_EQ(rowCaption("Text Color:"), "0x000000");
    struct Case {
        const char* typed;
        bool accepted;
        platform::ColorRef held;
    };
    // "0xff8000" is red FF, green 80, blue 00 and is held as 0x0080FF. The prefix may also be "0X"
    // or "00". Refused are a text one digit short, the prefix "1x" and the non-hex digit g.
    const Case cases[] = {
        {"0xff8000", true, 0x0080FF}, {"0XFF8000", true, 0x0080FF}, {"00ff8000", true, 0x0080FF},
        {"0xff800", false, 0},        {"1xff8000", false, 0},       {"0xff8g00", false, 0},
    };
    for (const Case& c : cases) {
        // Starting each case from 0x123456 shows that a refused text leaves the colour alone, and
        // that an accepted one was really stored and not left over from the case before.
        DocumentFont.TextColor = 0x123456;
        int alerts = 0;
        answerPrompt(c.typed);
        // Only a refused text raises an alert, so an answer is queued for it just then; the count
        // must end at 1 for those cases and stay 0 for the others.
        if (!c.accepted)
            answerAlert(alerts);
        leftClick(*rowButton("Text Color:"));
        EXPECT_EQ(DocumentFont.TextColor, c.accepted ? c.held : 0x123456u) << c.typed;
        EXPECT_EQ(alerts, c.accepted ? 0 : 1) << c.typed;
    }
    DocumentFont.TextColor = 0x0080FF;
    top<FontEditor>()->content->refill();
    EXPECT_EQ(rowCaption("Text Color:"), "0xFF8000");
    EXPECT_EQ(named<ColorSwatchComponent>("Text Swatch")->colour, 0xFF8000u);
    // The unchanged proposal stores the same colour again.
    script.add([] { ScriptedSteps::pressKey(platform::VK_RETURN); });
    leftClick(*rowButton("Text Color:"));
    EXPECT_EQ(DocumentFont.TextColor, 0x0080FFu);
}

TEST_F(FontEditorTest, SwatchPixelsShowTheColour)
{
    DocumentFont.OutlineColor = 0x0080FF;  // orange, red in the low byte
    DocumentFont.BackColor = 0xFF0000;     // blue
    open();
    // The test reads the dialog's own bitmap, so the dialog is refreshed first.
    refreshTopDialog();
    const BaseDialog& dialog = *dialogStack().back();
    ASSERT_NE(dialog.bitmap(), nullptr);
    // Pixels hold red in the high byte, the reverse of the stored colour: the stored 0x0080FF is
    // expected as 0xFF8000 and the stored 0xFF0000 as 0x0000FF. The mask below drops the top byte,
    // which is not part of the colour.
    for (const auto& [name, rrggbb] : {std::pair<const char*, unsigned>{"Outline Swatch", 0xFF8000u},
                                       std::pair<const char*, unsigned>{"Background Swatch", 0x0000FFu}}) {
        const ColorSwatchComponent* swatch = named<ColorSwatchComponent>(name);
        ASSERT_NE(swatch, nullptr) << name;
        // The square is 20 by 20 from the swatch's top left corner.
        for (const auto& [dx, dy] : {std::pair{2, 2}, std::pair{10, 10}, std::pair{17, 17}})
            EXPECT_EQ(dialog.bitmap()->pixelAt(swatch->left() + dx, swatch->top() + dy) & 0xFFFFFFu, rrggbb)
                << name << " at " << dx << "," << dy;
    }
}

TEST_F(FontEditorTest, TypefaceTypedOrChosenFromTheMenu)
{
    open();
    // Typed: cut to 31 bytes; cancelling keeps the face.
    answerPrompt("Copperplate Gothic Light Extended");
    // The typed name has 33 characters. The typeface array holds 32 bytes with the terminator, so
    // the last two letters are lost and "Extend" remains.
    leftClick(*rowButton("Font Selection:"));
    EXPECT_STREQ(DocumentFont.typeface, "Copperplate Gothic Light Extend");
    answerPrompt("Georgia", true);
    leftClick(*rowButton("Font Selection:"));
    EXPECT_STREQ(DocumentFont.typeface, "Copperplate Gothic Light Extend");

    // The menu: a choice is stored exactly, a dismissed menu keeps the face.
    int shown = 0;
    // The script stands in for the user: the first menu gets the id of the chosen item, and later
    // ones get 0, which means dismissed. A missing item also gives 0, and the typeface check then
    // fails.
    platform::setPopupMenuScript([&shown](const platform::Menu& menu, platform::WindowPoint) {
        ++shown;
        if (shown > 1)
            return 0;
        for (const platform::MenuItem& item : menu.items())
            if (item.text == "Trebuchet MS Bold")
                return item.id;
        return 0;
    });
    rightClick(*rowButton("Font Selection:"));
    EXPECT_STREQ(DocumentFont.typeface, "Trebuchet MS Bold");
    EXPECT_EQ(rowCaption("Font Selection:"), "Trebuchet MS Bold");
    rightClick(*rowButton("Font Selection:"));
    EXPECT_EQ(shown, 2);
    EXPECT_STREQ(DocumentFont.typeface, "Trebuchet MS Bold");
}

TEST_F(FontEditorTest, TheTypefaceMenuHasFourColumns)
{
    const auto columns = menuColumns(*buildTypefaceMenu());
    ASSERT_EQ(columns.size(), 4u);
    EXPECT_EQ(columns[0].size(), 20u);
    EXPECT_EQ(columns[1].size(), 20u);
    EXPECT_EQ(columns[2].size(), 20u);
    EXPECT_EQ(columns[3].size(), 18u);
    EXPECT_EQ(columns[0].front(), "Abadi MT Condensed Light");
    EXPECT_EQ(columns[3].back(), "Verdana Bold Italic");
}

TEST_F(FontEditorTest, SpareDoesNothing)
{
    open();
    WideTextButtonComponent* spare = named<WideTextButtonComponent>("Spare button");
    ASSERT_NE(spare, nullptr);
    EXPECT_EQ(spare->toolTipText, "Not Functional");
    leftClick(*spare);
    // Comparing pointers shows that the rows were left alone, since a refill would make new
    // components.
    EXPECT_EQ(named<WideTextButtonComponent>("Spare button"), spare) << "no rebuild";
    EXPECT_EQ(dialogCount(), 1);
}

}  // namespace
}  // namespace zarvonne::test
