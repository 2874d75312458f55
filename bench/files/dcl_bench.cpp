// Block compression speed: our implode/explode beside StormLib's, and the gzip stream beside zlib.
#include "files/dcl_codec.h"
#include "files/scenario_file_stream.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#ifdef ZARVONNE_HAVE_STORMLIB
#include <StormLib.h>
#endif

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kMapBytes = 23'520'000;  // 700 x 700 hexes of 48 bytes
// Needs no match with the map size, since speeds are worked out per byte.
constexpr std::size_t kRandomBytes = 8'000'000;

// Mostly empty hexes: about one in four carries a terrain feature and a weather byte.
const Bytes& mapBlock()
{
    // Built on the first call and kept, so the timed loops do not pay for it. The fixed seed gives
    // the same bytes, and so comparable ratios, on each run.
    static const Bytes data = [] {
        std::mt19937 rng(3);
        Bytes b(kMapBytes, 0);
        for (std::size_t hex = 0; hex + 48 <= b.size(); hex += 48) {
            if (rng() % 4 == 0) {
                // The feature byte falls at offset 1 to 34 and the weather byte at 39, so they
                // never overlap. The weather value is 0 to 2, so about a third of these hexes keep
                // a zero there.
                b[hex + 1 + rng() % 34] = 1;
                b[hex + 39] = static_cast<std::uint8_t>(rng() % 3);
            }
        }
        return b;
    }();
    return data;
}

const Bytes& randomBlock()
{
    static const Bytes data = [] {
        std::mt19937 rng(7);
        Bytes b(kRandomBytes);
        // Keeps the low eight bits of each draw. Such bytes have no pattern to pack, so this
        // sample shows the codecs at their worst, with a ratio near or above 1.
        for (auto& x : b) x = static_cast<std::uint8_t>(rng());
        return b;
    }();
    return data;
}

// The benchmark argument picks the sample: 0 is the map, any other value the random bytes.
// sampleName must choose the same way.
const Bytes& sample(int which) { return which == 0 ? mapBlock() : randomBlock(); }
// These words become part of the keys that printSummary looks up, so a change here needs the same
// change in its table.
const char* sampleName(int which) { return which == 0 ? "map" : "random"; }

// Throughput per (operation, data) for the summary printed at exit.
struct Result {
    // Millions of plain bytes per second, for packing and unpacking alike.
    double megabytesPerSecond = 0;
    // Packed size over plain size, so smaller is better: 0.25 means packed to a quarter.
    double ratio = 0;
};
// A static inside a function is built at its first use, so the map is ready whenever it is first
// asked for, even before main.
std::map<std::string, Result>& results()
{
    static std::map<std::string, Result> r;
    return r;
}

// The byte count is the plain size of one pass, while the seconds cover all passes. For example,
// 8,000,000 bytes over 10 passes in 2 seconds give 40 MB/s.
void record(benchmark::State& state, const std::string& key, std::size_t bytes, std::size_t packed, double seconds)
{
    const double mbps = static_cast<double>(bytes) * static_cast<double>(state.iterations()) / seconds / 1e6;
    const double ratio = static_cast<double>(packed) / static_cast<double>(bytes);
    // The library may run a benchmark more than once with different iteration counts; the last run
    // replaces the earlier figures.
    results()[key] = {mbps, ratio};
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
    state.counters["ratio"] = ratio;
}

// The codec pulls plain bytes through the first callback and hands packed bytes to the second.
// Growing the output vector is part of the time BM_OurImplode measures.
Bytes ourImplode(const Bytes& in)
{
    Bytes out;
    // Only a first guess: random bytes do not shrink to half, so there the vector has to grow.
    out.reserve(in.size() / 2);
    std::size_t pos = 0;
    dclImplode(
        [&](std::uint8_t* b, std::size_t cap) {
            // Once the input is used up this gives 0, which is how the codec learns of the end.
            const std::size_t n = std::min(cap, in.size() - pos);
            std::memcpy(b, in.data() + pos, n);
            pos += n;
            return n;
        },
        [&](const std::uint8_t* p, std::size_t n) {
            out.insert(out.end(), p, p + n);
            return true;
        },
        DclLiteralMode::binary, 4096);
    return out;
}

// The output must already have the full plain size: pieces are copied into it and it is never
// grown, so the timing holds no allocation of the result.
void ourExplode(const Bytes& packed, Bytes& out)
{
    std::size_t pos = 0;
    std::size_t used = 0;
    dclExplode(
        [&](std::uint8_t* b, std::size_t cap) {
            const std::size_t n = std::min(cap, packed.size() - pos);
            std::memcpy(b, packed.data() + pos, n);
            pos += n;
            return n;
        },
        [&](const std::uint8_t* p, std::size_t n) {
            // Refuses a piece that would run past the buffer. The space used never exceeds the
            // size, so the subtraction cannot wrap, whereas adding the piece to it first could.
            if (n > out.size() - used) return false;
            std::memcpy(out.data() + used, p, n);
            used += n;
            return true;
        });
}

// Sums the time of the body alone over all passes, leaving out the library's loop. The total goes
// to record, which multiplies the bytes by the same number of passes.
template <typename F>
double timed(benchmark::State& state, F&& body)
{
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        body();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    return seconds;
}

void BM_OurImplode(benchmark::State& state)
{
    const Bytes& in = sample(static_cast<int>(state.range(0)));
    std::size_t packed = 0;
    // Keeps the size from the last pass; the input does not change, so one size stands for them
    // all.
    const double s = timed(state, [&] { packed = ourImplode(in).size(); });
    record(state, std::string("implode ") + sampleName(static_cast<int>(state.range(0))) + " ours", in.size(), packed, s);
}

void BM_OurExplode(benchmark::State& state)
{
    const Bytes& in = sample(static_cast<int>(state.range(0)));
    // Packed once ahead of the loop, so only unpacking is timed.
    const Bytes packed = ourImplode(in);
    Bytes out(in.size());
    const double s = timed(state, [&] { ourExplode(packed, out); });
    // Compared after the loop, so that the check does not count as unpacking time.
    if (out != in) state.SkipWithError("explode differs");
    record(state, std::string("explode ") + sampleName(static_cast<int>(state.range(0))) + " ours", in.size(), packed.size(), s);
}

// Straight into the block's memory, as the game reads its plain blocks: beside the pieces above.
void BM_OurExplodeInto(benchmark::State& state)
{
    const Bytes& in = sample(static_cast<int>(state.range(0)));
    const Bytes packed = ourImplode(in);
    Bytes out(in.size());
    const double s = timed(state, [&] {
        // Both counters start anew on each pass, so the input is read from its beginning again.
        std::size_t pos = 0;
        std::size_t produced = 0;
        // Takes the destination itself instead of an output callback, so the copy made in
        // ourExplode falls away. The summary sets the two side by side.
        dclExplodeInto(
            [&](std::uint8_t* b, std::size_t cap) {
                const std::size_t n = std::min(cap, packed.size() - pos);
                std::memcpy(b, packed.data() + pos, n);
                pos += n;
                return n;
            },
            out.data(), out.size(), produced);
    });
    if (out != in) state.SkipWithError("explode differs");
    record(state, std::string("explode ") + sampleName(static_cast<int>(state.range(0))) + " into", in.size(),
           packed.size(), s);
}

#ifdef ZARVONNE_HAVE_STORMLIB
void BM_StormImplode(benchmark::State& state)
{
    const Bytes& in = sample(static_cast<int>(state.range(0)));
    // Leaves room for twice the input and a little more, since data that will not pack can come
    // out larger than it went in.
    Bytes out(in.size() * 2 + 64);
    int size = 0;
    const double s = timed(state, [&] {
        // This value goes in as the room available and comes back as the bytes written, so it must
        // be set again before each call.
        size = static_cast<int>(out.size());
        SCompImplode(out.data(), &size, const_cast<std::uint8_t*>(in.data()), static_cast<int>(in.size()));
    });
    record(state, std::string("implode ") + sampleName(static_cast<int>(state.range(0))) + " StormLib", in.size(),
           static_cast<std::size_t>(size), s);
}

void BM_StormExplode(benchmark::State& state)
{
    const Bytes& in = sample(static_cast<int>(state.range(0)));
    const Bytes packed = ourImplode(in);  // the same bytes our explode gets
    // The packed form of random bytes can be longer than the plain one, so the larger of the two
    // sets the room.
    Bytes out(std::max(in.size(), packed.size()) + 64);
    int size = 0;
    const double s = timed(state, [&] {
        size = static_cast<int>(out.size());
        SCompExplode(out.data(), &size, const_cast<std::uint8_t*>(packed.data()), static_cast<int>(packed.size()));
    });
    // Checks the length only; the bytes themselves are not compared here.
    if (static_cast<std::size_t>(size) != in.size()) state.SkipWithError("StormLib explode failed");
    record(state, std::string("explode ") + sampleName(static_cast<int>(state.range(0))) + " StormLib", in.size(),
           packed.size(), s);
}
BENCHMARK(BM_StormImplode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StormExplode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif
// Argument 0 runs the map sample and 1 the random one. Real time makes the library judge by wall
// time, as the steady clock in timed does.
BENCHMARK(BM_OurImplode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OurExplode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OurExplodeInto)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The process number keeps two runs at the same time from writing to one file. Within a run the
// path is the same for the write and read benchmarks.
std::filesystem::path scratchFile()
{
    return std::filesystem::temp_directory_path() / ("zarvonne-bench-" + std::to_string(::getpid()) + ".sce");
}

// The gzip encoding of the game file stream, written and read back through a real file.
void BM_GzipStreamWrite(benchmark::State& state)
{
    const Bytes& in = sample(static_cast<int>(state.range(0)));
    const auto path = scratchFile();
    const double s = timed(state, [&] {
        // A new writer on each pass starts the file over. Closing is inside the timing, so output
        // held back until then is counted as well. The first step that fails skips the rest.
        ScenarioFileWriter writer;
        if (!writer.open(path, false) || !writer.writeBlock(in.data(), in.size()) || !writer.close()) {
            state.SkipWithError("write failed");
        }
    });
    const auto packed = std::filesystem::file_size(path);
    record(state, std::string("gzip write ") + sampleName(static_cast<int>(state.range(0))) + " stream", in.size(), packed, s);
}

void BM_GzipStreamRead(benchmark::State& state)
{
    const Bytes& in = sample(static_cast<int>(state.range(0)));
    const auto path = scratchFile();
    {
        // The file is prepared once, untimed, and closed before the first reader opens it.
        ScenarioFileWriter writer;
        writer.open(path, false);
        writer.writeBlock(in.data(), in.size());
        writer.close();
    }
    Bytes out(in.size());
    const double s = timed(state, [&] {
        // A fresh reader on each pass begins at the start of the file, so opening it is part of
        // the measured time.
        ScenarioFileReader reader;
        if (!reader.open(path) || !reader.readBlock(out.data(), out.size())) state.SkipWithError("read failed");
    });
    record(state, std::string("gzip read ") + sampleName(static_cast<int>(state.range(0))) + " stream", in.size(),
           std::filesystem::file_size(path), s);
    // Must come after record, which still asks for the size of the file.
    std::filesystem::remove(path);
}

void BM_ZlibCompress2(benchmark::State& state)
{
    const Bytes& in = sample(static_cast<int>(state.range(0)));
    // compressBound gives the largest size the packed data can reach, so compress2 does not run
    // out of room.
    Bytes out(compressBound(in.size()));
    uLongf size = 0;
    const double s = timed(state, [&] {
        // Room on the way in, packed length on the way out, so it is set again for each pass.
        size = out.size();
        compress2(out.data(), &size, in.data(), in.size(), Z_DEFAULT_COMPRESSION);  // gzopen "wb" uses this level
    });
    // zlib works from memory to memory here, while the stream it is set against also opens, writes
    // and closes a file.
    record(state, std::string("gzip write ") + sampleName(static_cast<int>(state.range(0))) + " zlib", in.size(), size, s);
}

void BM_ZlibUncompress(benchmark::State& state)
{
    const Bytes& in = sample(static_cast<int>(state.range(0)));
    Bytes packed(compressBound(in.size()));
    uLongf packedSize = packed.size();
    compress2(packed.data(), &packedSize, in.data(), in.size(), Z_DEFAULT_COMPRESSION);
    Bytes out(in.size());
    const double s = timed(state, [&] {
        // Set afresh on each pass, because uncompress overwrites it with the length it produced.
        uLongf size = out.size();
        uncompress(out.data(), &size, packed.data(), packedSize);
    });
    record(state, std::string("gzip read ") + sampleName(static_cast<int>(state.range(0))) + " zlib", in.size(), packedSize, s);
}
BENCHMARK(BM_GzipStreamWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ZlibCompress2)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GzipStreamRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ZlibUncompress)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Ours against the reference on the same bytes: speed and size ratios.
void printSummary()
{
    const auto& r = results();
    std::printf("\n%-22s %12s %12s %10s %12s %12s\n", "", "ours MB/s", "ref MB/s", "speed x", "ours ratio", "ref ratio");
    // Each row names ours first and the reference second, spelled exactly as the benchmarks pass
    // them to record. The two rows with "into" measure our direct unpacking against our own
    // unpacking by pieces.
    const std::pair<const char*, const char*> pairs[][2] = {
        {{"implode map ours", "implode map StormLib"}}, {{"implode random ours", "implode random StormLib"}},
        {{"explode map ours", "explode map StormLib"}}, {{"explode random ours", "explode random StormLib"}},
        {{"explode map into", "explode map ours"}},    {{"explode random into", "explode random ours"}},
        {{"gzip write map stream", "gzip write map zlib"}}, {{"gzip write random stream", "gzip write random zlib"}},
        {{"gzip read map stream", "gzip read map zlib"}},   {{"gzip read random stream", "gzip read random zlib"}},
    };
    for (const auto& p : pairs) {
        const auto ours = r.find(p[0].first);
        const auto ref = r.find(p[0].second);
        // A result is absent when its benchmark was filtered out, or when StormLib was not built
        // in; that row is then left out.
        if (ours == r.end() || ref == r.end()) continue;
        std::string label = p[0].first;
        // Drops the last word, so "gzip write map stream" prints as "gzip write map". The "into"
        // rows therefore carry the same label as the StormLib explode rows and come after them.
        label = label.substr(0, label.rfind(' '));
        // The speed column is ours divided by the reference, so above 1 means ours is faster.
        std::printf("%-22s %12.1f %12.1f %10.2f %12.4f %12.4f\n", label.c_str(), ours->second.megabytesPerSecond,
                    ref->second.megabytesPerSecond, ours->second.megabytesPerSecond / ref->second.megabytesPerSecond,
                    ours->second.ratio, ref->second.ratio);
    }
}

// Its initializer runs during program start, which hooks up the summary without a main of our own.
// The value 0 only gives the constant something to hold.
const int registered = [] {
    results();  // built before the handler is registered, so it outlives it
    std::atexit(printSummary);
    return 0;
}();

}  // namespace
