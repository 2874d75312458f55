// Shared set-up of the unit panel tests: the modal dialog fixture (a real offscreen main window whose
// procedure routes every message to the dialog stack), a small scenario with the stacks the panels
// show, placeholder sheets for the pictures they probe, and the mouse as the window gets it.
#pragma once

#include "graphics/placeholder_sheets.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "graphics/standard_bitmaps.h"
#include "model/hex_stacks.h"
#include "model/program_state.h"
#include "model/unit_table.h"
#include "platform/input_state.h"
#include "platform/main_window.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "platform/timers.h"
#include "support/modal_dialog_fixture.h"
#include "support/scenario_builder.h"
#include "ui/dialog_stack.h"
#include "ui/text_components.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zarvonne::test {

class UnitPanelTest : public ModalDialogTest {
protected:
    void SetUp() override
    {
        ModalDialogTest::SetUp();
        savedLayout_ = screenLayout;
        screenLayout.frameworkPanelsOn = 1;
        screenLayout.screenLayoutReady = 1;
        givePlaceholder(combatViewStuffBitmap, "combatviewstuff");
        givePlaceholder(unitViewBitmap, "unitview");
        givePlaceholder(supplyStateBitmap, "supplystate");
        giveSolid(innerPlaqueBitmap, 1920, 1200, kPlaque);
        scenario_.spotAll(0xFF);
    }

    void TearDown() override
    {
        closeAllDialogs();
        screenLayout = savedLayout_;
        selectedUnit = nullUnit;
        ModalDialogTest::TearDown();
    }

    // `count` units of the force at the hex, in stack order.
    std::vector<CUnitType*> stack(int force, int column, int row, int count)
    {
        std::vector<CUnitType*> units;
        for (int i = 0; i < count; ++i)
            units.push_back(scenario_.addUnit(force, column, row));
        return units;
    }

    static std::vector<CUnitType*> chain(int column, int row)
    {
        std::vector<CUnitType*> units;
        forEachUnitInHex(column, row, [&](CUnitType* u) { units.push_back(u); });
        return units;
    }

    // The pointer at a client point, as the active window gets its messages.
    static void mouse(std::uint32_t message, int x, int y)
    {
        platform::setCursorPos(platform::clientToScreen(mainWindow, {x, y}));
        filterDialogMessage(platform::activeWindow(), message, 0, 0);
    }
    static void moveTo(int x, int y) { mouse(platform::WM_MOUSEMOVE, x, y); }

    // The placeholder cell a pixel of a dialog's own picture came from.
    static std::optional<PlaceholderCell> dialogCellAt(const BaseDialog& dialog, int x, int y)
    {
        const platform::Surface* bitmap = dialog.bitmap();
        if (bitmap == nullptr || x < 0 || y < 0 || x >= bitmap->width() || y >= bitmap->height())
            return std::nullopt;
        return placeholderCellOf(bitmap->colorAt(x, y));
    }

    // The components of a type in a dialog's tree, in tree order.
    template <typename T>
    static std::vector<T*> all(const BaseDialog& dialog)
    {
        std::vector<T*> found;
        ComponentPtr root = dialog.root;
        if (root != nullptr)
            root->findComponent(root, [&](const ComponentPtr& c) {
                if (auto* t = dynamic_cast<T*>(c.get()))
                    found.push_back(t);
                return nullptr;
            });
        return found;
    }
    static std::vector<std::string> texts(const BaseDialog& dialog)
    {
        std::vector<std::string> out;
        for (const TextComponent* t : all<TextComponent>(dialog))
            out.push_back(t->text);
        return out;
    }
    static bool has(const std::vector<std::string>& texts, const std::string& text)
    {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    static constexpr platform::ColorRef kPlaque = platform::rgb(1, 2, 3);

    ScenarioBuilder scenario_;

private:
    ScreenLayout savedLayout_;
};

}  // namespace zarvonne::test
