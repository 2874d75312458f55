// The scenario properties: the verdict and the caution lines of the flag word in bit order, and
// the dialog over a scenario in memory with its exit keys, through the offscreen window.
#include "dialogs/information/scenario_properties_dialog.h"

#include "files/scenario_completeness.h"
#include "model/program_state.h"
#include "platform/virtual_keys.h"
#include "support/modal_dialog_fixture.h"
#include "support/scenario_builder.h"
#include "ui/text_components.h"

#include <gtest/gtest.h>

namespace zarvonne::test {
namespace {

// Checks how a flag word becomes a verdict and cautions, then that the dialog shows the same lines
// for the scenario in memory. The first test uses literal texts; the second builds its expectation
// with scenarioPropertyLines, so a wrong wording shows in the first alone.
TEST(ScenarioPropertyLines, TheVerdictThenEachSetBitsCautionInBitOrder)
{
    const std::string events = "There is a problem with at least one event.";
    struct Case {
        std::uint32_t word;
        std::vector<std::string> lines;
    };
    // Bits 0, 2 and 19 keep the milder verdict, while bit 24 brings "not fully defined". Bit 7 is
    // listed before bit 24 although the word names it last. Bit 31 adds an empty line.
    const Case cases[] = {
        {0, {"This scenario is valid."}},
        {(1u << 19) | (1u << 2) | 1u,
         {"This scenario is valid, but may need additional work.",
          "Use Edit Environment to define the environment. (optional)",
          "Use Edit Forces to customize force 1 settings. (optional)", "Use Edit Map to create a map. (optional)"}},
        {1u << 24, {"Caution: This scenario is not fully defined.", events}},
        {(1u << 24) | (1u << 7),
         {"Caution: This scenario is not fully defined.", "Use Edit Forces to define force 2 units. (critical)",
          events}},
        {1u << 31, {"This scenario is valid, but may need additional work.", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scenarioPropertyLines(c.word), c.lines) << std::hex << c.word;
}

class PropertiesDialogTest : public ModalDialogTest {};

TEST_F(PropertiesDialogTest, ShowsTheScenarioInMemory_EscapeAndEnterClose)
{
    ScenarioBuilder builder;
    const int savedState = programState;
    programState = kStateMapEditor;
    std::vector<std::string> expected{"Scenario Properties"};
    for (const std::string& line : scenarioPropertyLines(currentScenarioFlagWord()))
        expected.push_back(line);
    // Title and verdict make two, so this demands at least one caution to compare.
    ASSERT_GT(expected.size(), 2u);
    for (int key : {platform::VK_ESCAPE, platform::VK_RETURN}) {
        std::vector<std::string> lines;
        std::string tip;
        // Queued before the dialog opens, because runModalLoop returns only once a key has closed
        // it. The texts are copied out while the dialog still exists.
        script.add([&lines, &tip, key] {
            for (TextComponent* t : allInTopDialog<TextComponent>())
                lines.push_back(t->text);
            tip = dialogStack().back()->root->defaultToolTipText + "|" + dialogStack().back()->root->defaultToolTipStatus;
            ScriptedSteps::pressKey(key);
        });
        openScenarioProperties();
        runModalLoop();
        EXPECT_EQ(dialogCount(), 0);
        EXPECT_EQ(lines, expected);
        EXPECT_EQ(tip, "Showing scenario properties.|Click here to exit.");
    }
    // The program state is global and would otherwise carry over into later tests.
    programState = savedState;
}

}  // namespace
}  // namespace zarvonne::test
