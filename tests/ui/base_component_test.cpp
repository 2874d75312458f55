// Tests of the component base: effective geometry with the interface scale, the inclusive hit
// test and what it records, layout resets.
#include "ui/base_component.h"

#include "support/ui_tree_fixture.h"
#include "ui/decorations.h"
#include "ui/text_components.h"

#include <gtest/gtest.h>

namespace {

using zarvonne::test::UiTreeTest;

// Gives these tests the shared UI tree fixture. Its helpers below, such as setUiScaleFactor,
// clearHover and the default font, come from there, and each test sets the scale itself where it
// needs one.
class ComponentBase : public UiTreeTest {};

// A scaled size is multiplied by the factor and cut towards zero, so 11 at 1.5 gives 16.5 and then
// 16. Negative sizes are requests, not lengths, and come back unchanged even with scaling on.
TEST_F(ComponentBase, ScaledSizesTruncateAndRequestsStayUnscaled)
{
    setUiScaleFactor(1.5F);
    struct Case {
        int size;
        bool scaled;
        int want;
    };
    // The -2 row is the telling one: multiplied it would be -3, whereas -1 would truncate from
    // -1.5 to -1 either way. The last row shows that an unscaled component ignores the factor.
    const Case cases[] = {{10, true, 15}, {11, true, 16}, {-1, true, -1}, {-2, true, -2}, {0, true, 0}, {11, false, 11}};
    for (const Case& c : cases) {
        BaseComponent component;
        component.scaled = c.scaled;
        component.width = c.size;
        component.height = c.size;
        EXPECT_EQ(component.effectiveWidth(), c.want) << c.size;
        EXPECT_EQ(component.effectiveHeight(), c.want) << c.size;
    }
}

// With x 10, offsetX 2 and width 30 the box spans 12 to 42 across, and with y 20 and height 5 it
// spans 20 to 25 down. Both ends count as inside, so the area is one pixel larger each way than
// the size says.
TEST_F(ComponentBase, HitTestsIncludeBothEdges)
{
    auto component = std::make_shared<BaseComponent>("box");
    component->x = 10;
    component->y = 20;
    component->width = 30;
    component->height = 5;
    component->offsetX = 2;
    struct Case {
        int x, y;
        bool inside;
    };
    const Case cases[] = {{12, 20, true}, {42, 25, true}, {43, 25, false}, {42, 26, false}, {11, 22, false}};
    for (const Case& c : cases) {
        // Without this a hover recorded by an earlier case would still be there when a miss is
        // checked.
        clearHover();
        EXPECT_EQ(component->handleMouse(component, c.x, c.y, component, nullptr), c.inside) << c.x << "," << c.y;
        // A miss must leave the hover record empty, not only return false.
        EXPECT_EQ(rememberedComponents().hovered.lock() == component, c.inside);
    }
    setUiScaleFactor(1.5F);
    component->scaled = true;
    // The width becomes 30 * 1.5 = 45 while the position and offset stay unscaled, so the right
    // edge lies at 12 + 45 = 57, still inclusive, and 58 misses.
    EXPECT_TRUE(component->handleMouse(component, 12 + 45, 20, component, nullptr));
    EXPECT_FALSE(component->handleMouse(component, 12 + 46, 20, component, nullptr));
}

TEST_F(ComponentBase, AHitRecordsHoverAndClickButRunsNothing)
{
    auto root = std::make_shared<BaseComponent>("root");
    auto component = std::make_shared<BaseComponent>("box");
    component->x = component->y = 0;
    component->width = component->height = 10;
    // The third pointer is the panel recorded as lying under the pointer. It is a separate object
    // here, so that the two records cannot be mistaken for each other.
    EXPECT_TRUE(component->handleMouse(component, 5, 5, root, nullptr));
    EXPECT_EQ(rememberedComponents().hovered.lock(), component);
    EXPECT_TRUE(rememberedComponents().clicked.expired()) << "without a click function it is not the clicked one";
    EXPECT_EQ(rememberedComponents().panelUnderPointer.lock(), root);

    int runs = 0;
    // The function is attached only after the first hit, so the same component is seen both
    // without and with one. Counting its calls shows that the hit test merely remembers the
    // component and leaves running the click to someone else.
    component->onClick = [&runs](int, int, int, bool*) { return ++runs > 0; };
    EXPECT_TRUE(component->handleMouse(component, 5, 5, root, nullptr));
    EXPECT_EQ(rememberedComponents().clicked.lock(), component);
    EXPECT_EQ(runs, 0);

    // The earlier hits left a hover behind. It has to go first, or the check for an invisible
    // component would find the old record.
    clearHover();
    component->visible = false;
    EXPECT_FALSE(component->handleMouse(component, 5, 5, root, nullptr));
    EXPECT_TRUE(rememberedComponents().hovered.expired());
}

TEST_F(ComponentBase, ResetKeepsAComputedSizeOnlyWhenAskedAndNotFromContent)
{
    BaseComponent measured;
    // The arguments are id, alignment, x, y, preferred width and preferred height, as the checks
    // below read them back. A width of -1 asks for the size of the content, while 120 is a fixed
    // height.
    measured.setLayout(3, 4, 7, 8, -1, 120);
    measured.width = 55;
    measured.height = 66;
    // Keeping sizes spares only the height: 66 stays because a fixed height was requested, while
    // the width 55 came from content and returns to -1 to be measured anew. With false the height
    // also falls back to its requested 120.
    measured.resetLayout(true);
    EXPECT_EQ(measured.width, -1) << "measured again";
    EXPECT_EQ(measured.height, 66);
    EXPECT_EQ(measured.x, 7);
    EXPECT_EQ(measured.y, 8);
    measured.resetLayout(false);
    EXPECT_EQ(measured.height, 120);
    EXPECT_EQ(measured.id, 3);
    EXPECT_EQ(measured.alignment, 4);
}

TEST_F(ComponentBase, AReleasedComponentSimplyStopsBeingHovered)
{
    auto component = std::make_shared<BaseComponent>();
    component->x = component->y = 0;
    component->width = component->height = 4;
    component->handleMouse(component, 1, 1, component, nullptr);
    // This drops the only owning pointer. The hover record holds a weak reference, so it neither
    // keeps the component alive nor needs to be told of its end.
    component.reset();
    EXPECT_TRUE(rememberedComponents().hovered.expired());
}

TEST_F(ComponentBase, EveryClassNamesItsTypeAsTheLayoutDumpShowsIt)
{
    // Each case owns its component, which makes the cases movable but not copyable. That is why
    // they stand in a plain array and are walked by reference.
    struct Case {
        std::unique_ptr<BaseComponent> component;
        const char* typeName;
    };
    // Several classes share a name on purpose of the dump: text, title and subtitle all show as
    // String, and both the large and the plain standard button as StdButton. A name therefore does
    // not identify one class.
    Case cases[] = {
        {std::make_unique<BaseComponent>(), "BaseComponent"},
        {std::make_unique<StaticStackPanel>(true, 0, -1, -1, -1, -1, 0, "Row"), "StaticStack"},
        {std::make_unique<DialogStackPanel>(true, 0, -1, -1, -1, -1, 0, "Root"), "DialogStackPanel"},
        {std::make_unique<DialogStackPanel2>(true, 0, -1, -1, -1, -1, 0, "Root"), "DialogStackPanel2"},
        {std::make_unique<TextComponent>(0, font, "Text", "t"), "String"},
        {std::make_unique<TitleComponent>(0, font, "Title", "t"), "String"},
        {std::make_unique<SubtitleComponent>(0, font, "Sub", "t"), "String"},
        {std::make_unique<TextListComponent>("t", 0, font, "Cell"), "ListString"},
        {std::make_unique<StandardButtonComponent>(1), "StdButton"},
        {std::make_unique<StandardLargeButtonComponent>(1, false), "StdButton"},
        {std::make_unique<StandardSecondUnitIconComponent>(1, false), "SecondUnitIcon"},
        {std::make_unique<StandardScrollButtonComponent>(true), "ScrollButton"},
        {std::make_unique<StretchScrollButtonComponent>(), "StretchButton"},
        {std::make_unique<WideButtonComponent>("Wide", "w"), "WideButton"},
        {std::make_unique<WideTextButtonComponent>(false, "w", false, "Wide"), "WideTextButton"},
        {std::make_unique<StartTextButtonComponent>("s", "Start"), "WideTextButton"},
        {std::make_unique<CheckBoxComponent>(0, false, "Box"), "CheckBoxComponent"},
        {std::make_unique<LargeCheckBoxComponent>(), "LargeCheckBoxComponent"},
        {std::make_unique<TitleDividerComponent>(), "TitleDivider"},
        {std::make_unique<SubTitleFixedDividerComponent>(), "SubTitleFixedDivider"},
        {std::make_unique<TopFixedDividerComponent>(), "FixedDivider"},
        {std::make_unique<BottomFixedDividerComponent>(5), "FixedDivider"},
        {std::make_unique<VarDividerComponent>(), "VarDivider"},
        {std::make_unique<FullDividerComponent>(7), "FullDivider"},
        {std::make_unique<RoundelComponent>(1, 0), "Roundel"},
        {std::make_unique<FlagComponent>(-1, 1, false, 0), "Flag"},
        {std::make_unique<ColorSwatchComponent>(0U, "Swatch"), "ColorSwatchComponent"},
        {std::make_unique<CooperationComponent>(0, 0), "Cooperation"},
        {std::make_unique<HealthpieComponent>(50), "UnitViewNew"},
        {std::make_unique<ProgressComponent>(0, false, false), "Progress"},
        {std::make_unique<CustomDrawComponent>(), "CustomDraw"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.component->typeName(), c.typeName);
}

}  // namespace
