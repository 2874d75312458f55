// Replacing a file: a save killed half-way leaves the old file whole and a temporary file that the
// next save into the folder (or the next start) removes; a file for the owner alone is never
// readable by others, not even while it is written.
#include "base/replacing_file.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class ReplacingFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device seed;
        folder_ = fs::temp_directory_path() / ("zarvonne-replace-" + std::to_string(seed()) + std::to_string(seed()));
        fs::create_directories(folder_);
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    static std::string content(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void write(const std::string& name, const std::string& text) const { std::ofstream(folder_ / name) << text; }

    // A child that starts replacing `target`, writes half of the new content and is killed there.
    // The id of the dead child.
    pid_t killedMidSave(const fs::path& target) const
    {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ReplacingFile file;
            if (file.create(target) && ::write(file.descriptor(), "half of", 7) == 7) {
                ::write(ready[1], "x", 1);
            }
            for (;;) {
                ::pause();
            }
        }
        ::close(ready[1]);
        char byte = 0;
        EXPECT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        return child;
    }

    fs::path folder_;
};

TEST_F(ReplacingFileTest, SaveKilledMidWay_LeavesTheOldFileAndItsLeftoverIsRemovedByTheNextSave)
{
    const fs::path target = folder_ / "game.sal";
    write("game.sal", "old game");
    const pid_t dead = killedMidSave(target);
    const fs::path leftover = folder_ / ("game.sal.tmp-" + std::to_string(dead) + "-1");
    ASSERT_TRUE(fs::exists(leftover));
    EXPECT_EQ(content(target), "old game");

    // The next save of any file into the folder clears it.
    ASSERT_TRUE(replaceFileContent(folder_ / "other.sce", "other", 5));
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_EQ(content(target), "old game");
    EXPECT_EQ(content(folder_ / "other.sce"), "other");
}

TEST_F(ReplacingFileTest, StartUpClearing_RemovesOnlyThisProgramsLeftoversOfDeadProcesses)
{
    const pid_t dead = killedMidSave(folder_ / "a.sce");
    const std::string deadId = std::to_string(dead);
    const std::string liveId = std::to_string(::getppid());  // the test runner's parent runs
    // Named like a leftover of a dead process but not exactly, or of a live one, or not a file.
    const char* keep[] = {"a.sce.tmp-", "b.sce.tmp-1", ".tmp-1-1", "c.sce.tmp-01-1", "d.sce.tmp-1-01", "e.sce.tmp-x-1",
                          "f.sce.tmp-1-1x", "g.sce.tmp--1-1"};
    for (const char* name : keep) {
        write(name, "keep");
    }
    write("h.sce.tmp-" + liveId + "-3", "running");
    write("i.sce.tmp-" + std::to_string(::getpid()) + "-3", "this process");
    fs::create_directory(folder_ / ("j.sce.tmp-" + deadId + "-2"));
    fs::create_symlink(folder_ / "b.sce.tmp-1", folder_ / ("k.sce.tmp-" + deadId + "-2"));
    write("l.sce.tmp-" + deadId + "-7", "dead");

    EXPECT_EQ(removeStaleTemporaryFiles(folder_), 2);  // a.sce's and l.sce's
    EXPECT_FALSE(fs::exists(folder_ / ("a.sce.tmp-" + deadId + "-1")));
    EXPECT_FALSE(fs::exists(folder_ / ("l.sce.tmp-" + deadId + "-7")));
    for (const char* name : keep) {
        EXPECT_TRUE(fs::exists(folder_ / name)) << name;
    }
    EXPECT_TRUE(fs::exists(folder_ / ("h.sce.tmp-" + liveId + "-3")));
    EXPECT_TRUE(fs::exists(folder_ / ("i.sce.tmp-" + std::to_string(::getpid()) + "-3")));
    EXPECT_TRUE(fs::is_directory(folder_ / ("j.sce.tmp-" + deadId + "-2")));
    EXPECT_TRUE(fs::is_symlink(folder_ / ("k.sce.tmp-" + deadId + "-2")));
}

TEST_F(ReplacingFileTest, OwnerOnly_FromTheFirstByte)
{
    const mode_t mask = ::umask(022);
    struct Case {
        const char* name;
        ReplaceOptions options;
        mode_t existing;  // 0: no old file
        mode_t expected;
    };
    const Case cases[] = {
        {"new shared", {}, 0, 0644},
        {"new owner only", {.ownerOnly = true}, 0, 0600},
        {"old 0664 kept", {}, 0664, 0664},
        {"old 0644 made owner only", {.ownerOnly = true}, 0644, 0600},
    };
    for (const Case& c : cases) {
        const fs::path target = folder_ / (std::string(c.name) + ".ini");
        if (c.existing != 0) {
            write(target.filename().string(), "old");
            ::chmod(target.c_str(), c.existing);
        }
        ReplacingFile file;
        ASSERT_TRUE(file.create(target, c.options)) << c.name;
        struct stat written {};
        ASSERT_EQ(::fstat(file.descriptor(), &written), 0);
        EXPECT_EQ(written.st_mode & 07777, c.expected) << c.name << " while written";
        ASSERT_TRUE(file.commit()) << c.name;
        struct stat done {};
        ASSERT_EQ(::stat(target.c_str(), &done), 0);
        EXPECT_EQ(done.st_mode & 07777, c.expected) << c.name;
    }
    ::umask(mask);
}

}  // namespace
