// Shared set-up of the dialog tests: the component fixture plus a map area, an empty remembered
// geometry and dialogs made of one box of a given size.
#pragma once

#include "app/program_startup.h"
#include "graphics/screen_layout.h"
#include "panels/map_panel_manager.h"
#include "support/ui_tree_fixture.h"
#include "ui/base_dialog.h"
#include "ui/dialog_stack.h"

#include <memory>

namespace zarvonne::test {

class DialogTest : public UiTreeTest {
protected:
    // The map area of every dialog test: 700 x 500 at (10, 20) of the 800 x 600 client area.
    static constexpr LayoutRect kMapArea{10, 20, 700, 500};

    void SetUp() override
    {
        UiTreeTest::SetUp();
        // The panels open their dialogs through the hooks the program registers at start-up.
        registerPanelHooks();
        savedMapArea_ = mapAreaRect;
        mapAreaRect = kMapArea;
        savedDialogGeometry.reset();
        pendingDialog.reset();
    }

    void TearDown() override
    {
        closeAllDialogs();
        closeMapPanels();
        pendingDialog.reset();
        savedDialogGeometry.reset();
        mapAreaRect = savedMapArea_;
        dialogSounds() = DialogSounds{};
        UiTreeTest::TearDown();
    }

    // A dialog whose root (paddings 15) holds one box: the root is boxWidth + 30 wide.
    static std::shared_ptr<TestDialog> boxDialog(int id, int boxWidth, int boxHeight,
                                                 const DialogSettings& settings = DialogSettings{})
    {
        auto dialog = std::make_shared<TestDialog>(id, settings);
        dialog->build = [boxWidth, boxHeight](TestDialog& d) {
            d.root = makeRoot();
            addBox(*d.root, boxWidth, boxHeight);
        };
        return dialog;
    }

    static DialogSettings panelSettings(int mode)
    {
        DialogSettings s;
        s.modal = false;
        s.restorePointerOnClose = false;
        s.placementMode = mode;
        return s;
    }

    // Built, laid out and on the stack, not yet placed.
    static void stackUp(const std::shared_ptr<TestDialog>& dialog)
    {
        dialog->buildPanels();
        dialog->root->layoutTree();
        dialogStack().push_back(dialog);
    }

private:
    LayoutRect savedMapArea_;
};

}  // namespace zarvonne::test
