// A body the solver leaves with no number in it (a NaN, an infinity) is put back where it last
// was, so that nothing near it, no joint and no query ever sees the NaN; queries and joints with
// no number in them are refused. Box2D itself is made to go wrong here through its own body,
// as a degenerate machine in play once did.
#include <cmath>
#include <limits>

#include "PhysicsFixture.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/DistanceJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/internal/Body.h"

namespace ka {
namespace {

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

void ExpectAllFinite(Engine& engine) {
    for (RigidBody* body : engine.FindComponents<RigidBody>()) {
        EXPECT_TRUE(Finite(body->Position())) << body->Object().Name();
        EXPECT_TRUE(std::isfinite(body->Rotation())) << body->Object().Name();
        EXPECT_TRUE(Finite(body->Velocity())) << body->Object().Name();
        EXPECT_TRUE(Finite(body->Object().GetTransform().Position2D())) << body->Object().Name();
    }
}

b2Body& Box2DOf(SceneObject& object) { return *object.GetComponent<RigidBody>()->Internal().box2d; }

// What the solver does to a body when it goes wrong: a velocity or a pose of no number handed in
// between steps, or a force of no number that the next step turns into a NaN inside Box2D.
enum class Spoil { Velocity, Pose, ForceInsideTheStep };

void SpoilInsideBox2D(SceneObject& object, Spoil spoil) {
    b2Body& body = Box2DOf(object);
    body.SetAwake(true);  // the solver spoils only bodies it moves
    switch (spoil) {
        case Spoil::Velocity: body.SetLinearVelocity(b2Vec2(inf, nan)); break;
        case Spoil::Pose: body.SetTransform(b2Vec2(nan, 0), body.GetAngle()); break;
        case Spoil::ForceInsideTheStep: body.ApplyForceToCenter(b2Vec2(nan, 0), true); break;
    }
}

// Spoils its body before every step, as a machine broken for good would.
class Spoiler : public Component {
protected:
    void FixedUpdate() override { SpoilInsideBox2D(Object(), Spoil::Velocity); }
};

class SafetyNetTest : public PhysicsTest {
protected:
    // A box on the floor with another on top, and a ball hanging by a rope from its side.
    void BuildMachine() {
        Floor();
        base = Box("Base", {0, 0.5f}, {1, 1}, true);
        top = Box("Top", {0, 1.5f}, {1, 1}, true);
        hanging = engine.CreateObject("Hanging");
        hanging->GetTransform().SetPosition({2, 0.5f, 0});
        hanging->AddComponent<CircleCollider>()->Radius = 0.25f;
        hanging->AddComponent<RigidBody>();
        rope = hanging->AddComponent<DistanceJoint>();
        rope->ConnectedBody = base->GetComponent<RigidBody>();
        rope->AutoConfigureConnectedAnchor = false;
        rope->ConnectedAnchor = {0.5f, 0.5f};
        Run(60);
    }

    SceneObject* base = nullptr;
    SceneObject* top = nullptr;
    SceneObject* hanging = nullptr;
    DistanceJoint* rope = nullptr;
};

TEST_F(SafetyNetTest, ABodyGoneToNoNumberIsPutBackAtRestAndNothingNearSeesIt) {
    for (const Spoil spoil : {Spoil::Velocity, Spoil::Pose, Spoil::ForceInsideTheStep}) {
        SCOPED_TRACE(static_cast<int>(spoil));
        BuildMachine();
        const glm::vec2 before = base->GetComponent<RigidBody>()->Position();
        const glm::vec2 topBefore = top->GetComponent<RigidBody>()->Position();
        SpoilInsideBox2D(*base, spoil);
        Run(1);
        ExpectAllFinite(engine);
        // Put back, the box on top would be exactly where it was; it settles on by a hair instead.
        if (spoil != Spoil::ForceInsideTheStep) {
            EXPECT_NE(top->GetComponent<RigidBody>()->Position(), topBefore) << "a NaN handed in between steps reached the box on top";
        }
        EXPECT_LT(glm::distance(base->GetComponent<RigidBody>()->Position(), before), 0.01f) << "back where it was";
        EXPECT_LT(glm::length(base->GetComponent<RigidBody>()->Velocity()), 0.5f) << "from rest";
        Run(60);
        ExpectAllFinite(engine);
        EXPECT_TRUE(rope->Internal()) << "the rope is made again";
        EXPECT_LT(glm::distance(hanging->GetTransform().Position2D(), base->GetTransform().Position2D()), rope->Distance + 1.0f)
            << "and still holds";
        EXPECT_GT(top->GetTransform().Position2D().y, 1.2f) << "the top box still stands on the base";
        for (const auto& root : engine.Roots()) root->Destroy();
        Run(1);
    }
}

TEST_F(SafetyNetTest, ABodyBrokenStepAfterStepIsHandedOnOrSwitchedOff) {
    for (const bool listened : {true, false}) {
        SCOPED_TRACE(listened ? "the game removes it" : "nobody takes it");
        BuildMachine();
        base->AddComponent<Spoiler>();
        std::vector<std::string> lost;
        const ListenerId id = world.BodyLost.Add([&](SceneObject& object) {
            lost.push_back(object.Name());
            object.Destroy();
        });
        if (!listened) world.BodyLost.Remove(id);
        Run(10);
        ExpectAllFinite(engine);
        if (listened) {
            EXPECT_EQ(lost, std::vector<std::string>{"Base"}) << "once, when put back three steps in a row; the rope's end never";
            EXPECT_EQ(engine.Find("Base"), nullptr);
        } else {
            EXPECT_FALSE(base->GetComponent<RigidBody>()->Simulated);
            EXPECT_TRUE(hanging->GetComponent<RigidBody>()->Simulated);
        }
        world.BodyLost.Remove(id);
        for (const auto& root : engine.Roots()) root->Destroy();
        Run(1);
    }
}

TEST_F(SafetyNetTest, AJointWithAnAnchorOrLengthOfNoNumberIsNotMade) {
    Floor();
    SceneObject* a = Box("A", {0, 0.5f}, {1, 1}, true);
    SceneObject* b = Box("B", {2, 0.5f}, {1, 1}, true);
    auto* rope = a->AddComponent<DistanceJoint>();
    rope->ConnectedBody = b->GetComponent<RigidBody>();
    rope->AutoConfigureDistance = false;
    rope->Distance = nan;
    auto* hinge = b->AddComponent<HingeJoint>();
    hinge->Anchor = {inf, 0};
    Run(5);
    EXPECT_FALSE(rope->Internal());
    EXPECT_FALSE(hinge->Internal());
    ExpectAllFinite(engine);
    rope->Distance = 2;
    rope->Rebuild();
    Run(1);
    EXPECT_TRUE(rope->Internal()) << "made once its length is a number";
}

TEST_F(PhysicsTest, QueriesWithNoNumberInThemFindNothing) {
    Box("Target", {0, 0}, {2, 2}, false);
    const Physics physics(engine);
    const float huge = std::numeric_limits<float>::max();
    struct Case {
        const char* name;
        bool (*finds)(const Physics& physics);
    };
    // Each asks where the target is, so that finding nothing is the refusal, not a miss.
    const Case cases[] = {
        {"ray from no place", [](const Physics& p) { return p.Raycast({nan, 0}, {1, 0}).has_value(); }},
        {"ray from infinity", [](const Physics& p) { return p.Raycast({-inf, 0}, {1, 0}).has_value(); }},
        {"ray in no direction", [](const Physics& p) { return p.Raycast({-5, 0}, {nan, 0}).has_value(); }},
        {"ray towards infinity", [](const Physics& p) { return p.Raycast({-5, 0}, {inf, 0}).has_value(); }},
        {"ray of no length", [](const Physics& p) { return p.Raycast({-5, 0}, {1, 0}, nan).has_value(); }},
        {"ray of minus infinity", [](const Physics& p) { return !p.RaycastAll({0, 0}, {1, 0}, -inf).empty(); }},
        {"ray from so far that its reach is lost", [](const Physics& p) { return p.Raycast({-1e30f, 0}, {1, 0}).has_value(); }},
        {"point at no place", [](const Physics& p) { return p.OverlapPoint({nan, nan}) != nullptr; }},
        {"all points at infinity", [](const Physics& p) { return !p.OverlapPointAll({inf, 0}).empty(); }},
        {"circle at no place", [](const Physics& p) { return p.OverlapCircle({0, nan}, 1) != nullptr; }},
        {"circle of no radius", [](const Physics& p) { return !p.OverlapCircleAll({0, 0}, nan).empty(); }},
        {"circle of infinite radius", [](const Physics& p) { return p.OverlapCircle({0, 0}, inf) != nullptr; }},
        {"box at no place", [](const Physics& p) { return !p.OverlapBox({nan, 0}, {1, 1}, 0).empty(); }},
        {"box of no size", [](const Physics& p) { return !p.OverlapBox({0, 0}, {1, nan}, 0).empty(); }},
        {"box of infinite size", [](const Physics& p) { return !p.OverlapBox({0, 0}, {inf, 1}, 0).empty(); }},
        {"box turned by no angle", [](const Physics& p) { return !p.OverlapBox({0, 0}, {1, 1}, nan).empty(); }},
    };
    for (const Case& c : cases) EXPECT_FALSE(c.finds(physics)) << c.name;
    // The same questions with numbers in them find the target, however large the numbers.
    EXPECT_TRUE(physics.Raycast({-5, 0}, {1, 0}).has_value());
    EXPECT_TRUE(physics.Raycast({-5, 0}, {huge, huge * 0.001f}).has_value()) << "a direction whose length overflows";
    EXPECT_NE(physics.OverlapCircle({0, 0}, huge), nullptr);
    EXPECT_FALSE(physics.OverlapBox({0, 0}, {huge, huge}, 30).empty());
}

}  // namespace
}  // namespace ka
