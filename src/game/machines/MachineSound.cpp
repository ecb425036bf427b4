#include "game/machines/MachineSound.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "game/core/Settings.h"

namespace game {
namespace {
// An idling machine still hums, low; a full one is an octave and a half above it.
constexpr float idlePitch = 0.6f, fullPitch = 1.6f;
}  // namespace

void MachineSound::Attach(ka::AudioSource* source) {
    _source = source;
    if (source) _volume = source->Volume;
}

void MachineSound::Set(bool on, float power) {
    if (!_source) return;
    ka::AudioSource& source = *_source;
    source.Pitch = idlePitch + (fullPitch - idlePitch) * std::clamp(power, 0.0f, 1.0f);
    if (!on) {
        source.Stop();
        return;
    }
    source.Volume = _volume * Settings::PlayerVolume(source.Context());
    source.Loop = true;
    if (!source.IsPlaying()) source.Play();
}

}  // namespace game
