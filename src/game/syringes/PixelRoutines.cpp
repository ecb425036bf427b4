/*
 * Repaints pictures gradually with coroutines that suspend between pixels, so a routine can be
 * stopped with its picture half done. Each one holds a shared pointer to its texture, which keeps
 * the picture alive while the routine sleeps.
 */
#include "game/syringes/PixelRoutines.h"

#include "engine/core/Random.h"
#include "engine/render/Texture.h"

namespace game {
namespace {

// Colour counts as well as alpha, so a fully transparent pixel with leftover red is not blank.
bool IsBlank(const ka::Color& c) { return c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a < 1e-10f; }

}  // namespace

ka::Routine PixelRoutines::Regeneration(std::shared_ptr<ka::Texture> picture, std::vector<ka::Color> cachedPixels,
                                        float pause) {
    const int width = picture->Width();
    for (size_t i = 0; i < cachedPixels.size(); ++i) {
        // The copy is row-major: in a picture 64 wide, index 130 is x = 130 % 64 = 2, y = 130 / 64
        // = 2.
        picture->SetPixel(static_cast<int>(i) % width, static_cast<int>(i) / width, cachedPixels[i]);
        co_await ka::Wait(pause);
    }
}

ka::Routine PixelRoutines::Acid(std::shared_ptr<ka::Texture> picture, float pause) {
    for (int y = 0; y < picture->Height(); ++y)
        for (int x = 0; x < picture->Width(); ++x) {
            picture->SetPixel(x, y, ka::Color::Clear());
            co_await ka::Wait(pause);
        }
}

// The generator is held by reference and drawn from between pauses, so it must outlive the
// routine.
ka::Routine PixelRoutines::Zombie(std::shared_ptr<ka::Texture> picture, ZombieBite bite, ka::Random& random,
                                  float pause) {
    const int rx = random.Range(0, picture->Width());
    const int ry = random.Range(0, picture->Height());
    const float blood2 = bite.radiusBlood * bite.radiusBlood, clear2 = bite.radiusClear * bite.radiusClear;
    for (int y = 0; y < picture->Height(); ++y)
        for (int x = 0; x < picture->Width(); ++x) {
            const ka::Color c = picture->GetPixel(x, y);
            if (IsBlank(c)) continue;
            const bool opaque = bite.alphaInclusive ? c.a >= 0.3f : c.a > 0.3f;
            const float d2 = static_cast<float>((x - rx) * (x - rx) + (y - ry) * (y - ry));
            // All three tests judge the pixel as first read, and later paint covers earlier: with
            // radii 5 and 3, an opaque pixel at squared distance 4 ends up cleared, while one at
            // 16 stays blood.
            if (opaque && c.b <= bite.blueLimit) picture->SetPixel(x, y, ka::Color::Lerp(c, bite.tint, bite.share));
            if (opaque && d2 <= blood2) picture->SetPixel(x, y, ka::Color::Lerp(bite.bloodFrom, bite.bloodTo, random.Value()));
            if (opaque && d2 <= clear2) picture->SetPixel(x, y, ka::Color::Clear());
            co_await ka::Wait(pause);
        }
}

}  // namespace game
