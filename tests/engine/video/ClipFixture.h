#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/assets/AssetDatabase.h"
#include "engine/core/Color.h"
#include "engine/render/Texture.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoClipWriter.h"
#include "support/TempFolder.h"

namespace ka::test {

// An asset overlay in a fresh temporary folder for clips made by the test, and an asset database
// that reads it first.
class ClipFixture : public ::testing::Test {
protected:
    std::vector<std::filesystem::path> Roots() const { return {folder, KA_ASSET_DIR}; }

    static std::vector<std::uint8_t> Solid(int width, int height, Color c) {
        std::vector<std::uint8_t> bytes;
        for (int i = 0; i < width * height; ++i)
            for (float v : {c.r, c.g, c.b, c.a}) bytes.push_back(static_cast<std::uint8_t>(v * 255));
        return bytes;
    }
    // A strip clip whose frames are plain colours.
    void WriteSolidClip(const std::string& name, const std::vector<Color>& colours, int width = 8, int height = 8,
                        float frameRate = 10, bool loop = true) {
        VideoClipFrames clip{width, height, frameRate, loop, {}};
        for (Color c : colours) clip.frames.push_back(Solid(width, height, c));
        WriteVideoClip(folder, name, clip);
    }
    void WriteText(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((folder / relative).parent_path());
        std::ofstream(folder / relative) << text;
    }

private:
    testsupport::TempFolder _temp{"ka-video"};

protected:
    const std::filesystem::path folder = _temp.Path();
    AssetDatabase assets{Roots()};
};

}  // namespace ka::test
