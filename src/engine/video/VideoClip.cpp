/*
 * Builds a clip of equally sized frames from a JSON description, taking them either from one PNG
 * strip cut side by side or from a folder with one PNG per frame. Both ways end in the same list
 * of picture and left edge, so CopyFrame needs no knowledge of the source. Pictures come through
 * the asset cache and are shared between frames and clips. Bad input throws a LoadError, so a
 * caller never receives a half-filled clip.
 */
#include "engine/video/VideoClip.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <filesystem>

#include "engine/core/assets/AssetDatabase.h"
#include "engine/core/assets/JsonLimits.h"
#include "engine/core/reflection/LoadError.h"
#include "engine/data/JsonFile.h"
#include "engine/render/Texture.h"

namespace ka {
namespace {

bool EndsWith(const std::string& text, const std::string& end) {
    // The length test comes first because the subtraction is unsigned and would wrap for a text
    // shorter than the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::shared_ptr<const Texture> Picture(AssetDatabase& assets, const std::string& relative, const std::string& file) {
    // A missing picture is reported against the clip that names it; an unreadable one, further
    // down, against the picture itself.
    if (!assets.Roots().Resolve(relative)) throw LoadError(file, "frames", "no picture " + Shortened(relative) + " in the asset roots");
    if (auto cached = assets.Cached<Texture>(relative)) return cached;
    // Read here rather than through Texture::Load, which logs and gives null: the clip's error
    // says why its picture is unusable.
    std::string error;
    std::shared_ptr<Texture> picture = Texture::FromPng(assets.Roots().ReadText(relative), error);
    if (!picture) throw LoadError(relative, "", "cannot read picture " + Shortened(relative) + ": " + error);
    // The name is set before the picture is shared, since users of the cache get it as const.
    picture->SetName(relative);
    assets.Keep<Texture>(relative, picture);
    return picture;
}

// "clips/Walk/frame_12.png" -> 12; pictures without a number sort after the numbered ones.
long FrameNumber(const std::string& relative) {
    const std::string stem = std::filesystem::path(relative).stem().string();
    size_t end = stem.size(), begin = end;
    while (begin > 0 && std::isdigit(static_cast<unsigned char>(stem[begin - 1]))) --begin;
    // Only digits at the end of the stem count, so "12_frame" gives -1. At most nine are read,
    // which keeps stol within a 32-bit long; a longer run is judged by its first nine.
    return begin == end ? -1 : std::stol(stem.substr(begin, std::min<size_t>(end - begin, 9)));
}

int FrameSide(const nlohmann::json& description, const char* key, const std::string& file) {
    const auto it = description.find(key);
    int pixels = 0;
    // A missing key fails with the same message as a bad value, so both sides are required for a
    // strip.
    if (it == description.end() || !ReadWhole(*it, pixels) || pixels <= 0 || pixels > VideoClip::MaxFrameSide)
        throw LoadError(file, key, "expected a whole number of pixels from 1 to " + std::to_string(VideoClip::MaxFrameSide));
    return pixels;
}

void CheckFrames(std::size_t count, int width, int height, const std::string& file) {
    // The count is bounded before it is multiplied, and callers pass sides already held to
    // MaxFrameSide, so the product has a known upper limit.
    if (count > static_cast<std::size_t>(VideoClip::MaxFrames))
        throw LoadError(file, "frames", std::to_string(count) + " frames: expected at most " + std::to_string(VideoClip::MaxFrames));
    if (count * static_cast<std::size_t>(width) * static_cast<std::size_t>(height) > VideoClip::MaxPixels)
        throw LoadError(file, "frames", std::to_string(count) + " frames of " + std::to_string(width) + "x" +
                                            std::to_string(height) + ": expected at most " +
                                            std::to_string(VideoClip::MaxPixels) + " pixels in all");
}

}  // namespace

std::shared_ptr<const VideoClip> VideoClip::LoadAsset(AssetDatabase& assets, const std::string& name) {
    const std::string file = "clips/" + name + ".json";
    // The name becomes part of a path, so it is checked before anything is read.
    if (!AssetRoots::IsSafeRelative(name)) throw LoadError(file, "", "a clip name stays inside the asset roots");
    return FromJson(assets, ParseJson(assets.Roots().ReadText(file), file), file);
}

std::shared_ptr<const VideoClip> VideoClip::FromJson(AssetDatabase& assets, const nlohmann::json& d, const std::string& file) {
    if (!d.is_object()) throw LoadError(file, "", "expected an object such as {\"frames\": \"clips/Name.png\", ...}");
    for (const auto& [key, value] : d.items())
        if (key != "frames" && key != "frameWidth" && key != "frameHeight" && key != "frameRate" && key != "loop")
            throw LoadError(file, key, "unknown key; a clip has frames, frameWidth, frameHeight, frameRate and loop");
    if (!d.contains("frames") || !d["frames"].is_string())
        throw LoadError(file, "frames", "expected the strip \"clips/Name.png\" or a folder \"clips/Name/\"");
    auto clip = std::make_shared<VideoClip>();
    // Only the last part of the path remains: "clips/Boss/Walk.json" gives "Walk".
    clip->_name = std::filesystem::path(file).stem().string();
    // An absent frameRate or loop leaves the clip's default in place.
    if (d.contains("frameRate")) {
        if (!ReadFinite(d["frameRate"], clip->_frameRate) || clip->_frameRate <= 0 || clip->_frameRate > MaxFrameRate)
            throw LoadError(file, "frameRate", "expected frames per second above 0, at most " + std::to_string(MaxFrameRate));
    }
    if (d.contains("loop")) {
        if (!d["loop"].is_boolean()) throw LoadError(file, "loop", "expected true or false");
        clip->_loop = d["loop"].get<bool>();
    }

    const std::string frames = d["frames"].get<std::string>();
    if (EndsWith(frames, ".png")) {
        auto strip = Picture(assets, frames, file);
        clip->_frameWidth = FrameSide(d, "frameWidth", file);
        clip->_frameHeight = FrameSide(d, "frameHeight", file);
        // A 512x64 strip with 128x64 frames passes, as 512 % 128 is 0, and gives four frames with
        // left edges 0, 128, 256 and 384. A remainder would leave a partial last frame whose copy
        // runs past the row.
        if (strip->Height() != clip->_frameHeight || strip->Width() % clip->_frameWidth != 0)
            throw LoadError(file, "frames", Shortened(frames) + " is " + std::to_string(strip->Width()) + "x" +
                                                std::to_string(strip->Height()) + ": expected frames of " +
                                                std::to_string(clip->_frameWidth) + "x" +
                                                std::to_string(clip->_frameHeight) + " side by side");
        CheckFrames(static_cast<std::size_t>(strip->Width() / clip->_frameWidth), clip->_frameWidth, clip->_frameHeight, file);
        // The frames share one picture and differ only in the left edge.
        for (int left = 0; left < strip->Width(); left += clip->_frameWidth) clip->_frames.push_back({strip, left});
    } else {
        auto files = assets.Roots().List(frames, ".png");
        if (files.empty()) throw LoadError(file, "frames", "no pictures in the folder " + Shortened(frames));
        // Sorted by number because text order would put frame_10 before frame_2. The stable sort
        // keeps files with equal numbers, or with none, in the order they were listed.
        std::stable_sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
            const long na = FrameNumber(a), nb = FrameNumber(b);
            return (na < 0 ? LONG_MAX : na) < (nb < 0 ? LONG_MAX : nb);
        });
        for (const auto& relative : files) {
            auto picture = Picture(assets, relative, file);
            // The first picture in sorted order sets the size for the clip. The total is checked
            // here with the full file count, so a folder that is too large fails after one picture
            // has been loaded instead of after all of them.
            if (clip->_frames.empty()) {
                if (picture->Width() > MaxFrameSide || picture->Height() > MaxFrameSide)
                    throw LoadError(relative, "", "expected a frame at most " + std::to_string(MaxFrameSide) + " pixels a side");
                clip->_frameWidth = picture->Width();
                clip->_frameHeight = picture->Height();
                CheckFrames(files.size(), clip->_frameWidth, clip->_frameHeight, file);
            } else if (picture->Width() != clip->_frameWidth || picture->Height() != clip->_frameHeight) {
                throw LoadError(relative, "", "expected " + std::to_string(clip->_frameWidth) + "x" +
                                                  std::to_string(clip->_frameHeight) + " like the first frame");
            }
            clip->_frames.push_back({picture, 0});
        }
    }
    return clip;
}

void VideoClip::CopyFrame(int index, std::vector<Color>& out) const {
    // An index past either end gives the nearest frame: -1 shows the first. The clip needs at
    // least one frame, or the upper bound would fall below the lower one, which std::clamp does
    // not allow.
    const Frame& frame = _frames[static_cast<size_t>(std::clamp(index, 0, FrameCount() - 1))];
    const auto& bytes = frame.picture->Bytes();
    // The stride spans the whole picture at four bytes a pixel, not one frame, because the frames
    // of a strip share their rows.
    const int stride = frame.picture->Width() * 4;
    out.resize(static_cast<size_t>(_frameWidth) * _frameHeight);
    size_t i = 0;
    // Pictures keep their top row first; the frame is handed over from the bottom row up.
    for (int row = _frameHeight - 1; row >= 0; --row) {
        // In a strip 512 pixels wide the stride is 2048, so row 63 of the frame at left 128 starts
        // at byte 63 * 2048 + 128 * 4 = 129536.
        const std::uint8_t* p = bytes.data() + static_cast<size_t>(row) * stride + static_cast<size_t>(frame.left) * 4;
        for (int x = 0; x < _frameWidth; ++x, p += 4) out[i++] = {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }
}

}  // namespace ka
