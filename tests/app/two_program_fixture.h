// Games that pass between programs: each program is this test program run again as a process of
// its own (its own home, the real start-up), given a step and the files it reads and writes; only
// files pass between them. The fixture drives one program: started at its entry screen, every
// modal box answered as a player answers it (BoxAnswers) while a command runs, the file dialogs
// given paths in order. The game's tables are compared by the names the game file gives them.
#pragma once

#include "real_startup_fixture.h"

#include "box_answers.h"

#include "support/own_process.h"

#include "dialogs/information/start_dialog.h"
#include "files/game_file_layout.h"
#include "platform/file_dialogs.h"

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#if defined(ZARVONNE_SCENARIOS_DIR) && defined(ZARVONNE_PROGRAM_FILE)

namespace two_programs {

inline std::uint64_t hashBytes(const void* data, std::size_t size, std::uint64_t h = 1469598103934665603ull)
{
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
        h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

template <typename Byte = char>
std::vector<Byte> fileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return std::vector<Byte>(bytes.begin(), bytes.end());
}

// The stream inside a saved (gzip) game file; empty when it cannot be read.
template <typename Byte = char>
std::vector<Byte> gunzip(const std::filesystem::path& path)
{
    std::vector<Byte> bytes;
    gzFile in = gzopen(path.c_str(), "rb");
    if (in == nullptr)
        return bytes;
    unsigned char buffer[65536];
    for (int n; (n = gzread(in, buffer, sizeof buffer)) > 0;)
        bytes.insert(bytes.end(), buffer, buffer + n);
    gzclose(in);
    return bytes;
}

// Every table of the game in memory that the game file stores, by its name in the file, hashed;
// `blank` may clear fields of a copy first (what two plays may hold differently by right).
inline std::map<std::string, std::string> gameTableHashes(
    const std::function<void(std::string_view name, std::vector<std::uint8_t>& bytes)>& blank = {})
{
    std::map<std::string, std::string> hashes;
    for (const GameFileField& field : gameFileFields()) {
        if (field.memory == nullptr)
            continue;
        const std::span<std::uint8_t> memory = field.memory();
        std::vector<std::uint8_t> bytes(memory.begin(), memory.end());
        if (blank)
            blank(field.name, bytes);
        hashes["table." + std::string(field.name)] = std::to_string(hashBytes(bytes.data(), bytes.size()));
    }
    return hashes;
}

// The names of the tables whose hashes differ between two programs' results, in file order.
inline std::vector<std::string> differingTables(const std::map<std::string, std::string>& a,
                                                const std::map<std::string, std::string>& b)
{
    std::vector<std::string> names;
    for (const GameFileField& field : gameFileFields()) {
        const std::string key = "table." + std::string(field.name);
        const auto x = a.find(key);
        const auto y = b.find(key);
        if (x == a.end() && y == b.end())
            continue;
        if (x == a.end() || y == b.end() || x->second != y->second)
            names.push_back(std::string(field.name));
    }
    return names;
}

// A variable of this program's step (given by runProgram), empty when not given.
inline std::string stepValue(const std::string& name)
{
    const char* value = std::getenv(("ZARVONNE_STEP_" + name).c_str());
    return value != nullptr ? value : "";
}

}  // namespace two_programs

class TwoProgramTest : public RealStartupTest {
protected:
    void TearDown() override
    {
        answering_ = false;
        platform::setFileDialogScript(nullptr);
        RealStartupTest::TearDown();
    }

    // Every modal box answered as a player would while `action` runs, and while what it left
    // queued is handled (a box that comes up last, like the end of the game's, is answered too).
    void answering(const std::function<void()>& action)
    {
        answerBoxes();
        action();
        handlePending();
        answering_ = false;
        stopIdleSteps();
    }
    // The answering begun for a command that never returns to the test's loop (the program is
    // told to close); stopIdleSteps ends it.
    void answerBoxes()
    {
        answering_ = true;
        whenIdle([this] { answerTopBox(); });
    }
    void command(int id)
    {
        answering([id] { send(platform::WM_COMMAND, static_cast<std::uintptr_t>(id)); });
    }

    // The file dialogs' answers in order; none once they are used up.
    void chooseFiles(std::vector<std::string> paths)
    {
        files_ = std::deque<std::string>(paths.begin(), paths.end());
        platform::setFileDialogScript([this](const platform::FileDialogRequest&) -> std::optional<std::string> {
            if (files_.empty())
                return std::nullopt;
            std::string next = files_.front();
            files_.pop_front();
            return next;
        });
    }

    // `testName` run as a program of its own for `step`, reading IN and writing OUT (and any
    // further NAME=value given): its "key=value" results. The child reads them with stepValue.
    std::map<std::string, std::string> runProgram(const std::string& testName, const std::string& step,
                                                  const std::filesystem::path& in, const std::filesystem::path& out,
                                                  const std::vector<std::string>& more = {})
    {
        const std::filesystem::path result = home_ / (step + "-" + std::to_string(++programsRun_) + ".result");
        std::vector<std::string> variables = {"ZARVONNE_STEP_STEP=" + step, "ZARVONNE_STEP_IN=" + in.string(),
                                              "ZARVONNE_STEP_OUT=" + out.string(),
                                              "ZARVONNE_STEP_RESULT=" + result.string()};
        for (const std::string& v : more)
            variables.push_back("ZARVONNE_STEP_" + v);
        return zarvonne::test::runTestInOwnProcess(testName, "ZARVONNE_STEP_", variables, result.string());
    }
    // The scenario a designer makes in the window (ScenarioEndStateTest.OneProgram's "build" step,
    // a program of its own) and what that program handed back. The test run makes it once, before
    // the tests that play it, and names the file in ZARVONNE_MADE_SCENARIO with the results beside
    // it (".result"); a test run without it makes the scenario into `folder`.
    std::pair<std::filesystem::path, std::map<std::string, std::string>> madeScenario(const std::filesystem::path& folder)
    {
        if (const char* made = std::getenv("ZARVONNE_MADE_SCENARIO"); made != nullptr && *made != '\0')
            return {made, zarvonne::test::readOwnProcessResult(std::string(made) + ".result")};
        const std::filesystem::path file = folder / "Made Here.sce";
        return {file, runProgram("ScenarioEndStateTest.OneProgram", "build", {}, file)};
    }
    // What this program hands back to the one that ran it.
    static void writeResult(const std::map<std::string, std::string>& values)
    {
        zarvonne::test::writeOwnProcessResult(two_programs::stepValue("RESULT"), values);
    }

    BoxAnswers boxes;
    std::deque<std::string>& typed = boxes.typed;  // the prompts' answers in order
    std::deque<int>& keys = boxes.keys;            // the questions' buttons in order
    std::vector<std::string>& seen = boxes.seen;   // what each box showed
    int promptsSeen() const { return boxes.promptsSeen(); }
    std::string seenText() const { return boxes.seenText(); }

private:
    void answerTopBox()
    {
        if (!answering_)
            return;
        boxes.answer(topDialog());
        whenIdle([this] { answerTopBox(); });
    }

    bool answering_ = false;
    int programsRun_ = 0;
    std::deque<std::string> files_;
};

#endif
