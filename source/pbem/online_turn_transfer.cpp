// The online game's turn transfers and the login steps of the online client.
#include "pbem/online_turn_transfer.h"

#include "base/crc32.h"
#include "base/text_conversion.h"
#include "files/game_saves.h"
#include "files/program_folders.h"
#include "pbem/online_client.h"
#include "pbem/online_http.h"
#include "pbem/online_requests.h"
#include "pbem/pbem_hooks.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace {

constexpr std::size_t kFileNameStemBytes = 100;
constexpr int kSavedGameKind = 1;
constexpr int kTurnFileKind = 3;

// Outcome of the latest writeAndUpload, kept until the next one starts or clearLastTurnUpload
// resets it. Uploads that do not go through writeAndUpload, such as a resignation, leave it as it
// was.
TurnUploadOutcome lastUpload;

OnlineClient& client()
{
    return onlineClient();
}

void report()
{
    writeRequestReport(client().account.requestLog);
}

// The game and its turn file are set together by downloadGameTurn and must be dropped together, or
// one would describe a turn the other does not.
void forgetCurrentGame()
{
    client().gameList.currentOnlineGame.reset();
    client().gameList.currentTurnFile.clear();
}

std::filesystem::path savesPath()
{
    return std::filesystem::path(documentFolder()) / "Saves";
}

// True when `path`, resolved, lies within Saves: the last guard against a name that climbs out.
bool insideSaves(const std::filesystem::path& path)
{
    const std::filesystem::path base = savesPath().lexically_normal();
    const std::filesystem::path full = path.lexically_normal();
    // Only direct children of Saves pass: "Saves/a.pbl" does, "Saves/sub/a.pbl" and
    // "Saves/../a.pbl" do not.
    if (full.parent_path() != base)
        return false;
    std::error_code error;
    const std::filesystem::path realBase = std::filesystem::weakly_canonical(base, error);
    if (error)
        return true;
    // The second comparison follows symbolic links, which the purely textual one above cannot see.
    // The weak form is needed because the turn file may not exist yet.
    const std::filesystem::path realFull = std::filesystem::weakly_canonical(full, error);
    return !error && realFull.parent_path() == realBase;
}

// `readable` tells whether the file could be opened; the returned checksum means nothing when it
// is false.
std::uint32_t fileCrc32(const std::string& path, bool& readable)
{
    std::ifstream in(path, std::ios::binary);
    readable = static_cast<bool>(in);
    std::uint32_t acc = 0;
    crc32Reset(acc);
    char buffer[65536];
    while (in) {
        in.read(buffer, sizeof buffer);
        // The last block is usually shorter than the buffer and ends the loop, so only the bytes
        // really read are added.
        crc32AddBytes(acc, buffer, static_cast<std::size_t>(in.gcount()));
    }
    return ~acc;
}

// The error code overload keeps a failed deletion from throwing.
void removeFile(const std::string& path)
{
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

// Reached after refused uploads as well: the current game is dropped and the report written either
// way, but the list is refreshed only after a success. Callers must not use their game or path
// references afterwards, as these may point into the current game state cleared here.
void afterUpload(bool sent, bool refreshList)
{
    forgetCurrentGame();
    report();
    if (sent && refreshList)
        client().gameList.refreshGameList(false);
}

// Writes the game, uploads it, and deletes the file only when the service took it: a refused
// upload must not lose the only copy of the turn.
template <typename Upload>
bool writeAndUpload(int kind, const std::string& path, Upload upload)
{
    // Starting from a fresh outcome keeps an earlier error or kept file from showing up in this
    // attempt.
    lastUpload = TurnUploadOutcome{};
    lastUpload.attempted = true;
    if (path.empty()) {
        lastUpload.error = "The game's name gives no file name in Saves.";
        setLastErrorComment(lastUpload.error);
        return false;
    }
    if (!writeGameFile(kind, path)) {
        lastUpload.error = "The game could not be written to " + path + ".";
        setLastErrorComment(lastUpload.error);
        return false;
    }
    const bool sent = upload();
    lastUpload.sent = sent;
    if (sent) {
        removeFile(path);
    } else {
        lastUpload.keptFile = path;
        // Still the upload's own error: after a refusal afterUpload skips the list refresh, whose
        // request could have replaced it.
        lastUpload.error = lastErrorComment();
    }
    return sent;
}

}  // namespace

// Turns a player's text into one harmless path component; "../a:b" becomes "__a_b". An empty
// result, as from ".", falls back to "game".
std::string safeFileNameStem(std::string_view name)
{
    std::string out;
    std::size_t pos = 0;
    while (pos < name.size()) {
        // Pairs are replaced before single characters, so no two dots stay side by side: "..."
        // becomes "_.".
        if (name.compare(pos, 2, "..") == 0) {
            out += '_';
            pos += 2;
            continue;
        }
        // Unsigned, so the bytes of UTF-8 letters, 0x80 and up, do not compare as below 0x20 and
        // are kept.
        const unsigned char c = static_cast<unsigned char>(name[pos]);
        const bool unsafe = c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':';
        out += unsafe ? '_' : static_cast<char>(c);
        ++pos;
    }
    const std::size_t firstKept = out.find_first_not_of('.');
    out.erase(0, firstKept == std::string::npos ? out.size() : firstKept);
    out = cutUtf8(out, kFileNameStemBytes);
    return out.empty() ? std::string("game") : out;
}

// Game "A/B" with id 12, turn 3 and side 1 gives "A_B12_3_1.pbl" for ".pbl". An empty result means
// the path was refused; downloadGameTurn and writeAndUpload treat it as a failure.
std::string localTurnFileName(const VostrelCPP::Game& game, std::string_view extension)
{
    const std::string name = safeFileNameStem(game.gameName) + std::to_string(game.instanceId) + "_" +
                             std::to_string(game.turnNum) + "_" + std::to_string(game.turnSide) +
                             std::string(extension);
    const std::filesystem::path path = savesPath() / name;
    return insideSaves(path) ? path.string() : std::string();
}

// The current game and file change only after a complete success; a failed download leaves the
// previous ones in place.
bool downloadGameTurn(const VostrelCPP::Game& game, const std::string& path)
{
    bool ok = !path.empty() && requestDownloadInstance(game.instanceId, path);
    // A checksum of 0 in the record switches the comparison off.
    if (ok && game.crc != 0) {
        bool readable = false;
        // The order matters: the call on the left sets `readable` before the right side reads it.
        if (fileCrc32(path, readable) != game.crc || !readable) {
            removeFile(path);
            setLastErrorComment("The turn file arrived damaged.");
            ok = false;
        }
    }
    if (ok) {
        if (std::ostream* log = client().account.requestLog)
            *log << "Download:" << game.instanceId << '\n';
        client().gameList.currentOnlineGame = game;
        client().gameList.currentTurnFile = path;
    }
    report();
    return ok;
}

std::string downloadCurrentTurn(const VostrelCPP::Game& game)
{
    const std::string path = localTurnFileName(game, ".pbl");
    return downloadGameTurn(game, path) ? path : std::string();
}

// Hands the turn to the opponent with `pouch` in place of the summary's own. In turn 4 the upload
// says turn 5 when the opponent is side 1, and still 4 when it is side 2.
bool uploadGameTurn(const VostrelCPP::Game& game, const std::string& path, const std::string& pouch)
{
    const int otherSide = game.otherPlayerSide();
    // Side 1 moving next opens a new game turn.
    const int turn = game.turnNum + (otherSide == 1 ? 1 : 0);
    const bool sent = requestUploadInstance(game.instanceId, turn, otherSide, 0, 0, 0, path,
                                            game.miscData.toJsonText(pouch), game.otherPlayerName());
    afterUpload(sent, true);
    return sent;
}

bool uploadTurnAtTurnEnd(const VostrelCPP::Game& game, const std::string& pouch)
{
    const std::string path = localTurnFileName(game, ".pbl");
    return writeAndUpload(kTurnFileKind, path, [&] { return uploadGameTurn(game, path, pouch); });
}

// `winner` counts from 0 while the service's sides count from 1, so winner 0 is sent as winning
// side 1. The turn number stays unchanged.
bool uploadGameResult(const VostrelCPP::Game& game, int winner, const std::string& path, const std::string& pouch)
{
    const bool sent = requestUploadInstance(game.instanceId, game.turnNum, game.otherPlayerSide(), 1, winner + 1, 0,
                                            path, game.miscData.toJsonText(pouch), game.otherPlayerName());
    afterUpload(sent, true);
    return sent;
}

bool uploadGameOver(const VostrelCPP::Game& game, int winner, const std::string& pouch)
{
    const std::string path = localTurnFileName(game, ".sal");
    return writeAndUpload(kSavedGameKind, path, [&] { return uploadGameResult(game, winner, path, pouch); });
}

// The fresh download also makes this the current game, which the upload's afterUpload then clears.
bool resignGame(const VostrelCPP::Game& game, const std::string& pouch)
{
    const std::string path = localTurnFileName(game, ".pbl");
    // Resigning sends the turn file back; without it there is nothing sound to send.
    if (!downloadGameTurn(game, path))
        return false;
    return uploadResignation(game, path, pouch);
}

// Ends the game with the opponent as winner and the resigned mark set; side and name of the next
// player stay this player's own. That pair matches only while it is this player's turn.
bool uploadResignation(const VostrelCPP::Game& game, const std::string& path, const std::string& pouch)
{
    const bool sent = requestUploadInstance(game.instanceId, game.turnNum, game.turnSide, 1, game.otherPlayerSide(), 1,
                                            path, game.miscData.toJsonText(pouch), game.myPlayerName());
    afterUpload(sent, true);
    return sent;
}

// Sends the turn back without passing it on: same turn number, same side, own name, and the
// summary with its own pouch. The game list is not refreshed.
bool uploadInterruptedTurn(const VostrelCPP::Game& game, const std::string& path)
{
    const bool sent = requestUploadInstance(game.instanceId, game.turnNum, game.turnSide, 0, 0, 0, path,
                                            game.miscData.toJsonText(), game.myPlayerName());
    afterUpload(sent, false);
    return sent;
}

const TurnUploadOutcome& lastTurnUpload()
{
    return lastUpload;
}

void clearLastTurnUpload()
{
    lastUpload = TurnUploadOutcome{};
}

// Leaves loginState at 3 when the service runs and at 2 otherwise.
bool OnlineClient::checkServiceStep()
{
    const bool running = account.checkServerRunning();
    loginState = running ? 3 : 2;
    return running;
}

bool OnlineClient::loginStep()
{
    if (!account.logInAccount(onlineLoginName, onlinePassword)) {
        loginState = 6;
        return false;
    }
    // Options are saved only once the login was accepted; a refused one returns above with state
    // 6.
    pbem_hook::saveOptionsIni();
    loginState = 7;
    return true;
}

bool OnlineClient::registerStep()
{
    if (!account.registerAccount(onlineLoginName, onlinePassword, onlineEmail)) {
        loginState = 6;
        return false;
    }
    // A registration logs the player in: the lists are judged against this name from now on.
    account.setAccountNames(onlineLoginName);
    loginState = 7;
    pbem_hook::saveOptionsIni();
    return true;
}
