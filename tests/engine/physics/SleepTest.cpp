#include "PhysicsFixture.h"

#include "engine/physics/CircleCollider.h"
#include "engine/physics/TargetJoint.h"
#include "engine/physics/internal/Body.h"

namespace ka {
namespace {

class SleepTest : public PhysicsTest {
protected:
    SceneObject* Ball(glm::vec2 at, float radius) {
        SceneObject* o = engine.CreateObject("Ball");
        o->GetTransform().SetPosition(glm::vec3(at, 0));
        o->AddComponent<CircleCollider>()->Radius = radius;
        o->AddComponent<RigidBody>();
        return o;
    }
    static RigidBody& BodyOf(SceneObject* o) { return *o->GetComponent<RigidBody>(); }

    // Steps until every body is asleep; the seconds that took since the last one visibly moved
    // (faster than three pixels or ten degrees a second), or more than `limit` if they never slept.
    float SecondsFromRestToSleep(const std::vector<SceneObject*>& objects, float limit) {
        int steps = 0, lastMotion = 0;
        auto asleep = [](SceneObject* o) { return BodyOf(o).IsSleeping(); };
        auto moving = [](SceneObject* o) {
            return glm::length(BodyOf(o).Velocity()) > 0.1f || std::abs(BodyOf(o).AngularVelocity()) > 10;
        };
        while (!std::all_of(objects.begin(), objects.end(), asleep)) {
            if (steps * Step > limit) return limit + 1;
            Run(1);
            ++steps;
            if (std::any_of(objects.begin(), objects.end(), moving)) lastMotion = steps;
        }
        return static_cast<float>(steps - lastMotion) * Step;
    }

    // Twelve columns of five, heavy weights on light boxes: a pile Box2D's solver never quite
    // settles, so left to itself it stays awake.
    std::vector<SceneObject*> Pile() {
        if (!engine.Find("WallLeft")) {
            Box("WallLeft", {-2, 5}, {1, 10}, false);
            Box("WallRight", {15, 5}, {1, 10}, false);
        }
        std::vector<SceneObject*> pile;
        for (int column = 0; column < 12; ++column)
            for (int row = 0; row < 5; ++row) {
                SceneObject* o = Box("Prop", {column * 1.1f + (row % 2) * 0.3f, 0.5f + row * 1.02f}, {1, 1}, true);
                BodyOf(o).Mass = row % 2 ? 25 : 0.4f;
                pile.push_back(o);
            }
        return pile;
    }
};

TEST_F(SleepTest, ThingsAtRestFallAsleep) {
    Floor();
    {
        SCOPED_TRACE("a ball rolling on level ground at a crawl, which Box2D would roll for ever");
        SceneObject* ball = Ball({0, 0.5f}, 0.5f);
        BodyOf(ball).SetVelocity({0.08f, 0});
        BodyOf(ball).SetAngularVelocity(-9);
        EXPECT_LT(SecondsFromRestToSleep({ball}, 5), 2.0f);
        ball->Destroy();
    }
    {
        SCOPED_TRACE("a box held on one axis, resting on the floor");
        SceneObject* box = Box("Frozen", {5, 0.5f}, {1, 1}, true);
        BodyOf(box).FreezeX = true;
        EXPECT_LT(SecondsFromRestToSleep({box}, 5), 2.0f);
        box->Destroy();
    }
    {
        SCOPED_TRACE("a pile of heavy and light props, within two seconds of coming to rest");
        EXPECT_LT(SecondsFromRestToSleep(Pile(), 10), 2.0f);
    }
}

// In a pile of thousands a body's speed can jump to a unit a second and back from step to step
// while it stays put; the solver's tremble is made here by hand.
TEST_F(SleepTest, ATrembleInPlaceIsRestButASlowGlideIsNot) {
    Floor();
    SceneObject* trembling = Box("Prop", {0, 0.5f}, {1, 1}, true);
    b2Body* body = BodyOf(trembling).Internal().box2d;
    int steps = 0;
    for (; steps < 150 && !BodyOf(trembling).IsSleeping(); ++steps) {
        const float kick = steps % 2 ? -0.5f : 0.5f;
        body->ApplyLinearImpulseToCenter(body->GetMass() * b2Vec2(kick - body->GetLinearVelocity().x, 0), false);
        Run(1);
    }
    EXPECT_TRUE(BodyOf(trembling).IsSleeping()) << "a pixel's tremble kept it awake";
    EXPECT_LT(static_cast<float>(steps) * Step, 2.0f);

    world.SetGravity({0, 0});
    SceneObject* gliding = Ball({0, 5}, 0.5f);
    BodyOf(gliding).SetVelocity({0.08f, 0});  // under three pixels a second, but steadily on
    Run(150);
    EXPECT_FALSE(BodyOf(gliding).IsSleeping());
    EXPECT_GT(BodyOf(gliding).Position().x, 0.2f);
}

TEST_F(SleepTest, WhatReachesASleepingPileWakesIt) {
    Floor();
    struct Case {
        const char* name;
        std::function<void(RigidBody& target)> act;
    };
    const Case cases[] = {
        {"a blast", [](RigidBody& target) { target.AddImpulse({0, 40}); }},
        {"a finger", [](RigidBody& target) {
             auto* joint = target.Object().AddComponent<TargetJoint>();
             joint->AutoConfigureTarget = false;
             joint->Target = target.Position() + glm::vec2(0, 3);
             joint->MaxForce = 2000;
         }},
        {"a thrown body", [this](RigidBody& target) {
             SceneObject* thrown = Ball(target.Position() + glm::vec2(0.2f, 4), 0.3f);
             BodyOf(thrown).Mass = 5;
             BodyOf(thrown).SetVelocity({0, -30});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<SceneObject*> pile = Pile();
        ASSERT_LT(SecondsFromRestToSleep(pile, 10), 2.0f);
        RigidBody& target = BodyOf(*std::max_element(pile.begin(), pile.end(), [](SceneObject* a, SceneObject* b) {
            return a->GetTransform().Position().y < b->GetTransform().Position().y;
        }));  // on top, where nothing is in the way
        const glm::vec2 before = target.Position();
        c.act(target);
        Run(10);
        EXPECT_FALSE(target.IsSleeping());
        EXPECT_GT(glm::length(target.Position() - before), 0.05f);
        for (const auto& root : engine.Roots())
            if (root->Name() == "Prop" || root->Name() == "Ball") root->Destroy();
        Run(1);
    }
}

TEST_F(SleepTest, FastSmallBodiesCannotTunnelThroughThinThings) {
    world.SetGravity({0, 0});
    struct Case {
        const char* name;
        bool wallIsDynamic;
    };
    for (const Case c : {Case{"a thin static wall", false}, Case{"a thin loose plank", true}}) {
        SCOPED_TRACE(c.name);
        SceneObject* wall = Box("Wall", {0, 0}, {0.1f, 4}, c.wallIsDynamic);
        if (c.wallIsDynamic) BodyOf(wall).Mass = 50;
        SceneObject* shot = Ball({-3, 0}, 0.05f);
        Run(1);
        BodyOf(shot).SetVelocity({200, 0});  // four units a step, forty times its size
        Run(3);
        EXPECT_LT(BodyOf(shot).Position().x, wall->GetTransform().Position().x) << "stopped at the wall, not through it";
        wall->Destroy();
        shot->Destroy();
        Run(1);
    }
}

}  // namespace
}  // namespace ka
