// The item layout of game files: every stored field in file order with its width and the versions
// that hold it, walked alike by the writer and the reader.
//
// A file is one sequence of fixed-size items without tags; the version decides which fields are
// there. Each row below is one field: the fields of a raw item are its bytes one after another, a
// block item is a single field. Rows of the game tail exist only in saved games and turn files.
// Where an older file stores a field in another form, the row names a conversion (OldFieldForm)
// that makes the older bytes from the tables (and, for the reader, the tables from the bytes).
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// What decides a field's form in a file: its version and the size class and unit layout of its
// magic (size class 3 and layout 4 for the current magic, 2 and 2 for "ZRV huge scenario").
struct FileTarget {
    int version;
    int sizeClass;
    int unitLayout;
};
inline constexpr int kLatestVersion = INT_MAX;

bool isCurrentForm(const FileTarget& target);
// The target of a written version: 151 current; 110 and 121 in the huge 2,000-unit layout.
FileTarget targetForVersion(int version);

enum class ItemKind : std::uint8_t {
    raw,           // bytes as they are
    block,         // one compressed block in plain files
    reportBlocks,  // one block per turn report of the four lists, in list order
};

enum class FilePart : std::uint8_t {
    scenario,  // every file
    gameTail,  // saved games and turn files only
};

// The in-memory bytes of a field (exactly its current width); the reader fills the same bytes.
using FieldMemory = std::span<std::uint8_t> (*)();

// A field stored in another form by older files.
struct OldFieldForm {
    std::string_view name;
    // Bytes the target stores; the target must have the field.
    std::size_t (*size)(const FileTarget& target);
    // The target's bytes made from the tables in memory (for the writer); out has size() bytes.
    void (*toFile)(const FileTarget& target, std::span<std::uint8_t> out);
};

struct GameFileField {
    int item;               // item number in the file, 1..49
    std::string_view name;
    ItemKind kind;
    std::size_t width;      // bytes in the current form
    int firstVersion;       // the first version that stores the field
    int lastVersion;        // the last one (kLatestVersion: still stored)
    FilePart part;
    FieldMemory memory;     // null for reportBlocks
    const OldFieldForm* oldForm = nullptr;  // null: every version stores the current form
};

// Every row in file order.
std::span<const GameFileField> gameFileFields();

bool fieldPresent(const GameFileField& field, const FileTarget& target);
// Bytes of the field in the target's form (for reportBlocks: of one report).
std::size_t fieldSize(const GameFileField& field, const FileTarget& target);

// Item 37 holds indices where memory holds pointers: the writer stages them here before the walk,
// and the reader turns them back after it.
struct SelectionIndices {
    std::int32_t selectedUnit;       // 20,000 none
    std::int32_t selectedFormation;  // within its force; 2,000 none
    std::int32_t panelUnit;          // 20,000 none
};
extern SelectionIndices selectionIndices;
// Item 47's four list lengths, staged the same way.
extern std::int32_t turnReportCounts[4];

// Pointers and list lengths into the staging above.
void stageGameTail();
// The staged selection back into pointers: unit indices of `unitLayout`, the formation within the
// force of currentSide (which the same item holds).
void applySelectionIndices(int unitLayout);
