// The unit dialog and the equipment card in the program as started for play, drawn into the
// window: in play and in the map editor (with the list of every type), each text shows its
// letters, the equipment pictures are drawn, and nothing is cut off by the window edge. Run again
// under Xvfb on a real X display, with a picture of the window for each.
#include "real_startup_fixture.h"

#include "dialogs/units/equipment_dialog.h"
#include "dialogs/units/unit_dialog.h"
#include "dialogs/units/unit_equipment_list.h"
#include "model/program_state.h"
#include "model/unit_table.h"
#include "ui/dialog_services.h"
#include "ui/game_components.h"

#include <memory>
#include <string>

#if defined(ZARVONNE_SCENARIOS_DIR) && defined(ZARVONNE_PROGRAM_FILE)

namespace {

class UnitDialogOnDisplayTest : public RealStartupTest {};

TEST_F(UnitDialogOnDisplayTest, UnitDialogAndEquipmentCardDrawnInTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(startPlayingSample());
    ASSERT_TRUE(isUnitInTable(selectedUnit));
    const std::size_t below = dialogStack().size();
    send(platform::WM_KEYDOWN, 'U');
    handlePending();
    auto unit = std::dynamic_pointer_cast<UnitDialogNew>(topDialog());
    ASSERT_NE(unit, nullptr) << "U over the map opens the selected unit";
    const platform::Surface withUnit = expectDrawn(*unit, "unit-dialog");
    const auto lines = visibleComponentsOf<UnitEquipmentIconButtonComponent>(*unit);
    ASSERT_FALSE(lines.empty()) << "the unit's equipment is listed";
    // Each equipment line draws its picture and figures: many colours in its place.
    for (const UnitEquipmentIconButtonComponent* line : lines)
        EXPECT_GT(coloursIn(withUnit, screenRectOf(*unit, *line)), 6) << "equipment line " << line->slot->type;

    clickOn(*unit, *lines.front());
    handlePending();
    auto card = std::dynamic_pointer_cast<EquipmentDialog>(topDialog());
    ASSERT_NE(card, nullptr) << "a click on a line opens its card";
    const platform::Surface withCard = expectDrawn(*card, "equipment-card");
    const auto pictures = visibleComponentsOf<IconComponent>(*card);
    ASSERT_FALSE(pictures.empty());
    EXPECT_GT(coloursIn(withCard, screenRectOf(*card, *pictures.front())), 6) << "the equipment picture";
    send(platform::WM_KEYDOWN, platform::VK_ESCAPE);
    handlePending();
    EXPECT_EQ(topDialog(), unit);
    send(platform::WM_KEYDOWN, platform::VK_ESCAPE);
    handlePending();
    EXPECT_EQ(dialogStack().size(), below);
}

// In the map editor the dialog adds the list of every type under its caption "Available Systems",
// which stands below the fold buttons and above the list, inside its column.
TEST_F(UnitDialogOnDisplayTest, MapEditorUnitDialogListsEveryTypeInTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(startPlayingSample());
    programState = kStateMapEditor;
    const std::size_t below = dialogStack().size();
    auto dialog = std::make_shared<UnitDialogNew>(selectedUnit, false, kNoPointerTarget);
    pushDialog(dialog);
    ASSERT_NE(dialog->availableList, nullptr);
    dialog->availableList->expandAllCategories();
    refreshTopDialog();
    // Wider than the offscreen window: every letter is checked on the Xvfb display.
    const platform::Surface picture = shown("unit-dialog-map-editor");
    expectTextsShownWhereItFits(picture, *dialog, "unit dialog in the map editor");
    TextComponent* caption = nullptr;
    for (TextComponent* t : visibleComponentsOf<TextComponent>(*dialog))
        if (t->text == "Available Systems")
            caption = t;
    ASSERT_NE(caption, nullptr);
    const platform::Rect captionRect = screenRectOf(*dialog, *caption);
    const platform::Rect listRect = screenRectOf(*dialog, *dialog->availableList);
    EXPECT_LE(captionRect.bottom, listRect.top) << "the caption above the list";
    EXPECT_GE(captionRect.left, listRect.left - 20) << "in the list's column";
    EXPECT_LE(captionRect.right, listRect.right + 20) << "in the list's column";
    EXPECT_LT(listRect.top - captionRect.bottom, 40) << "the list follows its caption";
    const platform::ColorRef colour = caption->font->textColorFor(caption->colourMode);
    EXPECT_GE(pixelsNear(picture, captionRect, colour, 40), 4) << "the caption shows its letters";
    const auto types = visibleComponentsOf<EquipmentIconButtonComponent>(*dialog);
    ASSERT_FALSE(types.empty());
    for (const EquipmentIconButtonComponent* type : types)
        EXPECT_GT(type->effectiveWidth(), 0) << "every type row can be clicked";
    EXPECT_GT(coloursIn(picture, screenRectOf(*dialog, *dialog->availableList)), 16);
    send(platform::WM_KEYDOWN, platform::VK_ESCAPE);
    handlePending();
    EXPECT_EQ(dialogStack().size(), below);
    programState = kStatePlay;
}

}  // namespace

#endif
