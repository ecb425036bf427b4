// Every weapon's sound goes through the player's stored volume: turned down in the settings, a
// shot, a click, a beep, a launch, a blast or the flame's roar is the same sound, quieter.
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"
#include "game/core/Settings.h"
#include "WeaponsFixture.h"

namespace {

using weapontests::WeaponsFixture;

class WeaponSoundVolume : public WeaponsFixture {
protected:
    ka::Mixer& TheMixer() { return Context().Get<ka::Mixer>(); }
    // The first sound the weapon makes once activated, at the stored volume, as the mixer sends it
    // out: a fresh range each time, so both hearings start from the same state.
    std::vector<float> Hear(const std::string& weapon, float volume) {
        Load("Range");
        game::Settings::Instanse(Context())->SetSound(volume);
        Probe({3, 4}, false);  // something in front, for the flame to show on
        game::Item* item = SpawnAs<game::Item>(weapon, {0, 4});
        if (!item) return {};
        item->Freeze();
        Frames(1);
        TheMixer().StopAll();
        item->Activate();
        // A charge sounds at its blast, after its count.
        for (int i = 0; i < 600 && TheMixer().VoiceCount() == 0; ++i) Frames(1);
        std::vector<float> out(2 * 2048);
        TheMixer().Mix(out.data(), 2048);
        return out;
    }
};

TEST_F(WeaponSoundVolume, EveryWeaponSoundPlaysAtTheStoredVolume) {
    for (const char* weapon : {"Pistol", "Rifle", "Mine", "C4", "TNT", "RocketLauncher", "Flamethrower", "Firework"}) {
        SCOPED_TRACE(weapon);
        const std::vector<float> full = Hear(weapon, 0.5f);
        const std::vector<float> quarter = Hear(weapon, 0.125f);
        const std::vector<float> silent = Hear(weapon, 0);
        ASSERT_EQ(full.size(), quarter.size());
        ASSERT_EQ(full.size(), silent.size());
        float loudest = 0;
        for (size_t i = 0; i < full.size(); ++i) {
            loudest = std::max(loudest, std::abs(full[i]));
            ASSERT_NEAR(quarter[i] * 4, full[i], 1e-4f) << "sample " << i;
            ASSERT_EQ(silent[i], 0.0f) << "sample " << i;
        }
        EXPECT_GT(loudest, 0.01f) << "it is heard at all";
    }
}

}  // namespace
