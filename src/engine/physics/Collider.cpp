/*
 * Turns a collider's fields and transform into Box2D fixtures and keeps them matched. Enabling
 * runs Attach, which picks a rigid body or a static body of the collider's own, and Rebuild then
 * lets the derived class feed its outline through ShapeSink. SyncFromTransform compares the
 * transform version, the built material and the built frame with the present ones, and rebuilds
 * only when the shapes in the body's frame would differ. Bounds and OverlapPoint sync the world
 * before they read fixtures. Detach undoes it all, and needs the world pointer until its last
 * line.
 */
#include "engine/core/Engine.h"
#include "engine/core/reflection/Register.h"
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene/SceneObject.h"
#include "engine/physics/PhysicsLimits.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/Body.h"
#include "engine/physics/internal/Box2DMath.h"
#include "engine/physics/internal/Shapes.h"
#include "engine/physics/internal/World.h"

namespace ka {
namespace {
// Box2D welds vertices closer than this; a shape thinner than it would have no area.
constexpr float MinExtent = 0.5f * b2_linearSlop;


// Whether Box2D can make a polygon of these corners: it welds corners closer than MinExtent and
// aborts when what is left has no hull with area. Welds the same way, then measures the hull.
bool HasArea(b2Vec2* points, int& count) {
    // Kept corners are packed into the front of the caller's array and count shrinks to match. The
    // caller passes at most b2_maxPolygonVertices corners, which is what the local arrays are
    // sized for.
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        if (!IsFinite(points[i])) return false;
        bool unique = true;
        for (int j = 0; j < kept && unique; ++j) unique = b2DistanceSquared(points[i], points[j]) >= MinExtent * MinExtent;
        if (unique) points[kept++] = points[i];
    }
    count = kept;
    if (count < 3) return false;
    b2Vec2 sorted[b2_maxPolygonVertices];
    std::copy(points, points + count, sorted);
    std::sort(sorted, sorted + count, [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Monotone chain: the lower hull, then the upper, each turning strictly left.
    b2Vec2 hull[2 * b2_maxPolygonVertices];
    // Corners on one straight line leave one point from each pass, so n ends at 2 and the shape is
    // refused.
    int n = 0;
    for (int pass = 0; pass < 2; ++pass) {
        const int start = n;
        for (int k = 0; k < count; ++k) {
            const b2Vec2 p = pass == 0 ? sorted[k] : sorted[count - 1 - k];
            while (n >= start + 2 && b2Cross(hull[n - 1] - hull[n - 2], p - hull[n - 2]) <= 0) --n;
            hull[n++] = p;
        }
        --n;  // the last point starts the other half
    }
    if (n < 3) return false;
    float area = 0;
    // Sums twice the area as triangles fanned out from hull[0], hence the half in the test below.
    for (int i = 0; i < n; ++i) area += b2Cross(hull[i] - hull[0], hull[(i + 1) % n] - hull[0]);
    return area * 0.5f > MinExtent * MinExtent;
}

// One fixture on the collider's body, of the material it was last built with.
void AddFixture(Collider& owner, const b2Shape& shape, float friction, float bounciness, bool trigger) {
    b2FixtureDef def;
    def.shape = &shape;
    def.friction = std::max(ka::Finite(friction), 0.0f);
    def.restitution = std::max(ka::Finite(bounciness), 0.0f);
    def.density = 0;  // the body sums its mass itself (RigidBody::UpdateMass), from the collider's density
    def.isSensor = trigger;
    // Leads from a fixture Box2D reports back to its collider.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&owner);
    owner.Internal().fixtures.push_back(internal::BodyOf(owner)->CreateFixture(&def));
}

// Starts from an inverted box so that the first piece replaces it entirely. With no fixtures the
// box stays inverted, so callers check for that first.
b2AABB ShapeBox(const Collider& collider) {
    b2AABB box;
    box.lowerBound.Set(b2_maxFloat, b2_maxFloat);
    box.upperBound.Set(-b2_maxFloat, -b2_maxFloat);
    const b2Transform& xf = internal::BodyOf(collider)->GetTransform();
    for (const b2Fixture* f : collider.Internal().fixtures) {
        const b2Shape* shape = f->GetShape();
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            b2AABB piece;
            shape->ComputeAABB(&piece, xf, child);
            box.Combine(piece);
        }
    }
    return box;
}
}  // namespace

// The body that holds the fixtures: the attached one first, else the collider's own static body.
// It is null while the collider is detached, so callers need an attachment or fixtures.
b2Body* internal::BodyOf(const Collider& collider) {
    const RigidBody* body = collider.AttachedRigidBody();
    return body ? body->Internal().box2d : collider.Internal().staticBody;
}

void Collider::Declare(Fields<Collider>& fields) {
    fields.Field("IsTrigger", &Collider::IsTrigger)
        .Field("Offset", &Collider::Offset, InWorld)
        .Field("Friction", &Collider::Friction, limits::Factor)
        .Field("Bounciness", &Collider::Bounciness, limits::Factor)
        .Field("Density", &Collider::Density, limits::Mass);
}

Collider::Collider() : _internal(std::make_unique<internal::Shapes>()) {}
// Does nothing if the collider was already detached, since Detach returns when there is no world.
Collider::~Collider() { Detach(); }

void Collider::ShapeSink::Polygon(const glm::vec2* points, int count) {
    // A convex outline of more than Box2D's eight corners goes in as a fan of pieces.
    for (int start = 1; start + 1 < count; start += b2_maxPolygonVertices - 2) {
        b2Vec2 corners[b2_maxPolygonVertices];
        int n = 0;
        corners[n++] = ToB2(_toBody.Apply(points[0]));
        // Each piece holds corner 0 and up to seven consecutive others, and starts on the last
        // corner of the piece before so no gap opens. Ten corners give 0 to 7, then 0, 7, 8, 9.
        for (int i = start; i < count && n < b2_maxPolygonVertices; ++i) corners[n++] = ToB2(_toBody.Apply(points[i]));
        // A piece too thin for Box2D is left out by itself; the rest of the outline still goes in.
        if (n < 3 || !HasArea(corners, n)) continue;
        // Set() takes the convex hull, which also puts a mirrored outline back in Box2D's winding.
        b2PolygonShape shape;
        shape.Set(corners, n);
        AddFixture(_owner, shape, _owner._builtMaterial.friction, _owner._builtMaterial.bounciness, _owner._builtMaterial.trigger);
    }
}

void Collider::ShapeSink::Circle(glm::vec2 center, float radius, bool scaleRadius) {
    const glm::vec2 scale = Scale();
    b2CircleShape shape;
    shape.m_p = ToB2(_toBody.Apply(center));
    shape.m_radius = std::abs(radius) * (scaleRadius ? std::max(scale.x, scale.y) : 1.0f);
    // Written as a negated comparison so that a NaN radius is refused too.
    if (!(shape.m_radius >= MinExtent) || !std::isfinite(shape.m_radius) || !IsFinite(shape.m_p)) return;
    AddFixture(_owner, shape, _owner._builtMaterial.friction, _owner._builtMaterial.bounciness, _owner._builtMaterial.trigger);
}

// Takes the body's position and rotation out of the object's local-to-world matrix; scale and
// mirroring stay in. With the object at (5, 2) and the body at (3, 2) turned by 90 degrees, the
// difference (2, 0) becomes (0, -2).
Affine2 Collider::ToBodyFrame() const {
    const glm::mat4& m = Object().GetTransform().LocalToWorld();
    const b2Transform xf = internal::BodyOf(*this)->GetTransform();
    auto toBody = [&](glm::vec2 v) { return ToGlm(b2MulT(xf.q, ToB2(v))); };
    Affine2 a;
    a.x = toBody(glm::vec2(m[0]));
    a.y = toBody(glm::vec2(m[1]));
    a.t = toBody(glm::vec2(m[3]) - ToGlm(xf.p));
    return a;
}

void Collider::OnEnable() { Attach(); }
void Collider::OnDisable() { Detach(); }
void Collider::OnDestroy() {
    if (PhysicsWorld* world = Context().Find<PhysicsWorld>()) world->ForgetIgnored(*this);
}

// Without a physics world the collider stays unattached. A rigid body that has no Box2D body at
// this moment counts as none, so the collider gets a static one.
void Collider::Attach() {
    _world = Context().Find<PhysicsWorld>();
    if (!_world) return;
    _world->AddCollider(*this);
    RigidBody* body = GetComponentInParent<RigidBody>();
    AttachTo(body && body->Internal().box2d ? body : nullptr);
}

void Collider::AttachTo(RigidBody* body) {
    // Must come before _rigidBody changes: the fixtures are destroyed through BodyOf, which has to
    // find the old body still.
    DropFixturesForRebuild();
    if (_rigidBody) _rigidBody->DetachCollider(*this);
    _rigidBody = body;
    if (_rigidBody) {
        _rigidBody->AttachCollider(*this);
        if (_internal->staticBody) {
            _world->Internal().box2d.DestroyBody(_internal->staticBody);
            _internal->staticBody = nullptr;
        }
    } else if (!_internal->staticBody) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.userData.pointer = 0;
        _internal->staticBody = _world->Internal().box2d.CreateBody(&def);
        // Placed before Rebuild, because ToBodyFrame reads the body's transform.
        PlaceStaticBody();
    }
    Rebuild();
}

// Fixtures go first, while their body can still be found. Notices are delivered once the collider
// has left both its body and the world's list.
void Collider::Detach() {
    if (!_world) return;
    DestroyFixtures();
    if (_rigidBody) _rigidBody->DetachCollider(*this);
    _rigidBody = nullptr;
    if (_internal->staticBody) _world->Internal().box2d.DestroyBody(_internal->staticBody);
    _internal->staticBody = nullptr;
    _world->RemoveCollider(*this);
    _world->DeliverNotices();
    _world = nullptr;
}

// Drops the Box2D pointers without destroying what they point to; a later Detach then returns at
// once.
void Collider::ForgetWorld() {
    _internal->fixtures.clear();
    _internal->staticBody = nullptr;
    _rigidBody = nullptr;
    _world = nullptr;
}

void Collider::DestroyFixtures() {
    if (_internal->fixtures.empty()) return;
    b2Body* body = internal::BodyOf(*this);
    for (b2Fixture* f : _internal->fixtures) body->DestroyFixture(f);
    _internal->fixtures.clear();
    // Box2D sees density 0, so the body's mass has to be summed again here.
    if (_rigidBody) _rigidBody->UpdateMass();
}

void Collider::DropFixturesForRebuild() {
    // Marks the collider for as long as its fixtures go, so the world can tell contacts ended by a
    // rebuild from real exits.
    _world->_rebuilding = this;
    DestroyFixtures();
    _world->_rebuilding = nullptr;
}

void Collider::WakeTouching() {
    for (b2ContactEdge* edge = _internal->staticBody->GetContactList(); edge; edge = edge->next) edge->other->SetAwake(true);
}

void Collider::WakeOverlapping() {
    // An empty collider has only the inverted box, which is no use for a query.
    if (_internal->fixtures.empty()) return;
    struct Waker : b2QueryCallback {
        bool ReportFixture(b2Fixture* fixture) override {
            fixture->GetBody()->SetAwake(true);
            return true;
        }
    } waker;
    // The query compares bounding boxes, so it may also wake bodies that are near but do not
    // touch.
    _world->Internal().box2d.QueryAABB(&waker, ShapeBox(*this));
}

void Collider::PlaceStaticBody() {
    const Transform& t = Object().GetTransform();
    // Only position and angle go to the body; scale is built into the shapes.
    _internal->staticBody->SetTransform(ToB2(t.Position2D()), ToRadians(t.Angle()));
}

void Collider::Rebuild() {
    DropFixturesForRebuild();
    // Stored before BuildShapes, since the sink takes friction, bounciness and trigger from
    // _builtMaterial.
    _builtMaterial = CurrentMaterial();
    RememberShape();
    _builtFrame = ToBodyFrame();
    // The offset moves the shapes in the collider's local space, before its scale.
    Affine2 frame = _builtFrame;
    // At scale 2 an Offset of (1, 0) moves the shapes by 2. _builtFrame itself stays without the
    // offset, which is compared as part of the material instead.
    frame.t = _builtFrame.Apply(Offset);
    ShapeSink sink(*this, frame);
    BuildShapes(sink);
    if (_rigidBody) _rigidBody->UpdateMass();
    if (_internal->staticBody) WakeOverlapping();
    _syncedVersion = Object().GetTransform().Version();
}

void Collider::Refilter() {
    // Box2D's own filter bits are 16 wide, too few for 32 layers: the world's contact filter
    // reads the layers instead, and this asks it again about every pair.
    for (b2Fixture* f : _internal->fixtures) f->Refilter();
    // A sleeping body would not notice that a pair it rests on is gone (or back).
    if (!_internal->fixtures.empty()) internal::BodyOf(*this)->SetAwake(true);
}

// Accepts the current transform as already matched, so the next sync does no work for it unless a
// field changes.
void Collider::MarkSynced() { _syncedVersion = Object().GetTransform().Version(); }

void Collider::SyncFromTransform() {
    const uint64_t version = Object().GetTransform().Version();
    const bool fieldsChanged = !(CurrentMaterial() == _builtMaterial) || ShapeChanged();
    if (version == _syncedVersion && !fieldsChanged) return;
    if (_internal->staticBody) {
        // Comes before any rebuild, which destroys the fixtures and with them the contacts this
        // walks.
        WakeTouching();
        PlaceStaticBody();
    }
    // A static body moves along with its object, so plain movement leaves the frame as it was and
    // needs no new fixtures. A new scale, or a shift relative to a rigid body, does.
    if (fieldsChanged || !ToBodyFrame().Near(_builtFrame)) Rebuild();
    else if (_internal->staticBody) WakeOverlapping();
    _syncedVersion = version;
}

void Collider::CatchUp() const {
    if (_world) _world->SyncTransforms();
}

Bounds2D Collider::Bounds() const {
    CatchUp();
    const glm::vec2 here = Object().GetTransform().Position2D();
    // With no fixtures both corners are the object's position, so the size is zero.
    if (_internal->fixtures.empty()) return {here, here};
    const b2AABB box = ShapeBox(*this);
    return {ToGlm(box.lowerBound), ToGlm(box.upperBound)};
}

// True if one fixture contains the point, triggers included; false without fixtures.
bool Collider::OverlapPoint(glm::vec2 worldPoint) const {
    CatchUp();
    return std::any_of(_internal->fixtures.begin(), _internal->fixtures.end(), [&](const b2Fixture* f) { return f->TestPoint(ToB2(worldPoint)); });
}

}  // namespace ka
