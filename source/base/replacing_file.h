// A new file written beside its final name and moved over it only when complete.
#pragma once

#include <cstddef>
#include <filesystem>

// How a new file is made.
struct ReplaceOptions {
    // Readable and writable by the owner alone from its first byte (a file holding a password):
    // otherwise it takes the old file's permissions, a new one those the user's mask allows.
    bool ownerOnly = false;
};

// Saving never destroys the old file before the new one is complete: the bytes go to a fresh
// temporary file "<name>.tmp-<pid>-<n>" in the same folder, and commit() replaces the old file in
// one rename and makes the rename itself durable.
class ReplacingFile {
public:
    ReplacingFile() = default;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    ~ReplacingFile();  // discards an uncommitted file

    // Creates the temporary file for `path` (first clearing the folder of temporary files that
    // crashed saves left); false when the folder is missing or not writable, or `path` names a
    // folder or a file that may not be written.
    bool create(const std::filesystem::path& path, ReplaceOptions options = {});
    // The open descriptor of the temporary file, -1 when none.
    int descriptor() const { return fd_; }
    // Flushes the temporary file to the disk, renames it to the final name and flushes the folder.
    bool commit();
    // Removes the temporary file; the old file stays as it was.
    void discard();
    bool isOpen() const { return fd_ >= 0; }

private:
    int fd_ = -1;
    std::filesystem::path target_;
    std::filesystem::path temporary_;
};

// Writes `size` bytes as the whole new content of `path` through a ReplacingFile.
bool replaceFileContent(const std::filesystem::path& path, const void* bytes, std::size_t size,
                        ReplaceOptions options = {});

// Removes from `folder` the temporary files of saves that did not finish: regular files of this
// user named exactly "<name>.tmp-<pid>-<n>" whose process is no longer running. A running
// program's files (this one's too) stay. The number removed.
int removeStaleTemporaryFiles(const std::filesystem::path& folder);
