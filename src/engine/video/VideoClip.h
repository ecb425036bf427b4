#pragma once
#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace ka {

class AssetDatabase;

class Texture;

// A short silent film: equal-sized pictures shown one after another at a frame rate. The frames
// come from one strip (side by side, left to right) or from a folder of numbered pictures; a
// small JSON under clips/ says which (docs/video.md).
class VideoClip {
public:
    // A guide clip is a few seconds of a small picture; a frame is copied out whole every frame.
    static constexpr int MaxFrameSide = 1024;
    static constexpr int MaxFrames = 1000;
    static constexpr float MaxFrameRate = 120;
    static constexpr std::size_t MaxPixels = 4096 * 4096;  // all frames together

    // Reads clips/<name>.json from the asset roots and the pictures it names; throws LoadError
    // naming the file at fault and what was expected.
    static std::shared_ptr<const VideoClip> LoadAsset(AssetDatabase& assets, const std::string& name);
    // The same from an already read description; `file` names it in messages and gives the name.
    static std::shared_ptr<const VideoClip> FromJson(AssetDatabase& assets, const nlohmann::json& description,
                                                     const std::string& file);

    const std::string& Name() const { return _name; }
    int FrameCount() const { return static_cast<int>(_frames.size()); }
    int FrameWidth() const { return _frameWidth; }
    int FrameHeight() const { return _frameHeight; }
    float FrameRate() const { return _frameRate; }
    double Length() const { return FrameCount() / static_cast<double>(_frameRate); }
    // Whether the clip is meant to run round: a player taking it up with SetClip follows this.
    bool Loops() const { return _loop; }

    // The frame's pixels in Texture::SetPixels order (rows from the bottom); `out` is reused.
    void CopyFrame(int index, std::vector<Color>& out) const;

private:
    struct Frame {
        std::shared_ptr<const Texture> picture;
        int left = 0;  // where the frame starts in the picture, in pixels
    };

    std::string _name;
    std::vector<Frame> _frames;
    int _frameWidth = 0;
    int _frameHeight = 0;
    float _frameRate = 12;
    bool _loop = true;
};

}  // namespace ka
