// A dialog for tests: the id, tree and key answer the test gives, with counters of its refreshes
// and presentations.
#pragma once

#include "ui/base_dialog.h"

#include <functional>

namespace zarvonne::test {

// A dialog whose id and tree the test gives; the common settings unless the test passes others.
class TestDialog : public BaseDialog {
public:
    explicit TestDialog(int id = 3, const DialogSettings& settings = DialogSettings{})
        : BaseDialog(settings), id_(id)
    {
    }
    int dialogId() const override { return id_; }
    void buildPanels() override
    {
        ++builds;
        if (root == nullptr && build)
            build(*this);
    }
    bool handleKey(int) override { return takesKeys; }
    bool handleMessageHook(std::uint32_t message, std::uintptr_t, std::intptr_t) override
    {
        return takesMessage != 0 && message == takesMessage;
    }
    void RefreshDialog(bool unused = false) override
    {
        ++refreshes;
        BaseDialog::RefreshDialog(unused);
    }
    // Counts whole presentations and those of a part alike.
    void presentDialogWithin(const platform::Rect& area) override
    {
        ++presentations;
        BaseDialog::presentDialogWithin(area);
    }

    std::function<void(TestDialog&)> build;
    int builds = 0;
    bool takesKeys = false;
    std::uint32_t takesMessage = 0;  // a message its hook takes
    int refreshes = 0;
    int presentations = 0;

private:
    int id_;
};

}  // namespace zarvonne::test
