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
    // Ends the emission of the effect and of every effect under it; what is in the air fades out.
    static void Stop(ka::ParticleSystem* effect);
    // Once, at the player's stored volume, over whatever the source is already playing.
    static void Sound(ka::AudioSource* source, const std::string& clip);
    // The source's own voice looping the clip at the player's stored volume (a flame's roar), or
    // stopped; starting it again while it plays does not restart it.
    static void Loop(ka::AudioSource* source, const std::string& clip, bool on);
    // Jolts the main camera (a blast); strength 1 is the camera's own shake.
    static void ShakeCamera(const ka::Engine& engine, float strength);
};

}  // namespace game
