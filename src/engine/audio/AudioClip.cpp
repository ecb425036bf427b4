#include "engine/audio/AudioClip.h"

#include "engine/core/AssetDatabase.h"
#include "engine/core/LoadError.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

namespace ka {

namespace {

[[noreturn]] void Fail(const std::filesystem::path& path, const std::string& what) {
    throw std::runtime_error("cannot load sound '" + path.string() + "': " + what);
}

struct WavBuffer {
    Uint8* data = nullptr;
    ~WavBuffer() { SDL_FreeWAV(data); }
};

// Linear interpolation, the same as the mixer's pitch; the shipped sounds are already at Rate.
std::vector<float> Resample(const float* frames, int count, int fromRate) {
    if (fromRate == AudioClip::Rate) return std::vector<float>(frames, frames + count * AudioClip::Channels);
    const double step = static_cast<double>(fromRate) / AudioClip::Rate;
    const int outCount = static_cast<int>(count / step);
    std::vector<float> out(static_cast<size_t>(outCount) * AudioClip::Channels);
    for (int f = 0; f < outCount; ++f) {
        const double position = f * step;
        const int index = static_cast<int>(position);
        const int next = std::min(index + 1, count - 1);
        const float t = static_cast<float>(position - index);
        for (int c = 0; c < AudioClip::Channels; ++c) {
            const float a = frames[index * AudioClip::Channels + c];
            const float b = frames[next * AudioClip::Channels + c];
            out[static_cast<size_t>(f) * AudioClip::Channels + c] = a + (b - a) * t;
        }
    }
    return out;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : _name(std::move(name)), _samples(std::move(samples)) {}

AudioClip AudioClip::FromFrames(std::string name, std::vector<float> interleavedStereo) {
    if (interleavedStereo.size() % Channels != 0)
        throw std::invalid_argument("clip '" + name + "' has half a stereo frame");
    return AudioClip(std::move(name), std::move(interleavedStereo));
}

AudioClip AudioClip::LoadWav(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) Fail(path, "no such file");

    SDL_AudioSpec format{};
    WavBuffer wav;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.string().c_str(), &format, &wav.data, &length))
        Fail(path, SDL_GetError());

    // SDL converts sample format and channels exactly; the rate we change ourselves, because
    // SDL's resampling stream drops the last few hundred frames of a clip.
    SDL_AudioCVT cvt{};
    if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_F32SYS, Channels, format.freq) < 0)
        Fail(path, SDL_GetError());
    std::vector<Uint8> converted(static_cast<size_t>(length) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::copy(wav.data, wav.data + length, converted.begin());
    cvt.buf = converted.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) Fail(path, SDL_GetError());
    const int convertedBytes = cvt.needed ? cvt.len_cvt : cvt.len;
    const auto* frames = reinterpret_cast<const float*>(converted.data());
    const int frameCount = convertedBytes / static_cast<int>(sizeof(float) * Channels);
    std::vector<float> samples = Resample(frames, frameCount, format.freq);
    if (samples.empty()) Fail(path, "holds no audio frames");

    return AudioClip(path.stem().string(), std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::LoadAsset(AssetDatabase& assets, const std::string& name) {
    const std::string relative = "sounds/" + name + ".wav";
    const auto path = assets.Roots().Resolve(relative);
    if (!path) throw LoadError(relative, "", "no such sound in the asset roots");
    try {
        return std::make_shared<const AudioClip>(LoadWav(*path));
    } catch (const std::runtime_error& error) {
        throw LoadError(relative, "", error.what());
    }
}

}  // namespace ka
