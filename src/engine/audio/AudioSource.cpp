/*
 * Lets a scene object play sounds through the engine's mixer while holding just the id of its own
 * voice. Play replaces that voice, Update pushes Volume and Pitch to it and drops the id once the
 * mixer reports it is no longer playing, and OnDisable stops it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/reflection/Register.h"

namespace ka {

namespace {

// A missing sound is a data mistake worth a line in the log, never a reason to stop the game.
std::shared_ptr<const AudioClip> FindClip(Engine& engine, const std::string& name) {
    if (name.empty()) return nullptr;
    try {
        return engine.Assets().Load<AudioClip>(name);
    } catch (const std::exception& error) {
        LogError(error.what());
        return nullptr;
    }
}

}  // namespace

void AudioSource::Declare(Fields<AudioSource>& fields) {
    fields.Field("Clip", &AudioSource::Clip)
        .Field("Volume", &AudioSource::Volume)
        .Field("Pitch", &AudioSource::Pitch)
        .Field("Loop", &AudioSource::Loop)
        .Field("PlayOnAwake", &AudioSource::PlayOnAwake)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

Mixer* AudioSource::EngineMixer() const { return Object().InScene() ? Context().Find<Mixer>() : nullptr; }

void AudioSource::Play() {
    // The old voice must be stopped before _voice is overwritten, or nothing here could reach it
    // again.
    Stop();
    if (Mixer* mixer = EngineMixer()) _voice = mixer->Play(FindClip(Context(), Clip), Volume, Pitch, Loop);
}

void AudioSource::Stop() {
    if (_voice == NoVoice) return;
    if (Mixer* mixer = EngineMixer()) mixer->Stop(_voice);
    // Cleared even when the object has left the scene and no mixer is reachable.
    _voice = NoVoice;
}

bool AudioSource::IsPlaying() const {
    const Mixer* mixer = EngineMixer();
    return _voice != NoVoice && mixer && mixer->IsPlaying(_voice);
}

void AudioSource::PlayOneShot(const std::string& clip, float volumeScale) {
    // The returned id is dropped, so Stop and later Volume changes do not affect this sound;
    // Volume 0.5 with scale 0.4 plays at 0.2.
    if (Mixer* mixer = EngineMixer()) mixer->PlayOneShot(FindClip(Context(), clip), Volume * volumeScale, Pitch);
}

void AudioSource::OnEnable() {
    if (PlayOnAwake) Play();
}

void AudioSource::Update() {
    if (_voice == NoVoice) return;
    Mixer* mixer = EngineMixer();
    if (!mixer || !mixer->IsPlaying(_voice)) {
        _voice = NoVoice;
        return;
    }
    mixer->SetVolume(_voice, Volume);
    mixer->SetPitch(_voice, Pitch);
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace ka
