/*
 * Finds the PNGs below a folder, places them left to right on shelves of a fixed-width sheet and
 * paints each one enlarged over a checkerboard. Placement runs first for all images, because the
 * sheet's height is known only after the last shelf; a second pass then blends the pixels.
 */
#include "ContactSheet.h"

#include "PixelArtPng.h"

#include <algorithm>
#include <filesystem>

namespace ka {

namespace {

constexpr int kSheetWidth = 1400;
constexpr int kGap = 12;
constexpr int kCheckerCell = 8;

// A checkerboard of two dark warm greys: transparency shows, and white icons and glows stay visible.
uint32_t Background(int x, int y)
{
    bool odd = ((x / kCheckerCell) + (y / kCheckerCell)) % 2 != 0;
    return odd ? 0x3a3338ffu : 0x2e282dffu;
}

// Blends by the top pixel's alpha and leaves the result opaque. With alpha 128, a channel of 255
// over 46 gives (255 * 128 + 46 * 127) / 255 = 150.
uint32_t Over(uint32_t top, uint32_t bottom)
{
    uint32_t alpha = top & 0xffu;
    uint32_t result = 0xffu;
    for (int shift = 8; shift <= 24; shift += 8) {
        uint32_t a = (top >> shift) & 0xffu;
        uint32_t b = (bottom >> shift) & 0xffu;
        result |= ((a * alpha + b * (255 - alpha)) / 255) << shift;
    }
    return result;
}

}  // namespace

PixelArtImage ContactSheet::Make(const std::string& folder, int zoom)
{
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".png") {
            paths.push_back(entry.path());
        }
    }
    // Directory iteration has no promised order; sorting keeps the layout the same from run to
    // run.
    std::sort(paths.begin(), paths.end());

    struct Placed {
        PixelArtImage image;
        int x;
        int y;
    };
    std::vector<Placed> placed;
    int x = kGap;
    int y = kGap;
    int shelfHeight = 0;
    for (const auto& path : paths) {
        PixelArtImage image = PixelArtPng::Load(path.string());
        int w = image.width * zoom;
        int h = image.height * zoom;
        // At x = 1000 an image 400 wide needs 1412 and moves to the next shelf. The second test
        // keeps an image too wide for any shelf from leaving an empty one behind.
        if (x + w + kGap > kSheetWidth && x > kGap) {
            x = kGap;
            y += shelfHeight + kGap;
            shelfHeight = 0;
        }
        placed.push_back({std::move(image), x, y});
        x += w + kGap;
        shelfHeight = std::max(shelfHeight, h);
    }

    PixelArtImage sheet;
    sheet.frameCount = 1;
    sheet.width = kSheetWidth;
    sheet.height = y + shelfHeight + kGap;
    sheet.pixels.assign(static_cast<size_t>(sheet.width) * sheet.height, 0x1c181bffu);
    for (const Placed& p : placed) {
        for (int sy = 0; sy < p.image.height * zoom; ++sy) {
            // Cuts an image off at the sheet's right edge; its pixels would otherwise spill into
            // the next row.
            for (int sx = 0; sx < std::min(p.image.width * zoom, sheet.width - p.x); ++sx) {
                int outX = p.x + sx;
                int outY = p.y + sy;
                sheet.pixels[static_cast<size_t>(outY) * sheet.width + outX] =
                    Over(p.image.At(sx / zoom, sy / zoom), Background(sx, sy));
            }
        }
    }
    return sheet;
}

}  // namespace ka
