// The player's account at the online service: the name the service knows him by, the request log
// every operation reports to, and the three account operations.
#pragma once

#include <ostream>
#include <string>

struct OnlineAccount {
    // Null until the online service is opened; every writer of the log tests it first.
    std::ostream* requestLog = nullptr;
    // The logged-in player as the service knows him; games and challenges are judged against it.
    std::string accountName;

    void setAccountNames(std::string name) { accountName = std::move(name); }

    // Whether the service answers and says it is running.
    bool checkServerRunning();
    bool registerAccount(const std::string& login, const std::string& password, const std::string& email);
    // The login goes out twice in a row, as the service expects; the second answer counts.
    bool logInAccount(const std::string& login, const std::string& password);
};
