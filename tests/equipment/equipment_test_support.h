// Shared set-up of the equipment tests: clean tables, texts, host and folders for each test.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "equipment/equipment_exports.h"
#include "files/equipment_files.h"
#include "equipment/equipment_record.h"
#include "files/data_file_lookup.h"
#include "files/files_test_support.h"
#include "base/game_host.h"
#include "text/game_text.h"

namespace equipment_test {

using files_test::TempFolder;

inline std::string fixturePath(const std::string& name) {
    return std::string(ZARVONNE_TEST_DATA_DIR) + "/equipment/" + name;
}

inline std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Every test starts from zeroed equipment tables, the built-in naval classes, the English texts
// in UTF-8 with an empty pool, a clear host, no reference exports and no data folders; the tables
// are put back afterwards so that tests do not see each other's state.
class EquipmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedEquipment_ = std::make_unique<EquipmentRecord[]>(kEquipmentTableSize);
        std::memcpy(savedEquipment_.get(), equipmentTable, sizeof equipmentTable);
        std::memcpy(savedNaval_, navalClassTable, sizeof navalClassTable);
        std::memset(equipmentTable, 0, sizeof equipmentTable);
        std::memset(navalClassTable, 0, sizeof navalClassTable);
        std::memcpy(navalClassTable, builtInNavalClasses, sizeof builtInNavalClasses);
        convertTextsToUtf8();
        restoreBuiltInTexts();
        clearTextPool();
        headlessHost().clear();
        setGameHost(nullptr);
        setEquipmentReferenceExports(false, ".");
        setDataFileFolders({});
        setScenarioSideFileReaders(nullptr, nullptr);
    }

    void TearDown() override {
        std::memcpy(equipmentTable, savedEquipment_.get(), sizeof equipmentTable);
        std::memcpy(navalClassTable, savedNaval_, sizeof navalClassTable);
        restoreBuiltInTexts();
        clearTextPool();
        headlessHost().clear();
        setEquipmentReferenceExports(false, ".");
        setDataFileFolders({});
        setScenarioSideFileReaders(nullptr, nullptr);
    }

    HeadlessHost& host() { return headlessHost(); }

private:
    std::unique_ptr<EquipmentRecord[]> savedEquipment_;
    NavalClassRecord savedNaval_[kNavalClassTableSize];
};

// Sets a record's flags from the eight flag bytes FLAG0..FLAG7.
inline void setFlagBytes(EquipmentRecord& r, std::initializer_list<std::uint8_t> bytes) {
    std::uint64_t flags = 0;
    int i = 0;
    for (const std::uint8_t b : bytes) {
        flags |= std::uint64_t{b} << (8 * i++);
    }
    r.flagWord1 = static_cast<std::uint32_t>(flags);
    r.flagWord2 = static_cast<std::uint32_t>(flags >> 32);
}

}  // namespace equipment_test
