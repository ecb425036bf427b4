/*
 * Joins loose RGBA frames into one wide strip, saves it as a PNG and then writes the JSON that
 * describes it. Every frame's size is checked while the strip is built, before anything touches
 * the disk. The picture goes first, so a failed save throws before the description is written.
 */
#include "engine/video/VideoClipWriter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace ka {

void WriteVideoClip(const std::filesystem::path& assetFolder, const std::string& name, const VideoClipFrames& clip) {
    if (clip.frames.empty() || clip.width <= 0 || clip.height <= 0) throw std::runtime_error("a clip needs frames");
    const size_t frameBytes = static_cast<size_t>(clip.width) * clip.height * 4;
    const int count = static_cast<int>(clip.frames.size());
    const int stripWidth = clip.width * count;
    std::vector<std::uint8_t> strip(frameBytes * clip.frames.size());
    for (int f = 0; f < count; ++f) {
        const auto& frame = clip.frames[static_cast<size_t>(f)];
        if (frame.size() != frameBytes) throw std::runtime_error("frame " + std::to_string(f) + " is not " +
                                                                 std::to_string(clip.width) + "x" + std::to_string(clip.height));
        // Copies row by row, because a frame's rows lie apart in the strip. With 3 frames of 4x2
        // the strip is 12 wide, and row 1 of frame 2 starts at pixel 12 + 8 = 20, byte 80.
        for (int row = 0; row < clip.height; ++row)
            std::copy_n(frame.begin() + static_cast<long>(row) * clip.width * 4, clip.width * 4,
                        strip.begin() + (static_cast<long>(row) * stripWidth + static_cast<long>(f) * clip.width) * 4);
    }

    const std::filesystem::path folder = assetFolder / "clips";
    const std::filesystem::path picture = folder / (name + ".png"), description = folder / (name + ".json");
    std::error_code ec;
    // Takes the picture's parent, so a name with a subfolder gets that folder too. An error is not
    // thrown here; without the folder the save below fails.
    std::filesystem::create_directories(picture.parent_path(), ec);
    // The surface borrows the strip's memory without copying it, so the vector must outlive it.
    // Freeing the surface leaves the pixels alone, and freeing null does nothing.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(strip.data(), stripWidth, clip.height, 32, stripWidth * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    const bool saved = surface && IMG_SavePNG(surface, picture.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!saved) throw std::runtime_error("cannot write " + picture.string() + ": " + SDL_GetError());

    // The ordered form writes the keys in the order given here instead of alphabetically.
    const nlohmann::ordered_json json = {{"frames", "clips/" + name + ".png"}, {"frameWidth", clip.width},
                                 {"frameHeight", clip.height}, {"frameRate", clip.frameRate}, {"loop", clip.loop}};
    std::ofstream out(description, std::ios::binary);
    out << json.dump(2) << "\n";
    if (!out) throw std::runtime_error("cannot write " + description.string());
}

}  // namespace ka
