// One test of this test program run again as a process of its own (another player's program):
// the environment without the shard settings, plus `variables`; its results come back as
// "key=value" lines in `resultFile`.
#pragma once

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace zarvonne::test {

// The "key=value" lines a test run in its own process handed back; none when the file is missing.
inline std::map<std::string, std::string> readOwnProcessResult(const std::string& resultFile)
{
    std::map<std::string, std::string> values;
    std::ifstream lines(resultFile);
    for (std::string line; std::getline(lines, line);)
        if (const auto eq = line.find('='); eq != std::string::npos)
            values[line.substr(0, eq)] = line.substr(eq + 1);
    return values;
}

// `prefix`: the variables of the parent that the child must not inherit (its own are given).
inline std::map<std::string, std::string> runTestInOwnProcess(const std::string& testName, const std::string& prefix,
                                                              const std::vector<std::string>& variables,
                                                              const std::string& resultFile)
{
    std::vector<std::string> args = {"/proc/self/exe", "--gtest_brief=1", "--gtest_filter=" + testName};
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
        if (std::string_view(*e).rfind("GTEST_", 0) != 0 && std::string_view(*e).rfind(prefix, 0) != 0)
            env.emplace_back(*e);
    env.insert(env.end(), variables.begin(), variables.end());
    std::vector<char*> argv, envp;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv.data(), envp.data()) != 0) {
        ADD_FAILURE() << testName << " did not start";
        return {};
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << testName << " failed in its own process";
    return readOwnProcessResult(resultFile);
}

// What a test run by runTestInOwnProcess hands back.
inline void writeOwnProcessResult(const std::string& resultFile, const std::map<std::string, std::string>& values)
{
    std::ofstream out(resultFile, std::ios::trunc);
    for (const auto& [k, v] : values)
        out << k << '=' << v << '\n';
}

}  // namespace zarvonne::test
