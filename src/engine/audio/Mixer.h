#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ka {

using VoiceId = std::uint32_t;
inline constexpr VoiceId NoVoice = 0;

// Sums any number of playing clips into the output buffer. The SDL device, when there is one,
// pulls from Mix on its own thread; every change to the voices takes the device lock. With no
// device (headless runs, SDL_AUDIODRIVER=dummy) nothing is opened and Mix is driven by its caller.
class Mixer {
public:
    Mixer();
    ~Mixer();
    // One per engine (Context().Find<Mixer>()), which audio sources play through.
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Returns whether a real device was opened; false leaves the mixer silent but working.
    bool Open();
    void Close();
    bool IsOpen() const { return _device != 0; }

    // Volume 0..1; pitch is the playback-rate multiplier (2 = an octave up, twice as short).
    VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop);
    // A fresh voice that plays once beside whatever is already sounding.
    VoiceId PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume, float pitch);
    void Stop(VoiceId voice);
    void StopAll();
    void SetVolume(VoiceId voice, float volume);
    void SetPitch(VoiceId voice, float pitch);
    bool IsPlaying(VoiceId voice) const;
    int VoiceCount() const;

    // Writes `frames` interleaved stereo frames into `out`, replacing what was there.
    void Mix(float* out, int frames);

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        double position = 0;  // in clip frames; fractional between two of them
        VoiceId id = NoVoice;
    };

    class Lock;

    static void Callback(void* self, std::uint8_t* stream, int bytes);
    void MixVoices(float* out, int frames);
    // Returns false once a voice that does not loop has run past its last frame.
    static bool MixVoice(Voice& voice, float* out, int frames);
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;

    std::vector<Voice> _voices;
    VoiceId _nextId = 1;
    std::uint32_t _device = 0;
};

}  // namespace ka
