// Propellers and jet engines in the real world: their "Power" slider, the switch with its blade
// spin and exhaust flame, the pause, and a push that does not depend on the frame rate.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/EventBus.h"
#include "game/machines/JetEngineItem.h"
#include "game/machines/PropellerMechanismItem.h"
#include "MachinesFixture.h"
#include "support/RefusedAtLoad.h"
#include "support/LiveRef.h"

namespace {

using game::JetEngineItem;
using game::PropellerMechanismItem;
using game::ThrusterItem;
using machinetests::MachinesFixture;

class Thrusters : public MachinesFixture {
protected:
    // High in the sky, away from the ground, with its own weight taken off: only the thrust moves it.
    ThrusterItem& Floating(const char* name) {
        // Spawned at height 8, the machine falls for the one frame that Machine runs before it
        // returns. The velocity is therefore cleared after gravity is taken off, so that a test
        // starts from rest and can put any speed down to the thrust.
        ThrusterItem& thruster = Machine<ThrusterItem>(name, {4, 8});
        Body(thruster).GravityScale = 0;
        Body(thruster).SetVelocity({0, 0});
        return thruster;
    }
    // In Script mode frames still run but no longer step the world, so blade and flame go on while
    // bodies stand still. FixedUpdate hands the stepping back to the frame loop.
    void Pause(bool paused) {
        Context().Get<ka::PhysicsWorld>().SetMode(paused ? ka::SimulationMode::Script : ka::SimulationMode::FixedUpdate);
    }
};

// Each round keeps the order in which a slider is used: Execute opens it and notes the force,
// OnChangeSlider previews, and accept or cancel ends it.
TEST_F(Thrusters, TheSliderSetsTheForceAtOnceAcceptKeepsItAndCancelGoesBack) {
    for (const char* name : {"Propeller", "JetEngine"}) {
        ThrusterItem& thruster = Machine<ThrusterItem>(name, {4, 1});
        game::ICommand& power = Power(thruster);
        const float max = thruster.MaxForce();
        EXPECT_EQ(power.UIName(), "Power") << name;
        // The slider works in fractions of MaxForce, so a position is the force divided by it.
        EXPECT_FLOAT_EQ(power.Value(), thruster._force / max) << name << ": a new slider opens at the template force";

        // Accepting applies the last reported change, not the force in effect. Opened and accepted
        // untouched, the slider therefore drops the template force to zero.
        power.Execute();
        power.OnAcceptSlider();
        EXPECT_FLOAT_EQ(thruster._force, 0) << name << ": never moved, the last change is none";

        power.Execute();
        power.OnChangeSlider(0.25f);
        EXPECT_FLOAT_EQ(thruster._force, 0.25f * max) << name << ": at once, as a preview";
        power.OnAcceptSlider();
        EXPECT_FLOAT_EQ(thruster._force, 0.25f * max) << name;
        EXPECT_FLOAT_EQ(power.Value(), 0.25f) << name;

        // The flip comes before the opening, so preview and cancel both run on a mirrored machine.
        // A wheel's motor speed changes sign with the facing; this force stays positive.
        thruster.Flip();
        power.Execute();
        power.OnChangeSlider(0.9f);
        EXPECT_FLOAT_EQ(thruster._force, 0.9f * max) << name << ": mirroring does not sign the thrust";
        power.OnCancelSlider();
        EXPECT_FLOAT_EQ(thruster._force, 0.25f * max) << name << ": back to the force of the opening";
        EXPECT_FLOAT_EQ(power.Value(), 0.25f) << name;
    }
}

TEST_F(Thrusters, ATemplateForceBeyondItsMaximumIsRefusedAtLoadNamingTheFileAndField) {
    // The refusal is expected, so its log output is silenced. The setting has to be switched back
    // by hand, or what runs next would stay quiet too.
    ka::SetLogQuiet(true);
    testsupport::ExpectRefusedAtLoad(Context(), "OverpoweredPropeller", {"components[0]._force", "is above the most"});
    ka::SetLogQuiet(false);
}

TEST_F(Thrusters, ThePropellerBladeSpinsBetweenItsWidthAndItsMirrorAndSnapsBackWhenOff) {
    testsupport::LiveRef<PropellerMechanismItem> propeller = &Machine<PropellerMechanismItem>("Propeller", {4, 1});
    testsupport::LiveRef<ka::SceneObject> blade = propeller->Object().Find("Blade");
    propeller->Activate();
    ASSERT_TRUE(propeller->IsOn());
    // Both start at the wrong end of the range, so the bounds below hold only if the blade really
    // came near each end.
    float least = 1, most = -1;
    for (int frame = 0; frame < 36; ++frame) {  // 0.6 s: two sweeps
        Frames(1);
        least = std::min(least, blade->GetTransform().LocalScale().x);
        most = std::max(most, blade->GetTransform().LocalScale().x);
    }
    EXPECT_LT(least, -0.85f) << "a frame is a sixth of a sweep's last tenth";
    EXPECT_GT(most, 0.85f);
    // The 36 frames end with a whole sweep, so half a sweep more puts the blade near zero width.
    // The sign is dropped because the sample may fall on either side of zero.
    Seconds(PropellerMechanismItem::SpinSeconds * 0.5f);
    EXPECT_NEAR(std::fabs(blade->GetTransform().LocalScale().x), 0, 0.15f) << "half way through a sweep the blade is edge-on";

    propeller->Activate();
    EXPECT_EQ(blade->GetTransform().LocalScale(), glm::vec3(1, 1, 1)) << "at once";
    // Longer than one sweep of 18 frames, so a spin still running would have moved the blade off
    // its full width.
    Frames(20);
    EXPECT_EQ(blade->GetTransform().LocalScale(), glm::vec3(1, 1, 1)) << "and the spin is gone";
}

// The blade is drawn, not simulated: it fades and tints with the propeller, but a collision toggle
// or a deletion is the propeller's alone.
TEST_F(Thrusters, ThePropellersBladeFadesAndTintsWithItsBody) {
    auto& propeller = Machine<PropellerMechanismItem>("Propeller", {-10, 3});
    ka::SceneObject& blade = *propeller.Object().Find("Blade");
    const ka::SpriteRenderer& picture = *blade.GetComponent<ka::SpriteRenderer>();
    // The colour is read from the blade's own renderer, so the checks hold only if the machine
    // passes its shadow and selection tints on to this child. 125 of 255 is an alpha of about
    // 0.49.
    propeller.OnSpawnShadow();
    EXPECT_NEAR(picture.Color.a, 125.0f / 255, 1e-4f);
    EXPECT_FALSE(Body(propeller).Simulated);
    propeller.OnSpawn();
    EXPECT_EQ(picture.Color, ka::Color::White());
    propeller.OnSelect();
    EXPECT_EQ(picture.Color, ka::Color(0, 1, 0, 1));
    propeller.OnDeselect();
    EXPECT_EQ(picture.Color, ka::Color::White());

    const int bladeLayer = blade.Layer();
    propeller.Collision();
    EXPECT_EQ(blade.Layer(), bladeLayer);
    int announced = 0;
    const ka::ListenerId listener = game::EventBus::Of(Context()).OnDestroySceneObject.Add([&](ka::SceneObject&) { ++announced; });
    propeller.Delete();
    // The lambda refers to the local counter, so it must leave the bus before the counter goes out
    // of scope. No frame runs before this, so Delete has to announce within the call itself.
    game::EventBus::Of(Context()).OnDestroySceneObject.Remove(listener);
    EXPECT_EQ(announced, 1);
}

TEST_F(Thrusters, OnWhilePausedTheyShowButPushNothingUntilTheSimulationResumes) {
    for (const char* name : {"Propeller", "JetEngine"}) {
        testsupport::LiveRef<ThrusterItem> thruster = &Floating(name);
        Pause(true);
        thruster->Activate();
        Seconds(0.5f);
        if (auto* jet = dynamic_cast<JetEngineItem*>(&*thruster)) {
            EXPECT_TRUE(jet->Object().Find("Exhaust")->GetComponent<ka::ParticleSystem>()->IsPlaying()) << "the flame shows";
        } else {
            // Half a second is one and two thirds sweeps of 0.3 s, so the blade is caught in
            // mid-sweep and not back at its resting scale of 1.
            EXPECT_NE(thruster->Object().Find("Blade")->GetTransform().LocalScale().x, 1) << "the blade spins";
        }
        EXPECT_EQ(Body(*thruster).Velocity(), glm::vec2(0, 0)) << name;

        Pause(false);
        Frames(1);
        // Force over mass is the acceleration, and one fixed step of it is the speed due. Had the
        // paused half second been saved up, the speed would be many steps' worth, far beyond the 5
        // percent allowed.
        const float oneStep = thruster->_force / Body(*thruster).GetMass() * Time().FixedDeltaTime();
        EXPECT_NEAR(Body(*thruster).Velocity().y, oneStep, oneStep * 0.05f)
            << name << ": the first step after the pause gets one step's push, not the pause's worth";

        thruster->Activate();
        if (auto* jet = dynamic_cast<JetEngineItem*>(&*thruster)) {
            EXPECT_FALSE(jet->Object().Find("Exhaust")->GetComponent<ka::ParticleSystem>()->IsPlaying());
        }
        // The next machine spawns at the same point, so this one is deleted and given a frame to
        // go.
        thruster->Delete();
        Frames(1);
    }
}

// A machine must not push harder on a phone that draws more frames: one second of simulated time
// gives the same speed at 30, 60 and 120 frames a second, along the thruster's own up axis.
TEST_F(Thrusters, TheSamePushPerSecondAtEveryFrameRateAlongTheUpAxis) {
    for (const float fps : {30.0f, 60.0f, 120.0f}) {
        // Only the length of a frame changes here; running as many frames as the rate then gives
        // about one second in each round.
        runtime->Loop().SetFixedFrameTime(1 / fps);
        auto& jet = Machine<JetEngineItem>("JetEngine", {-10, 8});
        jet._force = 10;  // five units in the second: the wall stays far away
        Body(jet).GravityScale = 0;
        Body(jet).SetRotation(-90);  // its up axis points right
        Body(jet).AngularDamping = 0;
        jet.Activate();
        // The elapsed time is measured, not taken as exactly one second, so rounding in the frame
        // time cannot shift the expected speed.
        const double start = Time().GameTime();
        runtime->Loop().RunFrames(static_cast<int>(fps));
        const float seconds = static_cast<float>(Time().GameTime() - start);
        const glm::vec2 velocity = Body(jet).Velocity();
        const float expected = jet._force / Body(jet).GetMass() * seconds;
        EXPECT_NEAR(velocity.x, expected, expected * 0.05f) << fps << " fps";
        // With gravity off, any speed along y would mean that the thrust follows the world's up
        // and not the turned machine's.
        EXPECT_NEAR(velocity.y, 0, expected * 0.02f) << fps << " fps";
        jet.Delete();
        Frames(1);
    }
}

}  // namespace
