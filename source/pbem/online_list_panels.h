// The five lists of the online home dialog: the player's own and the other players' open
// challenges, the games waiting for the player, the games waiting for the opponent and the
// finished games not yet hidden; each row with the buttons that act on its record.
#pragma once

#include "dialogs/units/list_dialog_parts.h"
#include "pbem/online_records.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

enum class OnlineListKind { MyChallenges, TheirChallenges, MyTurn, TheirTurn, Finished };

inline constexpr int kOnlineListRows = 16;

// Whether a record belongs in a list. Names compare exactly (letter case counts).
bool listsChallenge(OnlineListKind kind, const VostrelCPP::Challenge& challenge, const std::string& loginName);
bool listsGame(OnlineListKind kind, const VostrelCPP::Game& game, const std::string& accountName);

// A date of the service as the local short date; empty when it did not parse.
std::string shortServerDate(const std::tm& date);

// A listed record: its place in the client's list and its id. The place is checked against the id
// before each use, so a list refreshed under the dialog shows an empty row, never another record.
struct ListedRecord {
    int index = 0;
    std::int32_t id = 0;
};

// The text cells of a row, as shown (plain, cut on whole characters).
inline constexpr std::size_t kChallengeTextCells = 4;
inline constexpr std::size_t kGameTextCells = 6;
std::array<std::string, kChallengeTextCells> challengeCellTexts(const VostrelCPP::Challenge& challenge);
std::array<std::string, kGameTextCells> gameCellTexts(const VostrelCPP::Game& game);

// The rows hold places in the client's lists; a row's buttons hold copies of its record, so a
// refresh of the client's lists never reaches what a click acts on.
class PBEMChallengeListStackPanelBase : public PlainRowsListPanel {
public:
    explicit PBEMChallengeListStackPanelBase(OnlineListKind kind);
    const char* typeName() const override { return "PBEMChallengeListStackPanel"; }
    int rowCount() const override { return static_cast<int>(listed.size()); }
    const char* columnTitle(int column) const override;
    std::shared_ptr<BaseStackPanel> createDataPanel() override;
    void buildAllRows(BaseStackPanel& panel) override;
    void buildRowCells(BaseStackPanel& rowPanel, int row) override;
    void buildChallengeRow(const VostrelCPP::Challenge& challenge, BaseStackPanel& row);
    // The record of a row; null when the row is out of range or its record left the client's list.
    const VostrelCPP::Challenge* challengeAt(int row) const;

    OnlineListKind kind;
    std::vector<ListedRecord> listed;
    int actionButtonCount = 1;
};

class PBEMGameListStackPanelBase : public PlainRowsListPanel {
public:
    explicit PBEMGameListStackPanelBase(OnlineListKind kind);
    const char* typeName() const override { return "PBEMGameListStackPanel"; }
    int rowCount() const override { return static_cast<int>(listed.size()); }
    const char* columnTitle(int column) const override;
    std::shared_ptr<BaseStackPanel> createDataPanel() override;
    void buildAllRows(BaseStackPanel& panel) override;
    void buildRowCells(BaseStackPanel& rowPanel, int row) override;
    void buildGameRow(const VostrelCPP::Game& game, BaseStackPanel& row);
    const VostrelCPP::Game* gameAt(int row) const;

    OnlineListKind kind;
    std::vector<ListedRecord> listed;
    int actionButtonCount = 0;
};

struct PBEMChallengeListStackPanelMine : PBEMChallengeListStackPanelBase {
    PBEMChallengeListStackPanelMine() : PBEMChallengeListStackPanelBase(OnlineListKind::MyChallenges) {}
};
struct PBEMChallengeListStackPanelTheirs : PBEMChallengeListStackPanelBase {
    PBEMChallengeListStackPanelTheirs() : PBEMChallengeListStackPanelBase(OnlineListKind::TheirChallenges) {}
};
struct PBEMGameListStackPanelMyTurn : PBEMGameListStackPanelBase {
    PBEMGameListStackPanelMyTurn() : PBEMGameListStackPanelBase(OnlineListKind::MyTurn) {}
};
struct PBEMGameListStackPanelTheirTurn : PBEMGameListStackPanelBase {
    PBEMGameListStackPanelTheirTurn() : PBEMGameListStackPanelBase(OnlineListKind::TheirTurn) {}
};
struct PBEMGameListStackPanelFinished : PBEMGameListStackPanelBase {
    PBEMGameListStackPanelFinished() : PBEMGameListStackPanelBase(OnlineListKind::Finished) {}
};

// The list of a home tab (0 to 4).
std::shared_ptr<BaseScrollingStackPanel> makeOnlineList(int tab);

// ---- The row buttons; each asks first and reports the click handled ----
bool cancelChallengeClick(const VostrelCPP::Challenge& challenge);
bool acceptChallengeClick(const VostrelCPP::Challenge& challenge);
bool startTurnClick(const VostrelCPP::Game& game);
bool resignGameClick(const VostrelCPP::Game& game);
bool hideGameClick(const VostrelCPP::Game& game);

// Downloads the game's turn and opens it for play; false (the file deleted, the error shown, the
// game in memory untouched) when it cannot.
bool startOnlineTurn(const VostrelCPP::Game& game);
// The load mode of a downloaded turn: 4 the game's first turn, 1 the player's own turn
// continued, 3 the opponent's turn arrived.
int onlineTurnLoadMode(const VostrelCPP::Game& game);
