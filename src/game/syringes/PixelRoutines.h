#pragma once
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/time/Routine.h"

namespace ka {
class Random;
class Texture;
}  // namespace ka

namespace game {

// How a body turns zombie: the cast laid over its pixels and the bite taken out of each picture.
// Humans and creatures differ in every one of these.
struct ZombieBite {
    ka::Color tint;             // blended toward by `share` of the way
    float share = 0.5f;
    float blueLimit = 1;        // only pixels with blue at most this are cast
    bool alphaInclusive = false;  // the 0.3 alpha limit itself counts as opaque
    float radiusBlood = 5;      // pixels
    float radiusClear = 3;      // pixels
    ka::Color bloodFrom, bloodTo;
};

// The syringes' routines: each repaints one picture one pixel per pause. They only paint; the body
// that owns the picture uploads it once per frame, however many pixels changed in between.
class PixelRoutines {
public:
    // Every pixel back from the pristine copy, row by row from the bottom, a pause each.
    static ka::Routine Regeneration(std::shared_ptr<ka::Texture> picture, std::vector<ka::Color> cachedPixels,
                                    float pause);
    // Every pixel cleared, row by row from the bottom, a pause each, blank or not.
    static ka::Routine Acid(std::shared_ptr<ka::Texture> picture, float pause);
    // The cast and a bite around a random point; blank pixels are passed over without a pause.
    static ka::Routine Zombie(std::shared_ptr<ka::Texture> picture, ZombieBite bite, ka::Random& random, float pause);
};

}  // namespace game
