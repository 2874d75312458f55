// The headless host that also counts the redraws and presentations asked of it.
#pragma once

#include "base/game_host.h"

namespace zarvonne::test {

class RedrawCountingHost : public HeadlessHost {
public:
    int redraws = 0;
    int presents = 0;
    void redraw(RedrawRequest) override { ++redraws; }
    void presentScreen() override { ++presents; }
};

}  // namespace zarvonne::test
