// The force editor's box on real screen buffers (800 x 600, drawn into the map's back buffer),
// with an equipped scenario in the force editor state. Each test builds its forces in SetUp.
#pragma once

#include "editor/force_editor.h"
#include "graphics/screen_buffers.h"
#include "graphics/window_state.h"
#include "mapview/classic_info_box.h"
#include "model/program_state.h"
#include "options/picture_options.h"
#include "support/modal_dialog_fixture.h"
#include "support/scenario_builder.h"

#include <optional>

namespace zarvonne::test {

class ForceEditorScreenTest : public ModalDialogTest {
protected:
    void SetUp() override
    {
        ModalDialogTest::SetUp();
        backBufferSize = kMinimumBackBufferSize;
        ASSERT_TRUE(createScreenBuffers());
        screenSize = LayoutSize{800, 600};
        computeMapOnlyLayout();
        screenReady = 1;
        // Solid fills: the box shows without pictures.
        pictureOptions = PictureOptions{};
        savedDrawDc_ = currentDrawDc;
        currentDrawDc = &mapBackBufferDc;
        builder.emplace();
        builder->equipScenario();
        programState = kStateForceEditor;
    }
    void TearDown() override
    {
        closeOobEditorBox();
        builder.reset();
        releaseScreenBuffers();
        pictureOptions = PictureOptions{};
        currentDrawDc = savedDrawDc_;
        screenReady = 0;
        programState = kStateEntryScreen;
        ModalDialogTest::TearDown();
    }

    std::optional<ScenarioBuilder> builder;

private:
    DrawContext** savedDrawDc_ = nullptr;
};

}  // namespace zarvonne::test
