/*
 * Drives an Engine frame by frame and checks when components get their lifecycle calls and how the
 * clock deals out fixed steps. In the lifecycle tests LifeProbe writes its calls to one journal
 * shared by the whole process, and Take empties it, so an expectation sees just what happened
 * since the last one. The clock tests count steps with a component instead and compare them with
 * the game time that has passed. Frames are mostly 1/60 s against a default step of 0.02 s, so the
 * first frame of a new engine has no step due.
 */
#include <gtest/gtest.h>

#include "Journal.h"
#include "engine/core/Engine.h"
#include "engine/core/Engine.h"

namespace ka::test {
namespace {

using Events = std::vector<std::string>;

class Lifecycle : public ::testing::Test {
protected:
    // The journal outlives the fixture, so entries from an earlier test would otherwise turn up in
    // this one's first Take.
    void SetUp() override { Journal().clear(); }
    // Swapping hands over the entries and leaves the journal empty in one go.
    Events Take() {
        Events out;
        out.swap(Journal());
        return out;
    }
    Engine engine;
};

// Adds a probe on a fresh object during its first Update only.
class Spawner : public Component {
protected:
    // The new probe is added in the middle of a frame, while the engine is calling Update. The
    // flag keeps later frames from adding more.
    void Update() override {
        if (spawned) return;
        spawned = true;
        Context().CreateObject("Late")->AddComponent<LifeProbe>();
    }
    bool spawned = false;
};

TEST_F(Lifecycle, RunsEveryCallInOrderFromCreationToDestruction) {
    SceneObject* a = engine.CreateObject("A");
    a->AddComponent<LifeProbe>();
    // Both calls come from AddComponent itself, before any frame has run; Start waits for the
    // first frame.
    EXPECT_EQ(Take(), (Events{"A:Awake", "A:OnEnable"}));

    engine.Frame(1 / 60.f);  // 1/60 of game time: no fixed step is due yet
    EXPECT_EQ(Take(), (Events{"A:Start", "A:Update", "A:LateUpdate"}));
    // Two frames make 0.0333 s, enough for one step of 0.02 s, with 0.0133 s carried over. Fixed
    // steps run before Update.
    engine.Frame(1 / 60.f);
    EXPECT_EQ(Take(), (Events{"A:FixedUpdate", "A:Update", "A:LateUpdate"}));

    a->Destroy();
    EXPECT_TRUE(Take().empty()) << "destruction waits for the end of the frame";
    // A step would be due here too (0.0133 + 0.0167 = 0.03 s), so the missing FixedUpdate shows
    // that an object marked for destruction is passed over.
    engine.Frame(1 / 60.f);
    EXPECT_EQ(Take(), (Events{"A:OnDisable", "A:OnDestroy"}))
        << "an object being destroyed gets no more updates, then goes at the end of the frame";
}

TEST_F(Lifecycle, InactiveObjectIsWokenOnlyWhenActivated) {
    SceneObject* a = engine.CreateObject("A");
    // The object must be inactive before the probe is added; on an active one Awake and OnEnable
    // would run at once.
    a->SetActive(false);
    a->AddComponent<LifeProbe>()->logUpdates = false;
    engine.Frame(1 / 60.f);
    engine.Frame(1 / 60.f);
    EXPECT_TRUE(Take().empty());

    a->SetActive(true);
    EXPECT_EQ(Take(), (Events{"A:Awake", "A:OnEnable"}));
    engine.Frame(1 / 60.f);
    EXPECT_EQ(Take(), (Events{"A:Start"}));
}

TEST_F(Lifecycle, ActivatingATreeWakesEveryObjectBeforeAnyIsEnabled) {
    // The same guarantee as for a tree attached active: OnEnable may rely on its neighbours' Awake.
    SceneObject* parent = engine.CreateObject("P");
    // The child is active itself but has an inactive parent, which is enough to hold back its
    // Awake as well.
    parent->SetActive(false);
    SceneObject* child = engine.CreateObject("C", parent);
    parent->AddComponent<LifeProbe>()->logUpdates = false;
    child->AddComponent<LifeProbe>()->logUpdates = false;
    EXPECT_TRUE(Take().empty());

    parent->SetActive(true);
    EXPECT_EQ(Take(), (Events{"P:Awake", "C:Awake", "P:OnEnable", "C:OnEnable"}));
}

TEST_F(Lifecycle, SetActiveTogglesTheWholeSubtree) {
    SceneObject* root = engine.CreateObject("R");
    SceneObject* mid = engine.CreateObject("M", root);
    SceneObject* leaf = engine.CreateObject("L", mid);
    for (SceneObject* o : {root, mid, leaf}) o->AddComponent<LifeProbe>()->logUpdates = false;
    engine.Frame(1 / 60.f);
    // Throws away the calls of the setup. The frame before it has already given the probes their
    // Start, so one turning up later would be a repeat.
    Take();

    root->SetActive(false);
    EXPECT_EQ(Take(), (Events{"R:OnDisable", "M:OnDisable", "L:OnDisable"}));
    // ActiveSelf is the object's own switch; ActiveInHierarchy also needs its ancestors to be on.
    EXPECT_FALSE(leaf->ActiveInHierarchy());
    EXPECT_TRUE(leaf->ActiveSelf());

    leaf->SetActive(false);  // stays off when its ancestors come back
    root->SetActive(true);
    EXPECT_EQ(Take(), (Events{"R:OnEnable", "M:OnEnable"}));
    EXPECT_FALSE(leaf->ActiveInHierarchy());
    engine.Frame(1 / 60.f);
    EXPECT_TRUE(Take().empty()) << "nothing is started twice";

    leaf->SetActive(true);
    EXPECT_EQ(Take(), (Events{"L:OnEnable"}));
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    engine.CreateObject("S")->AddComponent<Spawner>();
    engine.Frame(1 / 60.f);
    // The probe wakes inside the running frame but gets neither Start nor LateUpdate in it,
    // although LateUpdate comes after the Update that added it.
    EXPECT_EQ(Take(), (Events{"Late:Awake", "Late:OnEnable"}));
    engine.Frame(1 / 60.f);
    EXPECT_EQ(Take(), (Events{"Late:Start", "Late:FixedUpdate", "Late:Update", "Late:LateUpdate"}));
}

// Counts fixed steps and checks the clock they see.
class StepCounter : public Component {
public:
    int steps = 0;
    float seenDelta = 0;

protected:
    void FixedUpdate() override {
        ++steps;
        // Read during the step, because DeltaTime is back to the scaled frame time once the steps
        // are over.
        seenDelta = Context().Time().DeltaTime();
    }
};

// One setting of the clock. The expected count is frames / 60 * timeScale / fixedStep: 60 frames
// at half speed make 0.5 s, which is 25 steps of 0.02 s.
struct StepCase {
    float fixedStep;
    float timeScale;
    int frames;
    int expectedSteps;
};

class FixedSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedSteps, FollowTheAccumulatedGameTime) {
    const StepCase c = GetParam();
    Engine engine;
    engine.Time().SetFixedDeltaTime(c.fixedStep);
    engine.Time().SetTimeScale(c.timeScale);
    auto* counter = engine.CreateObject("Clock")->AddComponent<StepCounter>();
    // Several cases end right on a step: 6 frames are 0.1 s, exactly five steps. The engine's sum
    // must not lose the last one to rounding.
    for (int i = 0; i < c.frames; ++i) engine.Frame(1 / 60.f);
    EXPECT_EQ(counter->steps, c.expectedSteps);
    // With time scale 0 no step runs, so seenDelta was never set.
    if (c.expectedSteps > 0) {
        EXPECT_FLOAT_EQ(counter->seenDelta, c.fixedStep) << "DeltaTime inside a step is the step";
    }
    EXPECT_FLOAT_EQ(engine.Time().DeltaTime(), 1 / 60.f * c.timeScale) << "outside the steps it is the scaled frame";
}

INSTANTIATE_TEST_SUITE_P(Clock, FixedSteps,
                         ::testing::Values(StepCase{0.02f, 1, 6, 5}, StepCase{0.02f, 1, 60, 50},
                                           StepCase{0.01f, 1, 60, 100}, StepCase{0.05f, 1, 60, 20},
                                           StepCase{0.02f, 0.5f, 60, 25}, StepCase{0.02f, 0, 60, 0}));

TEST(FixedStepCap, DropsTheBacklogOfASlowFrame) {
    Engine engine;
    engine.Time().SetMaxStepsPerFrame(4);
    auto* counter = engine.CreateObject("Clock")->AddComponent<StepCounter>();
    engine.Frame(1.0f);  // fifty steps' worth
    // 4 of the 50 steps run and the other 46 are dropped. The next frame adds just 0.0167 s, too
    // little for a step; the one after makes 0.0333 s and gives the fifth. A kept backlog would
    // have given four more at once.
    EXPECT_EQ(counter->steps, 4);
    engine.Frame(1 / 60.f);
    EXPECT_EQ(counter->steps, 4) << "the rest of the slow frame must not be made up later";
    engine.Frame(1 / 60.f);
    EXPECT_EQ(counter->steps, 5);
}

TEST(Clock, TimeScaleSlowsGameTimeButNotUnscaledTime) {
    Engine engine;
    engine.Time().SetTimeScale(0.5f);
    for (int i = 0; i < 30; ++i) engine.Frame(1 / 60.f);
    EXPECT_FLOAT_EQ(engine.Time().DeltaTime(), 1 / 120.f);
    EXPECT_FLOAT_EQ(engine.Time().UnscaledDeltaTime(), 1 / 60.f);
    // 30 frames of 1/60 s are 0.5 s of real time and, at half speed, 0.25 s of game time.
    EXPECT_NEAR(engine.Time().GameTime(), 0.25, 1e-5);
    EXPECT_NEAR(engine.Time().UnscaledTime(), 0.5, 1e-5);
    EXPECT_EQ(engine.Time().FrameCount(), 30u);
    engine.Time().SetTimeScale(-1);
    EXPECT_EQ(engine.Time().TimeScale(), 0) << "time never runs backwards";
}

// The first engine changes its clock and is gone before the second is made, so settings kept in
// anything static would show up here.
TEST(Clock, EachEngineStartsItsOwnClock) {
    {
        Engine first;
        first.Time().SetTimeScale(3);
        first.Time().SetFixedDeltaTime(0.1f);
        first.Frame(1 / 60.f);
    }
    Engine second;
    EXPECT_EQ(second.Time().TimeScale(), 1);
    EXPECT_FLOAT_EQ(second.Time().FixedDeltaTime(), 0.02f);
    EXPECT_EQ(second.Time().FrameCount(), 0u);
    EXPECT_EQ(second.Time().GameTime(), 0);
}

}  // namespace
}  // namespace ka::test
