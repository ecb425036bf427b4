/*
 * Sums the playing voices into a float stereo buffer, either on SDL's audio thread through the
 * device callback or in a direct call to Mix. The control calls change the voice list under the
 * device lock. Each mixing pass advances every voice and removes those that have ended, after
 * which their ids are no longer found. Volume and pitch are clamped as they come in, and the
 * mixing loop relies on that.
 */
#include "engine/audio/Mixer.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <cstdlib>
#include <string_view>

namespace ka {

namespace {

// Enough for every sound a busy scene makes at once, so Play seldom grows the list under the lock.
constexpr size_t ReservedVoices = 64;
// At 48000 frames a second, 512 frames are about 10.7 ms, roughly the step in which a change
// becomes audible.
constexpr int DeviceFrames = 512;
// A pitch at or near zero would hold a one-shot open for ever.
constexpr float MinPitch = 1.0f / 64;
constexpr float MaxPitch = 64;

// Zero and negative pitches become 1/64, so a position only moves forward and never indexes before
// the clip.
float ClampPitch(float pitch) { return std::clamp(pitch, MinPitch, MaxPitch); }
float ClampVolume(float volume) { return std::clamp(volume, 0.0f, 1.0f); }

bool AudioDriverIsDummy() {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    return driver && std::string_view(driver) == "dummy";
}

}  // namespace

// Holds the device lock for a scope. With no device open it does nothing, so Mix and the control
// calls must then not overlap on different threads.
class Mixer::Lock {
public:
    explicit Lock(std::uint32_t device) : _device(device) {
        if (_device) SDL_LockAudioDevice(_device);
    }
    ~Lock() {
        if (_device) SDL_UnlockAudioDevice(_device);
    }
    // A copy would unlock the device a second time.
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    std::uint32_t _device;
};

Mixer::Mixer() { _voices.reserve(ReservedVoices); }

Mixer::~Mixer() { Close(); }

bool Mixer::Open() {
    if (_device) return true;
    if (AudioDriverIsDummy()) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogWarning(std::string("audio: no audio subsystem (") + SDL_GetError() + "); playing silently");
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = AudioClip::Rate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioClip::Channels;
    want.samples = DeviceFrames;
    want.callback = &Mixer::Callback;
    // The callback gets this pointer back, so the mixer must stay at its address while the device
    // is open.
    want.userdata = this;
    SDL_AudioSpec got{};
    // Allowing no changes makes SDL convert for us when the hardware wants something else.
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (!_device) {
        LogWarning(std::string("audio: cannot open a device (") + SDL_GetError() + "); playing silently");
        // SDL counts subsystem users, so each successful init needs one quit, here and in Close.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // SDL opens a device paused; the callback starts running from here.
    SDL_PauseAudioDevice(_device, 0);
    return true;
}

void Mixer::Close() {
    if (!_device) return;
    // SDL ends the callback before this returns, so the destructor can then let the voices go.
    // Close itself leaves them in the list.
    SDL_CloseAudioDevice(_device);
    _device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

VoiceId Mixer::Play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop) {
    // An empty looping clip would take the remainder of a division by zero in MixVoice, so it
    // never becomes a voice.
    if (!clip || clip->Frames() == 0) return NoVoice;
    // Built before the lock is taken, so the audio thread waits only for the insertion.
    Voice voice{std::move(clip), ClampVolume(volume), ClampPitch(pitch), loop, 0.0, _nextId++};
    // After the largest id the counter wraps to 0, which is NoVoice, so it skips to 1.
    if (_nextId == NoVoice) _nextId = 1;
    const VoiceId id = voice.id;
    Lock lock(_device);
    _voices.push_back(std::move(voice));
    return id;
}

VoiceId Mixer::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume, float pitch) {
    return Play(std::move(clip), volume, pitch, false);
}

void Mixer::Stop(VoiceId voice) {
    Lock lock(_device);
    // An id that has ended, or NoVoice, matches nothing and changes nothing.
    std::erase_if(_voices, [voice](const Voice& v) { return v.id == voice; });
}

void Mixer::StopAll() {
    Lock lock(_device);
    _voices.clear();
}

void Mixer::SetVolume(VoiceId voice, float volume) {
    Lock lock(_device);
    if (Voice* v = Find(voice)) v->volume = ClampVolume(volume);
}

void Mixer::SetPitch(VoiceId voice, float pitch) {
    Lock lock(_device);
    if (Voice* v = Find(voice)) v->pitch = ClampPitch(pitch);
}

bool Mixer::IsPlaying(VoiceId voice) const {
    Lock lock(_device);
    return Find(voice) != nullptr;
}

int Mixer::VoiceCount() const {
    Lock lock(_device);
    return static_cast<int>(_voices.size());
}

void Mixer::Mix(float* out, int frames) {
    Lock lock(_device);
    MixVoices(out, frames);
}

void Mixer::Callback(void* self, std::uint8_t* stream, int bytes) {
    // SDL already holds the device lock around its callback.
    static_cast<Mixer*>(self)->MixVoices(reinterpret_cast<float*>(stream),
                                        bytes / static_cast<int>(sizeof(float) * AudioClip::Channels));
}

void Mixer::MixVoices(float* out, int frames) {
    const int samples = frames * AudioClip::Channels;
    std::fill(out, out + samples, 0.0f);
    // The index moves on only past a voice that stays. After a removal, the voice swapped into the
    // slot still has to be mixed.
    for (size_t i = 0; i < _voices.size();) {
        if (MixVoice(_voices[i], out, frames)) {
            ++i;
        } else {
            // Order does not matter to a sum, so a finished voice swaps with the last one.
            std::swap(_voices[i], _voices.back());
            _voices.pop_back();
        }
    }
    // Loud voices can sum past full scale: 0.8 + 0.8 = 1.6 is written as 1.
    for (int i = 0; i < samples; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

bool Mixer::MixVoice(Voice& voice, float* out, int frames) {
    const float* data = voice.clip->Samples();
    const int length = voice.clip->Frames();
    const double end = length;
    double position = voice.position;
    for (int f = 0; f < frames; ++f) {
        if (position >= end) {
            if (!voice.loop) return false;
            // Keeps the overshoot so the loop stays in time: in a clip of 100 frames, 102 becomes
            // 2. The remainder also covers a pitch that jumps several lengths at once.
            position = std::fmod(position, end);
        }
        const int index = static_cast<int>(position);
        // Position 2.25 gives index 2 and t = 0.25: three quarters of frame 2 and one quarter of
        // frame 3.
        const float t = static_cast<float>(position - index);
        const int next = index + 1;
        // Past the last frame a looping clip reads its start again, a one-shot fades to silence.
        const float* a = data + index * 2;
        float nextLeft = 0, nextRight = 0;
        if (next < length) {
            nextLeft = a[2];
            nextRight = a[3];
        } else if (voice.loop) {
            nextLeft = data[0];
            nextRight = data[1];
        }
        out[f * 2] += voice.volume * (a[0] + (nextLeft - a[0]) * t);
        out[f * 2 + 1] += voice.volume * (a[1] + (nextRight - a[1]) * t);
        position += voice.pitch;
    }
    // The early return above skips this, since that voice is about to be removed.
    voice.position = position;
    // A one-shot that reached its end exactly on this buffer's last frame is done.
    return voice.loop || position < end;
}

// Call with the lock held, and drop the pointer before releasing it: adding or removing a voice
// can move the others.
Mixer::Voice* Mixer::Find(VoiceId voice) {
    auto it = std::find_if(_voices.begin(), _voices.end(), [voice](const Voice& v) { return v.id == voice; });
    return it == _voices.end() ? nullptr : &*it;
}

const Mixer::Voice* Mixer::Find(VoiceId voice) const {
    return const_cast<Mixer*>(this)->Find(voice);
}

}  // namespace ka
