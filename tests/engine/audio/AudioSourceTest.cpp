/*
 * Checks when an AudioSource starts, stops, restarts and stacks its voices, judged by the mixer's
 * voice count and by the samples it mixes. The fixture owns an engine with a Mixer placed in it;
 * sources are added to that engine, and frames are run where a change has to reach the voices.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace ka {
namespace {

class AudioSourceScene : public ::testing::Test {
protected:
    void TearDown() override { SetLogQuiet(false); }

    // Fields are set while the object is inactive, as a template would before it wakes.
    AudioSource& AddSource(const std::string& clip, bool loop, bool playOnAwake) {
        SceneObject* object = _engine.CreateObject("Speaker");
        object->SetActive(false);
        auto* source = object->AddComponent<AudioSource>();
        source->Clip = clip;
        source->Loop = loop;
        source->PlayOnAwake = playOnAwake;
        // Waking the object is what makes PlayOnAwake act, so the clip must be in place by now.
        object->SetActive(true);
        return *source;
    }

    std::vector<float> MixFrames(int frames) {
        // Two floats for each frame, one per stereo channel.
        std::vector<float> out(static_cast<size_t>(frames) * 2);
        mixer.Mix(out.data(), frames);
        return out;
    }

    Engine _engine;
    // A reference into the engine, so it must be declared after it.
    Mixer& mixer = _engine.Emplace<Mixer>();
};

TEST_F(AudioSourceScene, OneShotsScaleByTheSourceVolumeAndOverlapItsLoop) {
    AudioSource& source = AddSource("motor", true, true);
    _engine.Frame(1.0f / 60);
    ASSERT_TRUE(source.IsPlaying());

    source.Volume = 0.5f;
    source.PlayOneShot("click", 0.5f);
    source.PlayOneShot("click", 0.5f);
    // The loop and two clicks; a one-shot neither replaces the loop nor the one-shot before it.
    EXPECT_EQ(mixer.VoiceCount(), 3);
    EXPECT_TRUE(source.IsPlaying());

    // Silence the loop so the buffer holds the two clicks alone.
    source.Volume = 0;
    // The frame carries the new volume to the loop's voice. The clicks keep the level they were
    // started with.
    _engine.Frame(1.0f / 60);
    const auto click = _engine.Assets().Load<AudioClip>("click");
    const auto out = MixFrames(200);
    // Each click plays at 0.5 * 0.5 = 0.25, and two together at half the clip: a sample of 0.4
    // comes out as 0.2.
    for (int i = 0; i < 400; ++i) ASSERT_NEAR(out[i], 2 * 0.25f * click->Samples()[i], 1e-5) << i;
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceScene, DisablingTheObjectStopsItsLoopButPlayRestartsIt) {
    AudioSource& source = AddSource("flame", true, true);
    ASSERT_TRUE(source.IsPlaying());
    source.Object().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(mixer.VoiceCount(), 0);

    source.Object().SetActive(true);
    source.Play();
    source.Play();
    EXPECT_EQ(mixer.VoiceCount(), 1) << "Play restarts rather than stacking voices";
    source.Object().Destroy();
    // The object goes at the end of the frame, so its voice is counted only after one has run.
    _engine.Frame(1.0f / 60);
    EXPECT_EQ(mixer.VoiceCount(), 0);
}

TEST_F(AudioSourceScene, AMissingSoundIsLoggedAndPlaysNothing) {
    const testsupport::LogCapture log;
    AudioSource& source = AddSource("no_such_sound", false, true);
    EXPECT_FALSE(source.IsPlaying());
    source.PlayOneShot("../sounds/click");
    EXPECT_EQ(mixer.VoiceCount(), 0);
    // The `../` is kept in the path and refused, although the same name without it finds the
    // click.
    EXPECT_NE(log.Errors().find("sounds/../sounds/click.wav"), std::string::npos) << log.Errors();
}

}  // namespace
}  // namespace ka
