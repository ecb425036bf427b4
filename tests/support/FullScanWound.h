#pragma once
// The wound painter's plain reading: every pixel of the picture tested against every ring. The
// real painter visits only the rings' box and must paint exactly the same pixels with the same
// random numbers; tests and the benchmark hold it against this.
#include <span>

#include "engine/core/Random.h"
#include "engine/render/Texture.h"
#include "game/bodies/WoundPainter.h"

namespace testsupport {

inline void PaintWoundFullScan(ka::Texture& texture, float cx, float cy, std::span<const game::WoundRing> rings,
                               ka::Random& random) {
    for (int x = 0; x < texture.Width(); ++x)
        for (int y = 0; y < texture.Height(); ++y) {
            const float dx = static_cast<float>(x) - cx, dy = static_cast<float>(y) - cy;
            const float d2 = dx * dx + dy * dy;
            for (const game::WoundRing& ring : rings) {
                if (d2 > ring.limit) continue;
                ka::Color pixel = texture.GetPixel(x, y);
                if (game::WoundPainter::PaintPixel(ring, pixel, random)) texture.SetPixel(x, y, pixel);
            }
        }
    texture.Apply();
}

}  // namespace testsupport
