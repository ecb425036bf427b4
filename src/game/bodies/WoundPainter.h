#pragma once
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"

namespace ka {
struct Collision2D;
class ParticleSystem;
class RigidBody;
class Random;
class SpriteRenderer;
class Texture;
class Transform;
}  // namespace ka

namespace game {

// One ring of a wound: every pixel within `limit` (a squared pixel distance from the centre)
// that passes the test gets the paint.
struct WoundRing {
    enum class Test { Opaque, NotBlank };
    enum class Paint { Blood, Tint, Cut };

    float limit;
    Test test;
    Paint paint;
    ka::Color from{};  // blood: one end of its range
    ka::Color to{};    // blood: the other end; tint: the colour blended toward
};

// The wound painter every living body shares: the picture of a limb is its own private copy, and
// wounds are painted straight into it.
class WoundPainter {
public:
    // The pixel (column, row, as floats) of the limb's picture under a world point. The limb's
    // body and its sprite share one object; pixels are square, so both coordinates scale by the
    // sprite's width.
    static glm::vec2 WoundCentre(const ka::Transform& limb, ka::SpriteRenderer& sprite, glm::vec2 point);
    // Paints the rings in their order over every pixel they reach, then uploads once. Only the
    // rings' bounding box is visited, column by column and row by row within each, so each
    // pixel draws its random number (from the engine's numbers, Context().Rng()) in the same turn
    // as a scan of the whole picture would.
    static void PaintWound(ka::Texture& texture, float cx, float cy, std::span<const WoundRing> rings,
                           ka::Random& random);
    // The ring's test and paint for one pixel, with u drawn for it; false when the test fails.
    static bool PaintPixel(const WoundRing& ring, ka::Color& pixel, ka::Random& random);
    // How hard a knock was: the kinetic energy (half the mass times the speed squared, as the
    // contact began) of the other body, or of the struck body's own `body` when the other does
    // not move by itself (the ground, a frozen crate). Zero with neither.
    static float KnockEnergy(const ka::Collision2D& collision, const ka::RigidBody* body);
    // One bullet in three leaves a hole at the centre of its stain: three pixels when `wide`
    // (flesh), one otherwise (metal).
    static void BulletHole(ka::Texture& texture, glm::vec2 centre, ka::Random& random, bool wide = true);
    // The unit vector from one point toward another; zero when they are 1e-5 or less apart.
    // The body's own copy of the sprite's whole picture, which wounds are painted into, so bodies
    // made from one template never share one: the sprite is replaced by one over the copy, pivot
    // at its centre. `cachedPixels` keeps the pristine pixels. Null without a sprite.
    static std::shared_ptr<ka::Texture> MakePrivatePicture(ka::SpriteRenderer& renderer, std::vector<ka::Color>& cachedPixels);
    static glm::vec2 UnitToward(glm::vec2 from, glm::vec2 to);
    // A bullet's blood burst: moved to the hit point, its right axis back toward the shooter, played.
    static void Spray(ka::ParticleSystem* blood, glm::vec2 point, glm::vec2 raycastSource);
};

}  // namespace game
