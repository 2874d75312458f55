// The one road to the online service: the HTTP handle with its cookies, the sender that builds each
// request's URL and body and judges the reply, the texts that describe the last exchange, and the
// request log "json.log" with its reports.
#pragma once

#include <ostream>
#include <string>

// What the last exchange left behind; every request replaces it.
struct OnlineExchange {
    std::string lastUrl;
    std::string rawReply;
    std::string resultLine;
    std::string jsonText;
    std::string errorCode;
    std::string errorComment;
    bool succeeded = false;
    long httpStatus = 0;
    // The service files the game's requests under these two path segments.
    std::string pathSegment1 = "DADI2";
    std::string pathSegment2 = "zarvonne_iv_pc";
    std::string identity;
};
const OnlineExchange& onlineExchange();

// Once at start-up: the library, the one handle and its in-memory cookie engine. Safe to repeat.
void startHttpClient();
// At exit: the handle with its cookies and the library.
void stopHttpClient();

// What a request carries beyond the query, file and summary.
struct RequestExtras {
    // Sent as an application/x-www-form-urlencoded POST body (login and registration).
    std::string formBody;
    // Sent in the header "X-Challenge-Password", percent-encoded.
    std::string challengePassword;
    // Sends an empty game file where no file is named: its size and checksum go out as 0.
    bool emptyGameFile = false;
};

// One exchange with the service. `endpoint` is the endpoint with its query; a file path is sent
// (or, with `download`, receives the reply) and a summary text travels in the body, both with
// their sizes and checksums in the query. `method` only names the builder's intent: a body makes
// a POST. True exactly when the transfer worked, the HTTP status is below 400 and the reply's
// first line is "0".
bool sendServerRequest(bool download, bool listCookies, const std::string& endpoint, const std::string& method,
                       const std::string& miscData, const std::string& filePath, const RequestExtras& extras = {});

std::string lastRequestUrl();
std::string lastResultLine();
std::string lastErrorCode();
std::string lastErrorComment();
std::string lastJsonText();

// A failure the caller finds in a reply the sender accepted (a list that is no list).
void setLastErrorComment(std::string comment);

void setServerPath(const std::string& segment1, const std::string& segment2, const std::string& identity);

// Opens (and empties) "json.log" in the document folder, readable by its owner only; on the first
// call also sets the client up (path segments, login state 1).
void openOnlineService();
void closeRequestLog();
// The last request's report: "Request:", on failure "Line:", "Error:" and "Comment:", then
// "Results:". Nothing without a log; passwords and control characters never reach it.
void writeRequestReport(std::ostream* log);
