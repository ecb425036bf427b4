/*
 * Checks guns that hit at once along a ray: what a shot strikes, the trail and flash it shows, the
 * pace of automatic fire, and how a gun behaves in a holder's hands. The first group fires a gun
 * frozen at a known height at probes and reads the hits they recorded, along with the renderers
 * under the gun's Muzzle object. A frame is run after probes are placed or changed and before the
 * shot. The last test loads the play scene instead and drives three kinds of weapon with simulated
 * fingers, so that the grab controller makes the touch calls.
 */
#include <functional>
#include <vector>

#include "engine/core/scene/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/bodies/Muscle.h"
#include "game/items/ILiftable.h"
#include "game/weapons/FlamethrowerItem.h"
#include "game/weapons/GunItem.h"
#include "game/weapons/RPGItem.h"
#include "game/weapons/TNTItem.h"
#include "WeaponsFixture.h"
#include "support/LiveRef.h"

namespace {

using game::GunItem;
using weapontests::DamageProbe;
using weapontests::Holder;
using weapontests::WeaponsFixture;

constexpr float muzzleHeight = 3.16f;  // the pistol's muzzle, held frozen at (0, 3)

class GunTest : public WeaponsFixture {
protected:
    GunItem* Gun(const char* name = "Pistol") {
        testsupport::LiveRef<GunItem> gun = SpawnAs<GunItem>(name, {0, 3});
        gun->Freeze();
        Frames(1);
        return gun;
    }
    static ka::LineRenderer& Trail(GunItem& gun) { return *gun.Object().Find("Muzzle")->GetComponent<ka::LineRenderer>(); }
    static ka::ParticleSystem& Flash(GunItem& gun) { return *gun.Object().Find("Muzzle/Flash")->GetComponent<ka::ParticleSystem>(); }
    static glm::vec2 MuzzleOf(GunItem& gun) { return gun.Object().Find("Muzzle")->GetTransform().Position2D(); }
    // A cleared trail still holds two points, both at the origin, so the count alone does not
    // tell; the points must differ too.
    static bool TrailShown(GunItem& gun) {
        const auto& points = Trail(gun).Points;
        return points.size() == 2 && points[0] != points[1];
    }
};

TEST_F(GunTest, AShotStrikesTheFirstThingAlongTheBarrelWithATrailAndAFlash) {
    testsupport::LiveRef<GunItem> gun = Gun();
    testsupport::LiveRef<DamageProbe> probe = Probe({4, muzzleHeight});
    Frames(1);
    gun->Activate();
    ASSERT_EQ(probe->gun.size(), 1u);
    // The near face of a probe centred at x = 4.
    EXPECT_NEAR(probe->gun[0].point.x, 3.5f, 1e-3f);
    EXPECT_NEAR(probe->gun[0].point.y, muzzleHeight, 1e-3f);
    EXPECT_EQ(probe->gun[0].collider, probe->GetComponent<ka::Collider>());
    // The reported source is the muzzle itself, not the gun's centre, and the trail below starts
    // from the same point.
    EXPECT_EQ(probe->gun[0].source, MuzzleOf(*gun));
    EXPECT_EQ(Trail(*gun).Points, (std::vector<glm::vec2>{MuzzleOf(*gun), probe->gun[0].point}));
    EXPECT_TRUE(Flash(*gun).IsPlaying());
    Seconds(0.1f);
    EXPECT_EQ(Trail(*gun).Points, (std::vector<glm::vec2>{glm::vec2(0), glm::vec2(0)})) << "cleared after its time";
}

TEST_F(GunTest, AShotIntoEmptySpaceShowsNothingAndOneIntoAWallShowsButHarmsNothing) {
    testsupport::LiveRef<GunItem> gun = Gun();
    gun->Activate();
    EXPECT_FALSE(TrailShown(*gun));
    EXPECT_FALSE(Flash(*gun).IsAlive());

    testsupport::LiveRef<DamageProbe> wall = Probe({4, muzzleHeight});
    // Layer 9 makes the probe a wall: the shot ends there with its trail and flash, but no damage
    // is reported.
    wall->Object().SetLayer(9);
    Frames(1);
    gun->Activate();
    EXPECT_TRUE(TrailShown(*gun));
    EXPECT_TRUE(Flash(*gun).IsPlaying());
    EXPECT_TRUE(wall->gun.empty());
}

TEST_F(GunTest, AMirroredGunFiresToTheLeftAndTurnsItsFlashWithIt) {
    testsupport::LiveRef<GunItem> gun = Gun();
    testsupport::LiveRef<DamageProbe> right = Probe({4, muzzleHeight});
    // One probe on each side at equal distance, so the hit shows which way the mirrored barrel
    // points.
    testsupport::LiveRef<DamageProbe> left = Probe({-4, muzzleHeight});
    gun->Flip();
    Frames(1);
    EXPECT_FLOAT_EQ(Flash(*gun).GetTransform().LocalAngle(), 180);
    gun->Activate();
    EXPECT_EQ(left->gun.size(), 1u);
    EXPECT_TRUE(right->gun.empty());
    gun->Flip();
    EXPECT_FLOAT_EQ(Flash(*gun).GetTransform().LocalAngle(), 0);
}

TEST_F(GunTest, AutomaticFireWaitsOnePauseThenFiresEveryPauseAndTrailUntilAFingerLifts) {
    testsupport::LiveRef<GunItem> gun = Gun("SteadyRifle");
    testsupport::LiveRef<DamageProbe> probe = Probe({6, muzzleHeight + 0.01f});
    Frames(1);
    gun->StartDoubleTouch({5, 5, 0});
    std::vector<int> shotFrames;
    // Stops on the frame of the fourth shot, so its trail is still showing for the check below;
    // the limit of 120 frames ends the loop if the shots never come.
    for (int frame = 1; frame <= 120 && shotFrames.size() < 4; ++frame) {
        const size_t before = probe->gun.size();
        Frames(1);
        if (probe->gun.size() > before) shotFrames.push_back(frame);
    }
    // 0.25 s of pause, then a shot every 0.25 + 0.1 s: at 15, 36, 57, 78 frames, give or take one.
    ASSERT_EQ(shotFrames.size(), 4u);
    // 0.25 s at sixty frames a second is 15 frames, and 0.25 + 0.1 s is 21.
    EXPECT_NEAR(shotFrames[0], 15, 1);
    for (size_t i = 1; i < shotFrames.size(); ++i) EXPECT_NEAR(shotFrames[i] - shotFrames[i - 1], 21, 1);
    ASSERT_TRUE(TrailShown(*gun));

    gun->EndFirstouch();
    EXPECT_FALSE(TrailShown(*gun)) << "the trail goes at once";
    EXPECT_FALSE(gun->IsFiring());
    // Long enough for at least two more shots at that pace, had the fire gone on.
    Seconds(1);
    EXPECT_EQ(probe->gun.size(), 4u);
}

TEST_F(GunTest, RepeatedHitsOnOneObjectReuseItsItemUntilAnotherObjectIsHit) {
    testsupport::LiveRef<GunItem> gun = Gun();
    // Both probes sit far above the line of fire. Only the part, a child with its own collider,
    // can be struck, so a hit reaches a probe only through the part's parent.
    testsupport::LiveRef<DamageProbe> first = Probe({4, 10});
    testsupport::LiveRef<DamageProbe> second = Probe({8, 10});
    ka::SceneObject* part = Context().CreateObject("Part", &first->Object());
    part->GetTransform().SetPosition({4, muzzleHeight, 0});
    part->AddComponent<ka::BoxCollider>();
    testsupport::LiveRef<DamageProbe> other = Probe({0, muzzleHeight + 3});
    Frames(1);

    gun->Activate();
    ASSERT_EQ(first->gun.size(), 1u);
    // The part now belongs to another item; the gun still names the one it found for the part.
    part->SetParent(&second->Object());
    Frames(1);
    gun->Activate();
    EXPECT_EQ(first->gun.size(), 2u);
    EXPECT_TRUE(second->gun.empty());

    // Aimed straight up, the gun hits the third probe, which makes it forget the item it kept for
    // the part.
    gun->GetTransform().SetAngle(90);
    Frames(1);
    gun->Activate();
    EXPECT_EQ(other->gun.size(), 1u);
    gun->GetTransform().SetAngle(0);
    Frames(1);
    gun->Activate();
    EXPECT_EQ(second->gun.size(), 1u) << "looked up afresh once another object was hit";
}

TEST_F(GunTest, ABulletLightsACharge) {
    testsupport::LiveRef<GunItem> gun = Gun();
    testsupport::LiveRef<game::TNTItem> tnt = SpawnAs<game::TNTItem>("TNT", {3, muzzleHeight});
    // Keeps the charge level with the muzzle until the shot.
    BodyOf(*tnt).GravityScale = 0;
    Frames(1);
    gun->Activate();
    EXPECT_TRUE(tnt->IsLit());
}

TEST_F(GunTest, AHeldGunFollowsTheHandPassesThroughTheHolderAndIgnoresFreeze) {
    testsupport::LiveRef<GunItem> gun = SpawnAs<GunItem>("Pistol", {0, 3});
    ka::SceneObject* body = Context().CreateObject("Holder");
    auto* holder = body->AddComponent<Holder>();
    // Sized at once and not grown afterwards, because the pointers in muscles refer to its
    // elements and a reallocation would leave them dangling.
    std::vector<game::Muscle> limbs(2);
    for (int i = 0; i < 2; ++i) {
        ka::SceneObject* limb = Context().CreateObject("Limb", body);
        limb->GetTransform().SetPosition({0.2f * i, 3, 0});
        limbs[i].Body = limb->AddComponent<ka::RigidBody>();
        limbs[i].Collider = limb->AddComponent<ka::BoxCollider>();
    }
    const std::vector<game::Muscle*> muscles{&limbs[0], &limbs[1]};
    Frames(1);
    ka::Collider& own = *gun->GetComponent<ka::Collider>();

    gun->Claim(muscles, *holder);
    EXPECT_TRUE(gun->IsClaim());
    // A claimed gun is kinematic, so the hand and not the physics moves it, and each limb's
    // collision with it is ignored. UnClaim must undo both.
    EXPECT_TRUE(BodyOf(*gun).Kinematic);
    for (game::Muscle* m : muscles) EXPECT_TRUE(ka::Physics(Context()).IsIgnoringCollision(*m->Collider, own));
    // Freeze has no effect while the gun is claimed.
    gun->Freeze();
    EXPECT_FALSE(gun->IsFreeze());

    gun->UnClaim(muscles, *holder);
    EXPECT_FALSE(BodyOf(*gun).Kinematic);
    for (game::Muscle* m : muscles) EXPECT_FALSE(ka::Physics(Context()).IsIgnoringCollision(*m->Collider, own));

    gun->Claim(muscles, *holder);
    // Deleted while still claimed, so the holder has to be told; it counts the calls.
    gun->Delete();
    EXPECT_EQ(holder->deleted, 1) << "the holder lets go of a gun being deleted";
}


// The real play scene under real fingers: the grab controller starts and stops automatic fire.
class GunInHandTest : public testsupport::GameTest {};

TEST_F(GunInHandTest, ASecondFingerWhileTheFirstHoldsTheGunFiresUntilEitherLifts) {
    struct Case {
        const char* name;
        // Each weapon class has its own IsFiring, so every case brings the lookup for its
        // component.
        std::function<bool(const ka::SceneObject&)> firing;
    };
    const std::vector<Case> cases{
        {"Rifle", [](const ka::SceneObject& o) { return o.GetComponent<game::GunItem>()->IsFiring(); }},
        {"RocketLauncher", [](const ka::SceneObject& o) { return o.GetComponent<game::RPGItem>()->IsFiring(); }},
        {"Flamethrower", [](const ka::SceneObject& o) { return o.GetComponent<game::FlamethrowerItem>()->IsFiring(); }},
    };
    Load("Play");
    Frames(2);
    // A screen point turned into world space, so that the weapon appears in view of the camera,
    // where fingers can reach it.
    const glm::vec2 spot(ka::Camera::Main(Context())->ScreenToWorldPoint({820, 430}));
    for (const Case& c : cases) {
        testsupport::LiveRef<ka::SceneObject> gun = Spawn(c.name, spot);
        Frames(1);
        // Two rounds for each weapon: first the second finger lifts, then the one that holds the
        // weapon. The other finger, 1 - finger, lifts afterwards so that the next round starts
        // with none down.
        for (int finger : {1, 0}) {
            // The position is read anew, as the weapon may have moved since the last round.
            Down(0, gun->GetTransform().Position2D());
            Frames(3);
            // The second finger goes down away from the weapon; it does not have to touch it.
            Down(1, spot + glm::vec2(3, -1));
            Frames(3);
            EXPECT_TRUE(c.firing(*gun)) << c.name;
            Up(finger);
            Frames(2);
            EXPECT_FALSE(c.firing(*gun)) << c.name << ": finger " << finger << " lifted";
            Up(1 - finger);
            Frames(30);
        }
        // The next weapon is spawned at the same spot, so this one has to go first.
        gun->GetComponent<game::Item>()->Delete();
        Frames(1);
    }
}

}  // namespace
