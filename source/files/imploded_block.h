// Compressed blocks of plain game files: a 4-byte length, then the imploded bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

class PlainFile;

// The largest compressed length a block may have (the size of the largest item, the map):
// longer blocks are neither written nor read.
inline constexpr std::uint32_t kImplodeBufferSize = 23'520'000;
// Blocks are written in binary mode with this dictionary size; any size and mode is read.
inline constexpr unsigned kBlockDictionarySize = 4096;

// Implodes n bytes and writes the block at the file's write position.
bool writeImplodedBlock(PlainFile& file, const void* bytes, std::size_t n);
// Reads one block into `target`; true only when it explodes to exactly n bytes (n > 0).
// The stored length is checked before anything is read, and the explode never writes past n.
bool readImplodedBlock(PlainFile& file, void* target, std::size_t n);
// Takes a block's bytes as they are decoded; false stops the read.
using BlockPieceSink = std::function<bool(const std::uint8_t* bytes, std::size_t size)>;
// The same block handed to `take` in pieces through a window of a few KiB, never held whole; true
// only when it explodes to exactly n bytes (n > 0) and `take` took every piece.
bool readImplodedBlockInPieces(PlainFile& file, std::size_t n, const BlockPieceSink& take);
