// The map in the real main window with the dialog stack for the panel tests: scripted pointer
// moves, clicks and keys through the window procedure, the top dialog and its components, and
// pixel probes of a dialog's own picture.
#pragma once

#include "app/window_map_fixture.h"
#include "graphics/standard_bitmaps.h"
#include "model/unit_table.h"
#include "ui/base_dialog.h"
#include "ui/dialog_services.h"
#include "ui/dialog_stack.h"
#include "ui/stack_panels.h"
#include "support/active_window.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class PanelWindowTest : public WindowMapTest {
protected:
    void SetUp() override
    {
        WindowMapTest::SetUp();
        savedDialogGeometry.reset();
        useHugeCounterPlaceholders();
        // The dialogs answer the pointer only in the active window.
        zarvonne::test::activateMainWindow();
        platform::clearMessageQueue();
    }
    void TearDown() override
    {
        closeAllDialogs();
        dialogStack().clear();
        rememberedComponents() = RememberedComponents{};
        savedDialogGeometry.reset();
        WindowMapTest::TearDown();
    }

    // The Huge counters of the dialogs come from the same placeholder as the map's, in slot 5.
    static void useHugeCounterPlaceholders()
    {
        auto image = std::make_shared<platform::Surface>(buildPlaceholderSheet("h_CounterUnits", 0));
        UberBitmapImage huge;
        huge.image = image;
        huge.hasAlpha = true;
        huge.width = image->width();
        huge.height = image->height();
        huge.iconSet = 5;
        for (UberBitmap& sheet : counterSheets)
            sheet.saved[5] = huge;
    }

    // The pointer over a client point, as the window gets it.
    static void pointAt(LayoutPoint p)
    {
        platform::setCursorPos(platform::clientToScreen(mainWindow, {p.x, p.y}));
        send(platform::WM_MOUSEMOVE, 0, at(p));
    }
    static void key(int virtualKey) { send(platform::WM_KEYDOWN, static_cast<std::uintptr_t>(virtualKey)); }
    // Press and release of a button at a client point.
    static void clickAt(LayoutPoint p, bool right = false)
    {
        pointAt(p);
        send(right ? platform::WM_RBUTTONDOWN : platform::WM_LBUTTONDOWN, 0, at(p));
        send(right ? platform::WM_RBUTTONUP : platform::WM_LBUTTONUP, 0, at(p));
    }

    static std::shared_ptr<BaseDialog> topDialog()
    {
        return dialogStack().empty() ? nullptr : dialogStack().back();
    }
    template <typename T>
    static std::shared_ptr<T> topAs()
    {
        return std::dynamic_pointer_cast<T>(topDialog());
    }

    // Every component of the top dialog's tree, in tree order.
    static void eachInTopDialog(const std::function<void(const BaseComponent&)>& visit)
    {
        const std::shared_ptr<BaseDialog> top = topDialog();
        if (top == nullptr || top->root == nullptr)
            return;
        ComponentPtr root = top->root;
        root->findComponent(root, [&visit](const ComponentPtr& c) {
            visit(*c);
            return ComponentPtr{};
        });
    }

    // The client point of a point of a component (relative to it) of a dialog.
    static LayoutPoint clientOf(const BaseDialog& dialog, const BaseComponent& c, int x, int y)
    {
        return LayoutPoint{dialog.root->originX + c.x + x, dialog.root->originY + c.y + y};
    }

    // The placeholder sheet a pixel of a dialog's own picture comes from; "-" for none.
    static std::string sheetInDialog(const BaseDialog& dialog, int x, int y)
    {
        const platform::Surface* picture = dialog.bitmap();
        if (picture == nullptr || x < 0 || y < 0 || x >= picture->width() || y >= picture->height())
            return "-";
        const std::optional<PlaceholderCell> cell = placeholderCellOf(picture->colorAt(x, y));
        return cell ? std::string(sheetLayouts()[cell->sheet].baseName) : std::string("-");
    }
};
