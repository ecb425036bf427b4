/*
 * Feeds synthetic clips to a mixer and compares the rendered samples with values from a formula or
 * simple sums. Tests start voices with Play or PlayOneShot and pull frames through MixFrames; only
 * that moves playback on, so time is counted in frames and no sound device is needed. The ids
 * returned at the start tell later which voices still play.
 */
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <vector>

namespace ka {
namespace {

constexpr int Rate = AudioClip::Rate;

std::shared_ptr<const AudioClip> Sine(float hertz, int frames, float amplitude) {
    std::vector<float> samples;
    for (int i = 0; i < frames; ++i) {
        const float v = amplitude * std::sin(2 * std::numbers::pi_v<float> * hertz * i / Rate);
        samples.push_back(v);
        samples.push_back(-v);  // the right channel mirrors the left so a channel swap shows
    }
    return std::make_shared<const AudioClip>(AudioClip::FromFrames("sine", std::move(samples)));
}

std::shared_ptr<const AudioClip> Constant(float value, int frames) {
    return std::make_shared<const AudioClip>(
        AudioClip::FromFrames("dc", std::vector<float>(static_cast<size_t>(frames) * 2, value)));
}

// What a sine clip played at `pitch` should sound like: the same sine, `pitch` times higher.
float PitchedSine(float hertz, float pitch, float amplitude, int frame) {
    return amplitude * std::sin(2 * std::numbers::pi_v<float> * hertz * pitch * frame / Rate);
}

std::vector<float> MixFrames(Mixer& mixer, int frames) {
    // Filled with a value no test expects, so a mixer that added to the buffer or left part of it
    // unwritten would show.
    std::vector<float> out(static_cast<size_t>(frames) * 2, 99.0f);
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(Mixer, TwoPitchedOneShotsOverlapAndTheHigherEndsFirst) {
    constexpr int ClipFrames = 4800;
    constexpr float Amplitude = 0.4f;
    auto clip = Sine(220, ClipFrames, Amplitude);
    Mixer mixer;
    const VoiceId fast = mixer.PlayOneShot(clip, 1, 2.0f);
    const VoiceId slow = mixer.PlayOneShot(clip, 1, 0.75f);

    constexpr int Frames = 6000;  // the fast voice lasts 2400 frames, the slow one 6400
    const auto out = MixFrames(mixer, Frames);
    for (int f = 0; f < Frames; ++f) {
        // The fast voice drops out of the sum after 4800 / 2 = 2400 frames, and from there the
        // slow one must be heard alone.
        const float expected = (f < ClipFrames / 2 ? PitchedSine(220, 2.0f, Amplitude, f) : 0.0f) +
                               PitchedSine(220, 0.75f, Amplitude, f);
        ASSERT_NEAR(out[f * 2], expected, 1e-3) << "frame " << f;
        ASSERT_NEAR(out[f * 2 + 1], -expected, 1e-3) << "frame " << f;
    }
    EXPECT_FALSE(mixer.IsPlaying(fast));
    EXPECT_TRUE(mixer.IsPlaying(slow));

    // Brings the total to 6400 frames, exactly the slow voice's 4800 / 0.75.
    MixFrames(mixer, 400);
    EXPECT_FALSE(mixer.IsPlaying(slow));
    EXPECT_EQ(mixer.VoiceCount(), 0);
    for (float v : MixFrames(mixer, 64)) EXPECT_EQ(v, 0.0f);
}

TEST(Mixer, OneShotOnTopOfALoopLeavesTheLoopRunning) {
    auto loop = Constant(0.25f, 100);
    auto shot = Constant(0.3f, 30);
    Mixer mixer;
    const VoiceId looping = mixer.Play(loop, 1, 1, true);
    MixFrames(mixer, 250);  // mid-way through the loop's third pass

    const VoiceId first = mixer.PlayOneShot(shot, 1, 1);
    const VoiceId second = mixer.PlayOneShot(shot, 1, 1);
    const auto out = MixFrames(mixer, 100);
    // While both shots sound the sum is 0.25 + 0.3 + 0.3 = 0.85. The loop also wraps at frame 50
    // of this buffer, which must not disturb its level.
    for (int f = 0; f < 100; ++f) EXPECT_FLOAT_EQ(out[f * 2], f < 30 ? 0.85f : 0.25f) << "frame " << f;
    EXPECT_TRUE(mixer.IsPlaying(looping));
    EXPECT_FALSE(mixer.IsPlaying(first));
    EXPECT_FALSE(mixer.IsPlaying(second));

    mixer.Stop(looping);
    for (float v : MixFrames(mixer, 16)) EXPECT_EQ(v, 0.0f);
}

TEST(Mixer, LoopWrapsWithoutASeam) {
    constexpr int Period = 480;  // 100 Hz fits the clip exactly, so the wrap is inaudible
    auto clip = Sine(100, Period, 0.5f);
    Mixer mixer;
    mixer.Play(clip, 1, 1.5f, true);
    // At pitch 1.5 the clip is used up every 320 output frames, so these 1440 frames cross the
    // wrap four times.
    const auto out = MixFrames(mixer, Period * 3);
    for (int f = 0; f < Period * 3; ++f)
        ASSERT_NEAR(out[f * 2], PitchedSine(100, 1.5f, 0.5f, f), 1e-3) << "frame " << f;
}

TEST(Mixer, VolumeScalesTheVoice) {
    struct Case {
        float volume;
        float expected;
    };
    // Volumes are held between 0 and 1: 3 plays like 1, and -1 like 0. Within the range they
    // multiply, 0.25 * 0.6 = 0.15.
    for (const Case c : {Case{0, 0}, Case{0.25f, 0.15f}, Case{1, 0.6f}, Case{3, 0.6f}, Case{-1, 0}}) {
        Mixer mixer;
        const VoiceId voice = mixer.PlayOneShot(Constant(0.6f, 10), c.volume, 1);
        const auto out = MixFrames(mixer, 4);
        for (float v : out) EXPECT_FLOAT_EQ(v, c.expected) << "volume " << c.volume;
        // Works for the voices started at 0 as well: they stay alive while silent and then sound
        // at 0.5 * 0.6 = 0.3.
        mixer.SetVolume(voice, 0.5f);
        EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 0.3f) << "volume changed while playing";
    }
}

TEST(Mixer, ClampsTheSum) {
    struct Case {
        float value;
        float expected;
    };
    // Two voices of 0.7 add up to 1.4 and are cut to 1; two of 0.3 stay at 0.6, so the sum is not
    // scaled down when it fits.
    for (const Case c : {Case{0.7f, 1.0f}, Case{-0.7f, -1.0f}, Case{0.3f, 0.6f}}) {
        Mixer mixer;
        mixer.PlayOneShot(Constant(c.value, 8), 1, 1);
        mixer.PlayOneShot(Constant(c.value, 8), 1, 1);
        for (float v : MixFrames(mixer, 8)) EXPECT_FLOAT_EQ(v, c.expected) << "value " << c.value;
    }
}

TEST(Mixer, ExtremePitchStillEnds) {
    Mixer mixer;
    // A pitch of 0 taken literally would never move through the clip. Ending 4 frames within 257
    // requires a lowest step of about 1/64 of a frame.
    const VoiceId voice = mixer.PlayOneShot(Constant(0.5f, 4), 1, 0);
    MixFrames(mixer, 4 * 64 + 1);
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(Mixer, StaysSilentOnTheDummyDriverButStillMixes) {
    // Has to come before Open, which picks the driver; the 1 replaces a value already in the
    // environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Mixer mixer;
    EXPECT_FALSE(mixer.Open());
    EXPECT_FALSE(mixer.IsOpen());
    mixer.PlayOneShot(Constant(0.5f, 8), 1, 1);
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 0.5f);
    mixer.Close();
}

}  // namespace
}  // namespace ka
