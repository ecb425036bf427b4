/*
 * Keeps a collider's Box2D fixtures in step with its fields and its object's transform. Attaching
 * picks the body, either a RigidBody or a static body the collider owns, and Rebuild lets the
 * subclass's BuildShapes write its outline through a ShapeSink, which moves it into body space and
 * adds fixtures. SyncFromTransform compares the present state with what was last built and
 * rebuilds where they differ. Old fixtures must go before the body pointers change, because Body()
 * is worked out from those pointers.
 */
#include "engine/core/Engine.h"
#include "engine/core/Register.h"
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsLimits.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace ka {
namespace {
// Box2D welds vertices closer than this; a shape thinner than it would have no area.
constexpr float MinExtent = 0.5f * b2_linearSlop;

bool Finite(b2Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Whether Box2D can make a polygon of these corners: it welds corners closer than MinExtent and
// aborts when what is left has no hull with area. Welds the same way, then measures the hull.
bool HasArea(b2Vec2* points, int& count) {
    // Kept points are packed to the front of the caller's own array and count is lowered to match,
    // so the caller then uses the welded outline.
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        if (!Finite(points[i])) return false;
        bool unique = true;
        for (int j = 0; j < kept && unique; ++j) unique = b2DistanceSquared(points[i], points[j]) >= MinExtent * MinExtent;
        if (unique) points[kept++] = points[i];
    }
    count = kept;
    if (count < 3) return false;
    b2Vec2 sorted[b2_maxPolygonVertices];
    std::copy(points, points + count, sorted);
    // The chain below needs the points from left to right, with ties in x settled by y.
    std::sort(sorted, sorted + count, [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Monotone chain: the lower hull, then the upper, each turning strictly left.
    b2Vec2 hull[2 * b2_maxPolygonVertices];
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
    // A fan of cross products from hull[0] sums to twice the area: a unit square gives 0 + 1 + 1 +
    // 0 = 2, halved below.
    for (int i = 0; i < n; ++i) area += b2Cross(hull[i] - hull[0], hull[(i + 1) % n] - hull[0]);
    return area * 0.5f > MinExtent * MinExtent;
}
}  // namespace

void Collider::Declare(Fields<Collider>& fields) {
    fields.Field("IsTrigger", &Collider::IsTrigger)
        .Field("Offset", &Collider::Offset, InWorld)
        .Field("Friction", &Collider::Friction, limits::Factor)
        .Field("Bounciness", &Collider::Bounciness, limits::Factor)
        .Field("Density", &Collider::Density, limits::Mass);
}

// After a normal disable _world is already null and Detach returns at once.
Collider::~Collider() { Detach(); }

void Collider::ShapeSink::Add(const b2Shape& shape) {
    const Material& m = _owner._builtMaterial;
    b2FixtureDef def;
    def.shape = &shape;
    def.friction = std::max(ka::Finite(m.friction), 0.0f);
    def.restitution = std::max(ka::Finite(m.bounciness), 0.0f);
    def.density = 0;  // the body sums its mass itself (RigidBody::UpdateMass), from m.density
    def.isSensor = m.trigger;
    // Leads from a fixture back to its collider.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&_owner);
    _owner._fixtures.push_back(_owner.Body()->CreateFixture(&def));
}

void Collider::ShapeSink::Polygon(const glm::vec2* points, int count) {
    // A convex outline of more than Box2D's eight corners goes in as a fan of pieces.
    for (int start = 1; start + 1 < count; start += b2_maxPolygonVertices - 2) {
        // Each piece starts at corner 0 and shares an edge with the one before. Ten corners, at
        // eight a piece, give 0 to 7, then 0, 7, 8, 9. A piece without area is skipped and the
        // others still go in.
        b2Vec2 corners[b2_maxPolygonVertices];
        int n = 0;
        corners[n++] = ToB2(_toBody.Apply(points[0]));
        for (int i = start; i < count && n < b2_maxPolygonVertices; ++i) corners[n++] = ToB2(_toBody.Apply(points[i]));
        if (n < 3 || !HasArea(corners, n)) continue;
        // Set() takes the convex hull, which also puts a mirrored outline back in Box2D's winding.
        b2PolygonShape shape;
        shape.Set(corners, n);
        Add(shape);
    }
}

void Collider::ShapeSink::Circle(glm::vec2 center, float radius, bool scaleRadius) {
    const glm::vec2 scale = Scale();
    b2CircleShape shape;
    shape.m_p = ToB2(_toBody.Apply(center));
    shape.m_radius = std::abs(radius) * (scaleRadius ? std::max(scale.x, scale.y) : 1.0f);
    // Written as a negated >= so that a NaN radius is refused too.
    if (!(shape.m_radius >= MinExtent) || !std::isfinite(shape.m_radius) || !Finite(shape.m_p)) return;
    Add(shape);
}

b2Body* Collider::Body() const { return _rigidBody ? _rigidBody->Box2D() : _staticBody; }

// Gives the collider's local space as seen from the body: the position is taken relative to the
// body, then the body's rotation is undone. A collider at (5, 2) on a body at (5, 0) turned by 90
// degrees lands at (2, 0). Scale stays in the axes, since a Box2D body has none.
Affine2 Collider::ToBodyFrame() const {
    const glm::mat4& m = Object().GetTransform().LocalToWorld();
    const b2Transform xf = Body()->GetTransform();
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

void Collider::Attach() {
    _world = Context().Find<PhysicsWorld>();
    if (!_world) return;
    _world->AddCollider(*this);
    RigidBody* body = GetComponentInParent<RigidBody>();
    // A RigidBody that has no Box2D body yet cannot hold fixtures, so the collider falls back to a
    // static one.
    AttachTo(body && body->Box2D() ? body : nullptr);
}

void Collider::AttachTo(RigidBody* body) {
    // Must run while Body() still gives the old body, the one these fixtures belong to.
    DropFixturesForRebuild();
    if (_rigidBody) _rigidBody->DetachCollider(*this);
    _rigidBody = body;
    if (_rigidBody) {
        _rigidBody->AttachCollider(*this);
        if (_staticBody) {
            _world->Box2D().DestroyBody(_staticBody);
            _staticBody = nullptr;
        }
    } else if (!_staticBody) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.userData.pointer = 0;
        _staticBody = _world->Box2D().CreateBody(&def);
        // Has to come before Rebuild, which works out the shapes' frame from where the body
        // stands.
        PlaceStaticBody();
    }
    Rebuild();
}

void Collider::Detach() {
    if (!_world) return;
    // Fixtures go first, while their body exists. _world is cleared last because the steps between
    // still use it.
    DestroyFixtures();
    if (_rigidBody) _rigidBody->DetachCollider(*this);
    _rigidBody = nullptr;
    if (_staticBody) _world->Box2D().DestroyBody(_staticBody);
    _staticBody = nullptr;
    _world->RemoveCollider(*this);
    _world->DeliverNotices();
    _world = nullptr;
}

// Drops the pointers without destroying what they point to; a later Detach then finds no world and
// does nothing.
void Collider::ForgetWorld() {
    _fixtures.clear();
    _staticBody = nullptr;
    _rigidBody = nullptr;
    _world = nullptr;
}

void Collider::DestroyFixtures() {
    if (_fixtures.empty()) return;
    b2Body* body = Body();
    for (b2Fixture* f : _fixtures) body->DestroyFixture(f);
    _fixtures.clear();
    if (_rigidBody) _rigidBody->UpdateMass();
}

void Collider::DropFixturesForRebuild() {
    // Names this collider to the world for just as long as its old fixtures are being destroyed.
    _world->_rebuilding = this;
    DestroyFixtures();
    _world->_rebuilding = nullptr;
}

void Collider::WakeTouching() {
    // Box2D lets resting bodies sleep, and moving a static body does not wake them; without this
    // they could hang in the air where it was.
    for (b2ContactEdge* edge = _staticBody->GetContactList(); edge; edge = edge->next) edge->other->SetAwake(true);
}

void Collider::WakeOverlapping() {
    if (_fixtures.empty()) return;
    struct Waker : b2QueryCallback {
        bool ReportFixture(b2Fixture* fixture) override {
            fixture->GetBody()->SetAwake(true);
            return true;
        }
    } waker;
    // Goes by bounding box, so a body near a slanted shape may be woken without touching it.
    _world->Box2D().QueryAABB(&waker, ShapeBox());
}

void Collider::PlaceStaticBody() {
    const Transform& t = Object().GetTransform();
    // Position and angle alone; scale reaches the shapes through ToBodyFrame.
    _staticBody->SetTransform(ToB2(t.Position2D()), ToRadians(t.Angle()));
}

void Collider::Rebuild() {
    DropFixturesForRebuild();
    // Material and frame are recorded before BuildShapes, as the sink reads _builtMaterial for
    // each fixture and SyncFromTransform later compares against both.
    _builtMaterial = CurrentMaterial();
    RememberShape();
    _builtFrame = ToBodyFrame();
    // The offset moves the shapes in the collider's local space, before its scale.
    Affine2 frame = _builtFrame;
    // At scale 2 an offset of (1, 0) moves the shapes 2 units along the local x axis.
    frame.t = _builtFrame.Apply(Offset);
    ShapeSink sink(*this, frame);
    BuildShapes(sink);
    if (_rigidBody) _rigidBody->UpdateMass();
    if (_staticBody) WakeOverlapping();
    _syncedVersion = Object().GetTransform().Version();
}

void Collider::Refilter() {
    // Box2D's own filter bits are 16 wide, too few for 32 layers: the world's contact filter
    // reads the layers instead, and this asks it again about every pair.
    for (b2Fixture* f : _fixtures) f->Refilter();
    // A sleeping body would not notice that a pair it rests on is gone (or back).
    if (!_fixtures.empty()) Body()->SetAwake(true);
}

// Accepts the transform as it stands, without moving or rebuilding anything, so the next sync
// skips it unless a field changed.
void Collider::MarkSynced() { _syncedVersion = Object().GetTransform().Version(); }

void Collider::SyncFromTransform() {
    const uint64_t version = Object().GetTransform().Version();
    const bool fieldsChanged = !(CurrentMaterial() == _builtMaterial) || ShapeChanged();
    if (version == _syncedVersion && !fieldsChanged) return;
    if (_staticBody) {
        // Before the move, while the contacts at the old place still exist; the new place is woken
        // further down.
        WakeTouching();
        PlaceStaticBody();
    }
    // Riding along with its body leaves the frame the same, so the fixtures stay. A new scale, or
    // a shift relative to a RigidBody, changes the frame and rebuilds them.
    if (fieldsChanged || !ToBodyFrame().Near(_builtFrame)) Rebuild();
    else if (_staticBody) WakeOverlapping();
    _syncedVersion = version;
}

// Queries call this first, so they see transforms moved since the last sync.
void Collider::CatchUp() const {
    if (_world) _world->SyncTransforms();
}

b2AABB Collider::ShapeBox() const {
    b2AABB box;
    // Starts inside out, so the first Combine takes over that piece's box whole.
    box.lowerBound.Set(b2_maxFloat, b2_maxFloat);
    box.upperBound.Set(-b2_maxFloat, -b2_maxFloat);
    const b2Transform& xf = Body()->GetTransform();
    for (const b2Fixture* f : _fixtures) {
        const b2Shape* shape = f->GetShape();
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            b2AABB piece;
            shape->ComputeAABB(&piece, xf, child);
            box.Combine(piece);
        }
    }
    return box;
}

Bounds2D Collider::Bounds() const {
    CatchUp();
    const glm::vec2 here = Object().GetTransform().Position2D();
    // Without fixtures there is nothing to measure: the result is a box of no size at the object's
    // position.
    if (_fixtures.empty()) return {here, here};
    const b2AABB box = ShapeBox();
    return {ToGlm(box.lowerBound), ToGlm(box.upperBound)};
}

bool Collider::OverlapPoint(glm::vec2 worldPoint) const {
    CatchUp();
    return std::any_of(_fixtures.begin(), _fixtures.end(), [&](const b2Fixture* f) { return f->TestPoint(ToB2(worldPoint)); });
}

}  // namespace ka
