// Ini files held as a list of line records: whole-file operations and an object that reads once
// and writes back once. Plain C++ file I/O, so game-side code may share it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/replacing_file.h"

// One line of an ini file.
//
// | member    | meaning                                                                      |
// |-----------|------------------------------------------------------------------------------|
// | comments  | comment lines that stood above this line, each ending in "\n"; usually empty |
// | commented | ' ' for an ordinary line, '#' or ';' for a line commented out with it        |
// | section   | section name (of the line itself, or of the section a key line belongs to)   |
// | key       | the key; empty for a section line                                            |
// | value     | everything after the key's first "="; empty for a section line               |
struct IniRecord {
    std::string comments;
    char commented = ' ';
    std::string section;
    std::string key;
    std::string value;

    bool isSection() const { return key.empty(); }
    friend bool operator==(const IniRecord&, const IniRecord&) = default;
};

// Section names and keys compare byte for byte: "size" is not "Size". Lines are written with
// their marker character first (a blank for ordinary lines) and end in CR LF.
class CIniFile {
public:
    using RecordList = std::vector<IniRecord>;

    // Files larger than this are refused as unreadable; the program's ini files are a few KB.
    static constexpr std::size_t kMaxFileBytes = 16u * 1024u * 1024u;

    // ----- Whole-file operations: each reads (and writes) the file anew. -----

    // True when the file was read; the list is then replaced. A missing, unreadable or oversized
    // file leaves the list as it was and gives false.
    static bool load(const std::string& fileName, RecordList& records);
    // Writes the list to a temporary file beside the target and renames it over the target, so a
    // failed write leaves the old file whole. A target without write permission is left alone.
    static bool save(const std::string& fileName, const RecordList& records, ReplaceOptions options = {});
    // The value of the first matching record; "" when there is none or the file cannot be read.
    static std::string getValue(std::string_view key, std::string_view section, const std::string& fileName);
    // A copy of the first matching record, or an empty list.
    static RecordList getRecord(std::string_view key, std::string_view section, const std::string& fileName);
    // Loads, sets the entry and saves. False, writing nothing, when the file cannot be read: the
    // file must exist before the first write.
    static bool setValue(std::string_view key, std::string_view value, std::string_view section,
                         const std::string& fileName);
    // Both answer true when the file cannot be read, so callers do not go on to add defaults
    // to a file they could not see.
    static bool sectionExists(std::string_view section, const std::string& fileName);
    static bool recordExists(std::string_view key, std::string_view section, const std::string& fileName);
    // Drops blanks, tabs, CRs and LFs at both ends.
    static std::string trim(std::string_view text);

    // ----- The object: read on construction, written back on destruction. -----

    enum class Start {
        ReadFile,  // read the file now; write it back at the end unless the read failed
        Empty,     // start with no lines and replace the file at the end (a fresh save)
    };

    // An empty name gives an empty list and writes nothing.
    explicit CIniFile(std::string fileName, Start start = Start::ReadFile);
    // Writes the records back unless close() already did, the name is empty, or the file
    // exists but could not be read (so a read failure never turns into lost settings).
    virtual ~CIniFile();
    CIniFile(const CIniFile&) = delete;
    CIniFile& operator=(const CIniFile&) = delete;

    // Writes the records back now (under the same rules as the destructor) and forgets the file
    // name. True when the file was written.
    bool close();

    const std::string& fileName() const { return fileName_; }
    const RecordList& records() const { return records_; }
    // True when the file existed but could not be read whole.
    bool readFailed() const { return readFailed_; }

    std::string getIniEntry(std::string_view key, std::string_view section) const;
    RecordList getIniRecord(std::string_view key, std::string_view section) const;
    bool hasIniSection(std::string_view section) const;
    bool hasIniEntry(std::string_view key, std::string_view section) const;
    // Replaces the value of an existing entry where it stands; a new key goes directly below the
    // first line of its section (so keys added one after another stand in reverse order); a new
    // section is appended at the end with its entry. Always true.
    bool setIniEntry(std::string_view key, std::string_view value, std::string_view section);

    // The list operations behind the object, for callers holding a list of their own.
    static void setEntry(RecordList& records, std::string_view key, std::string_view value, std::string_view section);
    static const IniRecord* findRecord(const RecordList& records, std::string_view key, std::string_view section);
    // The text of a file holding the records, as save writes it.
    static std::string serialize(const RecordList& records);
    // The records of a file's text, as load reads it.
    static RecordList parse(std::string_view text);

private:
    RecordList records_;
    std::string fileName_;
    bool readFailed_ = false;
};
