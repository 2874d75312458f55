// An independent reading of game files for the tests: the item sizes as the format describes them,
// the logical bytes of gzip and plain files, and a small game to write.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <zlib.h>

#include "files/dcl_codec.h"

namespace game_file_test {

struct ItemSize {
    int item;
    bool block;
    std::size_t bytes;
};

// The scenario items of version 151, straight from the format's description.
inline const std::vector<ItemSize> kScenario151 = {
    {1, false, 65868},   {2, true, 448},        {3, true, 696},      {4, true, 23520000}, {5, true, 10000000},
    {6, true, 24560000}, {7, true, 128},        {8, true, 980000},   {9, true, 28},       {10, true, 24},
    {11, true, 1800000}, {12, true, 11976},     {13, true, 3920000}, {14, true, 144000},  {15, true, 200000},
    {16, false, 8},      {17, false, 84},       {18, false, 56},     {19, false, 72},     {20, false, 4},
    {21, false, 32},     {22, true, 66000},     {23, false, 48},     {24, false, 24},     {25, false, 20},
    {26, false, 60},     {27, false, 17920},    {28, false, 44},     {29, false, 28},     {30, false, 36},
    {31, false, 8},      {32, true, 780156},    {33, true, 56000},   {34, false, 80},     {35, false, 1760},
    {36, false, 64},
};

// The game tail before the reports (items 37 to 47) and after them (49).
inline const std::vector<ItemSize> kGameTailHead = {
    {37, false, 24}, {38, false, 8}, {39, true, 324}, {40, false, 4},  {41, true, 2400000}, {42, false, 12},
    {43, false, 80}, {44, false, 8}, {45, false, 176}, {46, false, 4}, {47, false, 25},
};
inline constexpr std::size_t kReportBytes = 426524;

// The scenario items of the older targets.
inline std::vector<ItemSize> olderScenarioItems(int version)
{
    std::vector<ItemSize> items;
    for (ItemSize item : kScenario151) {
        switch (item.item) {
        case 2: case 30: case 32: case 33: case 34: case 35: case 36:
            continue;
        case 13: case 29: case 31:
            if (version == 110) {
                continue;
            }
            if (item.item == 13) {
                item.bytes = 720000;
            }
            break;
        case 4: item.bytes = 4230000; break;
        case 5: item.bytes = 1568000; break;
        case 6: item.bytes = version == 110 ? 1283200 : 2032000; break;
        case 8: item.bytes = 180000; break;
        case 11: item.bytes = 179820; break;
        case 12: item.bytes = 2376; break;
        case 14: item.bytes = 28800; break;
        case 15: item.bytes = 80720; break;
        case 27: item.bytes = 4480; break;
        default: break;
        }
        items.push_back(item);
    }
    return items;
}

inline std::size_t totalBytes(const std::vector<ItemSize>& items)
{
    std::size_t total = 0;
    for (const ItemSize& item : items) {
        total += item.bytes;
    }
    return total;
}

// Offset of each item in the logical stream.
inline std::map<int, std::size_t> itemOffsets(const std::vector<ItemSize>& items)
{
    std::map<int, std::size_t> offsets;
    std::size_t at = 0;
    for (const ItemSize& item : items) {
        offsets[item.item] = at;
        at += item.bytes;
    }
    return offsets;
}

// The decompressed stream of a gzip file.
inline std::vector<std::uint8_t> gunzipFile(const std::filesystem::path& path)
{
    std::vector<std::uint8_t> bytes;
    gzFile in = gzopen(path.c_str(), "rb");
    if (in == nullptr) {
        return bytes;
    }
    std::vector<std::uint8_t> piece(1 << 20);
    int got = 0;
    while ((got = gzread(in, piece.data(), static_cast<unsigned>(piece.size()))) > 0) {
        bytes.insert(bytes.end(), piece.begin(), piece.begin() + got);
    }
    gzclose(in);
    return bytes;
}

// The logical stream of a plain file: raw items as they are, each block's length dropped and its
// imploded bytes exploded; empty when a block is malformed or the file does not end after `items`.
inline std::vector<std::uint8_t> plainLogicalBytes(const std::vector<std::uint8_t>& file, const std::vector<ItemSize>& items)
{
    std::vector<std::uint8_t> out;
    std::size_t at = 0;
    for (const ItemSize& item : items) {
        if (!item.block) {
            if (at + item.bytes > file.size()) {
                return {};
            }
            out.insert(out.end(), file.begin() + static_cast<long>(at), file.begin() + static_cast<long>(at + item.bytes));
            at += item.bytes;
            continue;
        }
        std::uint32_t length = 0;
        if (at + 4 > file.size()) {
            return {};
        }
        std::memcpy(&length, file.data() + at, 4);
        at += 4;
        if (at + length > file.size()) {
            return {};
        }
        std::size_t given = 0;
        const std::size_t start = at;
        const std::size_t before = out.size();
        const DclResult result = dclExplode(
            [&](std::uint8_t* buffer, std::size_t capacity) {
                const std::size_t n = std::min<std::size_t>(capacity, length - given);
                std::memcpy(buffer, file.data() + start + given, n);
                given += n;
                return n;
            },
            [&](const std::uint8_t* bytes, std::size_t size) {
                out.insert(out.end(), bytes, bytes + size);
                return true;
            });
        if (result != DclResult::ok || out.size() - before != item.bytes) {
            return {};
        }
        at += length;
    }
    return at == file.size() ? out : std::vector<std::uint8_t>{};
}

template <typename T>
T valueAt(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

inline std::string textAt(const std::vector<std::uint8_t>& bytes, std::size_t offset, std::size_t size)
{
    std::string text(reinterpret_cast<const char*>(bytes.data() + offset), size);
    return text.substr(0, text.find('\0'));
}

}  // namespace game_file_test
