// Ini files held as a list of line records: reading, matching, setting and the safe rewrite.
#include "options/ini_file.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBlanks = " \t\n\r";

enum class ReadStatus { Read, Missing, Failed };

ReadStatus readWholeFile(const std::string& fileName, std::string& text)
{
    if (fileName.empty())
        return ReadStatus::Missing;
    std::error_code ec;
    const fs::path path(fileName);
    const fs::file_status st = fs::status(path, ec);
    if (st.type() == fs::file_type::not_found)
        return ReadStatus::Missing;
    if (ec || !fs::is_regular_file(st))
        return ReadStatus::Failed;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size > CIniFile::kMaxFileBytes)
        return ReadStatus::Failed;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return ReadStatus::Failed;
    std::string data(static_cast<std::size_t>(size), '\0');
    in.read(data.data(), static_cast<std::streamsize>(data.size()));
    if (static_cast<std::uintmax_t>(in.gcount()) != size)
        return ReadStatus::Failed;
    // The file may have grown since its size was taken: the rest is not read, and an oversized
    // file stays refused.
    if (in.peek() != std::char_traits<char>::eof())
        return ReadStatus::Failed;
    text = std::move(data);
    return ReadStatus::Read;
}

// A line that makes a record: a section line, or a key line with a key before its "=".
// Anything else (a lone word, "=value") is kept as comment text, so that it is written back as
// it stood instead of turning into a nameless section that would capture the keys below it.
bool isRecordLine(std::string_view body)
{
    if (body.empty())
        return false;
    if (body.front() == '[')
        return true;
    const std::size_t eq = body.find('=');
    return eq != std::string_view::npos && eq > 0;
}

bool matches(const IniRecord& r, std::string_view key, std::string_view section)
{
    return r.section == section && r.key == key;
}

}  // namespace

std::string CIniFile::trim(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(kBlanks);
    return std::string(text.substr(first, last - first + 1));
}

CIniFile::RecordList CIniFile::parse(std::string_view text)
{
    RecordList records;
    std::string pendingComments;
    std::string currentSection;
    std::size_t pos = 0;
    // Every line counts, the last one too when the file does not end with a line break.
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string line = trim(text.substr(pos, end - pos));
        pos = end + 1;
        if (line.empty())
            continue;

        char marker = ' ';
        std::string body = line;
        if (line.front() == '#' || line.front() == ';') {
            std::string rest = trim(std::string_view(line).substr(1));
            if (isRecordLine(rest)) {
                marker = line.front();
                body = std::move(rest);
            }
        }
        if (!isRecordLine(body)) {
            pendingComments += line;
            pendingComments += '\n';
            continue;
        }

        IniRecord r;
        r.comments = std::move(pendingComments);
        pendingComments.clear();
        r.commented = marker;
        if (body.front() == '[') {
            // "[Name]" names the section; a line without "]" is named by the rest of the line.
            const std::size_t close = body.find(']', 1);
            r.section = body.substr(1, close == std::string::npos ? std::string::npos : close - 1);
            currentSection = r.section;
        } else {
            const std::size_t eq = body.find('=');
            r.section = currentSection;
            r.key = body.substr(0, eq);
            r.value = body.substr(eq + 1);
        }
        records.push_back(std::move(r));
    }
    // Comment lines after the last record have no record to travel with and are dropped.
    return records;
}

std::string CIniFile::serialize(const RecordList& records)
{
    std::string out;
    // Written as a text file would be on the system the files come from: every line break is
    // CR LF, those inside the comments included.
    auto put = [&out](std::string_view s) {
        for (char c : s) {
            if (c == '\n')
                out += '\r';
            out += c;
        }
    };
    for (const IniRecord& r : records) {
        put(r.comments);
        out += r.commented;
        if (r.key.empty()) {
            out += '[';
            put(r.section);
            out += ']';
        } else {
            put(r.key);
            out += '=';
            put(r.value);
        }
        out += "\r\n";
    }
    return out;
}

bool CIniFile::load(const std::string& fileName, RecordList& records)
{
    std::string text;
    if (readWholeFile(fileName, text) != ReadStatus::Read)
        return false;
    records = parse(text);
    return true;
}

bool CIniFile::save(const std::string& fileName, const RecordList& records, ReplaceOptions options)
{
    const std::string text = serialize(records);
    return !fileName.empty() && replaceFileContent(fileName, text.data(), text.size(), options);
}

const IniRecord* CIniFile::findRecord(const RecordList& records, std::string_view key, std::string_view section)
{
    for (const IniRecord& r : records)
        if (matches(r, key, section))
            return &r;
    return nullptr;
}

void CIniFile::setEntry(RecordList& records, std::string_view key, std::string_view value, std::string_view section)
{
    if (key.empty())
        return;  // a record without a key is a section line; an entry needs one
    IniRecord entry;
    entry.section = section;
    entry.key = key;
    entry.value = value;

    auto first = records.end();
    for (auto it = records.begin(); it != records.end(); ++it) {
        if (it->section != section)
            continue;
        if (first == records.end())
            first = it;
        if (it->key == key) {
            it->value = value;
            return;
        }
    }
    if (first == records.end()) {
        IniRecord header;
        header.section = section;
        records.push_back(std::move(header));
        records.push_back(std::move(entry));
        return;
    }
    records.insert(first + 1, std::move(entry));
}

std::string CIniFile::getValue(std::string_view key, std::string_view section, const std::string& fileName)
{
    RecordList records;
    if (!load(fileName, records))
        return {};
    const IniRecord* r = findRecord(records, key, section);
    return r != nullptr ? r->value : std::string();
}

CIniFile::RecordList CIniFile::getRecord(std::string_view key, std::string_view section, const std::string& fileName)
{
    RecordList records;
    if (!load(fileName, records))
        return {};
    const IniRecord* r = findRecord(records, key, section);
    return r != nullptr ? RecordList{*r} : RecordList{};
}

bool CIniFile::setValue(std::string_view key, std::string_view value, std::string_view section, const std::string& fileName)
{
    RecordList records;
    if (!load(fileName, records))
        return false;
    setEntry(records, key, value, section);
    return save(fileName, records);
}

bool CIniFile::sectionExists(std::string_view section, const std::string& fileName)
{
    RecordList records;
    if (!load(fileName, records))
        return true;
    for (const IniRecord& r : records)
        if (r.section == section)
            return true;
    return false;
}

bool CIniFile::recordExists(std::string_view key, std::string_view section, const std::string& fileName)
{
    RecordList records;
    if (!load(fileName, records))
        return true;
    return findRecord(records, key, section) != nullptr;
}

CIniFile::CIniFile(std::string fileName, Start start)
    : fileName_(std::move(fileName))
{
    if (start == Start::Empty)
        return;
    std::string text;
    switch (readWholeFile(fileName_, text)) {
    case ReadStatus::Read:
        records_ = parse(text);
        break;
    case ReadStatus::Missing:
        break;
    case ReadStatus::Failed:
        readFailed_ = true;
        break;
    }
}

CIniFile::~CIniFile()
{
    close();
}

bool CIniFile::close()
{
    std::string name = std::exchange(fileName_, std::string());
    if (name.empty() || readFailed_)
        return false;
    return save(name, records_);
}

std::string CIniFile::getIniEntry(std::string_view key, std::string_view section) const
{
    const IniRecord* r = findRecord(records_, key, section);
    return r != nullptr ? r->value : std::string();
}

CIniFile::RecordList CIniFile::getIniRecord(std::string_view key, std::string_view section) const
{
    const IniRecord* r = findRecord(records_, key, section);
    return r != nullptr ? RecordList{*r} : RecordList{};
}

bool CIniFile::hasIniSection(std::string_view section) const
{
    for (const IniRecord& r : records_)
        if (r.section == section)
            return true;
    return false;
}

bool CIniFile::hasIniEntry(std::string_view key, std::string_view section) const
{
    return findRecord(records_, key, section) != nullptr;
}

bool CIniFile::setIniEntry(std::string_view key, std::string_view value, std::string_view section)
{
    setEntry(records_, key, value, section);
    return true;
}
