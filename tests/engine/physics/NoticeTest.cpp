#include "PhysicsFixture.h"

#include <vector>

#include "engine/physics/CircleCollider.h"
#include "engine/physics/CollisionListener.h"

namespace ka {
namespace {

struct Entry {
    std::string what;
    std::string other;
    bool inStep;
};

struct Heard {
    std::vector<Entry> log;
    std::vector<Collision2D> collisions;
};

// Writes down what it hears, and whether the world was still stepping then, into a log that
// outlives it.
class Recorder : public Component, public CollisionListener {
public:
    void OnCollisionEnter2D(const Collision2D& c) override {
        heard->log.push_back({"hit", c.OtherCollider->Object().Name(), world->IsStepping()});
        heard->collisions.push_back(c);
        if (destroyOnHit) Object().Destroy();
    }
    void OnTriggerEnter2D(Collider& other) override {
        heard->log.push_back({"enter", other.Object().Name(), world->IsStepping()});
    }
    void OnTriggerExit2D(Collider& other) override {
        heard->log.push_back({"exit", other.Object().Name(), world->IsStepping()});
    }

    PhysicsWorld* world = PhysicsWorld::Current();
    Heard* heard = nullptr;
    bool destroyOnHit = false;
};

std::vector<std::string> Whats(const Heard& h) {
    std::vector<std::string> out;
    for (const auto& e : h.log) out.push_back(e.what + " " + e.other);
    return out;
}

TEST_F(PhysicsTest, CollisionBeginArrivesAfterTheStepWithContactPoints) {
    SceneObject* floor = Floor();
    Heard floorEar, ear;
    floor->AddComponent<Recorder>()->heard = &floorEar;
    SceneObject* box = Box("Box", {0, 2}, {1, 1}, true);
    auto* boxRecorder = box->AddComponent<Recorder>();
    boxRecorder->heard = &ear;
    boxRecorder->destroyOnHit = true;  // a listener that destroys its object mid-delivery
    Run(60);
    ASSERT_EQ(Whats(ear), std::vector<std::string>{"hit Floor"});
    EXPECT_FALSE(ear.log[0].inStep);
    const Collision2D& c = ear.collisions[0];
    EXPECT_EQ(c.PointCount, 2);
    for (int i = 0; i < c.PointCount; ++i) EXPECT_NEAR(c.Points[static_cast<size_t>(i)].Point.y, 0, 0.05f);
    EXPECT_NEAR(c.Normal.y, -1, 1e-4f) << "from the box towards the floor";
    EXPECT_LT(c.BodyVelocity.y, -5) << "as it was before the step stopped it";
    EXPECT_GT(c.RelativeVelocity.y, 5);
    EXPECT_FALSE(c.OtherBody);
    ASSERT_EQ(Whats(floorEar), std::vector<std::string>{"hit Box"});
    EXPECT_NEAR(floorEar.collisions[0].Normal.y, 1, 1e-4f);
    EXPECT_EQ(engine.Find("Box"), nullptr);
}

TEST_F(PhysicsTest, TriggerEnterAndLeaveIncludingDisableAndDestroy) {
    world.SetGravity({0, 0});
    SceneObject* zone = Box("Zone", {0, 0}, {2, 2}, false);
    zone->GetComponent<Collider>()->IsTrigger = true;
    Heard ear, ballEar;
    zone->AddComponent<Recorder>()->heard = &ear;

    // A child collider's notices also reach the components of its body's object.
    SceneObject* ball = engine.CreateObject("Ball");
    ball->GetTransform().SetPosition({-3, 0, 0});
    ball->AddComponent<RigidBody>();
    ball->AddComponent<Recorder>()->heard = &ballEar;
    SceneObject* shape = engine.CreateObject("Shape", ball);
    shape->AddComponent<CircleCollider>()->Radius = 0.25f;

    ball->GetComponent<RigidBody>()->SetVelocity({5, 0});
    Run(60);  // through the zone and out
    EXPECT_EQ(Whats(ear), (std::vector<std::string>{"enter Shape", "exit Shape"}));
    EXPECT_EQ(Whats(ballEar), (std::vector<std::string>{"enter Zone", "exit Zone"}));

    ear.log.clear();
    ball->GetComponent<RigidBody>()->SetPosition({0, 0});
    ball->GetComponent<RigidBody>()->SetVelocity({0, 0});
    Run(1);
    shape->GetComponent<Collider>()->SetEnabled(false);
    shape->GetComponent<Collider>()->SetEnabled(true);
    Run(1);
    ball->SetActive(false);
    ball->SetActive(true);
    Run(1);
    shape->Destroy();
    Run(1);
    EXPECT_EQ(Whats(ear), (std::vector<std::string>{"enter Shape", "exit Shape", "enter Shape", "exit Shape",
                                                      "enter Shape", "exit Shape"}));
    for (const auto& e : ear.log) EXPECT_FALSE(e.inStep);
}

}  // namespace
}  // namespace ka
