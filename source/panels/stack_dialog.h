// The modal "GROUP COMPOSITION" dialog of one hex: the hex's units as large counters, three to a
// row; the side to move makes one of them the current unit or exchanges two by dragging.
#pragma once

#include "ui/base_dialog.h"

#include <cstdint>

class BaseStackPanel;
class CustomDrawComponent;

class StackDialogNew : public BaseDialog {
public:
    static constexpr int kDialogId = 66;

    StackDialogNew(int column, int row);
    int dialogId() const override { return kDialogId; }
    void buildPanels() override;
    // The unit icon button (where the map shows unit icons it can change) and the exit button.
    void buildButtonRow(BaseStackPanel& row);

    bool hover(int x, int y);
    bool drag(int x, int y);
    bool click(int button, int x, int y);

    int hexColumn;
    int hexRow;
    std::uint8_t draggingCounter = 0;
    int dragFrom = -1;
    int dragTo = -1;
    CustomDrawComponent* drawArea = nullptr;  // in the own tree

private:
    void drawStack(const CustomDrawComponent& area, int originX, int originY) const;
};

// Whether the unit icon button is offered: in play, deployment, replay and move planning, in a 2d
// view, for the icon kinds it can step through.
bool stackDialogOffersIconButton(int state, int viewMode, int iconKind);
