// The Workshop entry points with no Workshop behind them.
#include "app/workshop_upload.h"

#include "base/game_host.h"
#include "base/replacing_file.h"

#include <charconv>
#include <fstream>

// Answers Workshop requests with fixed results and keeps a scenario's record as a short text file.
// Reading and writing use the same line order, two names and then two optional numbers, so
// position alone tells which value a line holds. Both also use the same line limit, so a record
// written here reads back uncut.
bool uploadScenarioToWorkshop() { return false; }

void refreshSubscribedItems() {}

std::vector<std::shared_ptr<WorkshopItem>> getWorkshopItemList() { return {}; }

void exportToWorkshopCommand()
{
    gameHost().showAlert("STEAM", kWorkshopNotAvailable);
}

namespace {

// One line without its end, cut to the limit; false at the end of the file.
bool readRecordLine(std::istream& in, std::string& line)
{
    if (!std::getline(in, line))
        return false;
    // The stream is binary, so getline leaves the CR of a CR LF end in place. Lines ending in a
    // bare LF are taken as well.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.size() > kWorkshopRecordLineLimit)
        line.resize(kWorkshopRecordLineLimit);
    return true;
}

// Takes the leading digits and ignores what follows: "123abc" gives 123. An empty line, a leading
// space or a value too large for T gives nothing.
template <typename T>
std::optional<T> readNumber(const std::string& line)
{
    T value{};
    const char* end = line.data() + line.size();
    const auto [stop, error] = std::from_chars(line.data(), end, value);
    if (error != std::errc() || stop == line.data())
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<WorkshopRecord> readWorkshopRecord(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    WorkshopRecord record;
    if (!readRecordLine(in, record.fileName) || !readRecordLine(in, record.tagFolderName))
        return std::nullopt;
    std::string line;
    if (readRecordLine(in, line))
        record.publishedId = readNumber<std::uint64_t>(line);
    if (readRecordLine(in, line))
        record.accountId = readNumber<std::uint32_t>(line);
    return record;
}

bool writeWorkshopRecord(const std::filesystem::path& path, const WorkshopRecord& record)
{
    // A line end inside a name would shift every later line of the record.
    for (const std::string* field : {&record.fileName, &record.tagFolderName})
        if (field->find_first_of("\r\n") != std::string::npos || field->size() > kWorkshopRecordLineLimit)
            return false;
    std::string text = record.fileName + "\r\n" + record.tagFolderName + "\r\n";
    // The account is written only after a published id. Alone it would stand third and be read
    // back as that id.
    if (record.publishedId) {
        text += std::to_string(*record.publishedId) + "\r\n";
        if (record.accountId)
            text += std::to_string(*record.accountId) + "\r\n";
    }
    return replaceFileContent(path, text.data(), text.size());
}
