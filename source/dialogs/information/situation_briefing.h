// The situation briefing: the side to move's calendar, game rules, force, special weapons,
// theater and victory standing, on one condensed page or three pages to leaf through.
#pragma once

#include "ui/base_dialog.h"

#include <functional>

class BaseStackPanel;

// The form the player last chose (true: the one condensed page). The shell keeps it with the
// player options and registers the pair at start-up; until then the briefing keeps it itself.
struct BriefingFormOption {
    std::function<bool()> condensed;
    std::function<void(bool)> setCondensed;
};
BriefingFormOption& briefingFormOption();

// The sections, each appended to the content panel for the side to move.
void addBriefingCalendarSection(BaseStackPanel& content, bool withTurnInterval);
void addBriefingGameSection(BaseStackPanel& content);
void addBriefingForceSection(BaseStackPanel& content, bool longForm);
void addBriefingWeaponsSection(BaseStackPanel& content);
void addBriefingTheaterSection(BaseStackPanel& content, bool longForm);

// One page of the briefing; the page it shows and the button the pointer goes to when shown.
class SituationBriefingPage : public BaseDialog {
public:
    SituationBriefingPage(int page, int pointerIcon);
    void buildPanels() override;

    const int page;  // 1 to 3
};

class SituationBriefingDialog : public SituationBriefingPage {
public:
    explicit SituationBriefingDialog(int pointerIcon = 0) : SituationBriefingPage(1, pointerIcon) {}
    int dialogId() const override { return 60; }
};

class SituationBriefingDialog2 : public SituationBriefingPage {
public:
    explicit SituationBriefingDialog2(int pointerIcon = 0) : SituationBriefingPage(2, pointerIcon) {}
    int dialogId() const override { return 61; }
};

class SituationBriefingDialog3 : public SituationBriefingPage {
public:
    explicit SituationBriefingDialog3(int pointerIcon = 0) : SituationBriefingPage(3, pointerIcon) {}
    int dialogId() const override { return 62; }
};

// The briefing on page 1, pushed (the caller goes on) or shown (the caller waits until it closes).
void openSituationBriefing(bool show);
