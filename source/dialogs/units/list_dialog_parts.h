// The pieces the list dialogs share: the nest of panels around a list, the button row with its
// exit button and count text, text cells, the location button of a hex, and the present after a
// list comes back in place of another dialog.
#pragma once

#include "panels/status_line.h"
#include "ui/base_dialog.h"
#include "ui/scrolling_stack_panel.h"

#include <memory>
#include <string>

class BaseStackPanel;
class StandardLargeButtonComponent;
class StaticStackPanel;
class TextComponent;
class WideTextButtonComponent;
class GameFont;

inline constexpr int kExitButtonId = -27;
inline constexpr int kEscapeKey = 27;
inline constexpr int kEnterKey = 13;

// The row the title block goes into ("titlePanel", stretched to the width).
BaseStackPanel* addTitleRow(BaseStackPanel& root, const char* name = "titlePanel");
// "outerPanel" > "mainPanel" > "unitPanel" under `root`; returns "unitPanel", where the list goes.
BaseStackPanel* addListNest(BaseStackPanel& root, int outerMarginY);
// The bottom divider and "buttonPanel" with its empty "leftButtonPanel"; returns "buttonPanel".
BaseStackPanel* addButtonRow(BaseStackPanel& root);
// A standard 50-pixel button of `picture`, not framed, alignment `alignment`, margins 1 and 0.
StandardLargeButtonComponent* addLargeButton(BaseStackPanel& row, int picture, int alignment);
// The exit button: picture 0, id -27, Escape and Enter (and `letterKey` when not 0), closes the
// top dialog.
StandardLargeButtonComponent* addExitButton(BaseStackPanel& row, int alignment, int letterKey, const char* help);
// The right end of a button row: "%d %s" with the count and `what`, silver, in its own box.
TextComponent* addCountText(BaseStackPanel& row, int count, const char* what);
// A text cell of a list row, measured at its natural size (alignment 7).
TextComponent* addTextCell(BaseStackPanel& row, const std::string& text, GameFont& font, int colourMode,
                           int marginX);
// The button of a hex, "%d,%d", with the combat tooltip and the hex's location as its status.
WideTextButtonComponent* addHexButton(BaseStackPanel& row, int column, int hexRow, int colourMode);
// The rows container of a list ("VStackPanel", alignment 7, margins 0).
std::shared_ptr<BaseStackPanel> makeRowsPanel();
// Adds the rows container and the scroll bar to the list and fills the visible rows.
void buildListBody(BaseScrollingStackPanel& list);
// `row` limited to 0 .. max(0, rowCount - visibleRows).
int clampFirstRow(int row, int rowCount, int visibleRows);
// After a list came back in place of another dialog: refresh it, draw the modal dialogs and show
// the screen at once.
void presentReopenedList();

// A list whose rows are buttons and texts, with no row of its own selected.
class PlainRowsListPanel : public BaseScrollingStackPanel {
public:
    using BaseScrollingStackPanel::BaseScrollingStackPanel;
    int selectedRow() const override { return -1; }
    void setSelectedRow(int) override {}
    std::shared_ptr<BaseStackPanel> createDataPanel() override { return makeRowsPanel(); }
};

// The order-of-battle lists' dialog: a force title row, the list in its nest, a divider and a
// button row; the title and button rows are rebuilt on their own after an edit.
class OrderOfBattleListDialog : public BaseDialog {
public:
    using BaseDialog::BaseDialog;

    void buildPanels() override;
    virtual void buildTitle() = 0;
    virtual void buildButtons() = 0;

    std::shared_ptr<StaticStackPanel> titlePanel;
    std::shared_ptr<StaticStackPanel> buttonPanel;

protected:
    // Empties a row before it is built again; false while the dialog is not built.
    bool clearRow(const std::shared_ptr<StaticStackPanel>& row);
    // The editors' button that renames the side's force, its caption the force's name.
    WideTextButtonComponent* addForceRenameButton(BaseStackPanel& panel);
    // The root panel's name, that of the dialog's id.
    virtual const char* rootName() const = 0;
    // Puts the list into "unitPanel".
    virtual void addList(BaseStackPanel& unitPanel) = 0;
};
