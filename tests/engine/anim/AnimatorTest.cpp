/*
 * Runs an Animator through real engine frames and checks the values its clips leave in component
 * fields. The fixture writes small clips, a controller and a template to a temporary folder laid
 * over the engine's assets; Spawn builds the body from them and Run steps time in sixtieths of a
 * second. A test that wants other data must overwrite the files before Spawn, which is when they
 * are loaded. The last test leaves the fixture aside and loads the controllers found in the
 * default asset roots.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/core/assets/AssetDatabase.h"
#include "engine/core/assets/AssetRoots.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/reflection/Register.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "support/LogCapture.h"

namespace ka {

// Stands in for a body whose pose the animation drives.
class AnimProbe : public Component {
public:
    float A = 0;
    float B = 0;
    // An int, so that a test can aim a curve at a declared field the animator does not drive.
    int Count = 0;
    static void Declare(Fields<AnimProbe>& f) { f.Field("A", &AnimProbe::A).Field("B", &AnimProbe::B).Field("Count", &AnimProbe::Count); }
};

namespace {

namespace fs = std::filesystem;

// A body with a leg, whose animator has a still "Rest", a raised "Up", a looping "Wave" and a
// one-shot "Ramp"; a second layer holds "Kick", which drives the leg alone.
class AnimatorScene : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEngineTypes(engine.Types());
        RegisterComponent<AnimProbe, Component>(engine.Types(), "AnimProbe");
        // The test's name keeps tests running side by side out of each other's files. A
        // parameterised test has a slash in its name, which gives a nested folder.
        _dir = fs::temp_directory_path() / ("ka_anim_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(_dir / "anim");
        fs::create_directories(_dir / "templates");
        Write("anim/Rest.clip.json", Clip(false, 0, 0));
        Write("anim/Up.clip.json", Clip(false, 10, 20));
        Write("anim/Wave.clip.json", R"({"length": 1, "loop": true, "curves": [
            {"component": "AnimProbe", "field": "A", "keys": [[0, 0], [1, 10]]}]})");
        // The same curve as Wave without the loop, so the two differ only in what happens after
        // one second.
        Write("anim/Ramp.clip.json", R"({"length": 1, "curves": [
            {"component": "AnimProbe", "field": "A", "keys": [[0, 0], [1, 10]]}]})");
        Write("anim/Kick.clip.json", R"({"length": 2, "curves": [
            {"path": "Leg", "component": "AnimProbe", "field": "A", "keys": [[0, 7]]}]})");
        Write("anim/Probe.controller.json", R"({"layers": [
            {"name": "Base", "default": "Rest", "states": [
                {"name": "Rest", "clip": "Rest"}, {"name": "Up", "clip": "Up"},
                {"name": "Wave", "clip": "Wave"}, {"name": "Ramp", "clip": "Ramp"}]},
            {"name": "Legs", "default": "Kick", "states": [{"name": "Kick", "clip": "Kick", "speed": 2}]}]})");
        // A starts at 3, a value no clip here holds, which tells a field the pose has written from
        // one left alone.
        Write("templates/ProbeBody.json", R"({"name": "ProbeBody",
            "components": [{"type": "AnimProbe", "A": 3}, {"type": "Animator", "Controller": "Probe"}],
            "children": [{"name": "Leg", "components": [{"type": "AnimProbe"}]}]})");
        engine.Assets().AddOverlay(_dir);
    }
    void TearDown() override {
        // The quiet flag outlives the test, so it is reset here for the tests that set it.
        SetLogQuiet(false);
        fs::remove_all(_dir);
    }

    // Up drives the body's A and the leg's B with constants.
    static std::string Clip(bool loop, float a, float b) {
        // A single key makes each curve constant: Clip(false, 10, 20) holds the body's A at 10 and
        // the leg's B at 20 for the whole second.
        return std::string(R"({"length": 1, "loop": )") + (loop ? "true" : "false") +
               R"(, "curves": [{"component": "AnimProbe", "field": "A", "keys": [[0, )" + std::to_string(a) +
               R"(]]}, {"path": "Leg", "component": "AnimProbe", "field": "B", "keys": [[0, )" + std::to_string(b) +
               "]]}]}";
    }
    // The temporary stream closes at the end of the statement, so the text is on disk when Write
    // returns.
    void Write(const std::string& relative, const std::string& text) { std::ofstream(_dir / relative) << text; }

    void Spawn() {
        body = Instantiate(engine, "ProbeBody", {0, 0});
        ASSERT_NE(body, nullptr);
        animator = body->GetComponent<Animator>();
        probe = body->GetComponent<AnimProbe>();
        leg = body->Find("Leg")->GetComponent<AnimProbe>();
        // Six frames, so that the default states have posed the body before a test looks at it.
        Run(0.1);
    }
    void Run(double seconds) {
        // Rounded to whole frames: 0.25 seconds is 15 frames, and 0.26 is 15.6, so 16. Plain
        // truncation could lose a frame to floating point error.
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 60)); i < n; ++i) engine.Frame(1.0f / 60);
    }

    Engine engine;
    SceneObject* body = nullptr;
    Animator* animator = nullptr;
    AnimProbe* probe = nullptr;
    AnimProbe* leg = nullptr;

private:
    fs::path _dir;
    std::vector<fs::path> _roots;
};

TEST_F(AnimatorScene, StartsInTheDefaultStatesOfEveryLayer) {
    Spawn();
    EXPECT_EQ(animator->GetCurrentStateName(), "Rest");
    EXPECT_EQ(animator->GetCurrentStateName(1), "Kick");
    EXPECT_EQ(probe->A, 0);  // the template's 3 is overridden by the pose
    EXPECT_EQ(leg->A, 7);    // the second layer drives the leg too
    // The controller has two layers, so index 2 is past the end and reads as an empty name.
    EXPECT_EQ(animator->GetCurrentStateName(2), "");
}

TEST_F(AnimatorScene, ACrossFadeBlendsFromTheCurrentValuesAndReachesTheNewState) {
    Spawn();
    animator->CrossFade("Up", 0.5f);  // half of Up's one second
    // The new state counts as the current one from the start of the fade, not from its end.
    EXPECT_TRUE(animator->IsInState("Up"));
    Run(0.25);
    EXPECT_TRUE(animator->IsInTransition());
    // 15 of the fade's 30 frames have passed, so A is halfway from 0 to 10 and B halfway from 0 to
    // 20.
    EXPECT_NEAR(probe->A, 5, 0.01);
    EXPECT_NEAR(leg->B, 10, 0.01);
    // 16 more frames make 31, one past the end of the fade, so the values below can be compared
    // exactly.
    Run(0.26);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(probe->A, 10);
    EXPECT_EQ(leg->B, 20);
    EXPECT_EQ(leg->A, 7);  // fields of other layers are left alone
}

TEST_F(AnimatorScene, ACrossFadeInterruptingAnotherStartsFromWhereTheBlendHadGot) {
    Spawn();
    animator->CrossFade("Up", 0.5f);
    Run(0.25);
    // The first fade has brought A to 5. Half of the new one-second fade takes it to 2.5; starting
    // from Up's full 10 would give 5 instead.
    animator->CrossFade("Rest", 1.0f);
    Run(0.5);
    EXPECT_NEAR(probe->A, 2.5, 0.01);
    Run(0.51);
    EXPECT_EQ(probe->A, 0);
    EXPECT_TRUE(animator->IsInState("Rest"));
}

struct Clock {
    const char* name;
    float timeScale;
    AnimatorUpdateMode mode;
    double seconds;  // real time after the cross-fade
    float expected;
};

class AnimatorClock : public AnimatorScene, public ::testing::WithParamInterface<Clock> {};

TEST_P(AnimatorClock, BlendsFollowTheChosenClock) {
    Spawn();
    animator->UpdateMode = GetParam().mode;
    // Slowed only after Spawn, so the default pose is reached at normal speed in every case.
    engine.Time().SetTimeScale(GetParam().timeScale);
    animator->CrossFade("Up", 0.5f);
    Run(GetParam().seconds);
    EXPECT_NEAR(probe->A, GetParam().expected, 0.01);
}

// At half speed 0.5 real seconds are 0.25 of game time, half the fade, so A is 5. 1.01 seconds
// round to 61 frames, about 0.508 of game time, just past the end. With time stopped the scaled
// clock never leaves 0, while the unscaled one finishes after 31 frames.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorClock,
    ::testing::Values(Clock{"HalfSpeedIsHalfwayAfterTheFadeTime", 0.5f, AnimatorUpdateMode::Normal, 0.5, 5},
                      Clock{"HalfSpeedTakesTwiceAsLong", 0.5f, AnimatorUpdateMode::Normal, 1.01, 10},
                      Clock{"StoppedTimeHoldsTheBlend", 0.0f, AnimatorUpdateMode::Normal, 1, 0},
                      Clock{"UnscaledIgnoresTheTimeScale", 0.0f, AnimatorUpdateMode::UnscaledTime, 0.51, 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorScene, AnUnknownStateChangesNothing) {
    Spawn();
    // A fade of length 0 switches straight to Up, so the refused calls below start from a settled
    // pose.
    animator->CrossFade("Up", 0);
    Run(0.1);
    SetLogQuiet(true);
    animator->CrossFade("Dance", 0.1f);
    animator->CrossFade("Kick", 0.1f, 0);  // there, but on another layer
    Run(0.5);
    EXPECT_TRUE(animator->IsInState("Up"));
    // The name was asked for on layer 0 only; layer 1 has played its own Kick all along.
    EXPECT_TRUE(animator->IsInState("Kick", 1));
    EXPECT_EQ(probe->A, 10);
}

struct Playhead {
    const char* state;
    double seconds;
    float expected;
};

class AnimatorPlayhead : public AnimatorScene, public ::testing::WithParamInterface<Playhead> {};

TEST_P(AnimatorPlayhead, LoopingClipsWrapAndOthersHoldTheirEnd) {
    Spawn();
    animator->CrossFade(GetParam().state, 0);
    Run(GetParam().seconds);
    EXPECT_NEAR(probe->A, GetParam().expected, 0.01);
}

// Wave wraps after its one second: 3.75 seconds leave 0.75, which on a curve from 0 to 10 gives
// 7.5. Ramp at 1.25 seconds is past its end and holds 10.
INSTANTIATE_TEST_SUITE_P(Cases, AnimatorPlayhead,
                         ::testing::Values(Playhead{"Wave", 0.5, 5}, Playhead{"Wave", 1.25, 2.5},
                                           Playhead{"Wave", 3.75, 7.5}, Playhead{"Ramp", 0.5, 5},
                                           Playhead{"Ramp", 1.25, 10}),
                         [](const auto& info) {
                             // The states repeat and test names must be unique, so the case's
                             // index is added: the second case is WaveAt1.
                             return std::string(info.param.state) + "At" + std::to_string(info.index);
                         });

TEST_F(AnimatorScene, TheFadeLengthCountsInTheNewStatesOwnLengthAndSpeed) {
    Spawn();
    // Kick lasts 2 s played at speed 2: one second, so a 0.5 fade takes half a second.
    leg->A = 1;
    // No layer is named, yet Kick is found on the second one. The fade starts from the 1 set by
    // hand, and halfway to 7 is 4.
    animator->CrossFade("Kick", 0.5f);
    Run(0.25);
    EXPECT_NEAR(leg->A, 4, 0.01);
}

TEST_F(AnimatorScene, BadDataIsReportedAndAnimatesNothing) {
    // Has to exist before Spawn, since the missing clip is reported while the body is being built.
    const testsupport::LogCapture log;
    Write("anim/Probe.controller.json", R"({"layers": [{"name": "Base", "default": "Rest",
        "states": [{"name": "Rest", "clip": "Missing"}]}]})");
    Spawn();
    EXPECT_NE(log.Errors().find("anim/Missing.clip.json"), std::string::npos) << log.Errors();
    // The layer is left without any state, so the cross-fade below has nothing to go to and A
    // keeps the template's 3.
    EXPECT_EQ(animator->GetCurrentStateName(), "");
    animator->CrossFade("Rest", 0.1f);
    Run(0.2);
    EXPECT_EQ(probe->A, 3);
}

TEST_F(AnimatorScene, CurvesOnFieldsThatCannotBeAnimatedAreSkipped) {
    SetLogQuiet(true);
    // The first three curves name an int field, a child that does not exist and an unknown
    // component. The fourth is sound, and B reaching 4 shows that bad curves are dropped one by
    // one, not with their whole clip.
    Write("anim/Rest.clip.json", R"({"length": 1, "curves": [
        {"component": "AnimProbe", "field": "Count", "keys": [[0, 4]]},
        {"path": "Arm", "component": "AnimProbe", "field": "A", "keys": [[0, 4]]},
        {"component": "Nothing", "field": "A", "keys": [[0, 4]]},
        {"component": "AnimProbe", "field": "B", "keys": [[0, 4]]}]})");
    Spawn();
    EXPECT_EQ(probe->Count, 0);
    EXPECT_EQ(probe->B, 4);
}

TEST_F(AnimatorScene, ALimbDestroyedUnderTheAnimationIsQuietlyLeftOut) {
    Spawn();
    body->Find("Leg")->Destroy();
    // Destroy takes effect at the end of a frame, so the leg has to be gone before the fade
    // begins. From here on `leg` dangles, and only the body's probe is read.
    Run(0.1);
    animator->CrossFade("Up", 0.5f);
    Run(1);
    EXPECT_EQ(probe->A, 10);
}

TEST(ShippedAnimations, EveryControllerAndItsClipsLoad) {
    AssetDatabase assets;
    int controllers = 0;
    for (const std::string& file : assets.Roots().List("anim", ".json")) {
        const std::string name = fs::path(file).filename().string();
        const std::string suffix = ".controller.json";
        // Clips lie in the same folder and end in .json too. Load takes the bare name:
        // Probe.controller.json is asked for as Probe.
        if (!name.ends_with(suffix)) continue;
        ++controllers;
        EXPECT_NO_THROW(assets.Load<AnimatorController>(name.substr(0, name.size() - suffix.size()))) << file;
    }
    // With an empty list the loop would check nothing and the test would pass.
    EXPECT_GT(controllers, 0);
}

}  // namespace
}  // namespace ka
