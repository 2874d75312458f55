// Tests of the catalogue generator: malformed data files stop the build with "file:line: message".
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Fixture that gives each test a scratch folder and runs the generator there as a separate
// process. The tests judge it by its exit status, its error output and the table it writes.
// ZARVONNE_EQUIPGEN, the program's path, has to be a string macro.
class EquipgenRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("equipgen_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that died before TearDown can leave a folder of the same name, so old content goes
        // first. A missing folder is no error for remove_all.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Slots count from 0 in line order: VERSION_STRING 0, COMMON_USE 1, STR_A 2, STR_B 3. Keep
        // this order: the accepted row expects "3u, 2u" for STR_B STR_A, and one bad row needs the
        // key of slot 0.
        write("keys.tsv", "VERSION_STRING\tVersion\nCOMMON_USE\tCommon equipment\nSTR_A\tA\nSTR_B\tB\n");
    }
    void TearDown() override { fs::remove_all(dir_); }

    void write(const std::string& name, const std::string& text) {
        // Binary mode keeps line ends and raw bytes such as \xc3 as given. The stream is a
        // temporary, so the file is closed before the generator opens it.
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }

    // Runs the generator on the given catalogue files; returns its exit status and fills `errors`.
    int run(std::initializer_list<std::string> files, std::string& errors) {
        // Paths are quoted because the temporary folder's name may contain spaces. The catalogue
        // files come last as an open list. The fixture never creates "out", so the generator has
        // to.
        std::string command = std::string("\"") + ZARVONNE_EQUIPGEN + "\" --out-table \"" +
                              (dir_ / "out" / "table.cpp").string() + "\" --out-sources \"" +
                              (dir_ / "out" / "sources.cpp").string() + "\" --keys \"" + (dir_ / "keys.tsv").string() +
                              "\" --catalogue";
        for (const auto& f : files) {
            command += " \"" + (dir_ / f).string() + "\"";
        }
        command += " 2>\"" + (dir_ / "errors.txt").string() + "\"";
        // The status value depends on the platform, so the tests compare it with 0 only.
        const int status = std::system(command.c_str());
        std::ifstream in(dir_ / "errors.txt");
        std::stringstream text;
        text << in.rdbuf();
        errors = text.str();
        return status;
    }

    fs::path dir_;
};

// One valid header row over the whole table, then whatever the case adds.
std::string header() { return "@rows 0 2099 incomplete\n"; }
const std::string kRow0 =
    "0 STR_A COMMON_USE 0 0 1:0:0:0:0:0:0:0 0 0 0 0 0 0 0 0 999 0 0 1 given \"A\"\n";

TEST_F(EquipgenRun, AcceptsAWellFormedCatalogue) {
    write("a.eqd", "# comment with \"quotes\"\n" + header() + kRow0 +
                       "5 STR_B STR_A 278 386 255:0:0:0:0:0:0:128 1 2 3 4 5 6 7 2147483647 9 10 11 12 "
                       "chosen:AT,FLAGS \"B \\\"quoted\\\" \xc3\xb6\"\n");
    std::string errors;
    EXPECT_EQ(run({"a.eqd"}, errors), 0) << errors;
    std::ifstream table(dir_ / "out" / "table.cpp");
    std::stringstream text;
    text << table.rdbuf();
    // Flag bytes fill each word from its low end: 255 in byte 0 gives 0x000000ff in the first
    // word, and 128 in byte 7 gives 128 << 24 = 0x80000000 in the second.
    EXPECT_NE(text.str().find("{3u, 2u, 278, 386, 0x000000ffu, 0x80000000u, 1, 2, 3, 4, 5, 6, 7, 2147483647, 9, 10, 11, 12"),
              std::string::npos);
}

TEST_F(EquipgenRun, RejectsBadRowsWithFileAndLine) {
    struct Case {
        const char* what;
        std::string row;      // line 3 of the file, after the @rows line
        const char* message;  // part of the expected message
    };
    // A valid rest of a row from EQUIP1 on, so cases that use it can go wrong only in the row
    // number or the keys.
    const std::string ok = " 0 0 1:0:0:0:0:0:0:0 0 0 0 0 0 0 0 0 999 0 0 1 given \"N\"";
    const Case cases[] = {
        {"unknown key", "7 STR_C COMMON_USE" + ok, "unknown text key 'STR_C'"},
        {"bad key syntax", "7 str-a COMMON_USE" + ok, "bad text key syntax"},
        {"key of slot 0", "7 VERSION_STRING COMMON_USE" + ok, "slot 0"},
        {"one key only", "7 STR_B -" + ok, "both text keys or neither"},
        {"row outside stretch", "2100 STR_B COMMON_USE" + ok, "outside this file's stretch"},
        {"row not after", "0 STR_B COMMON_USE" + ok, "is not after row 0"},
        {"silhouette too large",
         "7 STR_B COMMON_USE 279 0 1:0:0:0:0:0:0:0 0 0 0 0 0 0 0 0 999 0 0 1 given \"N\"", "EQUIP1 must be 0..278"},
        {"negative value",
         "7 STR_B COMMON_USE 0 0 1:0:0:0:0:0:0:0 -1 0 0 0 0 0 0 0 999 0 0 1 given \"N\"", "AT must be"},
        {"value past 32 bits",
         "7 STR_B COMMON_USE 0 0 1:0:0:0:0:0:0:0 0 0 0 0 0 0 0 2147483648 999 0 0 1 given \"N\"", "NUKE must be"},
        {"seven flag bytes",
         "7 STR_B COMMON_USE 0 0 1:0:0:0:0:0:0 0 0 0 0 0 0 0 0 999 0 0 1 given \"N\"", "eight bytes"},
        {"flag byte too large",
         "7 STR_B COMMON_USE 0 0 256:0:0:0:0:0:0:0 0 0 0 0 0 0 0 0 999 0 0 1 given \"N\"", "eight bytes"},
        {"missing column", "7 STR_B COMMON_USE 0 0 1:0:0:0:0:0:0:0 0 0 0 0 0 0 0 999 0 0 1 given \"N\"",
         "expected 19 columns"},
        {"no name", "7 STR_B COMMON_USE 0 0 1:0:0:0:0:0:0:0 0 0 0 0 0 0 0 0 999 0 0 1 given", "quoted name"},
        {"unterminated name", "7 STR_B COMMON_USE 0 0 1:0:0:0:0:0:0:0 0 0 0 0 0 0 0 0 999 0 0 1 given \"N",
         "unterminated"},
        {"bad source", "7 STR_B COMMON_USE 0 0 1:0:0:0:0:0:0:0 0 0 0 0 0 0 0 0 999 0 0 1 guessed \"N\"",
         "source column"},
        {"unknown chosen field",
         "7 STR_B COMMON_USE 0 0 1:0:0:0:0:0:0:0 0 0 0 0 0 0 0 0 999 0 0 1 chosen:SPEED \"N\"", "unknown field"},
        {"broken UTF-8", "7 STR_B COMMON_USE 0 0 1:0:0:0:0:0:0:0 0 0 0 0 0 0 0 0 999 0 0 1 given \"\xc3\"",
         "UTF-8"},
        {"name without keys", "7 - - 0 0 0:0:0:0:0:0:0:0 0 0 0 0 0 0 0 0 0 0 0 0 given \"N\"", "has no name"},
    };
    for (const auto& c : cases) {
        write("bad.eqd", header() + kRow0 + c.row + "\n");
        std::string errors;
        EXPECT_NE(run({"bad.eqd"}, errors), 0) << c.what;
        EXPECT_NE(errors.find((dir_ / "bad.eqd").string() + ":3: "), std::string::npos) << c.what << ": " << errors;
        EXPECT_NE(errors.find(c.message), std::string::npos) << c.what << ": " << errors;
    }
}

TEST_F(EquipgenRun, FilesMustTileTheWholeTable) {
    std::string errors;
    // The two stretches overlap in rows 5 to 9.
    write("a.eqd", "@rows 0 9 incomplete\n" + kRow0);
    write("b.eqd", "@rows 5 2099 incomplete\n");
    EXPECT_NE(run({"a.eqd", "b.eqd"}, errors), 0);
    EXPECT_NE(errors.find("held by another file"), std::string::npos) << errors;

    // The first file still ends at row 9, so starting at 11 leaves exactly row 10 uncovered.
    write("b.eqd", "@rows 11 2099 incomplete\n");
    EXPECT_NE(run({"a.eqd", "b.eqd"}, errors), 0);
    EXPECT_NE(errors.find("no file holds rows 10..10"), std::string::npos) << errors;

    // A complete stretch must list every row.
    write("a.eqd", "@rows 0 1\n" + kRow0);
    // Without "incomplete" the first file has to list rows 0 and 1 but lists only row 0. Starting
    // here at 2 makes the stretches themselves fit, so the missing row is the one thing to report.
    write("b.eqd", "@rows 2 2099 incomplete\n");
    EXPECT_NE(run({"a.eqd", "b.eqd"}, errors), 0);
    EXPECT_NE(errors.find("rows 1..1 are missing"), std::string::npos) << errors;
}

}  // namespace
