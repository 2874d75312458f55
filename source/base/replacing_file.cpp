// A new file written beside its final name and moved over it only when complete.
#include "base/replacing_file.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "base/game_host.h"

namespace fs = std::filesystem;

namespace {

bool writeAllTo(int fd, const void* bytes, std::size_t size)
{
    const auto* p = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t done = ::write(fd, p, size);
        if (done < 0 && errno == EINTR) {
            continue;
        }
        if (done <= 0) {
            return false;
        }
        p += done;
        size -= static_cast<std::size_t>(done);
    }
    return true;
}

// The decimal digits of a positive number without a leading zero, up to `largest`; 0 otherwise.
long positiveNumber(std::string_view text, long largest)
{
    if (text.empty() || text[0] == '0' || text.size() > 10) {
        return 0;
    }
    long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return 0;
        }
        value = value * 10 + (c - '0');
    }
    return value <= largest ? value : 0;
}

// The process id of a name this program gives its temporary files, 0 for any other name.
pid_t temporaryFileOwner(std::string_view name)
{
    const std::size_t lastDash = name.rfind('-');
    if (lastDash == std::string_view::npos || positiveNumber(name.substr(lastDash + 1), 0x7FFFFFFF) == 0) {
        return 0;
    }
    const std::string_view front = name.substr(0, lastDash);
    const std::size_t marker = front.rfind(".tmp-");
    if (marker == std::string_view::npos || marker == 0) {
        return 0;
    }
    return static_cast<pid_t>(positiveNumber(front.substr(marker + 5), 0x7FFFFFFF));
}

// The folder's entry of a rename reaches the disk only with the folder.
void syncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);  // a file system that cannot sync a folder has nothing more to do
        ::close(fd);
    }
}

}  // namespace

int removeStaleTemporaryFiles(const fs::path& folder)
{
    int removed = 0;
    std::error_code error;
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        const pid_t owner = temporaryFileOwner(name);
        if (owner == 0 || owner == ::getpid()) {
            continue;
        }
        // A process that runs (or that belongs to someone else) may still be writing it.
        if (::kill(owner, 0) == 0 || errno != ESRCH) {
            continue;
        }
        struct stat entry {};
        if (::lstat(it->path().c_str(), &entry) != 0 || !S_ISREG(entry.st_mode) || entry.st_uid != ::getuid()) {
            continue;
        }
        if (::unlink(it->path().c_str()) == 0) {
            gameHost().logLine("General  :", "Removed an unfinished save: " + it->path().string());
            ++removed;
        }
    }
    return removed;
}

ReplacingFile::~ReplacingFile()
{
    discard();
}

bool ReplacingFile::create(const fs::path& path, ReplaceOptions options)
{
    discard();
    std::error_code error;
    fs::path target = path;
    // Writing through a link replaces what it points at, not the link.
    if (fs::is_symlink(target, error)) {
        target = fs::weakly_canonical(target, error);
        if (error) {
            return false;
        }
    }
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    // A file nobody may write stays as it is, even for the superuser, whom access() lets through.
    const bool writable = ::access(target.c_str(), W_OK) == 0 && (existing.st_mode & 0222) != 0;
    if (exists && (!S_ISREG(existing.st_mode) || !writable)) {
        return false;
    }
    removeStaleTemporaryFiles(target.parent_path());
    const mode_t allowed = options.ownerOnly ? 0600 : 07777;
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate = target;
        candidate += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666 & allowed);
        if (fd >= 0) {
            if (exists) {
                ::fchmod(fd, existing.st_mode & allowed);
            }
            fd_ = fd;
            target_ = target;
            temporary_ = candidate;
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
    }
    return false;
}

bool ReplacingFile::commit()
{
    if (fd_ < 0) {
        return false;
    }
    const bool synced = ::fsync(fd_) == 0;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!synced || !closed || ::rename(temporary_.c_str(), target_.c_str()) != 0) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
        return false;
    }
    temporary_.clear();
    syncFolder(target_.parent_path());
    return true;
}

void ReplacingFile::discard()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

bool replaceFileContent(const fs::path& path, const void* bytes, std::size_t size, ReplaceOptions options)
{
    ReplacingFile file;
    if (!file.create(path, options) || !writeAllTo(file.descriptor(), bytes, size)) {
        return false;
    }
    return file.commit();
}
