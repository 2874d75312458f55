// Ini file class: line reading rules, exact matching, entry placement, the written layout and
// the safe rewrite.
#include "options/ini_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Gives each test a folder of its own and removes it with all its contents when the test ends, so
// the tests can reuse simple file names without meeting each other's files.
class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "inifile-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and
        // pattern holds the real folder name afterwards.
        char* made = ::mkdtemp(pattern.data());
        EXPECT_NE(made, nullptr);
        path_ = pattern;
    }
    ~TempFolder()
    {
        std::error_code ec;
        // Removing entries needs write permission on the folder, so the owner's rights are added
        // first. Both calls take an error code because an exception leaving a destructor would end
        // the whole test run.
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    std::string file(const std::string& name) const { return (fs::path(path_) / name).string(); }

private:
    std::string path_;
};

void writeBytes(const std::string& path, const std::string& bytes)
{
    // Binary mode keeps line ends as given. The tests compare CR LF and LF byte for byte, and a
    // text stream may translate them on some platforms.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Puts the fields in the order the tests need most often; IniRecord itself begins with the
// comments and the marker. A record with an empty key stands for a section line, and a blank
// marker means the entry is not commented out.
IniRecord rec(std::string section, std::string key = {}, std::string value = {}, char commented = ' ',
              std::string comments = {})
{
    return IniRecord{std::move(comments), commented, std::move(section), std::move(key), std::move(value)};
}

}  // namespace

TEST(IniFileParse, ReadsSectionsKeysCommentsAndMarkers)
{
    struct Case {
        const char* name;
        std::string text;
        CIniFile::RecordList expected;
    };
    // Only the outer blanks of a line are trimmed, and the first equals sign splits it: "k = v"
    // gives the key "k " and the value " v". A line starting with # or ; becomes a commented-out
    // record if the rest reads as an entry or begins with a bracket; otherwise it is kept as
    // comment text, with LF after each line, for the next record.
    const Case cases[] = {
        {"written lines lose their leading blank", " [A]\r\n k=v\r\n",
         {rec("A"), rec("A", "k", "v")}},
        {"key before any section belongs to the empty section", "k=v\n[A]\n",
         {rec("", "k", "v"), rec("A")}},
        {"two equals signs: the second belongs to the value", "[A]\nk=a=b\n",
         {rec("A"), rec("A", "k", "a=b")}},
        {"blanks around = belong to key and value", "[A]\n\tk = v \t\n",
         {rec("A"), rec("A", "k ", " v")}},
        {"comment travels with the next record", "[A]\n; note\n# more\n[B]\n",
         {rec("A"), rec("B", "", "", ' ', "; note\n# more\n")}},
        {"commented-out entry keeps its marker", "[A]\n#  k=v\n;[Old]\n",
         {rec("A"), rec("A", "k", "v", '#'), rec("Old", "", "", ';')}},
        {"comment holding a bracket later in the line stays a comment", "[A]\n# see [notes]\nk=v\n",
         {rec("A"), rec("A", "k", "v", ' ', "# see [notes]\n")}},
        {"value holding brackets is a value", "[A]\nk=[x]\n", {rec("A"), rec("A", "k", "[x]")}},
        {"section without closing bracket is named by the rest", "[Open\nk=v\n",
         {rec("Open"), rec("Open", "k", "v")}},
        {"text after the closing bracket is dropped", "[A] trailing\n", {rec("A")}},
        {"lone word and key-less line are kept as comments", "[A]\nword\n=v\nk=v\n",
         {rec("A"), rec("A", "k", "v", ' ', "word\n=v\n")}},
        {"comments after the last record are dropped", "[A]\n; tail\n", {rec("A")}},
        {"last line without a line end is read", "[A]\r\nk=v", {rec("A"), rec("A", "k", "v")}},
        {"empty and blank lines are dropped", "\n  \r\n[A]\n\n", {rec("A")}},
        {"empty section name", "[]\nk=v\n", {rec(""), rec("", "k", "v")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CIniFile::parse(c.text), c.expected) << c.name;
}

TEST(IniFileParse, TrimRemovesBlanksTabsAndLineEndsOnly)
{
    EXPECT_EQ(CIniFile::trim(" \t\r\n"), "");
    EXPECT_EQ(CIniFile::trim(""), "");
    EXPECT_EQ(CIniFile::trim("\t a b \r\n"), "a b");
    // Vertical tab and form feed stay, although the standard isspace counts them as blanks.
    // Swapping in isspace would change which bytes of a value survive.
    EXPECT_EQ(CIniFile::trim("\va\f"), "\va\f");
}

TEST(IniFileSerialize, EveryLineHasItsMarkerAndEndsInCrLf)
{
    const CIniFile::RecordList records = {rec("A", "", "", ' ', "; c1\n; c2\n"), rec("A", "k", "v"),
                                          rec("A", "old", "1", '#'), rec("B")};
    // The marker is always the first character of a record's line, so active lines start with a
    // blank. Comments held with LF are written with CR LF, and parsing turns both back, which
    // makes the round trip below exact.
    EXPECT_EQ(CIniFile::serialize(records), "; c1\r\n; c2\r\n [A]\r\n k=v\r\n#old=1\r\n [B]\r\n");
    // What is written reads back the same.
    EXPECT_EQ(CIniFile::parse(CIniFile::serialize(records)), records);
}

TEST(IniFileEntries, LookupsAreExactAndTheFirstMatchWins)
{
    const CIniFile::RecordList records = CIniFile::parse("[A]\nSize=1\nSize=2\n#Old=3\n[B]\nSize=4\n");
    ASSERT_NE(CIniFile::findRecord(records, "Size", "A"), nullptr);
    EXPECT_EQ(CIniFile::findRecord(records, "Size", "A")->value, "1");
    EXPECT_EQ(CIniFile::findRecord(records, "Size", "B")->value, "4");
    EXPECT_EQ(CIniFile::findRecord(records, "size", "A"), nullptr);
    EXPECT_EQ(CIniFile::findRecord(records, "Size", "a"), nullptr);
    // Since blanks before the equals sign belong to the key, a lookup with a trailing blank asks
    // for a different key.
    EXPECT_EQ(CIniFile::findRecord(records, "Size ", "A"), nullptr);
    // A commented-out entry is still found.
    ASSERT_NE(CIniFile::findRecord(records, "Old", "A"), nullptr);
    // A successful lookup does not mean the entry is active; a caller who cares has to look at the
    // marker.
    EXPECT_EQ(CIniFile::findRecord(records, "Old", "A")->commented, '#');
}

TEST(IniFileEntries, NewKeysGoBelowTheSectionLineNewSectionsAtTheEnd)
{
    CIniFile::RecordList records = CIniFile::parse("; head\n[A]\nx=1\n[B]\n");
    // Each new key goes directly under the section line, above the keys already there. Adding k1,
    // k2 and k3 in turn therefore leaves them in the order k3, k2, k1, followed by the older x.
    CIniFile::setEntry(records, "k1", "1", "A");
    CIniFile::setEntry(records, "k2", "2", "A");
    CIniFile::setEntry(records, "k3", "3", "A");
    CIniFile::setEntry(records, "x", "9", "A");   // replaced where it stands
    // Section C does not exist yet, so its section line is appended first and the key follows it.
    CIniFile::setEntry(records, "y", "5", "C");
    CIniFile::setEntry(records, "", "5", "C");    // no key: nothing set
    EXPECT_EQ(CIniFile::serialize(records),
              "; head\r\n [A]\r\n k3=3\r\n k2=2\r\n k1=1\r\n x=9\r\n [B]\r\n [C]\r\n y=5\r\n");
    // A replaced commented-out entry keeps its comments and marker.
    records = CIniFile::parse("[A]\n; why\n#k=1\n");
    // Setting a value changes the value alone. The entry stays commented out, so the written line
    // is "#k=2" and not " k=2".
    CIniFile::setEntry(records, "k", "2", "A");
    EXPECT_EQ(CIniFile::serialize(records), " [A]\r\n; why\r\n#k=2\r\n");
}

TEST(IniFileObject, ReadsOnConstructionAndWritesBackOnDestruction)
{
    TempFolder dir;
    const std::string path = dir.file("test.ini");
    writeBytes(path, "[A]\nk=v");
    {
        // The inner block ends the object's life before the file is read back, because the
        // destructor does the writing.
        CIniFile ini(path);
        EXPECT_FALSE(ini.readFailed());
        EXPECT_EQ(ini.getIniEntry("k", "A"), "v");
        // A missing key gives an empty text, the same as a key with an empty value. hasIniEntry is
        // what tells the two apart.
        EXPECT_EQ(ini.getIniEntry("K", "A"), "");
        EXPECT_TRUE(ini.hasIniSection("A"));
        EXPECT_FALSE(ini.hasIniSection("a"));
        EXPECT_TRUE(ini.hasIniEntry("k", "A"));
        ASSERT_EQ(ini.getIniRecord("k", "A").size(), 1u);
        EXPECT_TRUE(ini.getIniRecord("x", "A").empty());
        EXPECT_TRUE(ini.setIniEntry("n", "1", "A"));
    }
    // The whole file is laid out anew, not just the added line: the untouched entry also gains its
    // leading blank and its CR LF.
    EXPECT_EQ(readBytes(path), " [A]\r\n n=1\r\n k=v\r\n");
    // The new text goes through a temporary file beside the target, and none may be left over
    // after a successful write.
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST(IniFileObject, MissingFileIsCreatedEmptyNameWritesNothing)
{
    TempFolder dir;
    const std::string path = dir.file("new.ini");
    {
        CIniFile ini(path);
        EXPECT_TRUE(ini.records().empty());
        // A file that does not exist is not a failed read. The difference matters because a failed
        // read blocks writing, while a missing file is created on the way out.
        EXPECT_FALSE(ini.readFailed());
        ini.setIniEntry("k", "v", "S");
    }
    EXPECT_EQ(readBytes(path), " [S]\r\n k=v\r\n");
    {
        CIniFile ini("");
        ini.setIniEntry("k", "v", "S");
        EXPECT_FALSE(ini.close());
    }
}

TEST(IniFileObject, FileThatCannotBeReadIsNeverOverwritten)
{
    TempFolder dir;
    // A folder in place of the file, and a file too large to be an ini file of ours.
    const std::string folder = dir.file("folder.ini");
    fs::create_directory(folder);
    {
        CIniFile ini(folder);
        EXPECT_TRUE(ini.readFailed());
        // The entry is set in memory only. Closing must still refuse, since writing records that
        // never included the old contents would lose them.
        ini.setIniEntry("k", "v", "S");
        EXPECT_FALSE(ini.close());
    }
    EXPECT_TRUE(fs::is_directory(folder));

    const std::string big = dir.file("big.ini");
    std::string bytes = "[A]\nk=v\n";
    // One byte above the limit is the smallest size that must be refused. The text starts with a
    // valid section and key, so the empty record list below shows that nothing was taken from the
    // part that could be parsed.
    bytes.resize(CIniFile::kMaxFileBytes + 1, ';');
    writeBytes(big, bytes);
    {
        CIniFile ini(big);
        EXPECT_TRUE(ini.readFailed());
        EXPECT_TRUE(ini.records().empty());
    }
    // The size is checked after the destructor has run. Had it written the empty record list, the
    // file would have shrunk to nothing.
    EXPECT_EQ(fs::file_size(big), CIniFile::kMaxFileBytes + 1);
}

TEST(IniFileObject, StartEmptyReplacesTheWholeFile)
{
    TempFolder dir;
    const std::string path = dir.file("fresh.ini");
    writeBytes(path, "; old comment\n[Old]\nk=v\n");
    {
        // Starting empty skips the old contents altogether, so the old comment and section are
        // gone after the write instead of being merged with the new entry.
        CIniFile ini(path, CIniFile::Start::Empty);
        EXPECT_TRUE(ini.records().empty());
        ini.setIniEntry("k", "1", "New");
        // Closing explicitly returns whether the write succeeded, an answer the destructor has no
        // way to give.
        EXPECT_TRUE(ini.close());
    }
    EXPECT_EQ(readBytes(path), " [New]\r\n k=1\r\n");
}

TEST(IniFileSave, ReadOnlyFileAndUnwritableFolderKeepTheOldFile)
{
    TempFolder dir;
    const std::string path = dir.file("ro.ini");
    writeBytes(path, "[A]\nk=v\n");
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // On POSIX systems, replacing a file by renaming another over it asks for write permission on
    // the folder, not on the file. The read-only mode of the file itself therefore has to be
    // respected separately.
    EXPECT_FALSE(CIniFile::save(path, CIniFile::parse("[B]\n")));
    EXPECT_EQ(readBytes(path), "[A]\nk=v\n");
    // The file has to be writable again, or the successful save further down would be refused as
    // well.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);

    // No folder to put the temporary file in: nothing is written, nothing is lost.
    EXPECT_FALSE(CIniFile::save(dir.file("no/such/folder/x.ini"), CIniFile::parse("[B]\n")));
    // The permissions of a replaced file are kept.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_TRUE(CIniFile::save(path, CIniFile::parse("[B]\n")));
    // A newly created file gets its mode from the process defaults, so the old mode has to be
    // carried over to the replacement. The mask limits the comparison to the read, write and
    // execute bits.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(IniFileSave, WritesThroughALinkToTheFileItNames)
{
    TempFolder dir;
    const std::string real = dir.file("real.ini");
    const std::string link = dir.file("link.ini");
    writeBytes(real, "[A]\n");
    fs::create_symlink(real, link);
    EXPECT_TRUE(CIniFile::save(link, CIniFile::parse("[B]\n")));
    // symlink_status looks at the link itself, whereas status would follow it. Renaming a
    // temporary file onto the link's own path would turn the link into a plain file and leave
    // real.ini with its old section.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_EQ(readBytes(real), " [B]\r\n");
}

TEST(IniFileOperations, WholeFileOperationsReadTheFileEachTime)
{
    TempFolder dir;
    const std::string path = dir.file("ops.ini");
    const std::string missing = dir.file("missing.ini");

    // The file must exist before the first write.
    EXPECT_FALSE(CIniFile::setValue("k", "v", "S", missing));
    EXPECT_FALSE(fs::exists(missing));
    // For a missing file both existence questions answer true while the value comes back empty, so
    // a true answer alone does not prove that the file holds the entry.
    EXPECT_TRUE(CIniFile::sectionExists("S", missing));
    EXPECT_TRUE(CIniFile::recordExists("k", "S", missing));
    EXPECT_EQ(CIniFile::getValue("k", "S", missing), "");
    // A load that fails must leave the caller's list as it was; the one record put in here has to
    // survive.
    CIniFile::RecordList kept = {rec("X")};
    EXPECT_FALSE(CIniFile::load(missing, kept));
    EXPECT_EQ(kept.size(), 1u);

    // An empty file is enough for setValue, which then adds both the section and the key. The
    // second call finds the key and replaces its value, so the file ends with a single line for k.
    writeBytes(path, "");
    EXPECT_TRUE(CIniFile::setValue("k", "v", "S", path));
    EXPECT_TRUE(CIniFile::setValue("k", "w", "S", path));
    EXPECT_EQ(CIniFile::getValue("k", "S", path), "w");
    EXPECT_EQ(CIniFile::getValue("K", "S", path), "");
    EXPECT_TRUE(CIniFile::sectionExists("S", path));
    EXPECT_FALSE(CIniFile::sectionExists("s", path));
    EXPECT_TRUE(CIniFile::recordExists("k", "S", path));
    EXPECT_FALSE(CIniFile::recordExists("x", "S", path));
    ASSERT_EQ(CIniFile::getRecord("k", "S", path).size(), 1u);
    EXPECT_EQ(CIniFile::getRecord("k", "S", path).front().value, "w");
    EXPECT_TRUE(CIniFile::getRecord("x", "S", path).empty());
    EXPECT_EQ(readBytes(path), " [S]\r\n k=w\r\n");
}

TEST(IniFileParse, AnyTextReadsBackTheSameAfterOneWrite)
{
    // Random lines from the characters that steer the reader: whatever a file holds, what we
    // write of it reads back as the same records, so a write-back never shifts keys or sections.
    const std::string alphabet = "[]=#; \t\r\nabK\xC3\xA9";
    // The fixed seed yields the same 3000 texts on every run, so a failure can be repeated. The
    // unsigned arithmetic wraps by definition, and the upper bits are used because the low bits of
    // such a generator repeat after short periods.
    std::uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return (state >> 16) & 0x7FFF;
    };
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        // Lengths run from 0 to 59, so empty text is covered too. Characters are drawn byte by
        // byte, which means the two bytes of the accented letter also turn up apart or in the
        // wrong order.
        const int length = static_cast<int>(next() % 60);
        for (int i = 0; i < length; ++i)
            text += alphabet[next() % alphabet.size()];
        const CIniFile::RecordList first = CIniFile::parse(text);
        const std::string written = CIniFile::serialize(first);
        // Records are compared, not the raw text, because the first parse may drop blank lines and
        // trailing comments. After that nothing more may change: the written form must parse to
        // the same records and serialize to the same bytes.
        EXPECT_EQ(CIniFile::parse(written), first) << "text: " << text;
        EXPECT_EQ(CIniFile::serialize(CIniFile::parse(written)), written) << "text: " << text;
    }
}
