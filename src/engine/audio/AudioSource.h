#pragma once

#include "engine/audio/Mixer.h"
#include "engine/core/scene/Component.h"

#include <string>

namespace ka {

// A sound emitter on a scene object. Its own voice follows Volume and Pitch while it plays;
// one-shots are fire-and-forget and overlap it and each other.
class AudioSource : public Component {
public:
    std::string Clip;  // name of a sound under sounds/, without ".wav"
    float Volume = 1;
    float Pitch = 1;
    bool Loop = false;
    bool PlayOnAwake = false;

    static void Declare(Fields<AudioSource>& fields);

    void Play();  // restarts the source's own voice from the beginning
    void Stop();
    bool IsPlaying() const;
    // Plays `clip` once at Volume * volumeScale and the current Pitch, cutting nothing off.
    void PlayOneShot(const std::string& clip, float volumeScale = 1);

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    Mixer* EngineMixer() const;  // the engine's, while the object is in a scene

    VoiceId _voice = NoVoice;
};

}  // namespace ka
