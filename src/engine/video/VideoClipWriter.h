#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ka {

// Frames on their way to becoming a clip: equal sizes, each RGBA bytes with the top row first.
struct VideoClipFrames {
    int width = 0;
    int height = 0;
    float frameRate = 12;
    bool loop = true;
    std::vector<std::vector<std::uint8_t>> frames;
};

// Writes the strip <assetFolder>/clips/<name>.png and its description clips/<name>.json, in the
// form VideoClip::Load reads. Throws std::runtime_error naming the file it could not write.
void WriteVideoClip(const std::filesystem::path& assetFolder, const std::string& name, const VideoClipFrames& clip);

}  // namespace ka
