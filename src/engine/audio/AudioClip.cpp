/*
 * Turns WAV bytes into interleaved float stereo at the mixer's rate, refusing bad input before it
 * can cost much memory. LoadAsset resolves a name to a path, LoadWav reads that file whole, and
 * FromWav decodes it: chunk lengths are checked first, then SDL parses, then rate and duration are
 * limited, and only then are the samples converted and resampled. Failures inside LoadWav are
 * exceptions, which LoadAsset rethrows as LoadError with the asset's relative path.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/assets/AssetDatabase.h"
#include "engine/core/reflection/LoadError.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace ka {

namespace {

[[noreturn]] void Fail(const std::filesystem::path& path, const std::string& what) {
    throw std::runtime_error("cannot load sound '" + path.string() + "': " + what);
}

// Owns the samples SDL allocates, so a throw from FromWav after decoding still frees them;
// SDL_FreeWAV accepts a null pointer.
struct WavBuffer {
    Uint8* data = nullptr;
    ~WavBuffer() { SDL_FreeWAV(data); }
};

// SDL allocates each chunk at the length its header states before reading it: 200 bytes that
// claim a gigabyte of samples would get a gigabyte. Every chunk must fit in the file.
std::string OversizedChunk(std::string_view bytes) {
    // Anything without a RIFF/WAVE header gets no complaint here and is left for SDL_LoadWAV_RW to
    // judge.
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") return "";
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::uint32_t length = 0;
        // The length is little-endian, so the loop goes from the highest byte down: E8 03 00 00
        // gives 0x3E8, or 1000.
        for (int i = 3; i >= 0; --i) length = length << 8 | static_cast<unsigned char>(bytes[at + 4 + static_cast<std::size_t>(i)]);
        const std::size_t left = bytes.size() - at - 8;
        if (length > left)
            return "the chunk \"" + std::string(bytes.substr(at, 4)) + "\" claims " + std::to_string(length) + " bytes, but only " +
                   std::to_string(left) + " follow";
        // Chunks are padded to an even size: one of 5 bytes at offset 12 puts the next at 12 + 8 +
        // 5 + 1 = 26.
        at += 8 + length + (length & 1u);
    }
    return "";
}

// Linear interpolation, the same as the mixer's pitch; the shipped sounds are already at Rate.
std::vector<float> Resample(const float* frames, int count, int fromRate) {
    if (fromRate == AudioClip::Rate) return std::vector<float>(frames, frames + count * AudioClip::Channels);
    const double step = static_cast<double>(fromRate) / AudioClip::Rate;
    // At 24000 Hz the step is 0.5, so 100 input frames become 200; a fractional result is rounded
    // down, which keeps the positions below count.
    const int outCount = static_cast<int>(count / step);
    std::vector<float> out(static_cast<size_t>(outCount) * AudioClip::Channels);
    for (int f = 0; f < outCount; ++f) {
        const double position = f * step;
        const int index = static_cast<int>(position);
        // The last input frame has no successor, so it is blended with itself rather than reading
        // past the end: with 100 frames, position 99.5 uses frame 99 twice.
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
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in) Fail(path, "cannot read it");
    return FromWav(bytes.str(), path);
}

AudioClip AudioClip::FromWav(std::string_view bytes, const std::filesystem::path& path) {
    if (const std::string oversized = OversizedChunk(bytes); !oversized.empty()) Fail(path, oversized);
    SDL_AudioSpec format{};
    WavBuffer wav;
    Uint32 length = 0;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(std::min<std::size_t>(bytes.size(), INT_MAX)));
    // The 1 makes SDL close the source itself, whether or not decoding succeeds.
    if (!source || !SDL_LoadWAV_RW(source, 1, &format, &wav.data, &length)) Fail(path, SDL_GetError());

    // Checked before converting: a rate of 1 Hz would be resampled into gigabytes.
    if (format.freq < MinRate || format.freq > MaxRate)
        Fail(path, "the sample rate is " + std::to_string(format.freq) + " Hz: expected " + std::to_string(MinRate) +
                       " to " + std::to_string(MaxRate));
    const std::size_t frameBytes = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(format.format) / 8) * std::max<int>(format.channels, 1);
    // For 16-bit stereo at 44100 Hz a frame is 4 bytes, so up to 2,646,000 whole frames pass;
    // exactly 60 seconds is still allowed.
    if (frameBytes == 0 || length / frameBytes > static_cast<std::size_t>(format.freq) * MaxSeconds)
        Fail(path, "expected at most " + std::to_string(MaxSeconds) + " seconds of sound");

    // SDL converts sample format and channels exactly; the rate we change ourselves, because
    // SDL's resampling stream drops the last few hundred frames of a clip.
    SDL_AudioCVT cvt{};
    if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_F32SYS, Channels, format.freq) < 0)
        Fail(path, SDL_GetError());
    // SDL converts in place, so the buffer needs room for the largest size on the way, len_mult
    // times the input.
    std::vector<Uint8> converted(static_cast<size_t>(length) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::copy(wav.data, wav.data + length, converted.begin());
    cvt.buf = converted.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) Fail(path, SDL_GetError());
    // With no conversion needed, SDL_ConvertAudio is not called and len_cvt holds no result, so
    // the input length stands.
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
    // Thrown outside the try, so it is not caught and wrapped a second time.
    if (!path) throw LoadError(relative, "", "no such sound in the asset roots");
    try {
        return std::make_shared<const AudioClip>(LoadWav(*path));
    } catch (const std::exception& error) {
        // Not only the decoder's own errors: a failed allocation or a length_error names the file too.
        throw LoadError(relative, "", error.what());
    }
}

}  // namespace ka
