/*
 * Paints wounds into the pixels of a limb's picture, and works out how hard a collision was and
 * where a blood spray points. MakePrivatePicture comes first, since it gives the limb a texture of
 * its own to damage. WoundCentre then turns a world hit point into pixel coordinates, which serve
 * as the centre for PaintWound and BulletHole. Nothing is kept between calls: the texture and the
 * random source are passed in.
 */
#include "game/bodies/WoundPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/scene/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "game/weapons/WeaponEffects.h"

namespace game {
namespace {

bool Passes(WoundRing::Test test, const ka::Color& c) {
    // Alpha is just one of four terms here, so a fully transparent pixel that still holds colour,
    // such as (1, 0, 0, 0), counts as not blank but fails the Opaque test.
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
    // With bounds starting at x = -0.5, width 1 and a texture 64 wide, local x = 0.25 lands on
    // column 0.75 * 64 = 48. A missing picture has width 0 and so gives (0, 0).
    return {(local.x - bounds.x) / bounds.width * width, (local.y - bounds.y) / bounds.width * width};
}

// Blood and Tint draw one random number each, and only after the test passes; Cut draws none.
// Changing that shifts every later draw from the same source.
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
    // A limit of 25 gives r = 6, so a centre at 10 scans columns 4 to 16. A box wholly off the
    // picture ends up with its low edge above its high edge, and the loops do nothing.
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
                // Read again for each ring, so a later ring tests and tints what an earlier one
                // left.
                ka::Color pixel = texture.GetPixel(x, y);
                if (PaintPixel(ring, pixel, random)) texture.SetPixel(x, y, pixel);
            }
        }
    texture.Apply();
}

std::shared_ptr<ka::Texture> WoundPainter::MakePrivatePicture(ka::SpriteRenderer& renderer,
                                                              std::vector<ka::Color>& cachedPixels) {
    const auto sprite = renderer.GetSprite();
    if (!sprite) return nullptr;
    std::shared_ptr<ka::Texture> texture = ka::Texture::CopyOf(*sprite->GetTexture());
    texture->Apply();
    cachedPixels = texture->GetPixels();
    // Keeping the old pixels per unit keeps the limb's scale in the world.
    renderer.SetSprite(ka::Sprite::Create(texture, {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())},
                                          {0.5f, 0.5f}, sprite->PixelsPerUnit()));
    return texture;
}

float WoundPainter::KnockEnergy(const ka::Collision2D& collision, const ka::RigidBody* body) {
    const ka::RigidBody* other = collision.OtherBody.Get();
    const bool otherMoves = other && !other->Kinematic;
    const ka::RigidBody* taken = otherMoves ? other : body;
    if (!taken) return 0;
    // Must come from the same body as the mass: mass 2 at speed 3 gives 0.5 * 2 * 9 = 9.
    const glm::vec2 velocity = otherMoves ? collision.OtherBodyVelocity : collision.BodyVelocity;
    return 0.5f * taken->GetMass() * glm::dot(velocity, velocity);
}

void WoundPainter::BulletHole(ka::Texture& texture, glm::vec2 centre, ka::Random& random, bool wide) {
    if (random.Range(0, 3) != 1) return;
    const int hx = static_cast<int>(centre.x), hy = static_cast<int>(centre.y);
    texture.SetPixel(hx, hy, ka::Color::Clear());
    if (!wide) return;
    // The upper bound is exclusive, so these offsets are 0 or 1 and the next two 0 to 2. They may
    // coincide, so a wide hole clears one to three pixels.
    const int a = random.Range(0, 2), b = random.Range(0, 2);
    const int c = random.Range(0, 3), d = random.Range(0, 3);
    texture.SetPixel(hx + a, hy + b, ka::Color::Clear());
    texture.SetPixel(hx + c, hy + d, ka::Color::Clear());
}

glm::vec2 WoundPainter::UnitToward(glm::vec2 from, glm::vec2 to) {
    const glm::vec2 d = to - from;
    return glm::length(d) <= 1e-5f ? glm::vec2(0) : glm::normalize(d);
}

void WoundPainter::Spray(ka::ParticleSystem* blood, glm::vec2 point, glm::vec2 raycastSource) {
    if (!blood) return;
    ka::Transform& spray = blood->GetTransform();
    spray.SetPosition({point, 0});
    const glm::vec2 back = UnitToward(point, raycastSource);
    // A source straight above the point gives (0, 1) and so 90 degrees. When the two points
    // coincide there is no direction, and the spray keeps its previous angle.
    if (back != glm::vec2(0)) spray.SetAngle(glm::degrees(std::atan2(back.y, back.x)));
    WeaponEffects::Play(blood);
}

}  // namespace game
