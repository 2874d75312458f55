// Implode and explode in the PKWARE Data Compression Library format, driven by caller-supplied pieces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

// How literal bytes are coded: as themselves (binary) or through the fixed text code (ASCII).
enum class DclLiteralMode : std::uint8_t { binary = 0, ascii = 1 };

enum class DclResult : std::uint8_t {
    ok,
    badParameters,   // implode: unknown literal mode or dictionary size
    badHeader,       // explode: the two header bytes name no valid mode or dictionary size
    corruptData,     // explode: a distance reaches before the start of the output
    truncatedData,   // explode: the input ended before the end marker
    readFailed,      // the read function handed out more than it was asked for
    writeRefused,    // the write function refused a piece
};

// Hands out at most `capacity` input bytes into `buffer` and returns how many; 0 means no more input.
using DclReadFunction = std::function<std::size_t(std::uint8_t* buffer, std::size_t capacity)>;
// Takes `size` output bytes; returning false stops the run with DclResult::writeRefused.
using DclWriteFunction = std::function<bool(const std::uint8_t* bytes, std::size_t size)>;

// Dictionary sizes the format knows; the game writes its blocks with 4096.
inline constexpr unsigned kDclDictionarySizes[] = {1024, 2048, 4096};

// Compresses everything `read` hands out, in one pass, and gives the compressed stream to `write`
// in pieces. Memory use is fixed (a few hundred KiB), whatever the input size.
DclResult dclImplode(const DclReadFunction& read, const DclWriteFunction& write, DclLiteralMode mode,
                     unsigned dictionarySize);

// Decompresses one imploded stream (any literal mode and dictionary size) up to its end marker;
// input after the end marker is left unread by the decoder but may have been fetched already.
// Never reads or writes outside its own buffers, whatever the input holds.
DclResult dclExplode(const DclReadFunction& read, const DclWriteFunction& write);
// The same stream exploded straight into `out`, which serves as the history as well: no piece is
// copied out. writeRefused as soon as the stream holds more than `capacity` bytes; `produced` says
// how many were written (on failure, how far the writing got).
DclResult dclExplodeInto(const DclReadFunction& read, std::uint8_t* out, std::size_t capacity, std::size_t& produced);

// A short English description of a result, for logs.
const char* dclResultText(DclResult result);
