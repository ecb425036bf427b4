/*
 * Builds WAV files byte by byte in a temporary folder and checks what AudioClip::LoadWav makes of
 * them: interleaved stereo floats at 48000 frames a second, or a runtime_error that names the
 * file. Wav16 lays out header and samples with the two little-endian helpers, and the fixture's
 * Write stores the bytes and returns the path to load. The last test runs the same loader over the
 * shipped sounds.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ka {
namespace {

namespace fs = std::filesystem;

void PutU32(std::string& bytes, std::uint32_t v) {
    // Lowest byte first, by shifting, so the result does not depend on the byte order of the
    // machine: 0x01020304 goes out as 04 03 02 01.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void PutU16(std::string& bytes, std::uint16_t v) {
    bytes.push_back(static_cast<char>(v & 0xff));
    bytes.push_back(static_cast<char>(v >> 8));
}

// A 16-bit PCM WAV, the format the sound tool writes.
std::string Wav16(int rate, int channels, const std::vector<std::int16_t>& samples) {
    std::string bytes = "RIFF";
    // The RIFF size leaves out its own first 8 bytes. Six samples give 36 + 12 = 48 in a file of
    // 56 bytes.
    PutU32(bytes, static_cast<std::uint32_t>(36 + samples.size() * 2));
    bytes += "WAVEfmt ";
    // The length of the format chunk, followed by the tag 1 for plain PCM.
    PutU32(bytes, 16);
    PutU16(bytes, 1);
    PutU16(bytes, static_cast<std::uint16_t>(channels));
    PutU32(bytes, static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per frame: 48000 Hz in stereo gives 192000 and 4.
    PutU32(bytes, static_cast<std::uint32_t>(rate * channels * 2));
    PutU16(bytes, static_cast<std::uint16_t>(channels * 2));
    PutU16(bytes, 16);
    bytes += "data";
    PutU32(bytes, static_cast<std::uint32_t>(samples.size() * 2));
    // The cast keeps the bit pattern of negative samples: -16384 becomes 0xC000 and is written as
    // 00 C0.
    for (std::int16_t s : samples) PutU16(bytes, static_cast<std::uint16_t>(s));
    return bytes;
}

class AudioClipFiles : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() /
               ("ka_audio_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    fs::path Write(const std::string& name, const std::string& bytes) {
        const fs::path path = _dir / name;
        // Binary mode keeps sample bytes that look like line ends unchanged on platforms that
        // translate them. The temporary stream closes the file before the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    fs::path _dir;
};

TEST_F(AudioClipFiles, StereoAtTheMixerRateLoadsSampleForSample) {
    const auto path = Write("tick.wav", Wav16(48000, 2, {16384, -16384, 0, 8192, -32768, 32767}));
    const AudioClip clip = AudioClip::LoadWav(path);
    EXPECT_EQ(clip.Name(), "tick");
    ASSERT_EQ(clip.Frames(), 3);
    // Each sample is divided by 32768, so the lowest value gives exactly -1 and the highest stays
    // just below 1.
    const std::vector<float> expected{0.5f, -0.5f, 0, 0.25f, -1, 32767 / 32768.0f};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(clip.Samples()[i], expected[i], 1e-4) << i;
}

TEST_F(AudioClipFiles, MonoAtAnotherRateBecomesStereoAtTheMixerRate) {
    std::vector<std::int16_t> samples(24000, 8192);  // one second of a steady quarter level
    const AudioClip clip = AudioClip::LoadWav(Write("hum.wav", Wav16(24000, 1, samples)));
    // Twice the rate makes twice the frames out of 24000; the margin leaves room for the
    // resampler's handling of the ends.
    EXPECT_NEAR(clip.Frames(), 48000, 64);
    EXPECT_NEAR(clip.Seconds(), 1.0f, 0.002f);
    // Away from the edges, where the resampler's filter has settled, both channels hold the level.
    for (int f = 1000; f < 47000; f += 997) {
        EXPECT_NEAR(clip.Samples()[f * 2], 0.25f, 1e-3) << f;
        EXPECT_NEAR(clip.Samples()[f * 2 + 1], 0.25f, 1e-3) << f;
    }
}

TEST_F(AudioClipFiles, BadFilesNameThemselvesInTheError) {
    std::string truncated = Wav16(48000, 1, std::vector<std::int16_t>(100, 1));
    // Cuts the file inside its format chunk, which runs to byte 36, so there is no data chunk at
    // all.
    truncated.resize(30);
    const struct {
        std::string name;
        std::string bytes;
        const char* expected = "";  // part of the message
    } cases[] = {
        {"garbage.wav", "this is not a sound at all, just text pretending to be one"},
        {"empty.wav", ""},
        {"truncated.wav", truncated},
        {"silent.wav", Wav16(48000, 1, {})},
        // Refused before any conversion: a rate of 1 Hz resampled to the mixer's would take gigabytes.
        {"one_hertz.wav", Wav16(1, 1, std::vector<std::int16_t>(6000, 1)), "the sample rate is 1 Hz"},
        {"megahertz.wav", Wav16(1000000, 2, {1, 2}), "expected 8000 to 192000"},
        {"too_long.wav", Wav16(8000, 1, std::vector<std::int16_t>(8000 * 61, 1)), "at most 60 seconds"},
    };
    // The longest case holds 61 seconds, one over the limit, and its low rate of 8000 Hz keeps it
    // under a megabyte.
    for (const auto& c : cases) {
        const auto path = Write(c.name, c.bytes);
        try {
            AudioClip::LoadWav(path);
            // Records the failure without leaving the test, so the remaining files are still
            // tried.
            ADD_FAILURE() << c.name << " loaded";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
        }
    }
}

TEST_F(AudioClipFiles, MissingFileSaysSo) {
    // The folder exists but this file is never written, so the error is about the file alone.
    const auto path = _dir / "nowhere.wav";
    try {
        AudioClip::LoadWav(path);
        FAIL() << "a missing file loaded";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(path.string()), std::string::npos) << message;
        EXPECT_NE(message.find("no such file"), std::string::npos) << message;
    }
}

TEST(AudioClip, EveryShippedSoundLoads) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(KA_ASSET_DIR) / "sounds")) {
        if (entry.path().extension() != ".wav") continue;
        const AudioClip clip = AudioClip::LoadWav(entry.path());
        // At 48000 Hz this asks for more than 960 frames, so a clip that loads with next to
        // nothing in it fails too.
        EXPECT_GT(clip.Seconds(), 0.02f) << entry.path();
        ++count;
    }
    // An empty folder would otherwise pass.
    EXPECT_GT(count, 0);
}

}  // namespace
}  // namespace ka
