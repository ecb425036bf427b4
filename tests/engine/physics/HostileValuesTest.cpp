// Values set by code after loading are not checked like data; whatever they are, Box2D must not
// abort and every body must stay finite. Each of these once ended in a Box2D assertion.
#include <cmath>
#include <limits>

#include "engine/physics/CircleCollider.h"
#include "engine/physics/DistanceJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/SpringJoint.h"
#include "engine/physics/TargetJoint.h"
#include "PhysicsFixture.h"

namespace ka {
namespace {

// Not a number and infinity are tried separately because they slip past different checks:
// comparisons with the first are false, while the second compares normally.
constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Gives each case a healthy box, spoils it while it is being simulated, and then steps on. A Box2D
// assertion would abort the whole process, so reaching the end is itself part of the result.
TEST_F(PhysicsTest, NoValueFromCodeAbortsThePhysicsOrLeavesABodyNonFinite) {
    Floor(-3);
    struct Case {
        // Serves as both the box's name and the trace, so a failure tells which case caused it.
        const char* name;
        // A plain function pointer is enough as long as the lambdas capture nothing; a case that
        // needs outside values would not convert.
        void (*spoil)(SceneObject& object);
    };
    const Case cases[] = {
        {"hinge limits crossed", [](SceneObject& o) {
             // Both limits are finite here, only in the wrong order, so checking for finite values
             // alone would not catch it.
             auto* hinge = o.AddComponent<HingeJoint>();
             hinge->UseLimits = true;
             hinge->LowerAngle = 30;
             hinge->UpperAngle = -30;
         }},
        {"hinge limits of no number", [](SceneObject& o) {
             auto* hinge = o.AddComponent<HingeJoint>();
             hinge->UseLimits = true;
             hinge->LowerAngle = nan;
             hinge->UpperAngle = inf;
             hinge->UseMotor = true;
             hinge->MotorSpeed = nan;
         }},
        {"mass of no number", [](SceneObject& o) { o.GetComponent<RigidBody>()->Mass = nan; }},
        {"mass beyond reason", [](SceneObject& o) { o.GetComponent<RigidBody>()->Mass = 1e38f; }},
        {"moved to no place", [](SceneObject& o) { o.GetTransform().SetPosition({nan, 1, 0}); }},
        {"moved to the end of the floats", [](SceneObject& o) { o.GetTransform().SetPosition({1e38f, -1e38f, 0}); }},
        {"turned by infinity", [](SceneObject& o) { o.GetTransform().SetLocalEulerAngles({0, 0, inf}); }},
        {"circle of no size", [](SceneObject& o) { o.AddComponent<CircleCollider>()->Radius = nan; }},
        {"sliver that Box2D welds to a line", [](SceneObject& o) {
             // The last two points are only 0.0015 apart at a distance of 100, so the numbers are
             // finite and distinct but enclose almost no area.
             o.AddComponent<PolygonCollider>()->Points = {{0, 0}, {100, 0.001f}, {100, 0.0025f}};
         }},
        {"friction of no number", [](SceneObject& o) { o.GetComponent<BoxCollider>()->Friction = nan; }},
        {"sent off at no speed", [](SceneObject& o) {
             auto* body = o.GetComponent<RigidBody>();
             // Velocity is written directly here, while the next case reaches it through forces
             // and impulses, so the two take different ways into the body.
             body->SetVelocity({nan, 0});
             body->SetAngularVelocity(inf);
         }},
        {"pushed by infinity", [](SceneObject& o) {
             auto* body = o.GetComponent<RigidBody>();
             body->AddForce({inf, 0});
             body->AddImpulseAtPosition({1, 1}, {nan, 0});
             body->AddTorque(nan);
         }},
        {"moved by the body to no place", [](SceneObject& o) {
             auto* body = o.GetComponent<RigidBody>();
             // Setting a position and moving towards one are separate requests, and both are given
             // before the next step.
             body->SetPosition({nan, 0});
             body->MovePosition({0, inf});
             body->MoveRotation(nan);
         }},
        {"gravity and damping of no number", [](SceneObject& o) {
             auto* body = o.GetComponent<RigidBody>();
             body->GravityScale = nan;
             body->LinearDamping = inf;
             // The target itself is finite, so the move has to cope with the spoiled gravity and
             // damping alone.
             body->MovePosition({0, 1});
         }},
        {"a rope of no length", [](SceneObject& o) {
             auto* rope = o.AddComponent<DistanceJoint>();
             // Automatic configuration is turned off so that a computed distance does not replace
             // the bad one. The target joint below does the same with its target.
             rope->AutoConfigureDistance = false;
             rope->Distance = nan;
         }},
        {"a spring to no place", [](SceneObject& o) { o.AddComponent<SpringJoint>()->Anchor = {nan, 0}; }},
        {"a finger at no place", [](SceneObject& o) {
             auto* finger = o.AddComponent<TargetJoint>();
             finger->AutoConfigureTarget = false;
             finger->Target = {inf, nan};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* object = Box(c.name, {0, 0}, {1, 1}, true);
        // Two steps let the body settle into the world first, so the bad values arrive as changes
        // to a running body and not as its starting state.
        Run(2);
        c.spoil(*object);
        // Twenty steps of 0.02 s give a bad value time to spread from velocity into position.
        Run(20);
        // The floor has no RigidBody, so it is not among the bodies checked. The test asks only
        // for finite numbers and does not say where a body should end up.
        for (RigidBody* body : engine.FindComponents<RigidBody>()) {
            EXPECT_TRUE(Finite(body->Position())) << body->Object().Name();
            EXPECT_TRUE(Finite(body->Velocity())) << body->Object().Name();
        }
        // The box is removed and a step run before the next case, which places its own box at the
        // same spot and should not begin in contact with a spoiled one.
        object->Destroy();
        Run(1);
    }
}

}  // namespace
}  // namespace ka
