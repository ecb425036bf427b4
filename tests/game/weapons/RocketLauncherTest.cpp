/*
 * Checks the rocket launcher and its rockets: flight, blast, direction, automatic fire, the
 * holder's limbs, and the refusal of faulty templates at load. Most tests fire a launcher frozen
 * at a known height, find the new rocket by searching the scene, and step frames until a probe has
 * been blasted or the rocket is out of the world. A blasted rocket leaves the world at once but
 * stays in the scene for about a second, so tests that fire repeatedly have to allow for that
 * time. The launcher itself is checked when its template is loaded, before anything is fired.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/reflection/LoadError.h"
#include "engine/core/scene/Transform.h"
#include "engine/data/Template.h"
#include "engine/physics/Physics.h"
#include "game/core/EventBus.h"
#include "game/weapons/RPGBulletItem.h"
#include "game/weapons/RPGItem.h"
#include "game/weapons/TNTItem.h"
#include "WeaponsFixture.h"
#include "support/LiveRef.h"

namespace {

using game::RPGBulletItem;
using game::RPGItem;
using weapontests::DamageProbe;
using weapontests::Hands;
using weapontests::WeaponsFixture;

constexpr float height = 3;  // the launcher, held frozen at (0, 3)

class RocketLauncherTest : public WeaponsFixture {
protected:
    RPGItem* Launcher(float angle = 0) {
        testsupport::LiveRef<RPGItem> launcher = SpawnAs<RPGItem>("RocketLauncher", {0, height}, angle);
        launcher->Freeze();
        Frames(1);
        return launcher;
    }
    // Includes rockets that have already blasted and are playing out their last second, so this is
    // not the number in flight.
    std::vector<RPGBulletItem*> Rockets() const { return Context().FindComponents<RPGBulletItem>(); }
    // Frames until the probe has been blasted, at most two seconds' worth.
    void UntilBlasted(const DamageProbe& probe) {
        // The limit turns a rocket that misses into a failed expectation in the caller instead of
        // an endless loop.
        for (int i = 0; i < 120 && probe.tnt.empty(); ++i) Frames(1);
    }
};

TEST_F(RocketLauncherTest, ARocketLeavesThroughItsLauncherAndBlastsAtTheFirstThingItTouches) {
    testsupport::LiveRef<RPGItem> launcher = Launcher();
    testsupport::LiveRef<DamageProbe> target = Probe({6, height}, true, 50);
    testsupport::LiveRef<DamageProbe> beyond = Probe({9, height});
    Frames(1);
    launcher->Activate();
    ASSERT_EQ(Rockets().size(), 1u);
    testsupport::LiveRef<RPGBulletItem> rocket = Rockets()[0];
    EXPECT_EQ(rocket->GetTransform().Position2D(), launcher->GetTransform().Position2D()) << "made at the launcher";
    // Enough frames for contacts to begin with the launcher, around which the rocket was made.
    Frames(5);
    EXPECT_FALSE(OutOfTheWorld(*rocket)) << "the launcher it starts inside is no contact";
    EXPECT_GT(BodyOf(*rocket).Velocity().x, 0.5f) << "pushed forward";

    UntilBlasted(*target);
    ASSERT_EQ(target->tnt.size(), 1u) << "one blast, however many contacts began";
    EXPECT_TRUE(OutOfTheWorld(*rocket));
    EXPECT_TRUE(beyond->tnt.empty()) << "beyond the radius";
    EXPECT_EQ(std::count(announced.begin(), announced.end(), "Rocket"), 1);
    // The rocket object must outlast its blast by 0.9 s and be gone by 1.1 s.
    Seconds(0.9f);
    EXPECT_EQ(Rockets().size(), 1u) << "the blast plays on for a second";
    Seconds(0.2f);
    EXPECT_TRUE(Rockets().empty());
}

TEST_F(RocketLauncherTest, TheBlastPushesABodyByItsForceTimesTheRadiusLeftAwayFromTheCentre) {
    testsupport::LiveRef<RPGItem> launcher = Launcher();
    testsupport::LiveRef<DamageProbe> target = Probe({5, height}, false);
    testsupport::LiveRef<DamageProbe> pushed = Probe({4, height + 1.4f});
    Frames(1);
    launcher->Activate();
    testsupport::LiveRef<RPGBulletItem> rocket = Rockets()[0];
    // Waits on the rocket and not on the target: the target has no body and is never told of the
    // blast, so UntilBlasted would run to its limit.
    for (int i = 0; i < 120 && !OutOfTheWorld(*rocket); ++i) Frames(1);
    ASSERT_TRUE(OutOfTheWorld(*rocket));
    EXPECT_TRUE(target->tnt.empty()) << "a collider without a body is neither pushed nor told";
    ASSERT_EQ(pushed->tnt.size(), 1u);
    const glm::vec2 centre = rocket->GetTransform().Position2D();
    const glm::vec2 offset = pushed->GetTransform().Position2D() - centre;
    const float r = glm::length(offset);
    // Beyond 2.5 the expected push below would turn negative and point towards the centre.
    ASSERT_LT(r, 2.5f);
    // The push is 6 for each unit of radius left, directed away from the centre. At a distance of
    // 1.5, for example, it is 6 x (2.5 - 1.5) = 6.
    const glm::vec2 expected = offset / r * (6 * (2.5f - r));
    EXPECT_NEAR(Momentum(*pushed).x, expected.x, 0.05f);
    EXPECT_NEAR(Momentum(*pushed).y, expected.y, 0.05f);
}

TEST_F(RocketLauncherTest, RocketsGoTheWayTheLauncherPointsReversedWhenItIsMirrored) {
    struct Case {
        float angle;
        bool mirrored;
        glm::vec2 target;
    };
    // Mirroring reverses the direction at either angle: right becomes left, and up becomes down.
    // The target below is only 2.2 units away because the launcher hangs just 3 units up.
    for (const Case& c : std::vector<Case>{{0, false, {5, height}}, {0, true, {-5, height}}, {90, false, {0, height + 5}},
                                           {90, true, {0, height - 2.2f}}}) {
        testsupport::LiveRef<RPGItem> launcher = Launcher(c.angle);
        if (c.mirrored) launcher->Flip();
        testsupport::LiveRef<DamageProbe> target = Probe(c.target, true, 50);
        Frames(1);
        launcher->Activate();
        UntilBlasted(*target);
        EXPECT_EQ(target->tnt.size(), 1u) << "angle " << c.angle << (c.mirrored ? " mirrored" : "");
        launcher->Delete();
        target->Delete();
        // Outlasts the second for which a blasted rocket remains, so that the next round starts
        // without it.
        Seconds(1.5f);
    }
}

TEST_F(RocketLauncherTest, AutomaticFireWaitsOnePauseThenFiresEveryPauseUntilAFingerLifts) {
    // Pointing up, the rockets meet nothing and none is removed, so the number found only grows
    // and each rise marks a shot.
    testsupport::LiveRef<RPGItem> launcher = Launcher(90);
    launcher->StartDoubleTouch({5, 5, 0});
    std::vector<int> shotFrames;
    size_t seen = 0;
    // Covers the fourth shot at frame 144 and ends well before a fifth at 180.
    for (int frame = 1; frame <= 150; ++frame) {
        Frames(1);
        // Rockets fly off upwards into nothing; each one new is counted once.
        const size_t now = Rockets().size();
        if (now > seen) shotFrames.push_back(frame);
        seen = now;
    }
    // 0.6 s of pause, then a rocket every 0.6 s: frames 36, 72, 108, 144, give or take one.
    ASSERT_EQ(shotFrames.size(), 4u);
    EXPECT_NEAR(shotFrames[0], 36, 1);
    for (size_t i = 1; i < shotFrames.size(); ++i) EXPECT_NEAR(shotFrames[i] - shotFrames[i - 1], 36, 1);
    EXPECT_TRUE(launcher->IsFiring());
    launcher->EndDoubleTouch();
    EXPECT_FALSE(launcher->IsFiring());
    // Room for two more rockets at 0.6 s each, had the fire gone on.
    Seconds(1.5f);
    EXPECT_EQ(Rockets().size(), 4u) << "no more after the finger lifted";
}

TEST_F(RocketLauncherTest, RocketsPassThroughTheHolderWhileHeldAndHitItsLimbsOnceItLetsGo) {
    testsupport::LiveRef<RPGItem> launcher = Launcher();
    // Two limbs in the rocket's path, 1.5 and 2.5 units in front of the launcher's centre.
    Hands hands(Context(), {{1.5f, height}, {2.5f, height}});
    Frames(1);
    const ka::Physics physics(Context());
    launcher->Claim(hands.muscles, *hands.holder);
    launcher->Activate();
    testsupport::LiveRef<RPGBulletItem> held = Rockets()[0];
    Seconds(1);
    EXPECT_FALSE(OutOfTheWorld(*held)) << "through both limbs and on";
    // The rocket was made after the claim, so the launcher has to pass the ignored limbs on to
    // each rocket it fires while held.
    for (const game::Muscle& limb : hands.limbs)
        EXPECT_TRUE(physics.IsIgnoringCollision(*limb.Collider, *held->GetComponent<ka::Collider>()));

    launcher->UnClaim(hands.muscles, *hands.holder);
    launcher->Freeze();
    launcher->Freeze();  // once more: frozen again after letting go
    Frames(1);
    launcher->Activate();
    testsupport::LiveRef<RPGBulletItem> loose = Rockets().back();
    // The first rocket is still in the scene, so this makes sure that the new one is being
    // watched.
    ASSERT_NE(loose, held);
    for (int i = 0; i < 60 && !OutOfTheWorld(*loose); ++i) Frames(1);
    EXPECT_TRUE(OutOfTheWorld(*loose)) << "on the first limb";
    // The first limb is centred at x = 1.5; stopping short of 1.6 rules out a blast on the second
    // one at 2.5.
    EXPECT_LT(loose->GetTransform().Position2D().x, 1.6f);
}

TEST_F(RocketLauncherTest, ARocketLightsATNTThatBlastsLightButBulletsAndBlastsDoNotLightARocket) {
    testsupport::LiveRef<RPGItem> launcher = Launcher();
    testsupport::LiveRef<game::TNTItem> tnt = SpawnAs<game::TNTItem>("TNT", {5, height});
    // The charge hovers in the rocket's path instead of dropping out of it.
    BodyOf(*tnt).GravityScale = 0;
    Frames(1);
    launcher->Activate();
    for (int i = 0; i < 90 && !tnt->IsLit(); ++i) Frames(1);
    EXPECT_TRUE(tnt->IsLit());

    auto* idle = SpawnAs<RPGBulletItem>("Rocket", {-5, 8});
    // Out of the simulation, the rocket neither falls nor touches anything, so only the calls
    // below could light it.
    BodyOf(*idle).Simulated = false;
    idle->GetDamageFromGun({-5, 8}, idle->GetComponent<ka::Collider>(), {0, 8});
    idle->GetDamageFromTNT({-5, 8}, idle->GetComponent<ka::Collider>());
    // Even the player's own command does not light a rocket.
    idle->Activate();
    EXPECT_FALSE(idle->IsLit());
}

TEST_F(RocketLauncherTest, ALauncherWhoseRocketHasNoColliderIsRefusedAtLoad) {
    struct Case {
        const char* name;
        const char* says;
    };
    for (const Case& c : std::vector<Case>{{"BadLauncherBareRocket", "needs a collider"},
                                           {"BadLauncherRocketNoCollider", "cannot be loaded"},
                                           {"BadLauncherNoRocket", "template of its rocket"}}) {
        try {
            // Fetching the template is enough to trigger the check; nothing is spawned.
            ka::TemplateLibrary::Of(Context()).Get(c.name);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.name << " loaded";
        } catch (const ka::LoadError& e) {
            EXPECT_EQ(e.File(), std::string("templates/") + c.name + ".json");
            // All three faults are reported at the launcher's field that names the rocket, in the
            // launcher's own file; only the wording differs.
            EXPECT_EQ(e.Where(), "components[4]._bullet") << c.name;
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

}  // namespace
