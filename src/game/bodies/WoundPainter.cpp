#include "game/bodies/WoundPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace game {
namespace {

bool Passes(WoundRing::Test test, const ka::Color& c) {
    const bool notBlank = c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a >= 1e-10f;
    return test == WoundRing::Test::NotBlank ? notBlank : c.a > 0.3f && notBlank;
}

}  // namespace

glm::vec2 WoundPainter::WoundCentre(const ka::Transform& limb, ka::SpriteRenderer& sprite, glm::vec2 point) {
    const glm::vec3 local = limb.InverseTransformPoint(glm::vec3(point, 0));
    const ka::Rect bounds = sprite.LocalBounds();
    const auto picture = sprite.GetSprite();
    const float width = picture && picture->GetTexture() ? static_cast<float>(picture->GetTexture()->Width()) : 0;
    if (bounds.width <= 0) return {0, 0};
    return {(local.x - bounds.x) / bounds.width * width, (local.y - bounds.y) / bounds.width * width};
}

bool WoundPainter::PaintPixel(const WoundRing& ring, ka::Color& pixel, ka::Random& random) {
    if (!Passes(ring.test, pixel)) return false;
    switch (ring.paint) {
        case WoundRing::Paint::Blood: pixel = ka::Color::Lerp(ring.from, ring.to, random.Value()); break;
        case WoundRing::Paint::Tint: pixel = ka::Color::Lerp(pixel, ring.to, random.Value()); break;
        case WoundRing::Paint::Cut: pixel = ka::Color::Clear(); break;
    }
    return true;
}

void WoundPainter::PaintWound(ka::Texture& texture, float cx, float cy, std::span<const WoundRing> rings,
                              ka::Random& random) {
    float reach = 0;
    for (const WoundRing& ring : rings) reach = std::max(reach, ring.limit);
    // A pixel one past the rounded reach on each side is surely outside every ring; the distance
    // test below decides exactly, as the whole scan would.
    const float r = std::sqrt(std::max(reach, 0.0f)) + 1;
    const int left = std::max(0, static_cast<int>(std::floor(cx - r)));
    const int right = std::min(texture.Width() - 1, static_cast<int>(std::ceil(cx + r)));
    const int bottom = std::max(0, static_cast<int>(std::floor(cy - r)));
    const int top = std::min(texture.Height() - 1, static_cast<int>(std::ceil(cy + r)));
    for (int x = left; x <= right; ++x)
        for (int y = bottom; y <= top; ++y) {
            const float dx = static_cast<float>(x) - cx, dy = static_cast<float>(y) - cy;
            const float d2 = dx * dx + dy * dy;
            for (const WoundRing& ring : rings) {
                if (d2 > ring.limit) continue;
                ka::Color pixel = texture.GetPixel(x, y);
                if (PaintPixel(ring, pixel, random)) texture.SetPixel(x, y, pixel);
            }
        }
    texture.Apply();
}

}  // namespace game
