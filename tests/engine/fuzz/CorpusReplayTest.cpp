// The fuzzers' seed corpus and every input they found a fault with, replayed through the real
// loaders in the real engine under the sanitizers: nothing crashes or throws what no loader
// should, and every refusal says which file is at fault.
#include <gtest/gtest.h>

#include <filesystem>

#include "fuzz/LoaderFeeds.h"

namespace ka::fuzz {
namespace {

// The macro is a string literal, so the compiler joins it to the rest of the path.
const std::filesystem::path corpus = KA_TEST_DIR "/fuzz/corpus";

class CorpusReplay : public ::testing::Test {
protected:
    // Made anew for each test, but shared by all the inputs that one test feeds, so every file in
    // the corpus replay follows others through the same feeds.
    LoaderFeeds feeds;
};

TEST_F(CorpusReplay, EveryCorpusFileLoadsOrIsRefusedNamingItsFile) {
    int replayed = 0;
    // A loader's name is also the name of its corpus folder. A loader without a folder stops the
    // test, so a new one cannot go unreplayed unnoticed.
    for (const std::string& loader : LoaderFeeds::Names()) {
        ASSERT_TRUE(std::filesystem::is_directory(corpus / loader)) << "a seed corpus for " << loader;
        for (const auto& entry : std::filesystem::directory_iterator(corpus / loader)) {
            SCOPED_TRACE(entry.path().string());
            const FeedResult result = feeds.Feed(loader, testsupport::ReadText(entry.path()));
            // Also expected to be true when the input simply loads, so no separate check of
            // refused is needed.
            EXPECT_TRUE(result.namesFile) << result.error;
            ++replayed;
        }
    }
    // Empty folders would otherwise pass without a single input having been fed.
    EXPECT_GT(replayed, 0);
}

// What the fuzzers found; each input is kept as it was found, or cut down to what matters.
struct Found {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* label;
    const char* loader;
    // A string with its own length, because some inputs contain zero bytes that would end a C
    // string early.
    std::string input;
    const char* said;  // part of the refusal, or "" when the input is fine once handled right
};

// Several numbers sit just past a type's range. 1e400 is too large for a double, while 1e39 fits a
// double but not a float. 4294967296 is 2^32 and becomes 0 when cut to 32 bits; 4294967616 becomes
// 320, which would pass for a plausible width. The binary inputs give their lengths, 44 and 29, to
// keep the zero bytes inside them.
const Found found[] = {
    {"StackOverflowInMessage", "templates", std::string(100000, '[') + std::string(100000, ']'), "nest deeper than 256"},
    {"StackOverflowInStore", "store", std::string(5000, '{'), "nests deeper than 256"},
    {"NumberOverflowWithoutFile", "scenes", R"({"objects": [{"position": [1e400, 0]}]})", "a number too large"},
    {"NaNZoomReachesTheCamera", "templates",
     R"({"components": [{"type": "Camera", "OrthographicSize": 1e39}]})", "expected a number"},
    {"HingeLimitsCrossed", "templates",
     R"({"components": [{"type": "RigidBody"}, {"type": "HingeJoint", "UseLimits": true, "LowerAngle": 10, "UpperAngle": -10}]})",
     "LowerAngle at most UpperAngle"},
    {"HugeCircle", "templates", R"({"components": [{"type": "RigidBody"}, {"type": "CircleCollider", "Radius": 1e38}]})",
     "Radius"},
    {"SliverPolygonWeldedByBox2D", "templates",
     R"({"components": [{"type": "RigidBody"}, {"type": "PolygonCollider", "Points": [[0, 0], [100, 0.001], [100, 0.0025]]}]})", ""},
    {"CollinearPolygon", "templates",
     R"({"components": [{"type": "RigidBody"}, {"type": "PolygonCollider", "Points": [[0, 0], [1, 1], [2, 2], [3, 3]]}]})", ""},
    {"FrameWidthWrapsToZero", "clips", R"({"frames": "clips/Tumble.png", "frameWidth": 4294967296, "frameHeight": 180})",
     "frameWidth"},
    {"FrameWidthWrapsTo320", "clips", R"({"frames": "clips/Tumble.png", "frameWidth": 4294967616, "frameHeight": 180})",
     "frameWidth"},
    {"WaitWrapsToZero", "scenarios", R"({"steps": [{"wait": 4294967296}]})", ""},
    {"NotAPicture", "png", "GIF89a", "not a PNG"},
    {"WavChunkClaimsAGigabyte", "wav",
     std::string("RIFF\xec\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x40\x1f\0\0\x01\0\x08\0data\xc8\x53\x44\x4c", 44) +
         std::string(100, '\x80'),
     "claims 1279546312 bytes"},
    {"SmallShapeFarFromItsBody", "templates",
     R"({"components": [{"type": "RigidBody"}], "children": [{"position": [100, 0], "components": [{"type": "BoxCollider", "Size": [0.05, 0.05]}]}]})",
     ""},
    {"PictureOf16000Squared", "png",
     std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x3e\x80\0\0\x3e\x80\x08\x06\0\0\0", 29), "16000x16000"},
};

// Adds only the parameter interface, since CorpusReplay already derives from the test base;
// TestWithParam would bring in that base a second time.
class FoundByFuzzing : public CorpusReplay, public ::testing::WithParamInterface<Found> {};

TEST_P(FoundByFuzzing, IsHandledAndNamesTheFile) {
    const Found& f = GetParam();
    const FeedResult result = feeds.Feed(f.loader, f.input);
    EXPECT_TRUE(result.namesFile) << result.error;
    // Tests the first character, so an empty text skips the refusal checks and leaves only the one
    // above.
    if (*f.said) {
        EXPECT_TRUE(result.refused);
        EXPECT_NE(result.error.find(f.said), std::string::npos) << result.error;
        // Keeps a message from echoing its input: the first entry alone is 200000 characters long.
        EXPECT_LT(result.error.size(), 1000u) << "a bounded message";
    }
}

// Names each case after its label instead of its index, so a failing input can be recognized and
// run alone through a test filter.
INSTANTIATE_TEST_SUITE_P(Fuzzing, FoundByFuzzing, ::testing::ValuesIn(found),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace ka::fuzz
