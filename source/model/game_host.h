// The game's one way out to the user and the machine: alerts, questions, logs, documents, time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Game code (model to opponent, files, text) never includes the toolkit; the application shell
// installs a host that shows boxes and writes the text log, tests install a headless one.
class GameHost {
public:
    virtual ~GameHost() = default;

    // The program's own message box; "|" separates the lines of `text`.
    virtual void showAlert(std::string_view title, std::string_view text) = 0;
    // A yes/no question box; true for yes.
    virtual bool askYesNo(std::string_view title, std::string_view text) = 0;
    // One line of the text log under its category prefix (such as "Combat   :").
    virtual void logLine(std::string_view category, std::string_view line) = 0;
    // Opens a document with the desktop's associated program; false when it could not.
    virtual bool openDocument(const std::string& path) = 0;
    // Monotonic milliseconds.
    virtual std::uint64_t tickCount() = 0;
};

// Records everything and answers questions from a script; the default host until the shell
// installs its own, and the host of every test.
class HeadlessHost : public GameHost {
public:
    struct Alert {
        std::string title;
        std::string text;
    };
    struct LogEntry {
        std::string category;
        std::string line;
    };

    std::vector<Alert> alerts;
    std::vector<Alert> questions;
    std::vector<LogEntry> log;
    std::vector<std::string> openedDocuments;
    bool answerYes = true;     // the answer to every question
    std::uint64_t ticks = 0;   // advanced by tests; tickCount() returns it

    void showAlert(std::string_view title, std::string_view text) override;
    bool askYesNo(std::string_view title, std::string_view text) override;
    void logLine(std::string_view category, std::string_view line) override;
    bool openDocument(const std::string& path) override;
    std::uint64_t tickCount() override;

    void clear();
};

// The host in force; never null (a process-wide HeadlessHost until setGameHost is called).
GameHost& gameHost();
// Installs `host` (not owned); nullptr restores the built-in headless host.
void setGameHost(GameHost* host);
// The built-in headless host, for tests that inspect what the game said.
HeadlessHost& headlessHost();
