/*
 * Answers ray, point, circle and box questions against a PhysicsWorld. Input that is no number is
 * turned away first; then Cast or Overlap has the world take in transforms moved by hand and runs
 * the Box2D query with a collector, which filters by layer mask and gathers the colliders. Rays
 * without length or direction go from Cast to Overlap as point probes. Without a world the
 * questions find nothing, and ignoring a pair does nothing.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/Box2DMath.h"
#include "engine/physics/internal/World.h"

namespace ka {
namespace {
using internal::ColliderOf;

// Box2D wants an end point; farther than any map reaches.
constexpr float FarAway = 1e5f;
// A shape larger than this covers every world already; beyond it Box2D's sums overflow.
constexpr float LargestQuery = 4 * WorldExtent;

bool IsFinite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Layer 3 is in mask 8, as 8 >> 3 leaves the low bit set. The layer must lie in 0 to 31, since a
// wider shift is undefined. A fixture without a collider is in no mask.
bool InMask(const Collider* c, int mask) {
    return c && ((static_cast<uint32_t>(mask) >> c->Object().Layer()) & 1u);
}

// Syncing comes before the query, or Box2D would answer from where the shapes stood at the last
// sync. A null world is passed through for the caller to check.
PhysicsWorld* ReadyWorld(PhysicsWorld* world) {
    if (world) world->SyncTransforms();
    return world;
}

// Steers Box2D through the returned fraction: -1 skips the fixture, 1 goes on along the whole ray,
// and a smaller value cuts the ray there. When gathering all, a collider with several fixtures can
// appear once for each one hit.
class RayCollector : public b2RayCastCallback {
public:
    RayCollector(int mask, bool all, float length) : _mask(mask), _all(all), _length(length) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider* c = ColliderOf(fixture);
        if (!InMask(c, _mask)) return -1;  // as if it were not there
        RaycastHit2D hit{c, ToGlm(point), ToGlm(normal), fraction * _length, fraction};
        if (_all) {
            hits.push_back(hit);
            return 1;
        }
        // Fixtures come in no order of distance. After a hit at 0.6 the ray ends there, so a later
        // report, say at 0.4, is nearer and replaces it.
        hits.assign(1, hit);
        return fraction;  // only nearer hits from now on
    }
    std::vector<RaycastHit2D> hits;

private:
    int _mask;
    bool _all;
    float _length;
};

// Every collider whose shapes overlap the given shape (or hold the point, with no shape).
class OverlapCollector : public b2QueryCallback {
public:
    OverlapCollector(int mask, const b2Shape* shape, b2Transform xf, b2Vec2 point, bool first)
        : _mask(mask), _shape(shape), _xf(xf), _point(point), _first(first) {}
    bool ReportFixture(b2Fixture* fixture) override {
        Collider* c = ColliderOf(fixture);
        // A collider already found is not tested again for its other fixtures; true lets the query
        // go on.
        if (!InMask(c, _mask) || std::find(found.begin(), found.end(), c) != found.end()) return true;
        // The tree query only compares bounding boxes, so the real shapes are tested here.
        const bool hit = _shape ? b2TestOverlap(fixture->GetShape(), 0, _shape, 0, fixture->GetBody()->GetTransform(), _xf)
                                : fixture->TestPoint(_point);
        if (hit) found.push_back(c);
        // False ends the query, which happens only when one hit is enough.
        return !(hit && _first);
    }
    std::vector<Collider*> found;

private:
    int _mask;
    const b2Shape* _shape;
    b2Transform _xf;
    b2Vec2 _point;
    bool _first;
};

std::vector<Collider*> Overlap(PhysicsWorld* target, const b2Shape* shape, b2Transform xf, b2Vec2 point, int mask, bool first) {
    PhysicsWorld* world = ReadyWorld(target);
    if (!world) return {};
    b2AABB box;
    // A point is looked up with a box of no size.
    if (shape) shape->ComputeAABB(&box, xf, 0);
    else box.lowerBound = box.upperBound = point;
    OverlapCollector collector(mask, shape, xf, point, first);
    world->Internal().box2d.QueryAABB(&collector, box);
    // The vector is a member of the collector, so without the move it would be copied.
    return std::move(collector.found);
}

// Questions with no number in them (a NaN or an infinity from a body gone wrong) find nothing:
// Box2D would abort on them, or answer from wherever the NaN lands.
std::vector<RaycastHit2D> Cast(PhysicsWorld* target, glm::vec2 origin, glm::vec2 direction, float distance, int mask, bool all) {
    // Minus infinity is refused here, while a finite negative distance goes on and becomes a point
    // probe.
    if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(distance) || distance == -Physics::Unlimited) return {};
    // A direction so long that its length overflows is a direction all the same.
    if (!std::isfinite(glm::length(direction))) direction /= std::max(std::abs(direction.x), std::abs(direction.y));
    const float length = glm::length(direction);
    // Also keeps the division by length below away from zero. Probe hits carry the origin as their
    // point, with no normal and no distance.
    if (length < 1e-6f || distance <= 0) {
        std::vector<RaycastHit2D> hits;
        for (Collider* c : Overlap(target, nullptr, b2Transform(), ToB2(origin), mask, false)) hits.push_back({c, origin, {0, 0}, 0, 0});
        if (!all && hits.size() > 1) hits.resize(1);
        return hits;
    }
    PhysicsWorld* world = ReadyWorld(target);
    if (!world) return {};
    // NaN and minus infinity are gone by now, so this can only be plus infinity.
    const bool unlimited = !std::isfinite(distance);
    const float reach = unlimited ? FarAway : distance;
    // Origin (1, 0), direction (0, 5) and distance 10 end at (1, 10): the direction's own length
    // does not count.
    const glm::vec2 end = origin + direction / length * reach;
    // An origin so far out that the reach is lost in its rounding leaves no ray for Box2D to cast.
    const glm::vec2 ray = end - origin;
    // At x = 1e10 neighbouring floats lie 1024 apart, so a reach of 1 along x ends where it began.
    if (!IsFinite(end) || !(ray.x * ray.x + ray.y * ray.y > 0)) return {};
    RayCollector collector(mask, all, reach);
    world->Internal().box2d.RayCast(&collector, ToB2(origin), ToB2(end));
    if (unlimited)
        for (RaycastHit2D& hit : collector.hits) hit.Fraction = 0;
    // Box2D reports hits in the order of its tree, not by distance.
    std::sort(collector.hits.begin(), collector.hits.end(),
              [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.Distance < b.Distance; });
    return std::move(collector.hits);
}
}  // namespace

// The world is looked up once, so a kept Physics does not notice one added later and must not
// outlive the one it found.
Physics::Physics(const Engine& engine) : _world(engine.Find<PhysicsWorld>()) {}

std::optional<RaycastHit2D> Physics::Raycast(glm::vec2 origin, glm::vec2 direction, float distance, int layerMask) const {
    std::vector<RaycastHit2D> hits = Cast(_world, origin, direction, distance, layerMask, false);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit2D> Physics::RaycastAll(glm::vec2 origin, glm::vec2 direction, float distance, int layerMask) const {
    return Cast(_world, origin, direction, distance, layerMask, true);
}

// With several colliders at the point, this is whichever Box2D reports first, not a topmost or
// nearest one.
Collider* Physics::OverlapPoint(glm::vec2 point, int layerMask) const {
    if (!IsFinite(point)) return nullptr;
    std::vector<Collider*> found = Overlap(_world, nullptr, b2Transform(), ToB2(point), layerMask, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider*> Physics::OverlapPointAll(glm::vec2 point, int layerMask) const {
    if (!IsFinite(point)) return {};
    return Overlap(_world, nullptr, b2Transform(), ToB2(point), layerMask, false);
}

Collider* Physics::OverlapCircle(glm::vec2 center, float radius, int layerMask) const {
    if (!IsFinite(center) || !std::isfinite(radius)) return nullptr;
    b2CircleShape circle;
    // A negative radius becomes 0, unlike a negative box size, which counts by its magnitude.
    circle.m_radius = std::clamp(radius, 0.0f, LargestQuery);
    b2Transform xf(ToB2(center), b2Rot(0));
    // xf.p only fills the point parameter, which is not read when a shape is given.
    std::vector<Collider*> found = Overlap(_world, &circle, xf, xf.p, layerMask, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider*> Physics::OverlapCircleAll(glm::vec2 center, float radius, int layerMask) const {
    if (!IsFinite(center) || !std::isfinite(radius)) return {};
    b2CircleShape circle;
    circle.m_radius = std::clamp(radius, 0.0f, LargestQuery);
    b2Transform xf(ToB2(center), b2Rot(0));
    return Overlap(_world, &circle, xf, xf.p, layerMask, false);
}

std::vector<Collider*> Physics::OverlapBox(glm::vec2 center, glm::vec2 size, float angleDegrees, int layerMask) const {
    if (!IsFinite(center) || !IsFinite(size) || !std::isfinite(angleDegrees)) return {};
    // Box2D takes half extents: size (-4, 2) becomes (2, 1). The lower bound keeps a box of no
    // width or height from collapsing into a polygon without area.
    const glm::vec2 half = glm::clamp(glm::abs(size) * 0.5f, glm::vec2(b2_linearSlop), glm::vec2(LargestQuery));
    b2PolygonShape box;
    box.SetAsBox(half.x, half.y);
    b2Transform xf(ToB2(center), b2Rot(ToRadians(angleDegrees)));
    return Overlap(_world, &box, xf, xf.p, layerMask, false);
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) const {
    if (_world) _world->SetIgnored(a, b, ignore);
}

bool Physics::IsIgnoringCollision(const Collider& a, const Collider& b) const {
    // Without a world no pair counts as ignored.
    return _world && _world->IsIgnored(&a, &b);
}

}  // namespace ka
