// The lists of the online home dialog and what their row buttons do.
#include "pbem/online_list_panels.h"

#include "base/text_conversion.h"
#include "editor/text_dialogs.h"
#include "files/scenario_file.h"
#include "files/scenario_loading.h"
#include "fonts/font_table.h"
#include "graphics/classic_boxes.h"
#include "graphics/presentation.h"
#include "graphics/screen_layout.h"
#include "engine/turn_sequence.h"
#include "model/loaded_scenario.h"
#include "model/program_state.h"
#include "panels/map_panel_manager.h"
#include "pbem/online_actions.h"
#include "pbem/online_client.h"
#include "pbem/online_dialogs.h"
#include "pbem/online_home_dialog.h"
#include "pbem/online_http.h"
#include "pbem/online_turn_transfer.h"
#include "pbem/pbem_hooks.h"
#include "text/menu_commands.h"
#include "ui/alert_dialog.h"
#include "ui/button_components.h"
#include "ui/dialog_stack.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <clocale>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <unordered_map>

namespace {

// Both the width guesses and the cell texts cut at this count. If they used different limits, the
// guesses would describe texts that the cells never show, and the columns could be sized from the
// wrong rows.
constexpr std::size_t kCellCharacters = 40;
constexpr std::size_t kMaxLoadedPath = 259;
// The service's refusal of a wrong challenge password.
constexpr const char* kBadChallengePasswordCode = "12";

// The order follows the cells that buildChallengeRow adds: four texts, the password check box,
// then the button under the empty title.
constexpr std::array<const char*, 6> kChallengeTitles{"Issued", "Game Name", "Challenger", "Side", "Password", ""};
constexpr std::array<const char*, 6> kGameTitles{"Instance", "Updated", "Game Name", "Turn", "Side", "Opponent"};

bool confirm(const char* title, const char* text)
{
    // "No" is the default.
    return showAlertDialog(title, text, 1, {"Yes", "No"}) == 1;
}

// Reads the comment of the last exchange, so it has to run before another request replaces it. The
// text is cut to 200 characters for the alert.
void showServerError()
{
    showAlert("Error returned from server", shownOnlineText(lastErrorComment(), 200), "OK");
}

// Callers copy their challenge or game before this call. The reference they received points into
// the row button's click handler, which can go away with the dialog.
void closeHomeAndWait()
{
    closeDialog(nullptr, 0, 0);
    showBusyNotice(false);
}

std::shared_ptr<BaseStackPanel> makeDataPanel()
{
    auto panel = std::make_shared<StaticStackPanel>(false, 7, -1, -1, -1, -1, 0, "GameDescriptionData");
    panel->marginX = 0;
    panel->marginY = 0;
    return panel;
}

void addCell(BaseStackPanel& row, const std::string& text)
{
    auto* cell = row.addChildPanel(new TextListComponent(text, 0, DialogMediumFont, "TextList"));
    // Measured once, by the constructor.
    cell->id = -1;
    cell->alignment = 7;
    cell->marginX = 4;
    cell->marginY = 0;
}

WideTextButtonComponent* addRowButton(BaseStackPanel& row, const char* caption, std::function<bool()> onClick)
{
    auto* button = row.addChildPanel(new WideTextButtonComponent(true, caption, false, "WideTextButton"));
    button->alignment = 7;
    button->marginX = 4;
    button->setToolTipText(caption);
    // The handler is moved into the closure, so the button itself keeps it and whatever record it
    // captured. The handler's result is passed on as the click's result.
    button->clickAction = [onClick = std::move(onClick)](int, bool*) { return onClick(); };
    return button;
}

void removeDownloaded(const std::string& path)
{
    // With an error code, remove reports a failure instead of throwing. A file that is already
    // gone or cannot be deleted must not stop the turn from starting, or hide the error that is
    // being reported.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

// Finds the record behind a list row by its remembered index and accepts it only if the id still
// matches. If row 0 remembers index 2 and id 57, and the client's list now holds two records, or
// another id at index 2, the result is null instead of a different record. The pointer refers into
// `all` and lasts only until that vector changes.
template <typename Record, typename IdOf>
const Record* listedRecord(const std::vector<Record>& all, const std::vector<ListedRecord>& listed, int row, IdOf idOf)
{
    if (row < 0 || row >= static_cast<int>(listed.size()))
        return nullptr;
    const ListedRecord& place = listed[static_cast<std::size_t>(row)];
    if (place.index < 0 || place.index >= static_cast<int>(all.size()))
        return nullptr;
    const Record& record = all[static_cast<std::size_t>(place.index)];
    return idOf(record) == place.id ? &record : nullptr;
}

// A text's width guessed from its characters' widths, each character measured once. Measuring a
// whole text asks the font system and costs far more; the guess is off only by the font's kerning
// and rounding, a pixel or two.
class WidthGuess {
public:
    // -1 marks a character not measured yet; 0 would not do, since it can be a real width.
    explicit WidthGuess(GameFont& font) : font(font) { ascii.fill(-1); }

    // The byte count is never less than the number of characters, so passing it as the limit cuts
    // nothing.
    int of(std::string_view text) { return ofShown(text, text.size()); }

    // The guess for the text a cell shows of `text`: what shownOnlineText keeps, without building it.
    int ofShown(std::string_view text, std::size_t characters)
    {
        int sum = 0;
        forEachShownCharacter(text, characters, [&](std::string_view c) {
            // One-byte characters use the table of 128 widths, longer UTF-8 sequences the map.
            sum += c.size() == 1 ? asciiWidth(static_cast<unsigned char>(c[0])) : otherWidth(c);
        });
        return sum;
    }

    int ofNumber(std::int64_t value)
    {
        // The longest 64-bit value, the minimum with its sign, takes 20 characters. to_chars
        // writes no terminator, so the length comes from the end pointer it returns.
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        return of(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    }

    // Rows share their dates: the last date's guess is kept.
    int ofDate(const std::tm& date)
    {
        // Only year, month and day are compared, because the shown text has no time of day. The
        // test for a negative guess is needed for the first call: an unset date equals the zeroed
        // lastDate and would otherwise return -1 as its width.
        if (date.tm_year != lastDate.tm_year || date.tm_mon != lastDate.tm_mon || date.tm_mday != lastDate.tm_mday ||
            lastDateGuess < 0) {
            lastDate = date;
            lastDateGuess = of(shortServerDate(date));
        }
        return lastDateGuess;
    }

private:
    int asciiWidth(unsigned char c)
    {
        int& w = ascii[c];
        if (w < 0)
            w = dialogTextExtent(font, std::string(1, static_cast<char>(c))).width;
        return w;
    }
    int otherWidth(std::string_view character)
    {
        const std::string key(character);
        auto it = others.find(key);
        if (it == others.end())
            it = others.emplace(key, dialogTextExtent(font, key).width).first;
        return it->second;
    }

    GameFont& font;
    std::array<int, 128> ascii{};
    std::unordered_map<std::string, int> others;
    std::tm lastDate{};
    int lastDateGuess = -1;
};

// The rows that size the columns. A text cell is as wide as its text (every text as high as the
// font's line) and every row of a list has one shape, so the rows with the widest text of each
// column give the column sizes that all rows would. The widths are guessed for every row and
// measured for the few rows whose guess comes near the widest guess of their column; building
// and measuring every row of a long list would cost far more than the page shown.
template <std::size_t Texts, typename RecordAt, typename GuessesOf, typename TextsOf>
std::vector<int> widestRows(int rowCount, RecordAt recordAt, GuessesOf guessesOf, TextsOf textsOf)
{
    // A guess within this of the widest may still be the widest when measured.
    constexpr int kGuessSlack = 4;
    // Rows measured per column at most: equal guesses (numbers of one length) measure alike.
    constexpr std::size_t kMeasuredPerColumn = 8;
    struct Guessed {
        int guess;
        int row;
    };
    WidthGuess guess(DialogMediumFont);
    std::array<std::vector<Guessed>, Texts> near{};
    std::array<int, Texts> widest{};
    // Below every real guess, so the first record of each column is kept even when its text is
    // empty.
    widest.fill(-1);
    for (int row = 0; row < rowCount; ++row) {
        const auto* record = recordAt(row);
        // A row whose record is no longer in the client's list takes no part in the sizing.
        if (record == nullptr)
            continue;
        const std::array<int, Texts> guesses = guessesOf(*record, guess);
        for (std::size_t t = 0; t < Texts; ++t) {
            const int g = guesses[t];
            // Drops a row early against the widest guess so far. With guesses 50, 47 and 53 in
            // this order, 47 stays for now because 47 + 4 is not below 50, and 53 then raises the
            // widest.
            if (g + kGuessSlack < widest[t])
                continue;
            widest[t] = std::max(widest[t], g);
            near[t].push_back({g, row});
        }
    }
    std::vector<int> rows;
    for (std::size_t t = 0; t < Texts; ++t) {
        auto& candidates = near[t];
        // The widest guess grew during the scan, so early entries are tested again against the
        // final one. In the example with 50, 47 and 53, 47 goes because 51 is below 53, and 50
        // stays because 54 is not.
        std::erase_if(candidates, [&](const Guessed& c) { return c.guess + kGuessSlack < widest[t]; });
        // The widest guesses first, the earlier row first among equals.
        const std::size_t kept = std::min(candidates.size(), kMeasuredPerColumn);
        // Only the front part that will be kept needs an order, which spares sorting a long list
        // of near-equal guesses.
        std::partial_sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(kept), candidates.end(),
                          [](const Guessed& a, const Guessed& b) { return a.guess != b.guess ? a.guess > b.guess : a.row < b.row; });
        candidates.resize(kept);
        int best = -1;
        int bestRow = -1;
        for (const Guessed& c : candidates) {
            // textsOf builds the texts of the whole row to use one of them; the limit on measured
            // rows keeps that cheap. The record cannot be null here, since the scan above skipped
            // rows without one.
            const std::string text = textsOf(*recordAt(c.row))[t];
            const int w = text.empty() ? 0 : dialogTextExtent(DialogMediumFont, text).width;
            // The strict comparison lets the first candidate win a tie. An empty text counts as 0,
            // which still beats -1, so a column with only empty texts also names a row.
            if (w > best) {
                best = w;
                bestRow = c.row;
            }
        }
        if (bestRow >= 0)
            rows.push_back(bestRow);
    }
    // One row may be the widest in several columns. Winners 12, 3, 12 and 0 become 0, 3 and 12, so
    // no row is built twice.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

}  // namespace

// The two challenge kinds split the list by an exact comparison of the challenger's name, so each
// challenge falls in one of them. The game kinds match no challenge.
bool listsChallenge(OnlineListKind kind, const VostrelCPP::Challenge& challenge, const std::string& loginName)
{
    switch (kind) {
    case OnlineListKind::MyChallenges:
        return challenge.challengerName == loginName;
    case OnlineListKind::TheirChallenges:
        return challenge.challengerName != loginName;
    default:
        return false;
    }
}

// A running game is in one of the two turn lists, depending on whose turn it is. A finished one is
// listed only until it has been viewed; after that it is in none of them.
bool listsGame(OnlineListKind kind, const VostrelCPP::Game& game, const std::string& accountName)
{
    switch (kind) {
    case OnlineListKind::MyTurn:
        return !game.gameOver && game.turnPlayer == accountName;
    case OnlineListKind::TheirTurn:
        return !game.gameOver && game.turnPlayer != accountName;
    case OnlineListKind::Finished:
        return game.gameOver && !game.viewedByMe();
    default:
        return false;
    }
}

std::string shortServerDate(const std::tm& date)
{
    // A date the service did not set is all zeros here and shows as an empty cell. Without this
    // test strftime would be given day 0 of a month.
    if (date.tm_year == 0 && date.tm_mon == 0 && date.tm_mday == 0)
        return {};
    // A long list repeats its dates: the last one is kept with the locale it was formatted in.
    struct Formatted {
        // These start values match no real date, so the first call formats its date.
        int year = -1;
        int month = -1;
        int day = -1;
        std::string locale;
        std::string text;
    };
    // One cache per thread, so threads need no lock to format dates.
    thread_local Formatted last;
    // A null argument only asks for the current locale and leaves it unchanged. The name is part
    // of the cache key because "%x" writes the same day differently in different locales.
    const char* locale = std::setlocale(LC_TIME, nullptr);
    const std::string_view localeName = locale != nullptr ? locale : "";
    if (date.tm_year == last.year && date.tm_mon == last.month && date.tm_mday == last.day && localeName == last.locale)
        return last.text;
    std::tm copy = date;
    char text[80] = {};
    // When strftime returns 0 the buffer's content is undefined, so it is made an empty text
    // before it is copied.
    if (std::strftime(text, sizeof text, "%x", &copy) == 0)
        text[0] = '\0';
    // The locale name is copied, because the string setlocale returns may be overwritten by a
    // later call.
    last = {date.tm_year, date.tm_mon, date.tm_mday, std::string(localeName), text};
    return last.text;
}

// ---- Challenge lists ----

namespace {

// Must give the same columns, in the same order, with the same side rule and character limit as
// challengeCellTexts. widestRows picks rows by these guesses and then measures the text at the
// same position.
std::array<int, kChallengeTextCells> challengeCellGuesses(const VostrelCPP::Challenge& challenge, WidthGuess& guess)
{
    // Side 1 shows the first player's side, and every other value shows the second player's.
    const std::string& side = challenge.side == 1 ? challenge.miscData.player1Side : challenge.miscData.player2Side;
    return {guess.ofDate(challenge.issueDate), guess.ofShown(challenge.gameName, kCellCharacters),
            guess.ofShown(challenge.challengerName, kCellCharacters), guess.ofShown(side, kCellCharacters)};
}

// Runs parallel to gameCellTexts: position t here has to be the guess for text t there, or a
// column would be sized from another column's rows.
std::array<int, kGameTextCells> gameCellGuesses(const VostrelCPP::Game& game, WidthGuess& guess)
{
    return {guess.ofNumber(game.instanceId),
            guess.ofDate(game.lastChangeDate),
            guess.ofShown(game.gameName, kCellCharacters),
            guess.ofNumber(game.turnNum),
            guess.ofShown(game.myForceName(), kCellCharacters),
            guess.ofShown(game.otherPlayerName(), kCellCharacters)};
}

}  // namespace

std::array<std::string, kChallengeTextCells> challengeCellTexts(const VostrelCPP::Challenge& challenge)
{
    const std::string& side = challenge.side == 1 ? challenge.miscData.player1Side : challenge.miscData.player2Side;
    return {shortServerDate(challenge.issueDate), shownOnlineText(challenge.gameName, kCellCharacters),
            shownOnlineText(challenge.challengerName, kCellCharacters), shownOnlineText(side, kCellCharacters)};
}

// Picks the challenges of this kind once and remembers each one's index and id rather than a
// pointer, so a later change of the client's list is noticed by challengeAt. The list is filled
// before the body is built, because the rows are looked up through it.
PBEMChallengeListStackPanelBase::PBEMChallengeListStackPanelBase(OnlineListKind kind)
    : PlainRowsListPanel(0, kSizeStretch, -1, 0, kOnlineListRows, false, "dataPanel"), kind(kind)
{
    const OnlineClient& client = onlineClient();
    const auto& all = client.challengeList.challenges;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (listsChallenge(kind, all[i], client.onlineLoginName))
            listed.push_back({static_cast<int>(i), all[i].challengeId});
    buildListBody(*this);
}

const char* PBEMChallengeListStackPanelBase::columnTitle(int column) const
{
    if (column < 0 || column >= static_cast<int>(kChallengeTitles.size()))
        return nullptr;
    return kChallengeTitles[static_cast<std::size_t>(column)];
}

std::shared_ptr<BaseStackPanel> PBEMChallengeListStackPanelBase::createDataPanel() { return makeDataPanel(); }

const VostrelCPP::Challenge* PBEMChallengeListStackPanelBase::challengeAt(int row) const
{
    return listedRecord(onlineClient().challengeList.challenges, listed, row,
                        [](const VostrelCPP::Challenge& c) { return c.challengeId; });
}

// Adds only the rows that determine the column widths, not the whole list: at most one per text
// column, so at most four, in list order. Those rows go through the same buildRowCells as others,
// so their buttons and check box count towards the sizes too.
void PBEMChallengeListStackPanelBase::buildAllRows(BaseStackPanel& panel)
{
    const std::vector<int> rows = widestRows<kChallengeTextCells>(
        rowCount(), [this](int row) { return challengeAt(row); }, challengeCellGuesses, challengeCellTexts);
    for (int row : rows)
        buildRowCells(*addRowPanel(panel), row);
}

// A row whose challenge has gone from the client's list stays without cells.
void PBEMChallengeListStackPanelBase::buildRowCells(BaseStackPanel& rowPanel, int row)
{
    if (const VostrelCPP::Challenge* challenge = challengeAt(row))
        buildChallengeRow(*challenge, rowPanel);
}

// Adds the cells in the order of kChallengeTitles. Each row of the list must have this same shape,
// since the columns are sized from a few rows only.
void PBEMChallengeListStackPanelBase::buildChallengeRow(const VostrelCPP::Challenge& challenge, BaseStackPanel& row)
{
    for (const std::string& text : challengeCellTexts(challenge))
        addCell(row, text);
    // The box is ticked when the summary carries a password entry, the same test that makes
    // acceptChallengeClick ask for one.
    auto* box = row.addChildPanel(new CheckBoxComponent(7, !challenge.miscData.playerPassword.empty(), "CheckBox"));
    box->setLayout(-1, 7, -1, -1, 14, 13);
    box->marginX = 4;
    // The handler captures the challenge by value, so a click acts on what the row showed even if
    // the client's list has been replaced since.
    if (kind == OnlineListKind::MyChallenges)
        addRowButton(row, "Cancel Challenge", [challenge] { return cancelChallengeClick(challenge); });
    else
        addRowButton(row, "Accept Challenge", [challenge] { return acceptChallengeClick(challenge); });
}

// ---- Game lists ----

std::array<std::string, kGameTextCells> gameCellTexts(const VostrelCPP::Game& game)
{
    return {std::to_string(game.instanceId),
            shortServerDate(game.lastChangeDate),
            shownOnlineText(game.gameName, kCellCharacters),
            std::to_string(game.turnNum),
            shownOnlineText(game.myForceName(), kCellCharacters),
            shownOnlineText(game.otherPlayerName(), kCellCharacters)};
}

// Works like the challenge list, but compares with the account name instead of the login name, and
// remembers instance ids.
PBEMGameListStackPanelBase::PBEMGameListStackPanelBase(OnlineListKind kind)
    : PlainRowsListPanel(0, kSizeStretch, -1, 0, kOnlineListRows, false, "dataPanel"), kind(kind)
{
    const OnlineClient& client = onlineClient();
    const auto& all = client.gameList.games;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (listsGame(kind, all[i], client.account.accountName))
            listed.push_back({static_cast<int>(i), all[i].instanceId});
    // columnTitle depends on this count, so it is set before the body is built.
    actionButtonCount = kind == OnlineListKind::MyTurn ? 2 : kind == OnlineListKind::Finished ? 1 : 0;
    buildListBody(*this);
}

const char* PBEMGameListStackPanelBase::columnTitle(int column) const
{
    if (column < 0)
        return nullptr;
    if (column < static_cast<int>(kGameTitles.size()))
        return kGameTitles[static_cast<std::size_t>(column)];
    // One empty title after "Opponent" even without buttons, then one per further button.
    if (column == 6 || column < 6 + actionButtonCount)
        return "";
    return nullptr;
}

std::shared_ptr<BaseStackPanel> PBEMGameListStackPanelBase::createDataPanel() { return makeDataPanel(); }

const VostrelCPP::Game* PBEMGameListStackPanelBase::gameAt(int row) const
{
    return listedRecord(onlineClient().gameList.games, listed, row, [](const VostrelCPP::Game& g) { return g.instanceId; });
}

// Adds only the sizing rows, as in the challenge list: at most six, one for each text column.
void PBEMGameListStackPanelBase::buildAllRows(BaseStackPanel& panel)
{
    const std::vector<int> rows = widestRows<kGameTextCells>(
        rowCount(), [this](int row) { return gameAt(row); }, gameCellGuesses, gameCellTexts);
    for (int row : rows)
        buildRowCells(*addRowPanel(panel), row);
}

void PBEMGameListStackPanelBase::buildRowCells(BaseStackPanel& rowPanel, int row)
{
    if (const VostrelCPP::Game* game = gameAt(row))
        buildGameRow(*game, rowPanel);
}

// The cells after the six texts must match the empty titles of columnTitle: two buttons for my
// turn, one for finished games and a filler cell for the other player's turn. The buttons capture
// the game by value, so they do not depend on the client's list.
void PBEMGameListStackPanelBase::buildGameRow(const VostrelCPP::Game& game, BaseStackPanel& row)
{
    for (const std::string& text : gameCellTexts(game))
        addCell(row, text);
    if (kind == OnlineListKind::MyTurn) {
        addRowButton(row, "Start Turn", [game] { return startTurnClick(game); });
        addRowButton(row, "Resign Game", [game] { return resignGameClick(game); });
    } else if (kind == OnlineListKind::Finished) {
        addRowButton(row, "Hide Game", [game] { return hideGameClick(game); });
    } else {
        // The header has an empty title after "Opponent": a row of the same shape keeps each
        // cell under its title.
        addCell(row, "");
    }
}

// The click handlers below use the same numbers when they reopen the home dialog, so the two must
// change together. A number outside 0 to 3 gives the finished games.
std::shared_ptr<BaseScrollingStackPanel> makeOnlineList(int tab)
{
    switch (tab) {
    case 0:
        return std::make_shared<PBEMChallengeListStackPanelMine>();
    case 1:
        return std::make_shared<PBEMChallengeListStackPanelTheirs>();
    case 2:
        return std::make_shared<PBEMGameListStackPanelMyTurn>();
    case 3:
        return std::make_shared<PBEMGameListStackPanelTheirTurn>();
    default:
        return std::make_shared<PBEMGameListStackPanelFinished>();
    }
}

// ---- Row buttons ----

bool cancelChallengeClick(const VostrelCPP::Challenge& challenge)
{
    if (!confirm("CANCEL GAME", "Cancel Game|"))
        return true;
    const VostrelCPP::Challenge cancelled = challenge;
    closeHomeAndWait();
    // A failure is shown before the home dialog is reopened, while the last exchange is still the
    // one that failed.
    if (!onlineClient().challengeList.cancelChallenge(cancelled))
        showServerError();
    openOnlineHome(0, false);
    return true;
}

// The password is asked while the home dialog is still open, so giving up there returns to it
// unchanged. Only then is the dialog closed, the turn comment edited and the request sent.
bool acceptChallengeClick(const VostrelCPP::Challenge& challenge)
{
    if (!confirm("ACCEPT CHALLENGE", "Accept Challenge|"))
        return true;
    const VostrelCPP::Challenge accepted = challenge;
    // The summary only says that a password is asked; the service checks the typed one.
    std::string password;
    if (!accepted.miscData.playerPassword.empty() && !askChallengePassword(password, kChallengePasswordTitle))
        return true;
    closeHomeAndWait();
    const std::string comment = editTurnComment();
    OnlineClient& client = onlineClient();
    if (!client.challengeList.acceptChallengeStep(accepted, comment, password)) {
        // A wrong password gets its own message; other refusals show the service's comment.
        if (lastErrorCode() == kBadChallengePasswordCode)
            showAlert("BAD PASSWORD", "Password does not match", "OK");
        else
            showServerError();
        openOnlineHome(1, false);
        return true;
    }
    // The new game is found by the id of the challenge it came from. If it is this account's turn,
    // play starts at once and the home dialog stays closed; otherwise, or if the start fails, the
    // dialog reopens.
    for (const VostrelCPP::Game& game : client.gameList.games) {
        if (game.challengeId != accepted.challengeId)
            continue;
        if (game.turnPlayer == client.account.accountName) {
            // A copy, so the start does not depend on an entry of the list it may change. The loop
            // ends after the first match, so its iterators are not used again after the call.
            const VostrelCPP::Game first = game;
            if (startOnlineTurn(first))
                return true;
        }
        break;
    }
    openOnlineHome(1, false);
    return true;
}

bool startTurnClick(const VostrelCPP::Game& game)
{
    if (!confirm("START TURN", "Start Turn|"))
        return true;
    const VostrelCPP::Game started = game;
    closeHomeAndWait();
    // A failed start has already shown its error, so only the dialog is reopened here. On success
    // the home dialog stays closed and the diplomacy command is posted.
    if (startOnlineTurn(started)) {
        postCommand(command_id::diplomacy);
        return true;
    }
    openOnlineHome(2, false);
    return true;
}

bool resignGameClick(const VostrelCPP::Game& game)
{
    if (!confirm("RESIGN GAME", "Resign Game|"))
        return true;
    const VostrelCPP::Game resigned = game;
    closeHomeAndWait();
    // The comment is edited after the question, and the resignation is sent whatever text comes
    // back.
    const std::string comment = editTurnComment();
    if (!resignGame(resigned, comment))
        showServerError();
    openOnlineHome(2, false);
    return true;
}

bool hideGameClick(const VostrelCPP::Game& game)
{
    if (!confirm("MARK VIEWED", "Mark as Viewed|"))
        return true;
    VostrelCPP::Game viewed = game;
    // Its answer changes nothing here: the tab shows the refreshed list either way.
    onlineClient().gameList.markGameViewed(viewed);
    openOnlineHome(4, true);
    return true;
}

int onlineTurnLoadMode(const VostrelCPP::Game& game)
{
    // A game nobody has moved in yet is its first turn, whatever the names say.
    if (game.lastMovePlayer.empty())
        return kLoadStartPbemGame;
    return game.lastMovePlayer == game.myPlayerName() ? kLoadOpenSavedGame : kLoadOpenTurnFile;
}

// Downloads the turn, checks and loads it, and then rebuilds the screen and enters play. Up to the
// load each failure goes through `fail`, which deletes the download, restores the list's current
// game and turn file, shows the error and gives false.
bool startOnlineTurn(const VostrelCPP::Game& game)
{
    GameList& list = onlineClient().gameList;
    // A failed start leaves the game in memory as it was, its online game included.
    const std::optional<VostrelCPP::Game> previousGame = list.currentOnlineGame;
    const std::string previousTurnFile = list.currentTurnFile;
    auto fail = [&](const std::string& path) {
        if (!path.empty())
            removeDownloaded(path);
        list.currentOnlineGame = previousGame;
        list.currentTurnFile = previousTurnFile;
        showServerError();
        return false;
    };
    const std::string path = downloadCurrentTurn(game);
    if (path.empty())
        return fail(path);
    // The file is probed before the play mode or the loaded game is touched, so a file that is no
    // scenario costs nothing but the download.
    if (probeScenarioFile(path) == 0)
        return fail(path);
    const char previousMode = playMode;
    // Set before the load and put back only when the load fails. `fail` does not know about it, so
    // the restore has to stand before that call.
    playMode = 'y';
    const int mode = onlineTurnLoadMode(game);
    if (!loadScenarioFile(path, mode)) {
        playMode = previousMode;
        return fail(path);
    }
    // The scenario is in memory now, so the downloaded copy is no longer needed.
    removeDownloaded(path);
    setLoadedScenarioPath(cutUtf8(path, kMaxLoadedPath));
    computeMapOnlyLayout();
    pbem_hook::enterPlayState();
    resetMapPanels(true);
    redrawScreen();
    pbem_hook::showGameMenu();
    if (mode == kLoadStartPbemGame) {
        startScenarioPlay();
        refreshMapPanels(true);
        redrawScreen();
    } else if (mode == kLoadOpenTurnFile) {
        resumeScenario();
    }
    refreshMapPanels(true);
    redrawScreen();
    return true;
}
