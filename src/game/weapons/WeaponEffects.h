#pragma once
#include <string>

namespace ka {
class AudioSource;
class Engine;
class ParticleSystem;
}  // namespace ka

namespace game {

// What a blast or a shot shows and sounds like, beyond its physics.
class WeaponEffects {
public:
    // Plays the effect and every effect under its object: a blast's flash, smoke and debris go
    // off as one.
    static void Play(ka::ParticleSystem* effect);
    // Once, at the player's stored volume, over whatever the source is already playing.
    static void Sound(ka::AudioSource* source, const std::string& clip);
    // Jolts the main camera (a blast); strength 1 is the camera's own shake.
    static void ShakeCamera(const ka::Engine& engine, float strength);
};

}  // namespace game
