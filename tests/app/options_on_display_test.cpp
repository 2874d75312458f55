// The two player option pages and the option editors in the program as started for play, drawn
// into the window: every label shows its letters, each dialog lies wholly inside the window, the
// colour swatches show their colours, and the font list opens the editor of the font clicked.
// Run again under Xvfb on a real X display, with a picture of the window for each.
#include "real_startup_fixture.h"

#include "popup_columns.h"

#include "dialogs/options/counter_values_editor.h"
#include "dialogs/options/dbr_colors_editor.h"
#include "dialogs/options/fonts_editor.h"
#include "dialogs/options/player_option_dialogs.h"
#include "fonts/font_table.h"
#include "model/interface_name_tables.h"
#include "options/player_options.h"
#include "pbem/online_client.h"
#include "pbem/pbem_data_editor.h"
#include "platform/platform_app.h"
#include "platform/window_menus.h"
#include "ui/button_components.h"
#include "ui/decorations.h"
#include "ui/text_components.h"
#include "ui/dialog_services.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#if defined(ZARVONNE_SCENARIOS_DIR) && defined(ZARVONNE_PROGRAM_FILE)

namespace {

class OptionsOnDisplayTest : public RealStartupTest {
protected:
    void closeTop()
    {
        send(platform::WM_KEYDOWN, platform::VK_ESCAPE);
        handlePending();
    }
    // Every swatch of the dialog shows its colour in the window (a 20 by 20 square).
    void expectSwatchesShown(const platform::Surface& picture, const BaseDialog& dialog, const std::string& name)
    {
        int swatches = 0;
        dialog.root->findComponent(dialog.root, [&](const ComponentPtr& c) -> ComponentPtr {
            const auto* swatch = dynamic_cast<const ColorSwatchComponent*>(c.get());
            if (swatch == nullptr)
                return nullptr;
            ++swatches;
            const platform::Rect r = screenRectOf(dialog, *swatch);
            const platform::Rect square = platform::Rect::fromSize(r.left, r.top, 20, 20);
            const platform::ColorRef colour = platform::colorFromRrggbb(swatch->colour);
            EXPECT_GE(pixelsNear(picture, square, colour, 2), 300) << name << ": " << swatch->name;
            return nullptr;
        });
        EXPECT_GT(swatches, 0) << name;
    }
};

TEST_F(OptionsOnDisplayTest, PagesAndEditorsDrawnInTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(startPlayingSample());
    const std::size_t below = dialogStack().size();

    pushDialog(std::make_shared<PlayerOptionDialog>());
    expectDrawn(*topDialog(), "player-options-page-1");
    closeTop();
    pushDialog(std::make_shared<PlayerOptionDialog2>());
    expectDrawn(*topDialog(), "player-options-page-2");
    closeTop();
    EXPECT_EQ(dialogStack().size(), below);

    // Distinct colours, so that each swatch is told from its neighbours.
    for (int i = 0; i < 7; ++i)
        shellFileOptions.circleColors[i] = 0x203040u + static_cast<unsigned>(i) * 0x1A0D21u;
    pushDialog(std::make_shared<DBRColorsEditor>());
    expectSwatchesShown(expectDrawn(*topDialog(), "range-colours-editor"), *topDialog(), "range colours");
    closeTop();

    pushDialog(std::make_shared<CounterValuesEditor>());
    expectDrawn(*topDialog(), "counter-values-editor");
    closeTop();

    // Two passwords of different lengths draw the same picture: nothing of either shows.
    onlineClient().onlinePassword = "hunter2";
    pushDialog(std::make_shared<PBEMDataEditor>());
    const platform::Surface one = expectDrawn(*topDialog(), "online-data-editor");
    const platform::Rect box = boxOf(*topDialog());
    closeTop();
    onlineClient().onlinePassword = "Zq";
    pushDialog(std::make_shared<PBEMDataEditor>());
    EXPECT_EQ(sameShare(one, shown("online-data-editor-other-password"), box), 1.0);
    closeTop();
    onlineClient().onlinePassword.clear();
    EXPECT_EQ(dialogStack().size(), below);
}

TEST_F(OptionsOnDisplayTest, FontListOpensTheFontEditorDrawnWithItsSwatches)
{
    ASSERT_NO_FATAL_FAILURE(startPlayingSample());
    const std::size_t below = dialogStack().size();
    pushDialog(std::make_shared<FontsEditor>());
    const std::shared_ptr<BaseDialog> list = topDialog();
    expectDrawn(*list, "fonts-list-editor");

    // The player clicks "Document Font".
    WideTextButtonComponent* document = nullptr;
    list->root->findComponent(list->root, [&](const ComponentPtr& c) -> ComponentPtr {
        if (auto* b = dynamic_cast<WideTextButtonComponent*>(c.get()); b != nullptr && b->caption == "Document Font")
            document = b;
        return nullptr;
    });
    ASSERT_NE(document, nullptr);
    clickOn(*list, *document);
    handlePending();
    auto editor = std::dynamic_pointer_cast<FontEditor>(topDialog());
    ASSERT_NE(editor, nullptr) << "the font's editor over the list";
    EXPECT_EQ(&editor->font, &DocumentFont);
    const platform::Surface picture = expectDrawn(*editor, "font-editor");
    expectSwatchesShown(picture, *editor, "font editor");
    // The editor fits the small window, and each label's letters end clear of its row's button:
    // no letter pixels in the strip just left of the button.
    expectInsideTheWindow(*editor, "font editor");
    int rows = 0;
    for (const TextComponent* label : visibleComponentsOf<TextComponent>(*editor)) {
        const BaseComponent* row = label->parent;
        if (row == nullptr || label->font != &DialogMediumFont)
            continue;
        for (const BaseButtonComponent* button : visibleComponentsOf<BaseButtonComponent>(*editor, row)) {
            if (dynamic_cast<const ColorSwatchComponent*>(button) != nullptr)
                continue;
            ++rows;
            const platform::Rect text = screenRectOf(*editor, *label);
            const platform::Rect face = screenRectOf(*editor, *button);
            const bool alternate = label->font->useAlternateTextColor;
            label->font->useAlternateTextColor = label->useAltColour;
            const platform::ColorRef colour = label->font->textColorFor(label->colourMode);
            label->font->useAlternateTextColor = alternate;
            const platform::Rect gap{face.left - 5, text.top, face.left, text.bottom};
            EXPECT_EQ(pixelsNear(picture, gap, colour, 40), 0) << "\"" << label->text << "\" touches its button";
            EXPECT_GT(pixelsNear(picture, text, colour, 40), 4) << label->text;
        }
    }
    EXPECT_EQ(rows, 22);
    closeTop();
    EXPECT_EQ(topDialog(), list) << "back on the list";
    closeTop();
    EXPECT_EQ(dialogStack().size(), below);
}

// The typeface menu on the real popup: four columns side by side (20, 20, 20 and 18 names), a
// choice stored exactly. Without a display the popup's own layout is checked instead.
TEST_F(OptionsOnDisplayTest, TypefaceMenuShowsFourColumnsOnTheRealPopup)
{
    ASSERT_NO_FATAL_FAILURE(startPlayingSample());
    EXPECT_EQ(popupColumnCounts(platform::popupMenuItemRects(*buildTypefaceMenu())), (std::vector<int>{20, 20, 20, 18}));
    if (platform::isHeadless())
        GTEST_SKIP() << "the real popup needs a display";

    char keptFace[sizeof DocumentFont.typeface];
    std::memcpy(keptFace, DocumentFont.typeface, sizeof keptFace);
    pushDialog(std::make_shared<FontEditor>(DocumentFont));
    const std::shared_ptr<BaseDialog> editor = topDialog();
    DocumentFont.windowsFont = true;
    refreshTopDialog();
    WideTextButtonComponent* face = nullptr;
    editor->root->findComponent(editor->root, [&](const ComponentPtr& c) -> ComponentPtr {
        if (auto* b = dynamic_cast<WideTextButtonComponent*>(c.get());
            b != nullptr && b->name != nullptr && std::string(b->name) == "Font button")
            face = b;
        return nullptr;
    });
    ASSERT_NE(face, nullptr);
    std::vector<int> shownColumns;
    int choice = 0;
    platform::setPopupShownHook([&](const platform::PopupShown& shown) {
        shownColumns = popupColumnCounts(shown.items);
        if (const char* folder = std::getenv("ZARVONNE_SCREENSHOT_DIR"); folder != nullptr && *folder != '\0')
            platform::savePng(shown.picture, (std::filesystem::path(folder) / "typeface-menu.png").string());
        EXPECT_GT(shown.picture.width(), shown.picture.height()) << "columns side by side make the popup wide";
        // Names start at their item's left edge, as in a menu: the first column with letters
        // (pixels unlike the item's corner) lies within the padding.
        for (const platform::MenuItemRect& item : shown.items) {
            const platform::ColorRef plain = shown.picture.colorAt(item.x + 1, item.y + 1);
            int letters = item.x + item.width;
            for (int x = item.x; x < item.x + item.width && letters == item.x + item.width; ++x)
                for (int y = item.y; y < item.y + item.height; ++y)
                    if (shown.picture.colorAt(x, y) != plain) {
                        letters = x;
                        break;
                    }
            EXPECT_LE(letters - item.x, 16) << "item " << item.id << " is not left-aligned";
        }
        choice = static_cast<int>(std::find_if(fontFaceNames, fontFaceNames + 78,
                                               [](const TextRef& t) {
                                                   return t.get() != nullptr && std::string(t.get()) == "Trebuchet MS Bold";
                                               }) -
                                  fontFaceNames) +
                 1;
        return choice;
    });
    const platform::Rect r = screenRectOf(*editor, *face);
    moveMouseTo(r.left + r.width() / 2, r.top + r.height() / 2);
    send(platform::WM_RBUTTONDOWN, 2, platform::makeLParam(r.left + r.width() / 2, r.top + r.height() / 2));
    send(platform::WM_RBUTTONUP, 0, platform::makeLParam(r.left + r.width() / 2, r.top + r.height() / 2));
    handlePending();
    platform::setPopupShownHook(nullptr);
    EXPECT_EQ(shownColumns, (std::vector<int>{20, 20, 20, 18}));
    EXPECT_STREQ(DocumentFont.typeface, "Trebuchet MS Bold");
    std::memcpy(DocumentFont.typeface, keptFace, sizeof keptFace);
    closeTop();
}

}  // namespace

#endif
