// A panel's attachment to the model's unit-change notices for as long as the panel lives.
#pragma once

#include <functional>
#include <memory>

class unitChangeListener {
public:
    explicit unitChangeListener(std::function<void(int unitIndex)> callback);
    ~unitChangeListener();
    unitChangeListener(const unitChangeListener&) = delete;
    unitChangeListener& operator=(const unitChangeListener&) = delete;

private:
    struct Link;
    std::shared_ptr<Link> link;
};
