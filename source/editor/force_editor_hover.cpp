// Incomplete: the force editor's hover texts arrive with the force editor; until then the texts
// stay empty and the cursor unchanged.
#include "editor/force_editor_hover.h"

#include "model/stand_in_calls.h"

const platform::Cursor* forceEditorHoverTexts(std::string&, std::string&)
{
    noteStandInCall("forceEditorHoverTexts");
    return nullptr;
}
