// A listener hears the changed units for exactly its lifetime, with a trace line for each attach
// and detach; the walk of the registry survives callbacks that attach, detach or are empty.
#include "panels/unit_change_listener.h"

#include "base/game_host.h"
#include "model/unit_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

class UnitChangeListenerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setGameHost(&headlessHost());
        headlessHost().clear();
    }
    void TearDown() override { headlessHost().clear(); }

    static std::string traced(const char* what, const void* listener)
    {
        char line[64];
        std::snprintf(line, sizeof line, "%s %p", what, listener);
        return line;
    }
    static std::vector<std::string> traceLines()
    {
        std::vector<std::string> lines;
        for (const auto& entry : headlessHost().log)
            if (entry.category == "EventTrace:")
                lines.push_back(entry.line);
        return lines;
    }
};

TEST_F(UnitChangeListenerTest, HearsChangesWhileItLives_AndTracesAttachAndDetach)
{
    std::vector<int> heard;
    std::vector<std::string> expected;
    const std::size_t before = unitChangeRegistry().size();
    {
        ScopedUnitChangeListener listener([&heard](int unit) { heard.push_back(unit); });
        expected = {traced("Attach", &listener), traced("Detach", &listener)};
        EXPECT_EQ(unitChangeRegistry().size(), before + 1);
        notifyUnitChanged(7);
        notifyUnitChanged(kNoUnit);
    }
    notifyUnitChanged(8);
    EXPECT_EQ(heard, (std::vector<int>{7, kNoUnit}));
    EXPECT_EQ(traceLines(), expected);
    EXPECT_EQ(unitChangeRegistry().size(), before);
}

TEST_F(UnitChangeListenerTest, AListenerNoLongerRegistered_IsReportedNotFound)
{
    auto listener = std::make_unique<ScopedUnitChangeListener>([](int) {});
    const std::vector<std::string> expected{traced("Attach", listener.get()), traced("Detach", listener.get()),
                                            traced("Not Found", listener.get())};
    unitChangeRegistry().erase(listener.get());
    listener.reset();
    EXPECT_EQ(traceLines(), expected);
}

// Panels attach and detach while a notification runs (a callback closes or opens a panel): the
// walk goes over the listeners present when it began, skips one detached meanwhile, and a
// callback that ends its own listener finishes safely.
TEST_F(UnitChangeListenerTest, TheWalkSurvivesCallbacksThatAttachDetachOrEndThemselves)
{
    std::vector<std::string> heard;
    std::vector<std::unique_ptr<ScopedUnitChangeListener>> owned(2);
    std::optional<ScopedUnitChangeListener> late;
    bool ended = false;
    const auto make = [&](std::size_t i) {
        owned[i] = std::make_unique<ScopedUnitChangeListener>([&, i](int) {
            heard.push_back("listener " + std::to_string(i));
            // The first one heard ends both, its own included, and attaches a new one.
            if (!ended) {
                ended = true;
                late.emplace([&](int) { heard.emplace_back("late"); });
                std::string mark = "still running";
                owned[0].reset();
                owned[1].reset();
                heard.push_back(mark);
            }
        });
    };
    make(0);
    make(1);
    notifyUnitChanged(3);
    ASSERT_EQ(heard.size(), 2U) << "only the first heard; the other was gone before its turn";
    EXPECT_EQ(heard[1], "still running");
    heard.clear();
    notifyUnitChanged(4);
    EXPECT_EQ(heard, (std::vector<std::string>{"late"}));
}

TEST_F(UnitChangeListenerTest, AnEmptyCallbackIsSkipped_AndTheOthersStillHear)
{
    int heard = 0;
    ScopedUnitChangeListener empty{UnitChangeListener{}};
    ScopedUnitChangeListener counting([&heard](int) { ++heard; });
    notifyUnitChanged(1);
    EXPECT_EQ(heard, 1);
}

TEST_F(UnitChangeListenerTest, ClearingTheAddedListeners_LeavesTheAttachedOnes)
{
    int added = 0;
    int attached = 0;
    addUnitChangeListener([&added](int) { ++added; });
    ScopedUnitChangeListener listener([&attached](int) { ++attached; });
    notifyUnitChanged(1);
    clearUnitChangeListeners();
    notifyUnitChanged(2);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(attached, 2);
    EXPECT_EQ(unitChangeRegistry().count(&listener), 1U);
}

}  // namespace
