// pixelart: turns text pixel-art sources (.px) into the PNGs the game loads.
//   pixelart SRC.px OUT.png          one picture
//   pixelart --scale N SRC.px OUT.png  one picture, every pixel of it N x N (the page's icons)
//   pixelart --all FOLDER            every .px under FOLDER to the .png beside it
//   pixelart --sheet OUT.png FOLDER  every .png under FOLDER on one sheet, enlarged 4x

#include "ContactSheet.h"
#include "PixelArtPng.h"
#include "PixelArtSource.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kSheetZoom = 4;

int Usage()
{
    std::fprintf(stderr,
                 "usage: pixelart SRC.px OUT.png\n"
                 "       pixelart --scale N SRC.px OUT.png\n"
                 "       pixelart --all FOLDER\n"
                 "       pixelart --sheet OUT.png FOLDER\n");
    return 2;
}

void Convert(const std::string& source, const std::string& target, int scale = 1)
{
    const ka::PixelArtImage image = ka::PixelArtSource::Load(source);
    ka::PixelArtImage large{image.width * scale, image.height * scale, image.frameCount, {}};
    large.pixels.reserve(static_cast<size_t>(large.width) * large.height);
    for (int y = 0; y < large.height; ++y) {
        for (int x = 0; x < large.width; ++x) {
            large.pixels.push_back(image.At(x / scale, y / scale));
        }
    }
    ka::PixelArtPng::Save(large, target);
}

// Converts every source it can and reports each failure, so one bad file does not hide the rest.
int ConvertAll(const std::string& folder)
{
    if (!std::filesystem::is_directory(folder)) {
        std::fprintf(stderr, "pixelart: %s: not a folder\n", folder.c_str());
        return 1;
    }
    std::vector<std::filesystem::path> sources;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".px") {
            sources.push_back(entry.path());
        }
    }
    std::sort(sources.begin(), sources.end());
    int failures = 0;
    for (const auto& source : sources) {
        try {
            Convert(source.string(), std::filesystem::path(source).replace_extension(".png").string());
        } catch (const ka::PixelArtError& error) {
            std::fprintf(stderr, "pixelart: %s\n", error.what());
            ++failures;
        }
    }
    std::printf("pixelart: %zu converted, %d failed\n", sources.size() - failures, failures);
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 2 && args[0] == "--all") {
            return ConvertAll(args[1]);
        }
        if (args.size() == 3 && args[0] == "--sheet") {
            ka::PixelArtPng::Save(ka::ContactSheet::Make(args[2], kSheetZoom), args[1]);
            return 0;
        }
        if (args.size() == 4 && args[0] == "--scale") {
            const int scale = std::atoi(args[1].c_str());
            if (scale < 1 || scale > 64) {
                return Usage();
            }
            Convert(args[2], args[3], scale);
            return 0;
        }
        if (args.size() == 2 && args[0].rfind("--", 0) != 0) {
            Convert(args[0], args[1]);
            return 0;
        }
    } catch (const ka::PixelArtError& error) {
        std::fprintf(stderr, "pixelart: %s\n", error.what());
        return 1;
    } catch (const std::filesystem::filesystem_error& error) {
        std::fprintf(stderr, "pixelart: %s\n", error.what());
        return 1;
    }
    return Usage();
}
