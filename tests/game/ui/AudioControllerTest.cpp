// Sound feedback on the real play scene: clicks, spawns and deletions play their source at the
// stored volume with a small random lift in pitch, overlapping; a second scene's copy of the
// controller removes itself and nothing is heard twice.
#include "engine/audio/Mixer.h"
#include "game/core/AudioController.h"
#include "game/core/Settings.h"
#include "game/ui/PlayFixture.h"

namespace {

using game::AudioController;

class AudioControllerTest : public testsupport::PlayFixture {
protected:
    ka::Mixer& TheMixer() { return Context().Get<ka::Mixer>(); }
    // Returns the live component and not a copy: a later sound on the same source changes the
    // pitch and volume read through it.
    ka::AudioSource& Source(const char* name) {
        return *Find(std::string("AudioController/") + name)->GetComponent<ka::AudioSource>();
    }
    // The voices one event starts, and the source's pitch and volume as it played.
    struct Played {
        int voices;
        float pitch;
        float volume;
    };
    // Stops all voices before raising the event, so the count covers this event alone. Pitch and
    // volume are read straight afterwards, before another sound can overwrite them.
    Played Raise(const std::function<void()>& raise, const char* source) {
        TheMixer().StopAll();
        raise();
        return {TheMixer().VoiceCount(), Source(source).Pitch, Source(source).Volume};
    }
};

struct SoundCase {
    const char* what;
    const char* source;
    float basePitch;  // as set on the scene's source
    std::function<void(game::EventBus&)> raise;
};

TEST_F(AudioControllerTest, EachEventPlaysItsSoundAtTheStoredVolumeALittleAboveItsPitch) {
    ASSERT_NE(AudioController::Instase(Context()), nullptr);
    const std::vector<SoundCase> cases{
        {"a button's click", "Click", 1.0f, [](game::EventBus& bus) { bus.OnClick.Invoke(); }},
        {"a spawn", "SpawnDelete", 0.95f, [](game::EventBus& bus) { bus.OnSpawnItem.Invoke(); }},
        {"a deletion", "SpawnDelete", 0.95f, [](game::EventBus& bus) { bus.OnDelete.Invoke(); }},
    };
    for (const SoundCase& c : cases)
        for (float volume : {0.4f, 0.0f, 1.0f}) {
            SCOPED_TRACE(std::string(c.what) + " at volume " + std::to_string(volume));
            // Set just before the event, with no frame in between, so the controller has to use
            // the new volume at once.
            game::Settings::Instanse(Context())->SetSound(volume);
            const Played played = Raise([&] { c.raise(game::EventBus::Of(Context())); }, c.source);
            EXPECT_EQ(played.voices, 1) << "plays even when silent";
            EXPECT_FLOAT_EQ(played.volume, volume) << "the very next sound takes the new volume";
            // The lift is added to the scene's pitch: a spawn must land between 0.95 +
            // MinPitchLift and 0.95 + MaxPitchLift. The 1e-5 absorbs float rounding.
            EXPECT_GE(played.pitch, c.basePitch + AudioController::MinPitchLift - 1e-5f);
            EXPECT_LE(played.pitch, c.basePitch + AudioController::MaxPitchLift + 1e-5f);
        }
}

TEST_F(AudioControllerTest, QuickSpawnsOverlapAtDifferentPitchesAndAButtonPressClicks) {
    TheMixer().StopAll();
    ASSERT_NE(SpawnFromInventory("Crate", sceneSpot), nullptr);
    // Copied out now, because both spawns play on the same source and the second replaces its
    // pitch.
    const float first = Source("SpawnDelete").Pitch;
    ASSERT_NE(SpawnFromInventory("Ball", sceneSpot + glm::vec2(120, 0)), nullptr);
    EXPECT_EQ(TheMixer().VoiceCount(), 2) << "the second does not cut the first off";
    EXPECT_NE(Source("SpawnDelete").Pitch, first);

    // Clears the two spawn voices, which would otherwise be counted with the click.
    TheMixer().StopAll();
    ASSERT_TRUE(Context().Get<ka::Ui>().PressButton("PlayScreen/Top/SlowMotion"));
    EXPECT_EQ(TheMixer().VoiceCount(), 1) << "the button's click";
}

TEST_F(AudioControllerTest, AnotherSceneWithItsOwnControllerKeepsTheFirstAndClicksOnce) {
    AudioController* first = AudioController::Instase(Context());
    // The scene brings a controller of its own, while the first one lives on from the scene loaded
    // in SetUp.
    Load("Play");
    Frames(2);
    EXPECT_EQ(AudioController::Instase(Context()), first);
    int controllers = 0;
    for (const auto& root : Context().Roots())
        if (root->GetComponent<AudioController>() && !root->IsDestroying()) ++controllers;
    EXPECT_EQ(controllers, 1);
    const Played played = Raise([this] { game::EventBus::Of(Context()).OnClick.Invoke(); }, "Click");
    // Two controllers listening to the bus would start two voices here.
    EXPECT_EQ(played.voices, 1);
}

}  // namespace
