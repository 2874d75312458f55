// Hostile files of every kind the program reads, made on the spot from the sample scenario and
// the program's own writers: each with the one line the file check must print for it.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/xml_helpers.h"
#include "files/editor_side_files.h"
#include "files/game_saves.h"
#include "files/side_text_files.h"
#include "files_test_support.h"
#include "game_file_test_support.h"
#include "loader_test_support.h"
#include "model/scenario_state.h"

namespace hostile_files {

namespace fs = std::filesystem;

// One case: a file name, the line expected for it and the function that makes it. The maker may
// leave something other than a file at the path: folder.sce becomes a folder, and missing.sce is
// not made at all.
struct HostileFile {
    std::string name;     // in the folder; its extension picks the reader
    std::string verdict;  // the whole line; "{folder}" stands for the folder's path
    std::function<void(const fs::path&)> make;
};

// Changes only the first place where `from` occurs. When it is absent the text comes back
// unchanged and no error is raised, so a sample that no longer holds the attribute shows up only
// as a verdict that does not match.
inline std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The sample scenario's exchange file with one piece of its text replaced.
inline std::function<void(const fs::path&)> sampleExchange(const fs::path& sample, std::string from, std::string to)
{
    // Captured by value, because the function is called long after the arguments of sampleExchange
    // are gone. The sample is read at that moment, not when the list is built.
    return [=](const fs::path& path) {
        const std::vector<std::uint8_t> bytes = files_test::readWholeFile(sample);
        files_test::writeWholeFile(path, replaced(std::string(bytes.begin(), bytes.end()), from, to));
    };
}

// Writes the content as it stands, with no line end added, so text("") makes a file of no bytes.
inline std::function<void(const fs::path&)> text(std::string content)
{
    return [=](const fs::path& path) { files_test::writeWholeFile(path, content); };
}

// The loader tests' small game with one change, saved as `kind`.
inline std::function<void(const fs::path&)> savedGame(int kind, std::function<void()> change)
{
    // This replaces the game in memory. The change has to come after buildGame, which would
    // otherwise overwrite it, and it stays in memory until something else resets it.
    return [=](const fs::path& path) {
        loader_test::buildGame();
        change();
        writeGameFileQuietly(kind, path);
    };
}

// The sample scenario's decompressed stream, changed, compressed again.
inline std::function<void(const fs::path&)> sampleScenario(const fs::path& sample,
                                                           std::function<void(std::vector<std::uint8_t>&)> change)
{
    // The change sees decompressed bytes, so offsets and sizes are those of the stream.
    // Compressing again gives a well-formed gzip file, so the reader gets past decompression and
    // meets the changed content itself.
    return [=](const fs::path& path) {
        std::vector<std::uint8_t> bytes = game_file_test::gunzipFile(sample);
        change(bytes);
        loader_test::writeGzip(path, bytes);
    };
}

inline void putVersion(std::vector<std::uint8_t>& bytes, std::int32_t version)
{
    // The version is four bytes at offset 284 of the decompressed stream, copied in the machine's
    // own byte order. The stream must hold at least 288 bytes, as nothing here checks its length.
    std::memcpy(bytes.data() + 284, &version, 4);
}

// A file of `size` bytes that takes no room on the disk.
inline void sparseFile(const fs::path& path, std::uintmax_t size)
{
    // The file starts like an exchange file, and resize_file extends it with zero bytes that file
    // systems with sparse files do not store. A file over the size limit thus costs neither time
    // nor space to make.
    files_test::writeWholeFile(path, std::string("<GAME>"));
    fs::resize_file(path, size);
}

// The binary side file the editor writes, cut to its first `keep` bytes.
inline std::function<void(const fs::path&)> cutSideFile(std::function<bool(const fs::path&)> write, std::size_t keep)
{
    // Needs a game in memory for the editor's writer to save, hence buildGame first. The whole
    // file is written to the path, read back and then replaced by its shortened form.
    return [=](const fs::path& path) {
        loader_test::buildGame();
        write(path);
        std::vector<std::uint8_t> bytes = files_test::readWholeFile(path);
        // Without the min, a file shorter than `keep` would be padded with zeros instead of left
        // as it is.
        bytes.resize(std::min(bytes.size(), keep));
        files_test::writeWholeFile(path, bytes);
    };
}

// Every case. `sample` is the sample scenario, `sampleSource` its exchange file.
inline std::vector<HostileFile> hostileFiles(const fs::path& sample, const fs::path& sampleSource)
{
    // Shared by huge.gam and huge.evt, which are both made one byte over the limit. Building the
    // text from the constant keeps it right when the limit changes.
    const std::string tooLarge =
        "REFUSED Error: File larger than " + std::to_string(kLargestXmlFileBytes) + " bytes";
    // Building the list makes no file: each is made when its `make` is called with a path. The
    // verdicts are compared as whole lines, so a changed message or range in the program has to be
    // changed here too. Out-of-range cases use values just past the limit, such as version 152
    // against 151, or the extremes of a 32-bit integer. colours.col is the one case that must be
    // accepted.
    std::vector<HostileFile> files = {
        // Game files.
        {"empty.sce", "REFUSED not a game file: no known header", text("")},
        {"notes.sce", "REFUSED not a game file: no known header", text("notes of a meeting\n")},
        {"newer.sce", "REFUSED version 152 is newer than this program (151)",
         sampleScenario(sample, [](auto& bytes) { putVersion(bytes, 152); })},
        {"ancient.sce",
         "REFUSED version 20 is older than the oldest this program reads (" + std::to_string(kOldestReadableVersion) + ")",
         sampleScenario(sample, [](auto& bytes) { putVersion(bytes, 20); })},
        {"cut.sce", "REFUSED cannot read item 5 (unitTable)",
         sampleScenario(sample, [](auto& bytes) { bytes.resize(bytes.size() / 2); })},
        {"month.sce", "REFUSED calendar start month 99 is out of range 0 to 11",
         savedGame(kFileScenario, [] { scenarioCalendar.startMonth = 99; })},
        {"turns.sal", "REFUSED calendar turns 2147483647 is out of range 0 to 9999",
         savedGame(kFileSavedGame, [] { scenarioCalendar.currentTurn = INT_MAX; })},
        {"scale.pbl", "REFUSED map scale -3 is out of range 0 to 11",
         savedGame(kFileTurn, [] { scenarioEnvironment.scale = -3; })},
        {"folder.sce", "REFUSED cannot read: a folder", [](const fs::path& path) { fs::create_directory(path); }},
        {"missing.sce", "REFUSED cannot read: no such file", [](const fs::path&) {}},
        {"notes.txt", "REFUSED not a file this program reads: unknown extension", text("notes")},

        // Exchange files.
        {"month.gam", "REFUSED calendar start month 99 is out of range 0 to 11",
         sampleExchange(sampleSource, "startMonth=\"5\"", "startMonth=\"99\"")},
        {"day.gam", "REFUSED calendar start day -2147483648 is out of range 0 to 31",
         sampleExchange(sampleSource, "startDay=\"15\"", "startDay=\"-2147483648\"")},
        {"final.gam", "REFUSED calendar turns 2147483647 is out of range 0 to 9999",
         sampleExchange(sampleSource, "finalTurn=\"11\"", "finalTurn=\"2147483647\"")},
        {"zone.gam", "REFUSED climate zone 7 is out of range 0 to 2",
         sampleExchange(sampleSource, "zone=\"0\"", "zone=\"7\"")},
        {"nomap.gam", "REFUSED GAME holds no MAP", text("<GAME><CALENDAR turnLength=\"2\"/></GAME>")},
        {"blanks.gam", "REFUSED Error: No elements found at line 1, column 4097",
         text(std::string(4096, ' '))},
        {"events.gam", "REFUSED Error: First Tag not found: the first tag should be GAME", text("<EVENTS/>")},
        {"huge.gam", tooLarge, [](const fs::path& path) { sparseFile(path, kLargestXmlFileBytes + 1); }},
        {"nomap.mml", "REFUSED GAME holds no MAP", text("<GAME><HEADER name=\"x\"/></GAME>")},

        // Side text files.
        {"place.evt", "REFUSED EVENT 3: X 99999999 is out of range",
         text("<EVENTS><EVENT ID=\"3\" TRIGGER=\"Turn\" EFFECT=\"News only\" X=\"99999999\"/></EVENTS>")},
        {"game.evt", "REFUSED Error: First Tag not found: the first tag should be EVENTS", text("<GAME/>")},
        {"huge.evt", tooLarge, [](const fs::path& path) { sparseFile(path, kLargestXmlFileBytes + 1); }},
        {"parent.oob", "REFUSED UNIT 1 of FORCE 1: PARENT 0 is out of range",
         text("<GAME><OOB><FORCE ID=\"1\" NAME=\"A\"><FORMATION_UNASSIGNED><UNIT ID=\"1\" NAME=\"U\" PARENT=\"0\"/>"
              "</FORMATION_UNASSIGNED></FORCE></OOB></GAME>")},
        {"colours.col", "OK unit-colours read",
         text("<GAME><ICONCOLOR><COLOR ID=\"3\" MainBackground=\"-1\" Numbers=\"2147483647\"/></ICONCOLOR></GAME>")},
        {"track.ai", "REFUSED FORMATION 1 of FORCE 1, OBJECTIVE 1 of TRACK 1: X 5000 is out of range",
         text("<GAME><OOB><FORCE ID=\"1\"><FORMATION ID=\"1\"><OBJECTIVES TRACK=\"1\"><OBJECTIVE ID=\"1\" X=\"5000\" "
              "Y=\"1\"/></OBJECTIVES></FORMATION></FORCE></OOB></GAME>")},

        // Binary side files.
        {"empty.unt", "REFUSED {folder}/empty.unt: it cannot be opened", text("")},
        {"cut.ool", "REFUSED {folder}/cut.ool: it is cut short or damaged", cutSideFile(writeOobSideFile, 4000)},
        {"wrong.mal", "REFUSED Map Size: This map file is the wrong size.", text(std::string(12, '\x01'))},
    };
    // Permission bits do not stop the superuser, so the case is left out there: the file would
    // simply be read and the verdict would not match.
    if (::geteuid() != 0) {  // the superuser reads any file
        files.push_back({"locked.sce", "REFUSED cannot read: permission denied", [sample](const fs::path& path) {
                             // The content has to be written before the mode is taken away, since
                             // a file of mode 0 can no longer be opened for writing. The copy is a
                             // whole, readable scenario, so the permission is the only reason to
                             // refuse it.
                             files_test::writeWholeFile(path, files_test::readWholeFile(sample));
                             ::chmod(path.c_str(), 0);
                         }});
    }
    // The makers own copies of the paths and texts they use, so the list stays usable after the
    // arguments of this call are gone.
    return files;
}

}  // namespace hostile_files
