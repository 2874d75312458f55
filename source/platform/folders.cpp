// Files and folders: documents and program folders, folder trees, wildcard search, copy, delete.
#include "platform/folders.h"

#include <QStandardPaths>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Wraps the standard file system library for callers that hold paths as UTF-8 strings: text
// becomes a path on the way in and UTF-8 again on the way out. The existence, copy and delete
// calls turn a failure into false. Name searches share matchChars, which works on whole code
// points, so "?" stands for one character however many bytes it takes. Listings are sorted because
// a directory iterator gives its entries in no fixed order. Nothing is kept between calls, but
// relative paths depend on the current folder.
fs::path toPath(const std::string& utf8)
{
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string fromPath(const fs::path& path)
{
    const std::u8string s = path.u8string();
    return std::string(s.begin(), s.end());
}

// Stops at one character, so the root "/" survives while "/home/" becomes "/home".
std::string withoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

bool sameIgnoringCase(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Classic wildcard matching with one backtrack point for the last "*".
bool matchChars(const std::u32string& name, const std::u32string& pattern, bool caseInsensitive)
{
    auto same = [caseInsensitive](char32_t a, char32_t b) {
        if (!caseInsensitive)
            return a == b;
        return QString::fromUcs4(&a, 1).toCaseFolded() == QString::fromUcs4(&b, 1).toCaseFolded();
    };
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t starP = std::u32string::npos;
    std::size_t starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == U'?' || (pattern[p] != U'*' && same(pattern[p], name[n])))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == U'*') {
            // The star first takes no characters; its place and the name position are kept for a
            // retry. A later star overwrites them, since an earlier one need not be tried again.
            starP = p++;
            starN = n;
        } else if (starP != std::u32string::npos) {
            // Lets the last star swallow one more character and tries the rest again. With name
            // "abcbd" and pattern "a*bd", the "b" at 1 fits but "c" is not "d", so the star grows
            // to "b", then "bc", and "bd" matches from 3.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // The name is used up; only stars, which may stand for nothing, can be left over in a match.
    while (p < pattern.size() && pattern[p] == U'*')
        ++p;
    return p == pattern.size();
}

}  // namespace

std::string documentsFolder()
{
    const QString location = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!location.isEmpty())
        return withoutTrailingSlash(location.toStdString());
    const char* home = std::getenv("HOME");
    return withoutTrailingSlash(std::string(home != nullptr ? home : ".") + "/Documents");
}

std::string executableFolder()
{
    std::error_code ec;
    // On Linux this link names the running file, whatever the current folder is; when it cannot be
    // read the current folder stands in.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return withoutTrailingSlash(fromPath(fs::current_path(ec)));
    return withoutTrailingSlash(fromPath(exe.parent_path()));
}

std::string executablePath(const char* argv0)
{
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && exe.is_absolute())
        return fromPath(exe);
    const fs::path given = toPath(argv0 != nullptr ? argv0 : "");
    const fs::path absolute = fs::weakly_canonical(fs::absolute(given, ec), ec);
    return ec ? fromPath(given) : fromPath(absolute);
}

bool createFolders(const std::string& path)
{
    std::error_code ec;
    fs::create_directories(toPath(path), ec);
    // The outcome of the creation itself is not used: a folder that was there before counts as
    // success, a file of that name as failure.
    return fs::is_directory(toPath(path), ec);
}

bool fileExists(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(toPath(path), ec);
}

bool folderExists(const std::string& path)
{
    std::error_code ec;
    return fs::is_directory(toPath(path), ec);
}

bool copyFile(const std::string& from, const std::string& to, bool failIfExists)
{
    std::error_code ec;
    const fs::path source = toPath(from);
    const fs::path target = toPath(to);
    if (!fs::is_regular_file(source, ec))
        return false;
    if (failIfExists && fs::exists(target, ec))
        return false;
    // The partial file lies in the target's own folder, so the rename stays within one file system
    // and replaces the target in one step.
    fs::path partial = target;
    partial += ".partial";
    if (!fs::copy_file(source, partial, fs::copy_options::overwrite_existing, ec)) {
        fs::remove(partial, ec);
        return false;
    }
    fs::rename(partial, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(partial, ignored);
        return false;
    }
    return true;
}

bool deleteFile(const std::string& path)
{
    std::error_code ec;
    // The test follows links but the removal does not: a link to a file is itself removed and its
    // file stays. Folders are refused here, because remove would take an empty one.
    if (!fs::is_regular_file(toPath(path), ec))
        return false;
    return fs::remove(toPath(path), ec);
}

bool wildcardMatch(const std::string& name, const std::string& pattern, bool caseInsensitive)
{
    return matchChars(QString::fromStdString(name).toStdU32String(), QString::fromStdString(pattern).toStdU32String(),
                      caseInsensitive);
}

std::vector<std::string> findFiles(const std::string& folder, const std::string& pattern, bool caseInsensitive)
{
    std::vector<std::string> found;
    std::error_code ec;
    fs::directory_iterator it(toPath(folder), ec);
    if (ec)
        return found;
    const std::u32string wanted = QString::fromStdString(pattern).toStdU32String();
    for (const fs::directory_entry& entry : it) {
        std::error_code entryError;
        if (!entry.is_regular_file(entryError))
            continue;
        const std::string name = fromPath(entry.path().filename());
        if (matchChars(QString::fromStdString(name).toStdU32String(), wanted, caseInsensitive))
            found.push_back(name);
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<FolderEntry> listFolder(const std::string& folder, const std::string& pattern)
{
    std::vector<FolderEntry> found;
    std::error_code ec;
    fs::directory_iterator it(toPath(folder), ec);
    const std::u32string wanted = QString::fromStdString(pattern).toStdU32String();
    // Stepped by hand: a folder that turns unreadable half-way ends the listing, never throws.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const fs::directory_entry& entry = *it;
        const std::string name = fromPath(entry.path().filename());
        if (!matchChars(QString::fromStdString(name).toStdU32String(), wanted, true))
            continue;
        std::error_code entryError;
        FolderEntry item;
        item.name = name;
        item.isFolder = entry.is_directory(entryError);
        // An entry whose kind cannot be read is dropped, but one that lacks only its time is
        // listed with time 0.
        if (entryError)
            continue;
        const fs::file_time_type written = entry.last_write_time(entryError);
        // The file clock may count from another start than 1970, so the time is converted to the
        // system clock before it is cut to whole seconds.
        if (!entryError)
            item.lastWriteTime = std::chrono::duration_cast<std::chrono::seconds>(
                                     std::chrono::file_clock::to_sys(written).time_since_epoch())
                                     .count();
        found.push_back(std::move(item));
    }
    std::sort(found.begin(), found.end(), [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return found;
}

std::string findPathIgnoringCase(const std::string& path)
{
    std::error_code ec;
    const fs::path wanted = toPath(path);
    if (fs::exists(wanted, ec))
        return path;
    // A relative path starts from "." because the directory iterator needs a folder to open; the
    // "./" is taken off again at the end.
    fs::path resolved = wanted.is_absolute() ? wanted.root_path() : fs::path(".");
    bool first = true;
    for (const fs::path& part : wanted.relative_path()) {
        // A part is tried as written before its folder is scanned, so only parts that differ in
        // case cost a scan. For "data/Maps" with "Data/Maps" on disk, "Data" is found by scanning
        // and "Maps" at once. A choice is not taken back when a later part fails.
        const fs::path exact = resolved / part;
        if (fs::exists(exact, ec)) {
            resolved = exact;
        } else {
            const QString partText = QString::fromStdString(fromPath(part));
            bool matched = false;
            fs::directory_iterator it(resolved, ec);
            if (ec)
                return {};
            for (const fs::directory_entry& entry : it) {
                if (sameIgnoringCase(QString::fromStdString(fromPath(entry.path().filename())), partText)) {
                    resolved = entry.path();
                    matched = true;
                    break;
                }
            }
            if (!matched)
                return {};
        }
        first = false;
    }
    // No part was walked, as with an empty path, so there is nothing to return.
    if (first)
        return {};
    std::string out = fromPath(resolved);
    if (!wanted.is_absolute() && out.rfind("./", 0) == 0)
        out.erase(0, 2);
    return out;
}

}  // namespace platform
