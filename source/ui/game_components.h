// Components that show game objects: unit stacks and pictures, equipment pictures, palette icons,
// the tabs of tabbed dialogs and the cells of the combat chart.
#pragma once

#include "ui/button_components.h"

#include <string>

// A tab standing on its side, in a column of tabs beside the page it selects.
class TabbarComponentVertical : public BaseButtonComponent {
public:
    TabbarComponentVertical(const std::string& caption, bool isSelectedTab);
    const char* typeName() const override { return "TabbarComponentVertical"; }
    void draw(int parentX, int parentY, int layer) override;

    std::string caption;
    bool isSelectedTab;
};
