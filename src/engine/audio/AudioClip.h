#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ka {

class AssetDatabase;

// Decoded sound, already in the mixer's format (interleaved float stereo at AudioClip::Rate), so
// that playback never converts anything on the audio thread.
class AudioClip {
public:
    static constexpr int Rate = 48000;
    static constexpr int Channels = 2;

    // What a sound file may hold: rates outside these are broken files, and longer sounds than
    // this are music, which the game has none of.
    static constexpr int MinRate = 8000;
    static constexpr int MaxRate = 192000;
    static constexpr int MaxSeconds = 60;

    // Throws std::runtime_error naming the file when it is missing, not a WAV SDL can read, or
    // outside the limits above.
    static AudioClip LoadWav(const std::filesystem::path& path);
    // The same from a WAV file's bytes; `path` names it in messages and gives the clip its name.
    static AudioClip FromWav(std::string_view bytes, const std::filesystem::path& path);
    static AudioClip FromFrames(std::string name, std::vector<float> interleavedStereo);
    // "Pop" -> sounds/Pop.wav from the asset roots; throws LoadError naming the sound when no root
    // has it or it cannot be decoded.
    static std::shared_ptr<const AudioClip> LoadAsset(AssetDatabase& assets, const std::string& name);

    const std::string& Name() const { return _name; }
    int Frames() const { return static_cast<int>(_samples.size() / Channels); }
    float Seconds() const { return static_cast<float>(Frames()) / Rate; }
    const float* Samples() const { return _samples.data(); }

private:
    AudioClip(std::string name, std::vector<float> samples);

    std::string _name;
    std::vector<float> _samples;
};

}  // namespace ka
