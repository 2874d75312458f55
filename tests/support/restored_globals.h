// Globals a fixture changes for its cases, put back as they were when the fixture ends.
#pragma once

#include <functional>
#include <vector>

namespace zarvonne::test {

class RestoredGlobals {
public:
    RestoredGlobals() = default;
    RestoredGlobals(const RestoredGlobals&) = delete;
    RestoredGlobals& operator=(const RestoredGlobals&) = delete;
    ~RestoredGlobals() { restore(); }

    // Remembers each global's value now, to be written back by restore().
    template <typename... T>
    void keep(T&... globals)
    {
        (restorers_.push_back([&global = globals, saved = globals] { global = saved; }), ...);
    }
    // Writes every kept value back, the last kept first, and forgets them.
    void restore()
    {
        for (auto it = restorers_.rbegin(); it != restorers_.rend(); ++it)
            (*it)();
        restorers_.clear();
    }

private:
    std::vector<std::function<void()>> restorers_;
};

}  // namespace zarvonne::test
