/*
 * Runs coroutines inside a real engine and checks when they resume, when they end and what ends
 * them. Each test starts coroutines of a host component, steps the engine in frames of 1/60 s and
 * reads the counters their bodies write: stage, ticks and finished. An endless coroutine never
 * reaches its last line, so its end is seen through a flag that a destructor in its frame sets.
 */
#include <gtest/gtest.h>

#include "engine/core/scene/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/time/Routine.h"
#include "engine/core/Engine.h"

namespace ka::test {
namespace {

// Sets a flag when the coroutine frame holding it is freed.
struct FreedFlag {
    bool* freed;
    ~FreedFlag() { *freed = true; }
};

class Host : public Component {
public:
    int stage = 0;
    int ticks = 0;
    int finished = 0;
    bool ready = false;

    // The waits resume inside engine.Frame, so stage turns 1 during a frame and not between
    // frames.
    Routine WaitGame(double seconds) {
        co_await Wait(seconds);
        stage = 1;
    }
    Routine WaitReal(double seconds) {
        co_await WaitUnscaled(seconds);
        stage = 1;
    }
    Routine Frames() {
        stage = 1;
        co_await NextFrame();
        stage = 2;
        co_await NextFrame();
        stage = 3;
    }
    Routine UntilReady() {
        co_await WaitUntil([this] { return ready; });
        stage = 1;
    }
    // Loops for ever, so its frame goes away only when something stops it. The first tick falls in
    // StartRoutine itself, before the first wait.
    Routine Ticker(bool* freed) {
        FreedFlag guard{freed};
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
    // Each link starts the next from inside a resumed routine; the fan starts several at once.
    Routine Chain(int left) {
        co_await NextFrame();
        if (left > 1) StartRoutine(Chain(left - 1));
        // The next link is already running while this one waits, so several links are alive at
        // once.
        co_await Wait(0.05);
        ++finished;
    }
    Routine Fan(int count) {
        co_await NextFrame();
        // The waits run from 0 s to 0.45 s. These routines set stage and leave finished alone, so
        // the fan adds just 1 to finished.
        for (int i = 0; i < count; ++i) StartRoutine(WaitGame(0.05 * i));
        ++finished;
    }
};

class Routines : public ::testing::Test {
protected:
    // Frames until the host's routine reaches stage 1.
    int FramesUntilDone(Host& host, int limit = 1000) {
        // Counts from 1, so the result is the number of frames run. The host must be a fresh one:
        // a stage left at 1 would give 1 whatever the wait.
        for (int frame = 1; frame <= limit; ++frame) {
            engine.Frame(1 / 60.f);
            if (host.stage == 1) return frame;
        }
        return -1;
    }
    Host& MakeHost() { return *engine.CreateObject("Host")->AddComponent<Host>(); }
    bool freed[2] = {};  // outlive the engine, which frees what is still running
    Engine engine;
};

TEST_F(Routines, WaitInGameTimeFollowsTheTimeScale) {
    Host& normal = MakeHost();
    normal.StartRoutine(normal.WaitGame(0.5));
    const int normalFrames = FramesUntilDone(normal);
    // 0.5 s at 60 frames a second is 30 frames; the slack of one allows for rounding in the summed
    // frame times.
    EXPECT_NEAR(normalFrames, 30, 1);

    engine.Time().SetTimeScale(0.5f);
    Host& slow = MakeHost();
    slow.StartRoutine(slow.WaitGame(0.5));
    // At half speed a frame adds 1/120 s of game time, so the same 0.5 s takes about 60 frames.
    EXPECT_NEAR(FramesUntilDone(slow), 2 * normalFrames, 1);

    engine.Time().SetTimeScale(0);
    Host& frozen = MakeHost();
    frozen.StartRoutine(frozen.WaitGame(0.1));
    // Game time stands still at scale 0, so the wait outlasts all 100 frames and the helper gives
    // -1.
    EXPECT_EQ(FramesUntilDone(frozen, 100), -1);
}

TEST_F(Routines, WaitUnscaledIgnoresTheTimeScale) {
    for (float scale : {1.0f, 0.5f, 0.0f}) {
        engine.Time().SetTimeScale(scale);
        Host& host = MakeHost();
        host.StartRoutine(host.WaitReal(0.5));
        EXPECT_NEAR(FramesUntilDone(host), 30, 1) << "time scale " << scale;
    }
}

TEST_F(Routines, NextFrameAndWaitUntil) {
    Host& frames = MakeHost();
    frames.StartRoutine(frames.Frames());
    EXPECT_EQ(frames.stage, 1) << "runs at once up to its first wait";
    engine.Frame(1 / 60.f);
    EXPECT_EQ(frames.stage, 2);
    engine.Frame(1 / 60.f);
    EXPECT_EQ(frames.stage, 3);

    Host& waiting = MakeHost();
    waiting.StartRoutine(waiting.UntilReady());
    for (int i = 0; i < 5; ++i) engine.Frame(1 / 60.f);
    EXPECT_EQ(waiting.stage, 0);
    waiting.ready = true;
    engine.Frame(1 / 60.f);
    EXPECT_EQ(waiting.stage, 1);

    Host& already = MakeHost();
    already.ready = true;
    already.StartRoutine(already.UntilReady());
    EXPECT_EQ(already.stage, 1) << "a condition that already holds does not wait";
    // The routines of all three hosts have run to their end, and ended ones are no longer counted.
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(Routines, StopByHandleLeavesTheOthersRunning) {
    Host& host = MakeHost();
    bool& firstFreed = freed[0];
    bool& secondFreed = freed[1];
    RoutineHandle first = host.StartRoutine(host.Ticker(&firstFreed));
    RoutineHandle second = host.StartRoutine(host.Ticker(&secondFreed));
    EXPECT_TRUE(host.IsRoutineRunning(first));
    engine.Frame(1 / 60.f);
    // Two tickers, each with one tick at its start and one in the frame, make 4.
    EXPECT_EQ(host.ticks, 4);

    host.StopRoutine(first);
    // The frame is freed within StopRoutine, with no engine frame in between.
    EXPECT_TRUE(firstFreed);
    EXPECT_FALSE(host.IsRoutineRunning(first));
    EXPECT_TRUE(host.IsRoutineRunning(second));
    engine.Frame(1 / 60.f);
    EXPECT_EQ(host.ticks, 5);
    host.StopRoutine(first);  // again: nothing happens
    host.StopAllRoutines();
    EXPECT_TRUE(secondFreed);
}

TEST_F(Routines, RoutineEndsWithItsOwner) {
    Host& host = MakeHost();
    Host& other = MakeHost();
    bool& hostFreed = freed[0];
    bool& otherFreed = freed[1];
    host.StartRoutine(host.Ticker(&hostFreed));
    other.StartRoutine(other.Ticker(&otherFreed));
    engine.Frame(1 / 60.f);

    host.Object().Destroy();
    engine.Frame(1 / 60.f);  // still alive during this frame, gone at its end
    EXPECT_TRUE(hostFreed);
    EXPECT_FALSE(otherFreed);
    for (int i = 0; i < 3; ++i) engine.Frame(1 / 60.f);
    EXPECT_EQ(engine.Routines().Count(), 1u);
    // One tick at the start, one in each of the two frames above and three in the loop: 6.
    EXPECT_EQ(other.ticks, 6);
}

TEST_F(Routines, RoutinesStartedFromInsideRoutines) {
    Host& host = MakeHost();
    host.StartRoutine(host.Chain(10));
    host.StartRoutine(host.Fan(10));
    // The longest wait of the fan is 0.45 s, about 27 frames, so 120 leaves ample room and still
    // ends the loop if a routine hangs.
    for (int i = 0; i < 120 && engine.Routines().Count() > 0; ++i) engine.Frame(1 / 60.f);
    EXPECT_EQ(host.finished, 11) << "ten links of the chain and the fan itself";
    EXPECT_EQ(engine.Routines().Count(), 0u);
    EXPECT_EQ(host.stage, 1) << "the fan's routines ran too";
}

}  // namespace
}  // namespace ka::test
