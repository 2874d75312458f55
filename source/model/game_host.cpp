// The host in force and the headless host.
#include "model/game_host.h"

namespace {
// Records the game's messages in lists and hands out the host in force through one process-wide
// pointer. That pointer starts at the built-in host, so gameHost() works before a shell installs
// its own.
HeadlessHost builtInHost;
GameHost* currentHost = &builtInHost;
}  // namespace

void HeadlessHost::showAlert(std::string_view title, std::string_view text)
{
    // The views are copied, because the caller's text need not outlive the call.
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

void HeadlessHost::clear()
{
    alerts.clear();
    questions.clear();
    log.clear();
    openedDocuments.clear();
    answerYes = true;
    ticks = 0;
}

GameHost& gameHost()
{
    return *currentHost;
}

void setGameHost(GameHost* host)
{
    // Later calls dereference this pointer, so an installed host must stay alive until it is
    // replaced.
    currentHost = host != nullptr ? host : &builtInHost;
}

HeadlessHost& headlessHost()
{
    return builtInHost;
}
