// The HTTP exchange with the online service through libcurl.
#include "pbem/online_http.h"

#include "files/program_folders.h"
#include "pbem/online_client.h"
#include "pbem/online_log_text.h"
#include "pbem/online_reply.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <vector>

namespace {

// The one record of the latest request, created on first use. Each sendServerRequest overwrites
// it, and the accessors below read from it, so results must be fetched before the next request.
OnlineExchange& exchange()
{
    static OnlineExchange state;
    return state;
}

// Returns a reference so that startHttpClient and stopHttpClient can replace the handle. Null
// means the client is not started.
CURL*& httpHandle()
{
    static CURL* handle = nullptr;
    return handle;
}

// Set after curl_global_init has succeeded, so that stopHttpClient calls the matching cleanup just
// once.
bool& globalStarted()
{
    static bool started = false;
    return started;
}

// Collects one reply up to its limit. The tooLarge flag is needed because libcurl reports a chunk
// refused here as a plain write error, which would not tell the user why the transfer stopped.
struct ReplyBuffer {
    std::string bytes;
    // With the default of 0 any data is refused, so the limit must be set before the transfer
    // starts.
    std::size_t limit = 0;
    bool tooLarge = false;
};

// libcurl calls this for each piece of the reply. Returning a number other than the length
// received makes it abort the transfer, and that is how both failures below stop the download.
size_t collectReplyChunk(char* data, size_t size, size_t count, void* target)
{
    auto& reply = *static_cast<ReplyBuffer*>(target);
    const std::size_t length = size * count;
    // Comparing with the room left avoids a sum that could overflow. The subtraction cannot wrap,
    // since the stored size never passes the limit: with a limit of 1048576 and 1048000 bytes
    // stored, 576 more fit and 577 are refused.
    if (length > reply.limit - reply.bytes.size()) {
        reply.tooLarge = true;
        return 0;
    }
    // An exception must not travel through libcurl's C code, so running out of memory becomes an
    // aborted transfer.
    try {
        reply.bytes.append(data, length);
    } catch (const std::bad_alloc&) {
        std::fputs("Failed to allocate memory.\n", stderr);
        return 0;
    }
    return length;
}

// libcurl's trace with the debug setting: what happens and the headers, never a body, a cookie or
// the challenge password.
int traceWithoutSecrets(CURL*, curl_infotype type, char* data, size_t size, void*)
{
    // Sent and received bodies and the raw TLS data arrive under other types and are dropped here.
    if (type != CURLINFO_TEXT && type != CURLINFO_HEADER_IN && type != CURLINFO_HEADER_OUT)
        return 0;
    const char* prefix = type == CURLINFO_TEXT ? "* " : type == CURLINFO_HEADER_IN ? "< " : "> ";
    std::string_view text(data, size);
    // One call may bring several header lines at once, so each line is checked by itself. The data
    // is not null-terminated, which is why its size is used.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // The lower-case copy is for matching alone. It has the same length as the line, so
        // positions found in it also fit the original.
        std::string lower;
        for (const char c : line)
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::string shown;
        // Keeps the header's name up to the colon and hides the rest: "Set-Cookie: a=b" is shown
        // as "Set-Cookie: ***".
        if (lower.starts_with("cookie:") || lower.starts_with("set-cookie:") ||
            lower.starts_with("x-challenge-password:"))
            shown = std::string(line.substr(0, line.find(':') + 1)) + " ***";
        else if (const std::size_t cookie = lower.find("cookie"); cookie != std::string::npos)
            // libcurl's own notes on cookies ("Added cookie session=...") carry the value.
            shown = std::string(line.substr(0, cookie + 6)) + " ***";
        else
            shown = withoutControlChars(redactSecrets(line));
        if (!shown.empty())
            std::fprintf(stderr, "%s%s\n", prefix, shown.c_str());
    }
    return 0;
}

// Whether the service's address may be used; the reason when not.
bool addressAllowed(const std::string& url, std::string& reason)
{
    // An empty address gets its own message, which tells a missing setting apart from a wrong one.
    if (url.empty()) {
        reason = "No online service is configured.";
        return false;
    }
    std::string lower;
    for (const char c : url)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The scheme is tested on the lower-case copy, so capital letters in the address make no
    // difference.
    const bool https = lower.starts_with("https://");
    if (!https && !lower.starts_with("http://")) {
        reason = "The online service address must begin with https://.";
        return false;
    }
    // The authority runs from after "://" to the first slash, question mark or hash, or to the end
    // of the text when there is none of them.
    const std::size_t hostStart = lower.find("://") + 3;
    const std::size_t hostEnd = lower.find_first_of("/?#", hostStart);
    std::string authority = lower.substr(hostStart, hostEnd == std::string::npos ? std::string::npos
                                                                                 : hostEnd - hostStart);
    // An "@" is refused because the text before it would be a user name and not the host. Blanks
    // and line breaks are refused anywhere in the address, and the host may be followed directly
    // by a path but not by a query or fragment.
    if (authority.empty() || authority.find('@') != std::string::npos ||
        url.find_first_of(" \t\r\n") != std::string::npos || (hostEnd != std::string::npos && lower[hostEnd] != '/')) {
        reason = "The online service address is not a plain web address.";
        return false;
    }
    std::string host = authority;
    // A bracketed IPv6 host is cut after its closing bracket, because its own colons would mislead
    // the port split: "[::1]:8080" gives "[::1]". Other hosts end at the first colon, so
    // "localhost:8080" gives "localhost".
    if (host.starts_with('['))
        host = host.substr(0, host.find(']') + 1);
    else
        host = host.substr(0, host.find(':'));
    if (!https && host != "127.0.0.1" && host != "[::1]" && host != "localhost") {
        reason = "The online service address must begin with https:// (http:// only reaches this machine).";
        return false;
    }
    return true;
}

// False means the file could not be opened, with bytes left as they were, or that reading broke
// off. An empty file is a success with empty bytes.
bool readWholeFile(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Writes the bytes under a temporary name beside the target and renames it when complete, so a
// failed download never leaves half a file under the real name.
bool writeFileWhole(const std::string& path, const std::string& bytes)
{
    const std::string temporary = path + ".part";
    {
        // Truncating discards what an earlier interrupted write may have left under the temporary
        // name.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing comes before the test because buffered bytes may be written only then, so a full
        // disk can show up this late. The same test also catches a file that could not be opened.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    // Both names lie in the same folder, so the rename stays within one file system, and on POSIX
    // it replaces an existing target in one step.
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

// Empty fields are kept, so a column keeps its index: "a", two tabs and "b" give three fields with
// an empty one in the middle. A line without tabs gives one field.
std::vector<std::string> splitAtTabs(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}

// The cookie list, or false when libcurl cannot give it; the caller goes on without it.
bool cookieList(curl_slist*& list)
{
    // True with a null list means that there are no cookies. A list that is returned belongs to
    // the caller, who frees it with curl_slist_free_all.
    list = nullptr;
    const CURLcode code = curl_easy_getinfo(httpHandle(), CURLINFO_COOKIELIST, &list);
    if (code != CURLE_OK) {
        std::fprintf(stderr, "Curl curl_easy_getinfo failed: %s\n", curl_easy_strerror(code));
        return false;
    }
    return true;
}

// A cookie line's name alone: the value is the session and is never printed.
std::string cookieName(const std::string& line)
{
    // libcurl lists cookies in the Netscape file format: domain, subdomain flag, path, secure
    // flag, expiry, name and value, separated by tabs. Index 5 is thus the name, and a shorter
    // line is shown as "?".
    const std::vector<std::string> fields = splitAtTabs(line);
    return fields.size() >= 6 ? withoutControlChars(fields[5]) : std::string("?");
}

bool printCookieList()
{
    std::fputs("Cookies, curl knows:\n", stdout);
    curl_slist* list = nullptr;
    if (!cookieList(list))
        return false;
    int number = 1;
    for (const curl_slist* c = list; c != nullptr; c = c->next)
        std::printf("[%d]: %s\n", number++, cookieName(c->data).c_str());
    if (list == nullptr)
        std::fputs("(none)\n", stdout);
    curl_slist_free_all(list);
    return true;
}

// Hands the first cookie back to libcurl as a plain Set-Cookie line, which keeps the session for
// the requests after the login.
bool reimportFirstCookie()
{
    std::fputs("Cookies, curl knows:\n", stdout);
    curl_slist* list = nullptr;
    if (!cookieList(list))
        return false;
    if (list == nullptr) {
        std::fputs("(none)\n", stdout);
        return true;
    }
    // The line is copied because freeing the list also frees its text.
    const std::string line = list->data;
    curl_slist_free_all(list);
    std::printf("[%d]: %s\n", 1, cookieName(line).c_str());
    const std::vector<std::string> fields = splitAtTabs(line);
    // The value stands in the seventh field. A shorter line is left as it is, which does not count
    // as a failure.
    if (fields.size() < 7)
        return true;
    std::string domain = fields[0];
    // An HttpOnly cookie's domain carries this mark in the listing; it is no part of the domain.
    constexpr std::string_view kHttpOnly = "#HttpOnly_";
    if (domain.starts_with(kHttpOnly))
        domain.erase(0, kHttpOnly.size());
    // Name, value, path and domain are put together again. A cookie "sid" with the value "42",
    // path "/" and domain ".host" becomes "Set-Cookie: sid=42;path=/;domain=.host".
    const std::string setCookie =
        "Set-Cookie: " + fields[5] + "=" + fields[6] + ";path=" + fields[2] + ";domain=" + domain;
    curl_easy_setopt(httpHandle(), CURLOPT_COOKIELIST, setCookie.c_str());
    return true;
}

// Applies the settings that are the same for every request. It has to run after each
// curl_easy_reset, which puts all options back to their defaults.
void setTransferOptions(CURL* handle, const OnlineSettings& settings)
{
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    // Redirects are not followed, so a 3xx answer comes back as the reply itself.
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to name the host, in addition to the check of its chain
    // above.
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings.testCaFile.empty())
        curl_easy_setopt(handle, CURLOPT_CAINFO, settings.testCaFile.c_str());
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // At least one second, because 0 would select libcurl's own default timeout instead of a short
    // one.
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, static_cast<long>(std::max(1, settings.connectTimeoutSeconds)));
    // Together with the next option this ends a transfer that stays below one byte per second for
    // the set time. A slow one that keeps moving goes on.
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, static_cast<long>(std::max(1, settings.lowSpeedTimeSeconds)));
    // Zero or a negative setting leaves the transfer without an overall time limit.
    if (settings.transferTimeoutMs > 0)
        curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, settings.transferTimeoutMs);
    // libcurl calls the debug function only when verbose output is on, so both options are needed.
    if (settings.debugTrace) {
        curl_easy_setopt(handle, CURLOPT_DEBUGFUNCTION, traceWithoutSecrets);
        curl_easy_setopt(handle, CURLOPT_VERBOSE, 1L);
    }
}

std::size_t replyLimit(const OnlineSettings& settings)
{
    // The setting is held between 1 and 4096 MB, so 0 gives 1048576 bytes. The cast comes before
    // the multiplication because 4096 MB is 4294967296 bytes, too much for a 32-bit int.
    return static_cast<std::size_t>(std::clamp(settings.maxReplyMB, 1, 4096)) * 1024 * 1024;
}

// Empty text gives false, so a caller may look at the first character after a true answer.
bool allDigits(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

const OnlineExchange& onlineExchange()
{
    return exchange();
}

// May be called repeatedly, as each step runs only if it has not been done yet. After a failure
// the handle stays null, sendServerRequest reports that the client is not started, and a later
// call tries again.
void startHttpClient()
{
    if (!globalStarted()) {
        if (curl_global_init(CURL_GLOBAL_ALL) != CURLE_OK)
            return;
        globalStarted() = true;
    }
    if (httpHandle() == nullptr) {
        httpHandle() = curl_easy_init();
        // The cookie engine runs from now on in this handle's memory alone: no cookie file is
        // read or written. It is switched on by handing it an empty cookie header rather than
        // the empty cookie file, whose pending name the reset before every request would drop
        // (and leak) before any transfer started the engine.
        if (httpHandle() != nullptr)
            curl_easy_setopt(httpHandle(), CURLOPT_COOKIELIST, "Set-Cookie:");
    }
}

// The handle has to go before the global cleanup. Its cookies go with it, and so does the login
// session. Both marks are reset, so startHttpClient can run again.
void stopHttpClient()
{
    if (httpHandle() != nullptr) {
        curl_easy_cleanup(httpHandle());
        httpHandle() = nullptr;
    }
    if (globalStarted()) {
        curl_global_cleanup();
        globalStarted() = false;
    }
}

bool sendServerRequest(bool download, bool listCookies, const std::string& endpoint, const std::string&,
                       const std::string& miscData, const std::string& filePath, const RequestExtras& extras)
{
    OnlineExchange& x = exchange();
    const OnlineSettings& settings = onlineClient().settings;
    // The results are cleared before anything can fail, so an early return does not leave the
    // previous request's answer behind. The path segments set by setServerPath stay.
    x.resultLine.clear();
    x.errorCode.clear();
    x.errorComment.clear();
    x.jsonText.clear();
    x.rawReply.clear();
    x.succeeded = false;
    x.httpStatus = 0;

    std::string query;
    std::string fileBytes;
    const bool sendsFile = !download && (!filePath.empty() || extras.emptyGameFile);
    if (sendsFile) {
        if (!filePath.empty() && !readWholeFile(filePath, fileBytes))
            fileBytes.clear();
        // The size and checksum describe the bytes in the body. The text starts with "&" and is
        // appended to the endpoint, which therefore has to bring its own "?".
        query += "&FileSize=" + std::to_string(fileBytes.size()) + "&CRC32=" + std::to_string(crc32OfString(fileBytes));
    }
    if (!miscData.empty())
        query += "&MiscDataLen=" + std::to_string(miscData.size()) +
                 "&MiscDataCRC32=" + std::to_string(crc32OfString(miscData));

    ReplyBuffer reply;
    reply.limit = replyLimit(settings);
    reply.bytes.reserve(4096);

    std::string reason;
    const std::string& address = settings.serviceUrl;
    // Adds a slash only where the address lacks one, so the segments that follow do not start with
    // a doubled slash.
    const std::string base = address.empty() || address.ends_with('/') ? address : address + "/";
    // Stored before the address is checked, so a request report can also show the URL of a refused
    // request.
    x.lastUrl = base + x.pathSegment1 + "/" + x.pathSegment2 + "/" + endpoint + query;
    if (!addressAllowed(address, reason)) {
        x.errorComment = reason;
        return false;
    }
    CURL* handle = httpHandle();
    if (handle == nullptr) {
        x.errorComment = "The online client is not started.";
        return false;
    }

    // The reset keeps the cookies (a test holds it to that); setting the empty cookie file again
    // after it would leak a list entry per request in this libcurl.
    curl_easy_reset(handle);
    curl_easy_setopt(handle, CURLOPT_URL, x.lastUrl.c_str());
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, collectReplyChunk);
    // The handle keeps this pointer to a local variable after the function returns. The reset
    // before the next request drops it, and no transfer runs in between.
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &reply);
    // Lets libcurl stop early when the service announces too large a reply. collectReplyChunk
    // covers replies that come without a stated length.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(reply.limit));
    setTransferOptions(handle, settings);

    std::string body;
    curl_slist* headers = nullptr;
    // A form body takes precedence over a file and over misc data, and it is the one kind of body
    // that gets a content type here.
    const bool sendsForm = !extras.formBody.empty();
    if (sendsForm) {
        body = extras.formBody;
        headers = curl_slist_append(headers, "Content-Type: application/x-www-form-urlencoded");
    } else if (sendsFile || download || !miscData.empty()) {
        // The markers are added only when both parts are sent. The file "AB" with the misc data
        // "x" gives "GAMEFILE=AB{PBEM_SEPARATOR}MISCDATA=x", while the file alone is sent as "AB".
        if (sendsFile && !miscData.empty())
            body = "GAMEFILE=" + fileBytes + "{PBEM_SEPARATOR}" + "MISCDATA=" + miscData;
        else if (sendsFile || download)
            body = fileBytes;
        else
            body = miscData;
    }
    // The password travels in a header and not in the URL, since the URL is printed and written to
    // the request log.
    if (!extras.challengePassword.empty()) {
        const std::string header = "X-Challenge-Password: " + escapeUrlText(extras.challengePassword);
        headers = curl_slist_append(headers, header.c_str());
    }
    // Without one of these, libcurl's default GET is used. A download to a file is a POST even
    // though its body is empty.
    if (sendsForm || sendsFile || (download && !filePath.empty()) || !miscData.empty()) {
        curl_easy_setopt(handle, CURLOPT_POST, 1L);
        // The size is given explicitly because the body may contain zero bytes, at which libcurl
        // would otherwise stop counting.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        // libcurl does not copy this data, so body is declared outside the branches and must stay
        // unchanged until the transfer has ended.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.data());
    }
    if (headers != nullptr)
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);

    const CURLcode code = curl_easy_perform(handle);
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &x.httpStatus);
    // The list is detached from the handle before it is freed, so the handle keeps no pointer to
    // freed memory.
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, nullptr);
    curl_slist_free_all(headers);
    x.rawReply = std::move(reply.bytes);

    std::printf("Request: %s\n", withoutControlChars(redactSecrets(x.lastUrl)).c_str());
    if (listCookies) {
        std::fputs("Cookies Before\n", stdout);
        if (printCookieList() && reimportFirstCookie()) {
            std::fputs("Cookies After\n", stdout);
            printCookieList();
        }
    }
    std::fflush(stdout);

    // The transfer itself failed. Whatever part of the reply had arrived is dropped, so a cut-off
    // reply is neither parsed nor written to the turn file.
    if (code != CURLE_OK) {
        std::fprintf(stderr, "curl_easy_perform() failed: %s\n", curl_easy_strerror(code));
        x.rawReply.clear();
        // There are two ways to be too large: libcurl refused the announced size, or
        // collectReplyChunk ran out of room and set the flag.
        if (reply.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
            x.errorComment = "The service's reply is larger than " + std::to_string(reply.limit / (1024 * 1024)) +
                             " MB.";
        else
            x.errorComment = std::string("The online service could not be reached: ") + curl_easy_strerror(code);
        return false;
    }

    ReplyParts parts = splitReply(x.rawReply);
    x.resultLine = std::move(parts.resultLine);
    x.jsonText = std::move(parts.jsonText);
    // For libcurl an answer such as 404 is a completed transfer, so the status has to be tested
    // here.
    const bool httpFailed = x.httpStatus >= 400;

    if (download) {
        if (httpFailed) {
            x.errorComment = "The service answered with HTTP status " + std::to_string(x.httpStatus) + ".";
            return false;
        }
        // In a download the whole raw reply is the file, with no result line in front to strip.
        if (!filePath.empty() && !writeFileWhole(filePath, x.rawReply)) {
            x.errorComment = "The downloaded turn could not be written.";
            return false;
        }
        // A finished download gets the same "0" that marks success in other replies, in place of
        // the line that splitReply took from the file's bytes.
        x.resultLine = "0";
        x.jsonText.clear();
        x.rawReply.clear();
        x.succeeded = true;
        return true;
    }

    if (!x.jsonText.empty()) {
        ServiceError error = readServiceError(x.jsonText);
        x.errorCode = withoutControlChars(error.code);
        x.errorComment = withoutControlChars(error.comment);
    }
    // Both signs are needed: the line must be exactly "0" and the status below 400.
    x.succeeded = x.resultLine == "0" && !httpFailed;
    // Fills in a comment when the service gave none. A status of 500 names the status even if the
    // line is "0", the line "17" with status 200 gives "code 17", and an empty line or "007"
    // counts as malformed.
    if (!x.succeeded && x.errorComment.empty()) {
        if (httpFailed)
            x.errorComment = "The service answered with HTTP status " + std::to_string(x.httpStatus) + ".";
        else if (allDigits(x.resultLine) && x.resultLine[0] != '0')
            x.errorComment = "The service refused the request (code " + x.resultLine + ").";
        else
            x.errorComment = "The service sent a malformed reply.";
    }
    return x.succeeded;
}

// These accessors return copies, so a caller's string stays unchanged when the next request
// overwrites the record.
std::string lastRequestUrl() { return exchange().lastUrl; }
std::string lastResultLine() { return exchange().resultLine; }
std::string lastErrorCode() { return exchange().errorCode; }
std::string lastErrorComment() { return exchange().errorComment; }
std::string lastJsonText() { return exchange().jsonText; }

// Replaces the comment that the login dialog shows. It lasts until the next request clears it.
void setLastErrorComment(std::string comment)
{
    exchange().errorComment = withoutControlChars(comment);
}

// The segments stay in force for all later requests until they are set again. Together they form
// the part of the URL between the service address and the endpoint.
void setServerPath(const std::string& segment1, const std::string& segment2, const std::string& identity)
{
    OnlineExchange& x = exchange();
    x.pathSegment1 = segment1;
    x.pathSegment2 = segment2;
    x.identity = identity;
}

void openOnlineService()
{
    OnlineClient& client = onlineClient();
    const std::string path = documentFolder() + "/json.log";
    // An open stream has to be closed first, because opening it again without that would fail.
    std::ofstream& log = onlineRequestLog();
    if (log.is_open())
        log.close();
    // The log holds the exchanges of this run only and is the owner's alone.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // The mode given to open applies only when the file is created, so an existing log is
    // restricted by fchmod. The stream then opens the emptied file for appending. If the file
    // cannot be opened, the stream stays closed.
    if (fd >= 0) {
        ::fchmod(fd, 0600);
        ::close(fd);
        log.open(path, std::ios::out | std::ios::app);
    }
    // Only the first call sets the path and moves the state on, so opening the service again keeps
    // a path that was set since.
    if (client.loginState == 0) {
        setServerPath("DADI2", "zarvonne_iv_pc", "zarvonne_iv");
        client.loginState = 1;
    }
    client.account.requestLog = &log;
}

// The account's pointer is cleared too, so a report written through it afterwards does nothing.
void closeRequestLog()
{
    onlineRequestLog().close();
    onlineClient().account.requestLog = nullptr;
}

// Reports the latest exchange, so it has to be called before the next request replaces it. A null
// log is accepted and skipped.
void writeRequestReport(std::ostream* log)
{
    if (log == nullptr)
        return;
    const OnlineExchange& x = exchange();
    *log << "Request:" << withoutControlChars(redactSecrets(x.lastUrl)) << '\n';
    // The result line, code and comment are written for failures alone; the URL and the JSON text
    // appear in every report.
    if (!x.succeeded) {
        *log << "Line:" << withoutControlChars(x.resultLine) << '\n';
        *log << "Error:" << x.errorCode << '\n';
        *log << "Comment:" << x.errorComment << '\n';
    }
    *log << "Results:" << withoutControlChars(redactSecrets(x.jsonText), true) << '\n';
    // Flushed after each report, so that it is in the file even if the program ends abruptly
    // later.
    log->flush();
}
