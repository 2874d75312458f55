// The two stream objects of every game and side file: plain files with imploded blocks, or gzip.
#pragma once

#include "base/plain_file.h"
#include "base/replacing_file.h"
#include "files/imploded_block.h"

#include <cstddef>
#include <filesystem>
#include <memory>

// Every magic of a plain game file begins with these three bytes; anything else is read as gzip
// (zlib reads a file that is not gzip data as it is).
inline constexpr char kPlainFileSignature[3] = {'Z', 'R', 'V'};
inline constexpr std::size_t kGameBlockSize = 696;

struct GzipOutput;

// How hard the gzip encoding works: a player's file is made small; a save the program makes by
// itself while the player waits is made quickly. The reader reads either.
enum class GzipEffort { smallest, quickest };

// Writes a game file. The new file replaces the old one only in a successful close(): a save that
// fails half-way leaves the old file untouched.
class ScenarioFileWriter {
public:
    ScenarioFileWriter();
    ScenarioFileWriter(const ScenarioFileWriter&) = delete;
    ScenarioFileWriter& operator=(const ScenarioFileWriter&) = delete;
    ~ScenarioFileWriter();  // close()

    // plainMode: raw items as they are, blocks imploded behind their length ("UseOldSave" = "Y");
    // otherwise everything through one gzip stream. False when the file cannot be created.
    bool open(const std::filesystem::path& path, bool plainMode, GzipEffort effort = GzipEffort::smallest);
    // n bytes as they are.
    bool write(const void* bytes, std::size_t n);
    // n bytes as one compressed block (plain), or as they are (gzip).
    bool writeBlock(const void* bytes, std::size_t n);
    // Completes the file under its name when every write succeeded; otherwise (or when completing
    // fails) throws the new bytes away. True when the new file is in place. Safe to call twice.
    bool close();
    // Throws the new bytes away and keeps any old file.
    void discard();

    bool isOpen() const { return open_; }
    bool plainMode() const { return plainMode_; }
    const std::filesystem::path& path() const { return path_; }

private:
    bool fail();

    bool open_ = false;
    bool plainMode_ = false;
    bool failed_ = false;
    ReplacingFile target_;
    PlainFile file_;
    std::unique_ptr<GzipOutput> gzip_;  // gzip files: the member deflated into file_
    std::filesystem::path path_;
};

// Reads a game file in either encoding, told apart by its first three bytes.
struct GzipInput;

class ScenarioFileReader {
public:
    ScenarioFileReader();
    ScenarioFileReader(const ScenarioFileReader&) = delete;
    ScenarioFileReader& operator=(const ScenarioFileReader&) = delete;
    ~ScenarioFileReader();  // close()

    // forcePlain: read as a plain file whatever it begins with. Otherwise a file beginning with
    // "ZRV" is plain, gzip data is inflated (one member, nothing after it), other bytes are read as
    // they are, and a file of fewer than three bytes cannot be opened.
    bool open(const std::filesystem::path& path, bool forcePlain = false);
    // Exactly n bytes as they are.
    bool read(void* bytes, std::size_t n);
    // One block of exactly n bytes (plain: a compressed block that must explode to n bytes).
    bool readBlock(void* bytes, std::size_t n);
    // The same block handed to `take` in pieces of a few KiB as it is decoded, never held whole.
    bool readBlockInPieces(std::size_t n, const BlockPieceSink& take);
    // The GameBlock of kGameBlockSize bytes.
    bool readGameBlock(void* bytes) { return readBlock(bytes, kGameBlockSize); }
    // Back to the first byte of the file.
    bool rewind();
    // True when the file ends exactly here: plain, no byte is left; gzip, the stream ended with its
    // single member and nothing follows that member. Consumes nothing the next read would get.
    bool atEnd();
    // Bytes of the file itself (compressed, for gzip) not read yet: what a declared count may be
    // weighed against before it costs memory.
    std::uint64_t remainingFileBytes();
    // False when the file cannot give exactly `total` bytes from its first one to its end: a gzip
    // member whose trailer states another size, which inflating would find only after all of it.
    // True for plain files and files read as they are.
    bool mayHoldExactly(std::uint64_t total) const;
    void close();

    bool isOpen() const { return plain_.isOpen(); }
    bool plainMode() const { return plainMode_; }
    const std::filesystem::path& path() const { return path_; }

private:
    bool readGzipStatedSize();

    bool plainMode_ = false;
    PlainFile plain_;
    std::unique_ptr<GzipInput> gzip_;  // gzip files: the member inflated from plain_
    std::int64_t gzipStatedSize_ = -1;  // gzip files: the size in the member's trailer, when read
    std::filesystem::path path_;
};
