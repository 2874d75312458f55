// Game file streams: both encodings, encoding detection, block sizes and hostile plain files.
#include "dcl_test_support.h"
#include "files/imploded_block.h"
#include "files/scenario_file_stream.h"
#include "files_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sys/stat.h>
#include <zlib.h>

using namespace dcl_test;
using namespace files_test;

namespace {

// Thirteen bytes whose first three are "ZRV". In a plain file they stand at the very start, so the
// reader can tell the encoding without being told.
const std::string kMagic = "ZRV4 scenario";

// A small game-like file: a raw magic, a raw count, then three blocks.
struct Content {
    // Asks for 48 * 700 * 20 = 672000 bytes. The plain encoding has to shrink them well, because
    // the whole plain file must stay under a quarter of this size.
    Bytes map = mapLike(48 * 700 * 20);
    Bytes units = text(20000);
    Bytes game = randomBytes(kGameBlockSize);
};

// The && chain stops at the first step that fails and ends with close(), so true means that every
// item was accepted and the file was completed. Readers must take the items in this same order:
// magic, count, map, units, game.
bool writeContent(const std::filesystem::path& path, bool plain, const Content& c)
{
    ScenarioFileWriter writer;
    const std::uint32_t count = 3;
    return writer.open(path, plain) && writer.write(kMagic.data(), kMagic.size()) &&
           writer.write(&count, sizeof count) && writer.writeBlock(c.map.data(), c.map.size()) &&
           writer.writeBlock(c.units.data(), c.units.size()) && writer.writeBlock(c.game.data(), c.game.size()) &&
           writer.close();
}

// Builds the bytes by shifting, lowest first, so the result is the same on any host: 0x00000110
// gives 10 01 00 00.
Bytes le32(std::uint32_t v)
{
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 24)};
}

// "ZRV" then one block made of a stored length and compressed bytes.
Bytes plainFileWithBlock(std::uint32_t storedLength, const Bytes& compressed)
{
    // These three bytes make open() choose the plain encoding, and they put the block's length
    // field at offset 3.
    Bytes file = {'Z', 'R', 'V'};
    const Bytes length = le32(storedLength);
    file.insert(file.end(), length.begin(), length.end());
    file.insert(file.end(), compressed.begin(), compressed.end());
    return file;
}

// Leaves the encoding to open() and checks what it chose. False can come from any step, so tests
// that expect a refusal also need a read of a good file to show that the earlier steps work. The
// buffer is sized to n and zeroed first, so a match with the expected bytes can't be left over
// from an earlier call.
bool readBlockAfterMagic(const std::filesystem::path& path, Bytes& out, std::size_t n)
{
    ScenarioFileReader reader;
    char magic[3];
    out.assign(n, 0);
    return reader.open(path) && reader.plainMode() && reader.read(magic, 3) && reader.readBlock(out.data(), n);
}

}  // namespace

// Runs one content through both encodings with the same sequence of calls, so callers need not
// know which encoding a file has.
TEST(ScenarioFileStream, WritesAndReadsBackInBothEncodings)
{
    TempFolder folder;
    const Content c;
    for (bool plain : {true, false}) {
        SCOPED_TRACE(plain ? "plain" : "gzip");
        const auto path = folder / (plain ? "plain.sce" : "gzip.sce");
        ASSERT_TRUE(writeContent(path, plain, c));

        const Bytes bytes = readWholeFile(path);
        // Guards the indexing below, which would run past the end of a shorter file.
        ASSERT_GE(bytes.size(), 3u);
        if (plain) {
            EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 3), "ZRV");
            EXPECT_LT(bytes.size(), c.map.size() / 4);  // blocks are compressed
        } else {
            // 1F 8B is the gzip signature. The magic doesn't show in the raw bytes here, because
            // it lies inside the compressed stream.
            EXPECT_EQ(bytes[0], 0x1f);
            EXPECT_EQ(bytes[1], 0x8b);
        }

        ScenarioFileReader reader;
        ASSERT_TRUE(reader.open(path));
        EXPECT_EQ(reader.plainMode(), plain);
        std::string magic(kMagic.size(), '\0');
        std::uint32_t count = 0;
        // readGameBlock() takes no size, so its buffer must hold kGameBlockSize bytes. The writer
        // stored that block with an ordinary writeBlock() of the same size.
        Bytes map(c.map.size()), units(c.units.size()), game(kGameBlockSize);
        ASSERT_TRUE(reader.read(magic.data(), magic.size()));
        ASSERT_TRUE(reader.read(&count, sizeof count));
        ASSERT_TRUE(reader.readBlock(map.data(), map.size()));
        ASSERT_TRUE(reader.readBlock(units.data(), units.size()));
        ASSERT_TRUE(reader.readGameBlock(game.data()));
        EXPECT_EQ(magic, kMagic);
        EXPECT_EQ(count, 3u);
        EXPECT_TRUE(map == c.map);
        EXPECT_TRUE(units == c.units);
        EXPECT_TRUE(game == c.game);
        char extra;
        EXPECT_FALSE(reader.read(&extra, 1));  // nothing after the last item

        // The read just before this failed at the end of the file, so rewind() must also clear
        // that failure, or the next read would fail too.
        ASSERT_TRUE(reader.rewind());
        ASSERT_TRUE(reader.read(magic.data(), magic.size()));
        EXPECT_EQ(magic, kMagic);
        reader.close();
        // A second close() must do no harm, and the state checked below must hold after it.
        reader.close();
        EXPECT_FALSE(reader.isOpen());
        EXPECT_TRUE(reader.path().empty());
    }
}

TEST(ScenarioFileStream, EncodingFollowsTheFirstThreeBytes)
{
    TempFolder folder;
    struct Case {
        const char* name;
        std::string content;
        // Passed as the second argument of open(). When it is set the first bytes no longer
        // matter, so even a file of two bytes opens.
        bool forcePlain;
        bool opens;
        bool plain;
    } cases[] = {
        {"plain magic", "ZRVabc", false, true, true},
        {"other bytes go through zlib as they are", "XYZabc", false, true, false},
        {"exactly three bytes", "ZRV", false, true, true},
        {"two bytes", "ZR", false, false, false},
        {"empty", "", false, false, false},
        {"two bytes forced plain", "ZR", true, true, true},
        {"other bytes forced plain", "XYZ", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = folder / "probe.sce";
        writeWholeFile(path, c.content);
        // A new reader for each case, as the file at this path is rewritten every time round.
        ScenarioFileReader reader;
        ASSERT_EQ(reader.open(path, c.forcePlain), c.opens);
        if (!c.opens) {
            continue;
        }
        EXPECT_EQ(reader.plainMode(), c.plain);
        std::string back(c.content.size(), '\0');
        // Reading the full content from its first byte shows that the look at the first three
        // bytes took nothing away from the caller. For "XYZabc" it also shows zlib handing on data
        // without a gzip header unchanged.
        EXPECT_TRUE(reader.read(back.data(), back.size()));
        EXPECT_EQ(back, c.content);
    }
}

TEST(ScenarioFileStream, ReaderRefusesWhatIsNotARegularFile)
{
    TempFolder folder;
    ScenarioFileReader reader;
    EXPECT_FALSE(reader.open(folder / "missing.sce"));
    // On Linux a folder can be opened for reading and fails only when it is read, so a successful
    // low-level open is not enough to accept a path.
    EXPECT_FALSE(reader.open(folder.path()));
    EXPECT_FALSE(reader.open(folder.path(), true));
    const auto fifo = folder / "pipe.sce";
    // Opening a pipe for reading normally blocks until someone opens it for writing. Nobody does
    // here, so a reader that opened it that way would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(reader.open(fifo));  // and does not wait for a writer
}

TEST(ScenarioFileStream, BlockOfAnotherSizeFails)
{
    TempFolder folder;
    const auto path = folder / "blocks.sce";
    const Bytes small = randomBytes(448);
    // A second block follows the small one, so there are plenty of bytes after it. A read that
    // asks for too much must fail on the first block's own size, not on reaching the end of the
    // file.
    const Bytes large = randomBytes(kGameBlockSize);
    {
        ScenarioFileWriter writer;
        ASSERT_TRUE(writer.open(path, true));
        // The writer adds no magic of its own, so a plain file that is to be recognised later must
        // be given these bytes first.
        ASSERT_TRUE(writer.write("ZRV", 3));
        ASSERT_TRUE(writer.writeBlock(small.data(), small.size()));
        ASSERT_TRUE(writer.writeBlock(large.data(), large.size()));
        ASSERT_TRUE(writer.close());
    }
    Bytes out;
    EXPECT_FALSE(readBlockAfterMagic(path, out, kGameBlockSize));  // the block holds 448 bytes
    EXPECT_FALSE(readBlockAfterMagic(path, out, 447));             // more output than asked for
    // The exact size succeeds on the same file, so the two refusals above come from the size
    // alone.
    EXPECT_TRUE(readBlockAfterMagic(path, out, 448));
    EXPECT_TRUE(out == small);
}

TEST(ScenarioFileStream, HostilePlainBlocksFailCleanly)
{
    TempFolder folder;
    const Bytes data = text(5000);
    const Bytes packed = implode(data);
    // Loses its last three bytes, but its case stores the shortened length. The length field is
    // therefore true, and only the decoder can notice that the stream never ends.
    Bytes truncatedStream(packed.begin(), packed.end() - 3);
    // Byte 0 of a stream is its mode and byte 1 its dictionary code, where 6 stands for 4096. The
    // length stored for this copy is correct, so nothing but the header is wrong.
    Bytes damaged = packed;
    damaged[1] = 9;  // no such dictionary size
    struct Case {
        const char* name;
        // The whole file, magic included. Some cases break the length field and others the stream.
        // 0xFFFFFFFF would be -1 if it were taken as a signed number and so pass a check for too
        // large, and the last case holds only two of the four length bytes.
        Bytes file;
    } cases[] = {
        {"length beyond the buffer", plainFileWithBlock(kImplodeBufferSize + 1, packed)},
        {"length of 0xFFFFFFFF", plainFileWithBlock(0xFFFFFFFFu, packed)},
        {"length beyond the end of the file", plainFileWithBlock(static_cast<std::uint32_t>(packed.size() + 100), packed)},
        {"length shorter than the stream", plainFileWithBlock(static_cast<std::uint32_t>(packed.size() - 3), packed)},
        {"stream cut short", plainFileWithBlock(static_cast<std::uint32_t>(truncatedStream.size()), truncatedStream)},
        {"bad header", plainFileWithBlock(static_cast<std::uint32_t>(damaged.size()), damaged)},
        {"zero length", plainFileWithBlock(0, {})},
        {"length cut short", Bytes{'Z', 'R', 'V', 0x10, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = folder / "hostile.sce";
        writeWholeFile(path, c.file);
        Bytes out;
        // Asks for the true unpacked size, so a refusal can't be put down to a wrong output size.
        EXPECT_FALSE(readBlockAfterMagic(path, out, data.size()));
    }
    // the same block with its true length reads
    const auto path = folder / "good.sce";
    writeWholeFile(path, plainFileWithBlock(static_cast<std::uint32_t>(packed.size()), packed));
    Bytes out;
    EXPECT_TRUE(readBlockAfterMagic(path, out, data.size()));
    EXPECT_TRUE(out == data);
}

TEST(ScenarioFileStream, BlockLongerThanTheRestOfTheFileIsRefusedBeforeAnyByteIsWritten)
{
    TempFolder folder;
    // Zeros differ from the 0xA5 that fills the output buffer below, so each byte the decoder
    // wrote would show.
    const Bytes data = zeros(200000);
    const Bytes packed = implode(data);
    // Each file stores the whole stream's length but holds only part of it.
    struct Case {
        const char* name;
        // How many bytes of the stream the file really holds. Each value is smaller than the
        // stored length, so the length can be refused by comparing it with what is left of the
        // file.
        std::size_t kept;
    } cases[] = {
        {"one byte of the stream missing", packed.size() - 1},
        {"half the stream", packed.size() / 2},
        {"only the stream's two header bytes", 2},
        {"nothing after the length", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = folder / "cut.sce";
        // Stores packed.size() whatever was kept. With half the stream kept, for example, the
        // length promises about twice the bytes that follow it.
        writeWholeFile(path, plainFileWithBlock(static_cast<std::uint32_t>(packed.size()),
                                                Bytes(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(c.kept))));
        ScenarioFileReader reader;
        char magic[3];
        Bytes out(data.size(), 0xA5);
        // The setup is asserted apart from the block, so the failure expected next can only come
        // from readBlock().
        ASSERT_TRUE(reader.open(path) && reader.plainMode() && reader.read(magic, 3));
        EXPECT_FALSE(reader.readBlock(out.data(), out.size()));
        // All the bytes must still be 0xA5. A decoder that started work and met the end of its
        // input later would have left zeros behind, and a caller's table would be half
        // overwritten.
        EXPECT_EQ(std::count(out.begin(), out.end(), 0xA5), static_cast<std::ptrdiff_t>(out.size()));
    }
}

TEST(ScenarioFileStream, BlockOfZeroBytesNeverReadsBack)
{
    TempFolder folder;
    const auto path = folder / "empty-block.sce";
    ScenarioFileWriter writer;
    ASSERT_TRUE(writer.open(path, true));
    ASSERT_TRUE(writer.write("ZRV", 3));
    // A null pointer is accepted with a size of zero and the write succeeds. It is the reading
    // side that refuses the block, even when zero bytes are asked for.
    ASSERT_TRUE(writer.writeBlock(nullptr, 0));
    ASSERT_TRUE(writer.close());
    Bytes out;
    EXPECT_FALSE(readBlockAfterMagic(path, out, 0));
}

// A large block is written only where it differs from what the table held: whatever the table held
// before, it reads back as the file's bytes.
TEST(ScenarioFileStream, LargeGzipBlockReadsBackWhateverTheTableHeld)
{
    TempFolder folder;
    const Content c;
    const auto path = folder / "gzip.sce";
    ASSERT_TRUE(writeContent(path, false, c));
    // Returns a copy of the map with one byte flipped at 0, step, 2 * step and so on. In 672000
    // bytes a step of 16384 touches 42 places and 40009 touches 17, the latter at shifting offsets
    // within pieces of 16384.
    const auto changedEvery = [&](std::size_t step) {
        Bytes b = c.map;
        for (std::size_t i = 0; i < b.size(); i += step)
            b[i] ^= 0x21;
        // Changes the last byte as well, so a difference at the very end is covered. Index 671999
        // is no multiple of either step, so the loop has not flipped it already; a second XOR with
        // the same value would undo the first.
        b.back() ^= 0x21;
        return b;
    };
    struct Case {
        const char* name;
        // Both what the table holds before the read and the buffer that is read into.
        Bytes held;
    } cases[] = {
        {"clear", Bytes(c.map.size(), 0)},
        {"the same bytes", c.map},
        {"one byte changed in each piece", changedEvery(16384)},
        {"a byte changed here and there", changedEvery(40009)},
        {"other bytes everywhere", randomBytes(c.map.size())},
    };
    // Not const, because readBlock() overwrites held in place.
    for (Case& k : cases) {
        SCOPED_TRACE(k.name);
        ScenarioFileReader reader;
        ASSERT_TRUE(reader.open(path));
        std::string magic(kMagic.size(), '\0');
        std::uint32_t count = 0;
        ASSERT_TRUE(reader.read(magic.data(), magic.size()) && reader.read(&count, sizeof count));
        ASSERT_TRUE(reader.readBlock(k.held.data(), k.held.size()));
        EXPECT_TRUE(k.held == c.map);
        Bytes units(c.units.size());
        // The next block must still read correctly, which shows that the large one took exactly
        // its own bytes from the stream.
        ASSERT_TRUE(reader.readBlock(units.data(), units.size()));
        EXPECT_TRUE(units == c.units);
    }
}

// Long runs of zeros (the unused parts of a game's tables) are written in a way of their own; the
// bytes around them, a run split over many writes and data that repeats what lies before a run
// must all read back, through the reader and through zlib's own check of the member.
TEST(ScenarioFileStream, GzipZeroRunsReadBackWhereverTheyFall)
{
    TempFolder folder;
    const Bytes data = text(30000);
    // 856063 zeros in a single write: three times 262144, then 65536, then a rest of 4095.
    const Bytes allZeros(3 * 262144 + 65536 + 4095, 0);
    const auto z = [&](std::size_t n) { return Bytes(n, 0); };
    // Cuts n bytes out of data from the given offset. The iterators are not checked, so from + n
    // must not exceed 30000.
    const auto d = [&](std::size_t n, std::size_t from = 0) {
        return Bytes(data.begin() + static_cast<std::ptrdiff_t>(from), data.begin() + static_cast<std::ptrdiff_t>(from + n));
    };
    const auto joined = [](std::initializer_list<Bytes> parts) {
        Bytes all;
        for (const Bytes& p : parts)
            all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    // 4095 zeros and then a 9, so it looks like one more stretch of zeros until its last byte. In
    // its case the second d(20000) starts 20000 + 100000 + 4096 + 5000 = 129096 bytes after the
    // first, far beyond deflate's window of 32768, so a match reaching back across the run would
    // give wrong bytes.
    Bytes oneByteSet = z(4096);
    oneByteSet[4095] = 9;
    struct Case {
        const char* name;
        // Each element is one call of write(), so a case also fixes where the calls divide the
        // data. An empty list makes no call at all, and closing must still leave a valid, empty
        // member.
        std::vector<Bytes> writes;
    } cases[] = {
        {"only zeros, of many lengths at once", {allZeros}},
        {"a run in the middle of a write, off the test pieces", {joined({d(100), z(300001), d(5000, 100)})}},
        {"a run just too short to be taken apart", {d(4096), z(65535), d(4096)}},
        {"a run of exactly the shortest length taken apart", {d(4096), z(65536), d(4096)}},
        {"a run split over many writes", [&] {
             std::vector<Bytes> w{d(777)};
             // 40 writes of 3000 make a run of 120000 zeros. No single write reaches 65536, so the
             // run is long only when counted across calls.
             for (int i = 0; i < 40; ++i)
                 w.push_back(z(3000));
             w.push_back(d(777, 777));
             return w;
         }()},
        {"data after a run repeating the zeros and the data before it",
         {d(20000), z(100000), oneByteSet, z(5000), d(20000)}},
        {"a run first", {z(70000), d(300)}},
        {"a run last", {d(300), z(70000)}},
        {"a run between every write", {d(10), z(65536 + 4096), d(1, 10), z(262144), d(2, 11), z(262144 * 2 + 1)}},
        {"no zeros at all", {d(30000)}},
        {"nothing", {}},
    };
    // Both efforts must give the same bytes back; only the compressed form may differ.
    for (const GzipEffort effort : {GzipEffort::smallest, GzipEffort::quickest}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.name) + (effort == GzipEffort::quickest ? ", quickest" : ", smallest"));
            const auto path = folder / "runs.sal";
            ScenarioFileWriter writer;
            ASSERT_TRUE(writer.open(path, false, effort));
            Bytes expected;
            for (const Bytes& w : k.writes) {
                ASSERT_TRUE(writer.write(w.data(), w.size()));
                expected.insert(expected.end(), w.begin(), w.end());
            }
            ASSERT_TRUE(writer.close());

            // zlib alone: the whole member, its length and check value included.
            const Bytes file = readWholeFile(path);
            // The spare byte gives room for output that is too long, which then shows as a wrong
            // size. It also keeps the buffer from being empty in the case that writes nothing.
            Bytes inflated(expected.size() + 1);
            z_stream stream{};
            // Adding 16 to the window bits makes zlib demand a gzip header and trailer and check
            // the CRC-32 and length stored there.
            ASSERT_EQ(inflateInit2(&stream, 16 + MAX_WBITS), Z_OK);
            stream.next_in = const_cast<std::uint8_t*>(file.data());
            stream.avail_in = static_cast<uInt>(file.size());
            stream.next_out = inflated.data();
            stream.avail_out = static_cast<uInt>(inflated.size());
            // The end of the stream is reported only once the trailer has matched, so this covers
            // the check value too, even where the writer handled a run in its own way.
            EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END);
            // No input may be left over: the file is one member with nothing after it.
            EXPECT_EQ(stream.avail_in, 0u);
            inflated.resize(stream.total_out);
            inflateEnd(&stream);
            EXPECT_TRUE(inflated == expected) << inflated.size() << " of " << expected.size();

            ScenarioFileReader reader;
            ASSERT_TRUE(reader.open(path));
            // Filled with 0x55 so that zeros the reader failed to write can't pass for a run read
            // correctly.
            Bytes read(expected.size(), 0x55);
            EXPECT_TRUE(reader.read(read.data(), read.size()));
            EXPECT_TRUE(read == expected);
            EXPECT_TRUE(reader.atEnd());
        }
    }
}

TEST(ScenarioFileStream, DamagedGzipDataFailsTheRead)
{
    TempFolder folder;
    const Content c;
    const auto path = folder / "damaged.sce";
    ASSERT_TRUE(writeContent(path, false, c));
    Bytes bytes = readWholeFile(path);
    struct Case {
        const char* name;
        Bytes file;
    } cases[] = {
        {"cut in half", Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2))},
        {"flipped bytes", [&] {
             Bytes b = bytes;
             // Starts at 20, past gzip's fixed header of 10 bytes, so the signature stays whole
             // and the file still opens as gzip. XOR with a value other than zero changes each
             // byte it touches.
             for (std::size_t i = 20; i < b.size(); i += 97) b[i] ^= 0x5A;
             return b;
         }()},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        writeWholeFile(path, k.file);
        ScenarioFileReader reader;
        // Opening succeeds, since the first bytes are intact in both cases. The damage comes to
        // light only while reading.
        ASSERT_TRUE(reader.open(path));
        Bytes magic(kMagic.size());
        std::uint32_t count;
        Bytes map(c.map.size()), units(c.units.size()), game(kGameBlockSize);
        // Where the damage is noticed depends on the compressed data, so the test asks only that
        // some read in the chain fails. A caller has to check each one.
        const bool all = reader.read(magic.data(), magic.size()) && reader.read(&count, 4) &&
                         reader.readBlock(map.data(), map.size()) && reader.readBlock(units.data(), units.size()) &&
                         reader.readGameBlock(game.data());
        EXPECT_FALSE(all);
    }
}

TEST(ScenarioFileStream, AFailedOrAbandonedSaveKeepsTheOldFile)
{
    TempFolder folder;
    const auto path = folder / "keep.sce";
    const Bytes old = text(1000);
    writeWholeFile(path, old);

    {
        ScenarioFileWriter writer;
        ASSERT_TRUE(writer.open(path, false));
        ASSERT_TRUE(writer.write("new", 3));
        // After discard(), close() reports failure, so a caller that looks only at close() doesn't
        // take an abandoned save for a finished one.
        writer.discard();
        EXPECT_FALSE(writer.close());
    }
    EXPECT_TRUE(readWholeFile(path) == old);

    {
        // a block whose compressed form would not fit the block buffer cannot be written
        ScenarioFileWriter writer;
        ASSERT_TRUE(writer.open(path, true));
        ASSERT_TRUE(writer.write("ZRV", 3));
        // The input is 1000 bytes smaller than the buffer, so a check of the input size alone
        // would let it through. It is the compressed form that gets too large.
        const Bytes incompressible = randomBytes(kImplodeBufferSize - 1000);
        EXPECT_FALSE(writer.writeBlock(incompressible.data(), incompressible.size()));
        EXPECT_FALSE(writer.write("more", 4));  // the stream stays failed
        EXPECT_FALSE(writer.close());
    }
    EXPECT_TRUE(readWholeFile(path) == old);
    EXPECT_EQ(folderEntries(folder.path()), std::vector<std::string>{"keep.sce"});  // no temporary left

    // A save that completes does replace the old file, so the checks above don't pass merely
    // because nothing is ever written.
    ASSERT_TRUE(writeContent(path, true, Content{}));
    EXPECT_FALSE(readWholeFile(path) == old);
}

TEST(ScenarioFileStream, WriterThatCannotCreateFailsAtOpen)
{
    TempFolder folder;
    ScenarioFileWriter writer;
    // The parent folder is missing, and open() must fail rather than create it or leave the error
    // to a later write.
    EXPECT_FALSE(writer.open(folder / "no-such-folder" / "x.sce", true));
    EXPECT_FALSE(writer.open(folder.path(), false));
    // No open has succeeded, so writing must be refused without touching any stream.
    EXPECT_FALSE(writer.write("x", 1));
    EXPECT_FALSE(writer.isOpen());
    const auto readOnly = folder / "readonly.sce";
    writeWholeFile(readOnly, std::string("old"));
    ::chmod(readOnly.c_str(), 0444);
    if (::geteuid() != 0) {  // root may write anything
        // Replacing a file by renaming another over it needs write permission on the folder only,
        // so the protection of the file itself has to be honoured separately.
        EXPECT_FALSE(writer.open(readOnly, true));
    }
    // Only readonly.sce is there: none of the failed opens left a file behind.
    EXPECT_EQ(folderEntries(folder.path()).size(), 1u);
}

TEST(ScenarioFileStream, PlainBlocksAreImplodedInBinaryModeWithDictionary4096)
{
    TempFolder folder;
    const auto path = folder / "layout.sce";
    const Bytes data = text(3000);
    ScenarioFileWriter writer;
    ASSERT_TRUE(writer.open(path, true));
    ASSERT_TRUE(writer.writeBlock(data.data(), data.size()));
    ASSERT_TRUE(writer.close());
    const Bytes file = readWholeFile(path);
    // Four bytes of length and the two header bytes of the stream, all of which are indexed below.
    ASSERT_GE(file.size(), 6u);
    // The top byte is widened before the shift, because 0x80 or more shifted by 24 would not fit a
    // signed int.
    const std::uint32_t stored = file[0] | (file[1] << 8) | (file[2] << 16) | (std::uint32_t(file[3]) << 24);
    // The stored length counts the compressed bytes only, not its own four.
    EXPECT_EQ(stored, file.size() - 4);
    EXPECT_EQ(file[4], 0);  // binary
    EXPECT_EQ(file[5], 6);  // 4096
    Bytes out;
    ASSERT_EQ(explode(Bytes(file.begin() + 4, file.end()), out), DclResult::ok);
    EXPECT_TRUE(out == data);
}

// The end test looks ahead without taking anything from the next read, in both encodings.
TEST(ScenarioFileStream, EndTest_KeepsTheNextByteAndSeesTheRealEnd)
{
    TempFolder folder;
    for (const bool plain : {false, true}) {
        SCOPED_TRACE(plain ? "plain" : "gzip");
        const auto path = folder / "end.sce";
        ScenarioFileWriter writer;
        ASSERT_TRUE(writer.open(path, plain));
        // Begins with "ZRV" so that the plain file is recognised as plain. The 12 bytes are read
        // as 4 and then 8.
        const std::string text = "ZRV end test";
        ASSERT_TRUE(writer.write(text.data(), text.size()));
        ASSERT_TRUE(writer.close());
        ScenarioFileReader reader;
        ASSERT_TRUE(reader.open(path));
        std::string back(4, '\0');
        ASSERT_TRUE(reader.read(back.data(), 4));
        EXPECT_FALSE(reader.atEnd());
        // Asked twice on purpose: if each look ahead dropped a byte, the read below would come up
        // short.
        EXPECT_FALSE(reader.atEnd());
        back.assign(text.size() - 4, '\0');
        ASSERT_TRUE(reader.read(back.data(), back.size()));
        EXPECT_EQ(back, text.substr(4));
        EXPECT_TRUE(reader.atEnd());
        // For gzip this means that the trailer has been consumed too, not just the last data byte.
        EXPECT_EQ(reader.remainingFileBytes(), 0u);
    }
}

// The size a gzip member's trailer states: a file that states another size than the one asked
// cannot give it (the trailer keeps the size modulo 2^32); other encodings and files too short for a
// whole member are left to reading. Asking reads nothing the next read would get.
TEST(ScenarioFileStream, GzipTrailerTellsWhichSizeTheFileCannotHold)
{
    TempFolder folder;
    const Bytes data = text(5000);
    const auto gzipPath = folder / "data.gz";
    {
        ScenarioFileWriter writer;
        ASSERT_TRUE(writer.open(gzipPath, false) && writer.write(data.data(), data.size()) && writer.close());
    }
    const Bytes gzip = readWholeFile(gzipPath);
    // Plain magic and then raw data, 5003 bytes. It carries no trailer, so no size can be ruled
    // out and even 1 is answered with true.
    Bytes plain(3 + data.size());
    std::memcpy(plain.data(), "ZRV", 3);
    std::copy(data.begin(), data.end(), plain.begin() + 3);
    // Twelve bytes, while a gzip member needs at least 10 of header and 8 of trailer. Its last
    // four bytes must not be taken for a stated size.
    const Bytes shortGzip = {0x1F, 0x8B, 8, 0, 0, 0, 0, 0, 0, 0xFF, 1, 2};

    struct Case {
        const char* name;
        // A reference and not a copy, because the loop below knows the gzip cases by comparing
        // addresses.
        const Bytes& file;
        // 64 bits wide, so that 5000 + 2^32 = 4294972296 can be asked for. Its low 32 bits are
        // 5000 again, so the trailer can't rule it out.
        std::uint64_t asked;
        bool mayHold;
    } cases[] = {
        {"gzip, its own size", gzip, data.size(), true},
        {"gzip, one byte more", gzip, data.size() + 1, false},
        {"gzip, one byte less", gzip, data.size() - 1, false},
        {"gzip, its size and 2^32 more", gzip, data.size() + (std::uint64_t{1} << 32), true},
        {"gzip too short for a member", shortGzip, 99, true},
        {"plain", plain, 1, true},
        {"raw bytes", data, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = folder / "probe";
        writeWholeFile(path, c.file);
        ScenarioFileReader reader;
        ASSERT_TRUE(reader.open(path));
        EXPECT_EQ(reader.mayHoldExactly(c.asked), c.mayHold);
        if (&c.file == &gzip) {
            Bytes back(data.size());
            // Reads everything after the question was asked, which shows that looking at the
            // trailer at the end of the file left the read position at the start.
            EXPECT_TRUE(reader.read(back.data(), back.size()) && reader.atEnd());
            EXPECT_EQ(back, data);
        }
    }
}
