// Our implode/explode against an independent implementation: StormLib's, both ways.
#include "dcl_test_support.h"

#include <gtest/gtest.h>

#ifdef ZARVONNE_HAVE_STORMLIB
#include <StormLib.h>
#endif

using namespace dcl_test;

namespace {

struct Sample {
    const char* name;
    Bytes data;
};

std::vector<Sample> samples()
{
    return {
        {"one byte", {0xC3}},
        {"zeros", zeros(500000)},
        {"text", text(200000)},
        {"random", randomBytes(150000)},
        {"large map-like", mapLike(3'000'000)},
    };
}

#ifdef ZARVONNE_HAVE_STORMLIB
// StormLib copies its input when the output size equals it, and refuses output smaller than its
// input; a roomier, different size makes it really explode.
bool stormExplode(const Bytes& packed, std::size_t expected, Bytes& out)
{
    out.assign(std::max(expected, packed.size()) + 64, 0);
    int size = static_cast<int>(out.size());
    if (SCompExplode(out.data(), &size, const_cast<std::uint8_t*>(packed.data()), static_cast<int>(packed.size())) == 0) {
        return false;
    }
    out.resize(static_cast<std::size_t>(size));
    return true;
}

bool stormImplode(const Bytes& data, Bytes& packed)
{
    packed.assign(data.size() * 2 + 64, 0);
    int size = static_cast<int>(packed.size());
    if (SCompImplode(packed.data(), &size, const_cast<std::uint8_t*>(data.data()), static_cast<int>(data.size())) == 0) {
        return false;
    }
    packed.resize(static_cast<std::size_t>(size));
    return true;
}
#endif

}  // namespace

TEST(DclStormLib, OurImplodeExplodesInStormLib)
{
#ifndef ZARVONNE_HAVE_STORMLIB
    GTEST_SKIP() << "libstorm-dev is not installed: no independent implementation to compare with";
#else
    for (const Sample& s : samples()) {
        for (DclLiteralMode mode : {DclLiteralMode::binary, DclLiteralMode::ascii}) {
            for (unsigned dictionary : kDclDictionarySizes) {
                SCOPED_TRACE(std::string(s.name) + " mode " + std::to_string(int(mode)) + " dict " +
                             std::to_string(dictionary));
                const Bytes packed = implode(s.data, mode, dictionary);
                Bytes out;
                ASSERT_TRUE(stormExplode(packed, s.data.size(), out));
                EXPECT_TRUE(out == s.data);
            }
        }
    }
#endif
}

TEST(DclStormLib, StormLibImplodeExplodesInOurs)
{
#ifndef ZARVONNE_HAVE_STORMLIB
    GTEST_SKIP() << "libstorm-dev is not installed: no independent implementation to compare with";
#else
    for (const Sample& s : samples()) {
        SCOPED_TRACE(s.name);
        Bytes packed;
        ASSERT_TRUE(stormImplode(s.data, packed));
        Bytes out;
        ASSERT_EQ(explode(packed, out), DclResult::ok);
        EXPECT_TRUE(out == s.data);
    }
#endif
}

TEST(DclStormLib, EmptyBlocksAreOursAlone)
{
#ifndef ZARVONNE_HAVE_STORMLIB
    GTEST_SKIP() << "libstorm-dev is not installed: no independent implementation to compare with";
#else
    // StormLib treats an empty block as an error both ways; ours writes header and end marker and
    // reads them back as nothing. The game never stores an empty block (its reader rejects size 0).
    Bytes packed;
    EXPECT_FALSE(stormImplode({}, packed));
    const Bytes ours = implode({});
    EXPECT_EQ(ours.size(), 4u);
    Bytes out;
    EXPECT_EQ(explode(ours, out), DclResult::ok);
    EXPECT_TRUE(out.empty());
#endif
}
