// The online service's home dialog: five tabs, each with one list of games or challenges, and
// the entry from the start screen.
#pragma once

#include "ui/base_dialog.h"

#include <memory>
#include <string>

class BaseStackPanel;
class BaseScrollingStackPanel;

inline constexpr int kOnlineHomeDialogId = 36;

class InitDialogNew : public BaseDialog {
public:
    explicit InitDialogNew(int selectedTab);
    int dialogId() const override { return kOnlineHomeDialogId; }
    void buildPanels() override;
    void rebuildContent();
    void setTitle(const std::string& text);
    void buildTabs();
    void buildList();
    void buildBottomButtons();

    int selectedTab;
    BaseStackPanel* tabPanel = nullptr;
    BaseStackPanel* titlePanel = nullptr;
    BaseStackPanel* topButtonPanel = nullptr;
    BaseStackPanel* gridPanel = nullptr;
    BaseStackPanel* bottomButtonPanel = nullptr;
    BaseScrollingStackPanel* list = nullptr;
};

// A home dialog on `tab`: pushed, or in place of the top dialog.
void openOnlineHome(int tab, bool replaceTop);
