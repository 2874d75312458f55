// Game files of older versions built byte by byte from the format's own description of each
// version, item by item, without the loader's layout table: what the loader must read from them
// is known independently of how it reads.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace old_file {

// Which form a file has: its version and the size class and unit layout of its magic.
struct Form {
    int version;
    int sizeClass;  // 1: 100 x 100 hexes, 2: 300 x 300, 3: 700 x 700
    int layout;     // units per force: 1: 500, 2: 2,000, 3: 5,000, 4: 10,000
    bool zrvp = false;
};

inline bool between(int v, int first, int last)
{
    return v >= first && v <= last;
}

inline int gridSide(const Form& f)
{
    return f.sizeClass == 1 ? 100 : f.sizeClass == 2 ? 300 : 700;
}

inline int unitsPerForce(const Form& f)
{
    return f.layout == 1 ? 500 : f.layout == 2 ? 2000 : f.layout == 3 ? 5000 : 10000;
}

inline int tileBytes(const Form& f)
{
    return f.sizeClass == 3 && f.version >= 135 ? 48 : 47;
}

// Bytes of one unit record and how many the file holds.
inline std::size_t unitRecordBytes(const Form& f)
{
    if (f.version < 57) {
        return 380;
    }
    if (f.layout == 3) {
        return f.version <= 125 ? 392 : f.version == 126 ? 400 : f.version == 127 ? 404 : 500;
    }
    return f.layout == 4 ? 500 : 392;
}
inline std::size_t unitRecords(const Form& f)
{
    return f.version < 57 ? 1000 : 2 * static_cast<std::size_t>(unitsPerForce(f));
}

// Formation records: bytes, records per force, objective tracks stored and entries per track,
// and where the six last words are.
struct FormationForm {
    std::size_t bytes;
    int perForce;
    int tracks;
    int entries;
    std::size_t lastWords;
};
inline FormationForm formationForm(const Form& f)
{
    if (f.layout == 3) {
        return {6140, 1000, 5, 99, 6116};
    }
    if (f.layout == 4) {
        return {6140, 2000, 5, 99, 6116};
    }
    const int perForce = f.layout == 1 ? 100 : 400;
    if (f.version < 57) {
        return {1388, perForce, 1, 99, 1364};
    }
    if (f.layout == 1) {
        return {884, perForce, 3, 19, 860};
    }
    return f.version < 120 ? FormationForm{1604, perForce, 3, 39, 1580} : FormationForm{2540, perForce, 5, 39, 2516};
}

inline std::size_t eventRecords(const Form& f)
{
    return f.version < 107 ? 500 : f.layout <= 2 ? 999 : 10000;
}

inline std::size_t supplyPointsPerForce(const Form& f)
{
    if (f.sizeClass == 3) {
        return f.version < 144 ? 399 : 499;
    }
    if (f.version < 107) {
        return f.sizeClass == 1 ? 9 : 36;
    }
    return 99;
}

inline std::size_t poolEntriesPerForce(const Form& f)
{
    if (f.version < 57) {
        return 691;
    }
    if (f.version < 100) {
        return f.zrvp ? 1049 : 1219;
    }
    return f.version == 100 ? 1918 : f.version < 135 ? 2018 : 5000;
}

inline std::size_t placeNames(const Form& f)
{
    return f.sizeClass == 1 ? 200 : f.sizeClass == 2 ? 800 : 4000;
}

// The scenario items of the form, in file order: item number and bytes (blocks as they are
// inside a gzip stream). Items that the version does not store are left out; items 28 to 31 are
// listed field by field under their item number.
inline std::vector<std::pair<int, std::size_t>> scenarioItems(const Form& f)
{
    const int v = f.version;
    const bool oldHeader = v < 47 || between(v, 57, 62);
    std::vector<std::pair<int, std::size_t>> items = {{1, oldHeader ? 33100 : 65868}};
    if (v == 148) {
        items.push_back({2, 184});
    } else if (v >= 149) {
        items.push_back({2, 448});
    }
    const std::size_t side = static_cast<std::size_t>(gridSide(f));
    items.push_back({3, 696});
    items.push_back({4, side * side * static_cast<std::size_t>(tileBytes(f))});
    items.push_back({5, unitRecords(f) * unitRecordBytes(f)});
    const FormationForm formations = formationForm(f);
    items.push_back({6, 2 * static_cast<std::size_t>(formations.perForce) * formations.bytes});
    items.push_back({7, 128});
    items.push_back({8, side * side * 2});
    items.push_back({9, 28});
    items.push_back({10, 24});
    items.push_back({11, eventRecords(f) * 180});
    items.push_back({12, 2 * supplyPointsPerForce(f) * 12});
    if (f.sizeClass >= 2 && v >= 114) {
        items.push_back({13, 2 * side * side * 4});
    }
    items.push_back({14, placeNames(f) * 36});
    items.push_back({15, 2 * poolEntriesPerForce(f) * 20});
    items.push_back({16, 8});
    items.push_back({17, 84});
    items.push_back({18, 56});
    items.push_back({19, v < 67 ? 48 : 72});
    items.push_back({20, 4});
    items.push_back({21, 32});
    items.push_back({22, 66000});
    items.push_back({23, 48});
    items.push_back({24, 24});
    items.push_back({25, 20});
    if (v >= 57) {
        items.push_back({26, 60});
        items.push_back({27, v < 60 ? 4352 : v <= 135 ? 4480 : 17920});
    }
    const bool branch = between(v, 70, 99);
    if (v >= 68) {
        items.push_back({28, 8});  // forceMoveBias
    }
    if (v >= 106 || branch) {
        items.push_back({28, 8 + 8 + 8 + 4 + 4});  // pestilence, communication, loss intolerance, rivers, attrition
    }
    if (v >= 108 || branch) {
        items.push_back({28, 4});  // maxRoundsPerBattle
    }
    if (v >= 117 || branch) {
        items.push_back({29, 24});
    }
    if (v >= 118) {
        items.push_back({29, 4});
    }
    for (const auto& [first, bytes] : {std::pair{124, 4}, std::pair{125, 4}, std::pair{150, 4}, std::pair{132, 8},
                                       std::pair{133, 8}, std::pair{134, 8}}) {
        if (v >= first) {
            items.push_back({30, static_cast<std::size_t>(bytes)});
        }
    }
    if (v >= 119) {
        items.push_back({31, 8});
    }
    if (v >= 136) {
        items.push_back({32, v >= 138 ? 780156 : 720144});
        items.push_back({33, v >= 138 ? 56000 : 20000});
    }
    if (v >= 139) {
        items.push_back({34, v >= 151 ? 80 : v == 150 ? 76 : v >= 147 ? 72 : 68});
    }
    if (v >= 142) {
        items.push_back({35, 1760});
    }
    if (v >= 145) {
        items.push_back({36, v >= 151 ? 64 : v >= 149 ? 76 : v >= 146 ? 72 : 68});
    }
    return items;
}

// The logical bytes of a scenario file of the form, zero but for the header's magic and version,
// with the offset of the first byte of each item.
struct File {
    Form form;
    std::vector<std::uint8_t> bytes;
    std::map<int, std::size_t> at;

    template <typename T>
    void put(std::size_t offset, const T& value)
    {
        std::memcpy(bytes.data() + offset, &value, sizeof value);
    }
    void putText(std::size_t offset, const char* text) { std::memcpy(bytes.data() + offset, text, std::strlen(text)); }
    void putInt(std::size_t offset, std::int32_t value) { put(offset, value); }
};

inline File build(const Form& f, const char* magic)
{
    File file{f, {}, {}};
    for (const auto& [item, bytes] : scenarioItems(f)) {
        if (!file.at.contains(item)) {
            file.at[item] = file.bytes.size();
        }
        file.bytes.resize(file.bytes.size() + bytes, 0);
    }
    file.putText(0, magic);
    file.putInt(284, f.version);
    return file;
}

}  // namespace old_file
