/*
 * Checks which collision and trigger notices listeners get, in what order, and that they come
 * outside the world's step. A recording component on an object writes each notice into a log owned
 * by the test, and the tests compare that log after running frames or changing colliders. The
 * later tests let boxes fall asleep first, since Box2D by itself does not update contacts between
 * a static body and a sleeping one.
 */
#include "PhysicsFixture.h"

#include <initializer_list>
#include <vector>

#include "engine/physics/CircleCollider.h"
#include "engine/physics/CollisionListener.h"

namespace ka {
namespace {

struct Entry {
    std::string what;
    std::string other;
    // Whether the world was stepping when the notice came; listeners may destroy or change things,
    // so the tests expect false.
    bool inStep;
};

struct Heard {
    std::vector<Entry> log;
    // Filled by hits only, so its indexes match those of the log just as long as no trigger notice
    // is logged.
    std::vector<Collision2D> collisions;
};

// Writes down what it hears, and whether the world was still stepping then, into a log that
// outlives it.
class Recorder : public Component, public CollisionListener {
public:
    void OnCollisionEnter2D(const Collision2D& c) override {
        heard->log.push_back({"hit", c.OtherCollider->Object().Name(), Stepping()});
        heard->collisions.push_back(c);
        // Last, so that the hit is already written down when the object is destroyed.
        if (destroyOnHit) Object().Destroy();
    }
    void OnTriggerEnter2D(Collider& other) override {
        heard->log.push_back({"enter", other.Object().Name(), Stepping()});
    }
    void OnTriggerExit2D(Collider& other) override {
        heard->log.push_back({"exit", other.Object().Name(), Stepping()});
    }

    bool Stepping() const { return Context().Get<PhysicsWorld>().IsStepping(); }
    // Must be set before the first notice: the callbacks use it without a check.
    Heard* heard = nullptr;
    bool destroyOnHit = false;
};

// Turns the log into lines such as "hit Floor", so one comparison covers names, number and order.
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
    // The underside falls 1.5 to the floor, which takes about 28 steps and ends at a speed of
    // sqrt(2 * 9.81 * 1.5), about 5.4; hence the bounds of 5 below.
    Run(60);
    ASSERT_EQ(Whats(ear), std::vector<std::string>{"hit Floor"});
    EXPECT_FALSE(ear.log[0].inStep);
    const Collision2D& c = ear.collisions[0];
    EXPECT_EQ(c.PointCount, 2);
    for (int i = 0; i < c.PointCount; ++i) EXPECT_NEAR(c.Points[static_cast<size_t>(i)].Point.y, 0, 0.05f);
    EXPECT_NEAR(c.Normal.y, -1, 1e-4f) << "from the box towards the floor";
    EXPECT_LT(c.BodyVelocity.y, -5) << "as it was before the step stopped it";
    EXPECT_GT(c.RelativeVelocity.y, 5);
    // The floor has a collider but no RigidBody.
    EXPECT_FALSE(c.OtherBody);
    // The box destroying itself during delivery must not cost the floor its own notice.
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

    // In 1.2 s the ball goes from -3 to 3. With a radius of 0.25 it touches the zone, which spans
    // -1 to 1, from -1.25 to 1.25.
    ball->GetComponent<RigidBody>()->SetVelocity({5, 0});
    Run(60);  // through the zone and out
    EXPECT_EQ(Whats(ear), (std::vector<std::string>{"enter Shape", "exit Shape"}));
    EXPECT_EQ(Whats(ballEar), (std::vector<std::string>{"enter Zone", "exit Zone"}));

    ear.log.clear();
    ball->GetComponent<RigidBody>()->SetPosition({0, 0});
    ball->GetComponent<RigidBody>()->SetVelocity({0, 0});
    Run(1);
    // No step runs between off and on, yet the pair must be reported as left and then entered
    // again; the same goes for SetActive below.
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

// Boxes resting on the floor until Box2D puts them to sleep.
class RestingBoxTest : public PhysicsTest {
protected:
    // At half its height, the box starts out touching the floor and has no fall to settle from.
    SceneObject* Resting(const std::string& name, float x) { return Box(name, {x, 0.5f}, {1, 1}, true); }
    void Sleep(std::initializer_list<SceneObject*> boxes) {
        Run(60);
        for (SceneObject* b : boxes) ASSERT_TRUE(b->GetComponent<RigidBody>()->IsSleeping()) << b->Name();
    }
    BoxCollider* Zone(glm::vec2 position, glm::vec2 size) {
        SceneObject* zone = Box("Zone", position, size, false);
        zone->AddComponent<Recorder>()->heard = &ear;
        auto* trigger = zone->GetComponent<BoxCollider>();
        trigger->IsTrigger = true;
        return trigger;
    }
    // A member and not a local, so that exits reported while TearDown destroys the scene still
    // have a log to go to.
    Heard ear;
};

TEST_F(RestingBoxTest, StaticTriggerNoticesSleepingBodiesWhenBuiltOrMoved) {
    Floor();
    SceneObject* box = Resting("Box", 0);
    Sleep({box});
    BoxCollider* zone = Zone({0, 0.5f}, {2, 2});
    Run(1);
    EXPECT_EQ(Whats(ear), std::vector<std::string>{"enter Box"});

    struct Move {
        float x;
        const char* heard;
    };
    // At 5 the zone spans 4 to 6, clear of the box at -0.5 to 0.5; at 0.5 it spans -0.5 to 1.5 and
    // covers it again.
    for (const Move& move : {Move{5, "exit Box"}, Move{0.5f, "enter Box"}}) {
        // The last move may have woken the box, and the point is that a sleeping one is noticed.
        Sleep({box});
        ear.log.clear();
        zone->GetTransform().SetPosition({move.x, 0.5f, 0});
        Run(1);
        EXPECT_EQ(Whats(ear), std::vector<std::string>{move.heard}) << "moved to " << move.x;
    }
}

TEST_F(RestingBoxTest, ResizedTriggerReportsOnlyRealOverlapChanges) {
    Floor();
    SceneObject* a = Resting("A", -2);
    SceneObject* b = Resting("B", 2);
    Sleep({a, b});
    BoxCollider* zone = Zone({-2, 0.5f}, {2, 2});
    Run(1);
    ASSERT_EQ(Whats(ear), std::vector<std::string>{"enter A"});

    ear.log.clear();
    zone->Size = {3, 3};
    Run(1);
    // The zone now spans -3 to 0: A, at -2.5 to -1.5, is still inside and B, from 1.5 on, still
    // outside.
    zone->Offset = {0.5f, 0};
    Run(1);
    EXPECT_TRUE(ear.log.empty()) << "A never left the zone";

    // Leaves first, as they happened when the shape was rebuilt, then the enters of the step.
    zone->Size = {2, 2};
    // Centre -2 + 4 = 2, so the zone spans 1 to 3 and holds B alone.
    zone->Offset = {4, 0};
    Run(1);
    EXPECT_EQ(Whats(ear), (std::vector<std::string>{"exit A", "enter B"}));
    ear.log.clear();
    Run(30);
    EXPECT_TRUE(ear.log.empty());

    // Switched off between the rebuild and the step that would have taken the pair up again.
    zone->Size = {2.5f, 2.5f};
    // Rebuilds the shape without a step, leaving B's overlap waiting to be confirmed when the
    // collider goes off.
    world.SyncTransforms();
    zone->SetEnabled(false);
    ASSERT_EQ(Whats(ear), std::vector<std::string>{"exit B"});
    EXPECT_FALSE(ear.log[0].inStep);
    Run(2);
    EXPECT_EQ(ear.log.size(), 1u);
}

}  // namespace
}  // namespace ka
