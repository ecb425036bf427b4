#include <cmath>
#include <vector>

#include "engine/core/scene/Layers.h"
#include "engine/core/scene/Transform.h"
#include "engine/physics/CircleCollider.h"
#include "game/weapons/Explosions.h"
#include "WeaponsFixture.h"
#include "support/LiveRef.h"

namespace {

using game::Explosions;
using game::ForceMode;
using weapontests::DamageProbe;
using weapontests::WeaponsFixture;

class ExplosionTest : public WeaponsFixture {};

// The push of one blast on a body of mass 2 placed at `offset` from the centre.
struct PushCase {
    glm::vec2 offset;
    float radius, force, upwards;
    glm::vec2 impulse;
};

TEST_F(ExplosionTest, PushFallsOffWithDistanceAndStopsAtTheRadius) {
    const std::vector<PushCase> cases{
        {{2, 0}, 5, 10, 0, {30, 0}},       // force x (R - r) with no modifier: the direction is R long
        {{0, -2}, 5, 10, 0, {0, -30}},     // straight away from the centre, downwards too
        {{3, 4}, 10, 2, 0, {6, 8}},        // 2 x (10 - 5) along (0.6, 0.8)
        {{5, 0}, 5, 10, 0, {0, 0}},        // at the radius: nothing
        {{7, 0}, 5, 10, 0, {0, 0}},        // beyond it: nothing
        {{0, 0}, 5, 10, 0, {0, 0}},        // on the centre there is no "away"
        {{2, 0}, 5, 10, 2, {4.2426f, 4.2426f}},  // a modifier tilts a unit direction: 10 x (1 - 2/5)
    };
    for (const PushCase& c : cases) {
        testsupport::LiveRef<DamageProbe> probe = Probe(glm::vec2(3, 4) + c.offset, true, 2);
        Frames(1);
        Explosions::AddExplosionForce(BodyOf(*probe), c.force, {3, 4}, c.radius, c.upwards, ForceMode::Impulse);
        const glm::vec2 got = Momentum(*probe);
        EXPECT_NEAR(got.x, c.impulse.x, 1e-3f) << c.offset.x << "," << c.offset.y << " r" << c.radius;
        EXPECT_NEAR(got.y, c.impulse.y, 1e-3f) << c.offset.x << "," << c.offset.y << " r" << c.radius;
        probe->Object().Destroy();
        Frames(1);
    }
}

TEST_F(ExplosionTest, SweepPushesBodiesTellsTheirItemsAndSparesWallsAndBodilessColliders) {
    testsupport::LiveRef<DamageProbe> near = Probe({2, 5});
    testsupport::LiveRef<DamageProbe> wall = Probe({-2, 5});
    wall->Object().SetLayer("Wall");
    testsupport::LiveRef<DamageProbe> bodiless = Probe({0, 7}, false);
    // Its centre lies outside the circle, its collider reaches in: told, not pushed.
    testsupport::LiveRef<DamageProbe> edge = Probe({5.3f, 5});
    ka::SceneObject* centre = Context().CreateObject("Centre");
    centre->GetTransform().SetPosition({0, 5, 0});
    Frames(1);

    Explosions::Sweep(centre->GetTransform(), 5, 10);

    EXPECT_NEAR(Momentum(*near).x, 30, 1e-3f);
    ASSERT_EQ(near->tnt.size(), 1u);
    EXPECT_EQ(near->tnt[0].point, glm::vec2(0, 5));
    EXPECT_EQ(near->tnt[0].collider, near->GetComponent<ka::Collider>());
    EXPECT_NEAR(Momentum(*wall).x, -30, 1e-3f);
    EXPECT_TRUE(wall->tnt.empty());
    EXPECT_TRUE(bodiless->tnt.empty());
    EXPECT_EQ(Momentum(*edge), glm::vec2(0));
    EXPECT_EQ(edge->tnt.size(), 1u);
}

TEST_F(ExplosionTest, ABodyWithThreeCollidersInsideIsPushedAndToldOncePerCollider) {
    testsupport::LiveRef<DamageProbe> probe = Probe({2, 5}, true, 1);
    for (float dy : {-0.6f, 0.6f}) {
        ka::SceneObject* limb = Context().CreateObject("Limb", &probe->Object());
        limb->GetTransform().SetLocalPosition({0, dy, 0});
        limb->AddComponent<ka::CircleCollider>()->Radius = 0.2f;
    }
    ka::SceneObject* centre = Context().CreateObject("Centre");
    centre->GetTransform().SetPosition({0, 5, 0});
    Frames(1);

    Explosions::Sweep(centre->GetTransform(), 5, 10);

    ASSERT_EQ(probe->tnt.size(), 3u);
    EXPECT_NE(probe->tnt[0].collider, probe->tnt[1].collider);
    EXPECT_NE(probe->tnt[1].collider, probe->tnt[2].collider);
    // Three pushes of 30 from the body's own position, one per collider found.
    EXPECT_NEAR(Momentum(*probe).x, 90, 1e-2f);
}

}  // namespace
