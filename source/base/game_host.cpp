// The host in force and the headless host.
#include "base/game_host.h"

namespace {
// Never destroyed: globals torn down at exit (panels, listeners, pictures) may still log, and the
// host must outlive every one of them whatever the order of their destruction.
HeadlessHost& builtInHost()
{
    // Built on the first call, so start-up code of any file can already log.
    static auto* host = new HeadlessHost;
    return *host;
}
GameHost* currentHost = nullptr;  // null: the built-in host
}  // namespace

void HeadlessHost::showAlert(std::string_view title, std::string_view text)
{
    alerts.push_back({std::string(title), std::string(text)});
}

bool HeadlessHost::askYesNo(std::string_view title, std::string_view text)
{
    questions.push_back({std::string(title), std::string(text)});
    return answerYes;
}

void HeadlessHost::logLine(std::string_view category, std::string_view line)
{
    log.push_back({std::string(category), std::string(line)});
}

bool HeadlessHost::openDocument(const std::string& path)
{
    openedDocuments.push_back(path);
    return true;
}

std::uint64_t HeadlessHost::tickCount()
{
    return ticks;
}

void HeadlessHost::showStatusLine(int line, std::string_view text)
{
    // Any line number other than 1 goes to the second list, which keeps the index within the
    // array.
    statusLines[line == 1 ? 0 : 1].emplace_back(text);
}

void HeadlessHost::showProgressText(std::string_view text)
{
    progressTexts.emplace_back(text);
}

void HeadlessHost::showNotice(std::string_view title, std::string_view text, std::string_view)
{
    notices.push_back({std::string(title), std::string(text)});
}

// Puts the records, the scripted answers and the clock back to their initial values, so nothing
// carries over between tests. The installed host is not changed. A new recording member needs its
// own line here.
void HeadlessHost::clear()
{
    alerts.clear();
    questions.clear();
    log.clear();
    openedDocuments.clear();
    notices.clear();
    statusLines[0].clear();
    statusLines[1].clear();
    progressTexts.clear();
    postedMessages.clear();
    dialogs.clear();
    battleReports.clear();
    savedGames.clear();
    mapPictures.clear();
    pbemHandOvers.clear();
    sounds.clear();
    unitPanelModes.clear();
    sleptMs = 0;
    answerYes = true;
    mapScreenUp = false;
    interrupt = false;
    ticks = 0;
    orderCodes.clear();
    keepSelectionAnswer = false;
    orderMenus.clear();
    attackPlanners.clear();
    runInputs.clear();
    mouseReleaseWaits = 0;
}

RunInput HeadlessHost::takeComputerRunInput()
{
    if (runInputs.empty())
        return RunInput::None;
    const RunInput input = runInputs.front();
    runInputs.pop_front();
    return input;
}

// Drops the oldest inputs of the queue that takeComputerRunInput reads: with three waiting and a
// limit of 2, the third is left for the next poll.
void HeadlessHost::discardQueuedMessages(int limit)
{
    for (int i = 0; i < limit && !runInputs.empty(); ++i)
        runInputs.pop_front();
}

int HeadlessHost::chooseUnitOrder(int menuKind, int, int column, int row, bool& keepSelection)
{
    // The menu is recorded and keepSelection set before the script is checked, so both happen even
    // when no codes are left.
    orderMenus.push_back({menuKind, column, row});
    keepSelection = keepSelectionAnswer;
    if (orderCodes.empty())
        return 4;
    const int code = orderCodes.front();
    orderCodes.erase(orderCodes.begin());
    return code;
}

GameHost& gameHost()
{
    // Looked up on each call; a reference kept by a caller does not follow a later setGameHost.
    return currentHost != nullptr ? *currentHost : builtInHost();
}

void setGameHost(GameHost* host)
{
    // Only the pointer is kept, so the owner must install another host or nullptr before
    // destroying this one.
    currentHost = host;
}

HeadlessHost& headlessHost()
{
    // The built-in host even while another is installed; calls made to that other host are not
    // recorded here.
    return builtInHost();
}
