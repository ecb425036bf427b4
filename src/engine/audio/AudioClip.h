#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ka {

class AssetDatabase;

// Decoded sound, already in the mixer's format (interleaved float stereo at AudioClip::Rate), so
// that playback never converts anything on the audio thread.
class AudioClip {
public:
    static constexpr int Rate = 48000;
    static constexpr int Channels = 2;

    // Throws std::runtime_error naming the file when it is missing or not a WAV SDL can read.
    static AudioClip LoadWav(const std::filesystem::path& path);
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
