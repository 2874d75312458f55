// Tests of putting the pointer on a button as its dialog opens: the button's centre in client
// coordinates, and the mouse move the window then sees.
#include "graphics/screen_fixture.h"

#include "mapview/input_helpers.h"
#include "ui/button_components.h"
#include "ui/stack_panels.h"

#include <gtest/gtest.h>

namespace {

class CursorTarget : public ScreenTest {
protected:
    // The client point of the next mouse move posted to the main window, if any.
    static std::optional<platform::WindowPoint> postedMove()
    {
        platform::Message m;
        if (!platform::peekMessage(m, mainWindow, platform::WM_MOUSEMOVE, platform::WM_MOUSEMOVE, platform::PM_REMOVE))
            return std::nullopt;
        return platform::WindowPoint{static_cast<int>(static_cast<std::int16_t>(m.lParam & 0xFFFF)),
                                     static_cast<int>(static_cast<std::int16_t>((m.lParam >> 16) & 0xFFFF))};
    }
};

TEST_F(CursorTarget, TheMarkedButtonOrTheNamedPictureGetsThePointer)
{
    auto root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 0, "Dialog");
    auto* plain = root->addChildPanel(new WideTextButtonComponent(false, "No", false, "Button"));
    auto* target = root->addChildPanel(new WideTextButtonComponent(true, "Yes", false, "Button"));
    auto* picture = root->addChildPanel(new StandardButtonComponent(305));
    root->layoutTree();
    root->originX = 100;
    root->originY = 50;

    root->moveCursorHere(root->originX, root->originY, -1);
    EXPECT_EQ(postedMove(), (platform::WindowPoint{100 + target->x + 68, 50 + target->y + 11}));
    EXPECT_EQ(postedMove(), std::nullopt) << "only the marked button";

    root->moveCursorHere(root->originX, root->originY, 305);
    EXPECT_EQ(postedMove(), (platform::WindowPoint{100 + target->x + 68, 50 + target->y + 11}))
        << "the marked button acts whatever picture is named";
    EXPECT_EQ(postedMove(), (platform::WindowPoint{100 + picture->x + 20, 50 + picture->y + 20}));
    EXPECT_EQ(plain->lastDrawX, -1);
}

}  // namespace
