// Helpers of the catalogue tests: row selections, value counts, the text key list of data/text.
#pragma once

#include "equipment/default_equipment_catalogue.h"
#include "equipment/equipment_record.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace catalogue_test {

// A category counts as complete once every one of its rows is filled in the data files; the
// tests of the others only check the frame.
inline bool categoryIsComplete(const EquipmentCategory& category) {
    for (int r = category.headerRow; r <= category.lastRow; ++r) {
        if (!defaultEquipmentRowSources[r].filled) {
            return false;
        }
    }
    return true;
}

inline bool rowIsInCompleteCategory(int row) {
    for (const auto& category : defaultEquipmentCategories) {
        if (row >= category.headerRow && row <= category.lastRow) {
            return categoryIsComplete(category);
        }
    }
    return false;
}

inline const EquipmentCategory& categoryOf(int headerRow) {
    for (const auto& category : defaultEquipmentCategories) {
        if (category.headerRow == headerRow) {
            return category;
        }
    }
    throw std::logic_error("no category with that header row");
}

// Rows first..last (inclusive) for which `pred` holds, in index order.
inline std::vector<int> rowsWhere(int first, int last, const std::function<bool(const EquipmentRecord&)>& pred) {
    std::vector<int> rows;
    for (int r = first; r <= last; ++r) {
        if (pred(defaultEquipmentTable[r])) {
            rows.push_back(r);
        }
    }
    return rows;
}

// A flag bit as the reference tables name it: its byte FLAG0..FLAG7 and its value there.
struct FlagBit {
    int byteIndex;
    int value;
};

inline bool hasBit(const EquipmentRecord& record, FlagBit bit) {
    return (equipmentFlagByte(record, bit.byteIndex) & bit.value) != 0;
}

inline std::vector<int> rowsWithBit(int first, int last, FlagBit bit) {
    return rowsWhere(first, last, [bit](const EquipmentRecord& r) { return hasBit(r, bit); });
}

// How many rows of first..last hold each value of one field.
inline std::map<int, int> valueCounts(int first, int last, int EquipmentRecord::*field) {
    std::map<int, int> counts;
    for (int r = first; r <= last; ++r) {
        ++counts[defaultEquipmentTable[r].*field];
    }
    return counts;
}

// The values of one field over `rows`, smallest first.
inline std::vector<int> sortedValues(const std::vector<int>& rows, int EquipmentRecord::*field) {
    std::vector<int> values;
    for (int r : rows) {
        values.push_back(defaultEquipmentTable[r].*field);
    }
    std::sort(values.begin(), values.end());
    return values;
}

inline std::vector<int> range(int first, int last) {
    std::vector<int> rows;
    for (int r = first; r <= last; ++r) {
        rows.push_back(r);
    }
    return rows;
}

// `rows` less every row of `drop`, in the order of `rows`.
inline std::vector<int> without(std::vector<int> rows, const std::vector<int>& drop) {
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [&](int r) { return std::find(drop.begin(), drop.end(), r) != drop.end(); }),
               rows.end());
    return rows;
}

inline std::vector<int> join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    std::sort(a.begin(), a.end());
    return a;
}

// The text slots of data/text: line i of game_texts_*.tsv in name order is slot i.
struct TextKeyList {
    std::vector<std::string> keys;
    std::vector<std::string> texts;
    std::map<std::string, int> slotOf;
};

inline const TextKeyList& textKeyList() {
    static const TextKeyList list = [] {
        TextKeyList result;
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(std::string(ZARVONNE_SOURCE_DIR) + "/data/text")) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("game_texts_", 0) == 0 && entry.path().extension() == ".tsv") {
                files.push_back(entry.path());
            }
        }
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            std::ifstream in(file, std::ios::binary);
            std::string line;
            while (std::getline(in, line)) {
                const auto tab = line.find('\t');
                result.slotOf.emplace(line.substr(0, tab), static_cast<int>(result.keys.size()));
                result.keys.push_back(line.substr(0, tab));
                result.texts.push_back(tab == std::string::npos ? std::string() : line.substr(tab + 1));
            }
        }
        return result;
    }();
    return list;
}

}  // namespace catalogue_test
