/*
 * Drives pause, slow motion and the settings events through Game and reads the results back from
 * the engine's clock, physics world and camera. A paused simulation is in Script mode and a
 * running one in FixedUpdate. Slow motion scales the time scale and the fixed step by the same
 * factor, so the tests note the normal step before they touch anything. A changed setting reaches
 * the engine in two steps: the value is stored through Settings, then the matching bus event is
 * raised. The later tests check what a scene change or a destroyed Game leaves behind.
 */
#include "CoreFixture.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/EventBus.h"

namespace game {
namespace {

using SimulationControlTest = CoreTest;

ka::SimulationMode Mode(const ka::Engine& engine) { return engine.Get<ka::PhysicsWorld>().Mode(); }

TEST_F(SimulationControlTest, PauseThenSlowMotionThenPlayResumesSlowed) {
    const float step = Time().FixedDeltaTime();
    TheGame().OnClickStopPhysics();
    EXPECT_EQ(Mode(Context()), ka::SimulationMode::Script);
    // Clicked while paused, slow motion has to be remembered until the simulation runs again.
    TheGame().OnClickSlowMotion();
    TheGame().OnClickPlayPhysics();
    EXPECT_EQ(Mode(Context()), ka::SimulationMode::FixedUpdate);
    EXPECT_FLOAT_EQ(Time().TimeScale(), 0.25f);
    EXPECT_FLOAT_EQ(Time().FixedDeltaTime(), step * 0.25f);
    TheGame().OnClickSlowMotion();
    EXPECT_FLOAT_EQ(Time().TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time().FixedDeltaTime(), step);
}

TEST_F(SimulationControlTest, TheModeEventGoesOutBeforeTheModeChanges) {
    std::vector<std::pair<ka::SimulationMode, ka::SimulationMode>> seen;  // (payload, mode at that moment)
    auto* listener = Context().CreateObject("Listener");
    // The payload is the mode to come, while the world still reports the old one. A listener that
    // needs the new mode must take it from the payload, as the two expected pairs show.
    EventBus::Of(Context()).OnChangePhysicsMod.Add(listener, [&](ka::SimulationMode m) { seen.emplace_back(m, Mode(Context())); });
    TheGame().OnClickStopPhysics();
    TheGame().OnClickPlayPhysics();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(ka::SimulationMode::Script, ka::SimulationMode::FixedUpdate));
    EXPECT_EQ(seen[1], std::make_pair(ka::SimulationMode::FixedUpdate, ka::SimulationMode::Script));
}

TEST_F(SimulationControlTest, ANewSlowTimeScaleWaitsWhileSlowMotionIsOffAndAppliesAtOnceWhileOn) {
    const float step = Time().FixedDeltaTime();
    Settings::Instanse(Context())->SetScaleTime(0.5f);
    EventBus::Of(Context()).OnChangeScaleTime.Invoke();
    EXPECT_FLOAT_EQ(Time().TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time().FixedDeltaTime(), step);
    TheGame().OnClickSlowMotion();
    EXPECT_FLOAT_EQ(Time().TimeScale(), 0.5f);
    Settings::Instanse(Context())->SetScaleTime(0.2f);
    EventBus::Of(Context()).OnChangeScaleTime.Invoke();
    EXPECT_FLOAT_EQ(Time().TimeScale(), 0.2f);
    // The factor applies to the normal step, not to the one already slowed, which would give 0.5 ×
    // 0.2 = 0.1 of it.
    EXPECT_FLOAT_EQ(Time().FixedDeltaTime(), step * 0.2f);
}

TEST_F(SimulationControlTest, PostProcessingFollowsTheStoredSettingAtStartAndOnEveryChange) {
    EXPECT_TRUE(TheCamera().PostProcessing);
    Settings::Instanse(Context())->SetPostProcessing(false);
    EXPECT_TRUE(TheCamera().PostProcessing) << "nothing changes until the event";
    EventBus::Of(Context()).OnChangePP.Invoke();
    EXPECT_FALSE(TheCamera().PostProcessing);
    // TheCamera looks the camera up by name on each call, so after this load it gives the new
    // scene's camera.
    Load("CoreTestAgain");
    Frames(1);
    EXPECT_FALSE(TheCamera().PostProcessing) << "the next scene starts from the store";
}

// The clock and the physics outlive the scene; the Game that goes puts them back, so the next
// scene neither starts paused nor takes the slowed values for its normal ones.
TEST_F(SimulationControlTest, ASceneChangeWhilePausedInSlowMotionStartsTheNextSceneRunningAtFullSpeed) {
    const float normalStep = Time().FixedDeltaTime();
    TheGame().OnClickSlowMotion();
    TheGame().OnClickStopPhysics();
    Load("CoreTestAgain");
    Frames(1);
    EXPECT_EQ(Mode(Context()), ka::SimulationMode::FixedUpdate);
    EXPECT_FLOAT_EQ(Time().TimeScale(), 1);
    EXPECT_FLOAT_EQ(Time().FixedDeltaTime(), normalStep);
    // Slowing down again exposes a wrong starting point: had the slowed step been taken as normal,
    // this would give 0.25 × 0.25 = 0.0625 of the real one.
    TheGame().OnClickSlowMotion();
    EXPECT_FLOAT_EQ(Time().TimeScale(), 0.25f);
    EXPECT_FLOAT_EQ(Time().FixedDeltaTime(), normalStep * 0.25f);
}

TEST_F(SimulationControlTest, ADestroyedGameHearsNoMoreSettingsEvents) {
    TheGame().OnClickSlowMotion();
    Context().Find("Game")->Destroy();
    Frames(1);
    // Asserted because the last check also expects 1 and would prove nothing if the clock were
    // still slowed here.
    ASSERT_FLOAT_EQ(Time().TimeScale(), 1) << "the slow motion went with its Game";
    Settings::Instanse(Context())->SetScaleTime(0.6f);
    EventBus::Of(Context()).OnChangeScaleTime.Invoke();
    EXPECT_FLOAT_EQ(Time().TimeScale(), 1);
}

TEST_F(SimulationControlTest, BusListenersOfAnUnloadedSceneAreSkipped) {
    int calls = 0;
    auto* listener = Context().CreateObject("Listener");
    EventBus::Of(Context()).OnDestroySceneObject.Add(listener, [&](ka::SceneObject&) { ++calls; });
    auto* survivor = Context().CreateObject("Survivor");
    survivor->DontDestroyOnLoad();
    // The amounts 1 and 10 tell the listeners apart: a total of 10 means only the survivor was
    // called, 11 would mean both.
    EventBus::Of(Context()).OnDestroySceneObject.Add(survivor, [&](ka::SceneObject&) { calls += 10; });
    Load("CoreTestAgain");
    EventBus::Of(Context()).OnDestroySceneObject.Invoke(*survivor);
    EXPECT_EQ(calls, 10);
    EventBus::Of(Context()).OnDelete.Invoke();  // no listeners: no effect, no check first
}

}  // namespace
}  // namespace game
