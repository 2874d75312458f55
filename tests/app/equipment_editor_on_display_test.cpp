// The equipment type editor and its 3D picture chooser in the program as started for play, drawn
// into the window: the card of a type leads to the editor, whose labels, flags and buttons show
// their letters; the chooser draws the chosen picture centred where it belongs and a new picture
// after a step. Run again under Xvfb on a real X display, with a picture of the window for each.
#include "real_startup_fixture.h"

#include "dialogs/units/d3_image_select_dialog.h"
#include "dialogs/units/equipment_dialog.h"
#include "dialogs/units/equipment_editor_dialog.h"
#include "equipment/equipment_record.h"
#include "graphics/bitmap_sets.h"
#include "model/equipment_queries.h"
#include "ui/button_components.h"
#include "ui/dialog_services.h"
#include "ui/game_components.h"

#include <memory>
#include <string>
#include <vector>

#if defined(ZARVONNE_SCENARIOS_DIR) && defined(ZARVONNE_PROGRAM_FILE)

namespace {

class EquipmentEditorOnDisplayTest : public RealStartupTest {
protected:
    template <typename T>
    static std::vector<T*> all(const BaseDialog& dialog)
    {
        std::vector<T*> found;
        dialog.root->findComponent(dialog.root, [&](const ComponentPtr& c) -> ComponentPtr {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && t->visible)
                found.push_back(t);
            return nullptr;
        });
        return found;
    }
    void closeTop()
    {
        send(platform::WM_KEYDOWN, platform::VK_ESCAPE);
        handlePending();
    }
    // The first valid type of the sample's table.
    static int firstType()
    {
        for (int i = 0; i < kEquipmentTypeCount; ++i)
            if (equipmentRecordIsValid(equipmentTable[i]))
                return i;
        return -1;
    }
};

TEST_F(EquipmentEditorOnDisplayTest, TheCardLeadsToTheEditorDrawnInTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(startPlayingSample());
    const std::size_t below = dialogStack().size();
    const int type = firstType();
    ASSERT_GE(type, 0);
    equipmentEditorLaunch = true;
    equipmentEditIndex = type;
    showEquipmentDialogFromEditor();
    handlePending();
    auto card = std::dynamic_pointer_cast<EquipmentDialog>(topDialog());
    ASSERT_NE(card, nullptr);
    WideTextButtonComponent* edit = nullptr;
    for (WideTextButtonComponent* b : all<WideTextButtonComponent>(*card))
        if (b->caption == "Edit Equipment")
            edit = b;
    ASSERT_NE(edit, nullptr);
    clickOn(*card, *edit);
    handlePending();
    auto editor = std::dynamic_pointer_cast<EquipmentEditorDialog>(topDialog());
    ASSERT_NE(editor, nullptr) << "the editor in the card's place";
    EXPECT_EQ(dialogStack().size(), below + 1);
    EXPECT_EQ(editedEquipmentNumber, type);

    // Wider than the offscreen window: every letter is checked on the Xvfb display.
    const platform::Surface picture = shown("equipment-editor");
    expectTextsShownWhereItFits(picture, *editor, "equipment editor");
    const auto boxes = all<CheckBoxComponent>(*editor);
    ASSERT_EQ(boxes.size(), 64u);
    // Each button of the row in the window shows its picture: colours in its square.
    for (StandardLargeButtonComponent* b : all<StandardLargeButtonComponent>(*editor)) {
        const platform::Rect square = screenRectOf(*editor, *b);
        if (square.intersected(picture.bounds()) == square) {
            EXPECT_GT(coloursIn(picture, square), 2) << "button " << b->imageIndex;
        }
    }
    closeTop();
    EXPECT_EQ(dialogStack().size(), below) << "Done closes the editor";
    equipmentEditorLaunch = false;
    equipmentEditIndex = -1;
}

TEST_F(EquipmentEditorOnDisplayTest, TheChooserDrawsThePictureCentredAndStepsToTheNext)
{
    ASSERT_NO_FATAL_FAILURE(startPlayingSample());
    const std::size_t below = dialogStack().size();
    loadD3SelectionPictures();
    current3dImageNumber = 1;
    auto chooser = std::make_shared<D3ImageSelectDialog>();
    pushDialog(chooser);
    refreshTopDialog();
    const auto pictureRect = [&chooser] {
        const auto icons = all<D3IconComponent>(*chooser);
        const D3IconComponent& icon = *icons.front();
        // The picture is centred on (480, 140) of the dialog.
        EXPECT_NEAR(icon.drawX + icon.drawWidth / 2, 480, 1);
        EXPECT_NEAR(icon.drawY + icon.drawHeight / 2, 140, 1);
        const BaseDialog::Box box = chooser->rootBox();
        return platform::Rect::fromSize(box.left + icon.drawX, box.top + icon.drawY, icon.drawWidth, icon.drawHeight);
    };
    const platform::Rect first = pictureRect();
    ASSERT_GT(first.width(), 0) << "picture 1 has a size";
    const platform::Surface one = shown("d3-image-chooser-1");
    expectTextsShownWhereItFits(one, *chooser, "3D image chooser");
    EXPECT_GT(coloursIn(one, first), 4) << "picture 1 drawn in its place";

    StandardLargeButtonComponent* up = nullptr;
    for (StandardLargeButtonComponent* b : all<StandardLargeButtonComponent>(*chooser))
        if (b->imageIndex == 2)
            up = b;
    ASSERT_NE(up, nullptr);
    clickOn(*chooser, *up);
    handlePending();
    EXPECT_EQ(current3dImageNumber, 2);
    const platform::Rect second = pictureRect();
    const platform::Surface two = shown("d3-image-chooser-2");
    EXPECT_GT(coloursIn(two, second), 4) << "picture 2 drawn in its place";
    EXPECT_LT(sameShare(one, two, second), 0.95) << "the step shows another picture";
    closeTop();
    releaseD3SelectionPictures();
    EXPECT_EQ(dialogStack().size(), below);
}

}  // namespace

#endif
