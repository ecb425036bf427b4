/*
 * Static helpers, without state of their own, that start, stop and scale the sights and sounds of
 * weapons. A null effect or source, an empty clip or a missing camera makes the call do nothing,
 * so callers can pass optional references unchecked.
 */
#include "game/weapons/WeaponEffects.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/Settings.h"

namespace game {

void WeaponEffects::Play(ka::ParticleSystem* effect) {
    if (!effect) return;
    for (ka::ParticleSystem* part : effect->Object().GetComponentsInChildren<ka::ParticleSystem>()) part->Play();
}

void WeaponEffects::Stop(ka::ParticleSystem* effect) {
    if (!effect) return;
    for (ka::ParticleSystem* part : effect->Object().GetComponentsInChildren<ka::ParticleSystem>()) part->Stop();
}

void WeaponEffects::Sound(ka::AudioSource* source, const std::string& clip) {
    if (!source || clip.empty()) return;
    source->PlayOneShot(clip, Settings::PlayerVolume(source->Context()));
}

void WeaponEffects::Loop(ka::AudioSource* source, const std::string& clip, bool on) {
    // An empty clip also returns before the stop below, so switching a loop off needs its clip
    // named.
    if (!source || clip.empty()) return;
    if (!on) {
        source->Stop();
        return;
    }
    source->Clip = clip;
    source->Loop = true;
    // Set on each call, so calling again while the loop plays picks up a changed player volume
    // without a restart.
    source->Volume = Settings::PlayerVolume(source->Context());
    if (!source->IsPlaying()) source->Play();
}

void WeaponEffects::ShakeCamera(const ka::Engine& engine, float strength) {
    ka::Camera* camera = ka::Camera::Main(engine);
    if (ka::CameraShake* shake = camera ? camera->GetComponent<ka::CameraShake>() : nullptr) shake->Shake(strength);
}

}  // namespace game
