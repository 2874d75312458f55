// A new file written beside its final name and moved over it only when complete.
#pragma once

#include <filesystem>

// Saving never destroys the old file before the new one is complete: the bytes go to a fresh
// temporary file in the same folder, and commit() replaces the old file in one rename.
class ReplacingFile {
public:
    ReplacingFile() = default;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    ~ReplacingFile();  // discards an uncommitted file

    // Creates the temporary file for `path`; false when the folder is missing or not writable,
    // or `path` names a folder or a file that may not be written.
    bool create(const std::filesystem::path& path);
    // The open descriptor of the temporary file, -1 when none.
    int descriptor() const { return fd_; }
    // Flushes the temporary file to the disk and renames it to the final name.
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
bool replaceFileContent(const std::filesystem::path& path, const void* bytes, std::size_t size);
