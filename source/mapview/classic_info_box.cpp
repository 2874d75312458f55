// The classic information box: the force editor's box, as the windows beside it need to know it.
#include "mapview/classic_info_box.h"

#include "model/program_state.h"

namespace {

LayoutRect infoBox{};

}  // namespace

LayoutRect classicInfoBoxRect() { return programState == kStateForceEditor ? infoBox : LayoutRect{}; }
void setClassicInfoBoxRect(const LayoutRect& rect) { infoBox = rect; }
