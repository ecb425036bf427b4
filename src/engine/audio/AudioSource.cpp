#include "engine/audio/AudioSource.h"

#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"

namespace ka {

namespace {

// A missing sound is a data mistake worth a line in the log, never a reason to stop the game.
std::shared_ptr<const AudioClip> FindClip(const std::string& name) {
    if (name.empty()) return nullptr;
    try {
        return ClipLibrary::Default().Get(name);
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

void AudioSource::Play() {
    Stop();
    _voice = Mixer::Main().Play(FindClip(Clip), Volume, Pitch, Loop);
}

void AudioSource::Stop() {
    if (_voice == NoVoice) return;
    Mixer::Main().Stop(_voice);
    _voice = NoVoice;
}

bool AudioSource::IsPlaying() const { return _voice != NoVoice && Mixer::Main().IsPlaying(_voice); }

void AudioSource::PlayOneShot(const std::string& clip, float volumeScale) {
    Mixer::Main().PlayOneShot(FindClip(clip), Volume * volumeScale, Pitch);
}

void AudioSource::OnEnable() {
    if (PlayOnAwake) Play();
}

void AudioSource::Update() {
    if (_voice == NoVoice) return;
    Mixer& mixer = Mixer::Main();
    if (!mixer.IsPlaying(_voice)) {
        _voice = NoVoice;
        return;
    }
    mixer.SetVolume(_voice, Volume);
    mixer.SetPitch(_voice, Pitch);
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace ka
