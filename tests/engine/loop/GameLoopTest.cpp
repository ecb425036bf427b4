/*
 * Drives an engine through GameLoop and counts frames to pin down when a run ends: at its frame
 * limit, when its condition holds, on a quit from the scene or on a process signal.
 */
#include <gtest/gtest.h>

#include <csignal>

#include "engine/core/scene/Component.h"
#include "engine/core/Engine.h"
#include "engine/loop/GameLoop.h"
#include "engine/loop/QuitSignals.h"

namespace ka::test {
namespace {

// Asks the engine to quit from inside a frame, as a window's close button does.
class Quitter : public Component {
public:
    int quitOnFrame = 3;

protected:
    void Update() override {
        // The frame count already includes the frame being updated, so a value of 3 matches during
        // the third frame.
        if (static_cast<int>(Context().Time().FrameCount()) == quitOnFrame) Context().RequestQuit();
    }
};

class Loop : public ::testing::Test {
protected:
    // Must stay declared before the loop, which is constructed from it.
    Engine engine;
    GameLoop loop{engine, 0.5f};
};

TEST_F(Loop, RunsFixedFramesUntilItsConditionOrItsLimit) {
    EXPECT_EQ(loop.RunFrames(4), 4);
    EXPECT_DOUBLE_EQ(engine.Time().GameTime(), 2.0) << "headless frames are all the fixed length";

    int asked = 0;
    EXPECT_EQ(loop.RunUntil([&] { return ++asked == 3; }, 10), LoopEnd::Done);
    // Four frames ran before; the third asking ends the run, so 4 + 2 = 6.
    EXPECT_EQ(engine.Time().FrameCount(), 6u) << "asked before each frame: two frames ran";

    engine.Time().SetTimeScale(0);
    const double until = engine.Time().GameTime() + 1;
    EXPECT_EQ(loop.RunUntil([&] { return engine.Time().GameTime() >= until; }, 100), LoopEnd::FrameLimit)
        << "game time stands still at time scale 0";
    EXPECT_EQ(engine.Time().FrameCount(), 106u);
    // The condition is asked even with a limit of 0, and being met takes precedence over the
    // limit.
    EXPECT_EQ(loop.RunUntil([] { return true; }, 0), LoopEnd::Done);
}

TEST_F(Loop, AQuitFromTheSceneEndsEveryWayOfRunningWithinAFrame) {
    engine.CreateObject("Quitter")->AddComponent<Quitter>();
    EXPECT_EQ(loop.RunFrames(100), 3) << "the frame that asks is the last";
    EXPECT_TRUE(loop.QuitRequested());
    EXPECT_FALSE(loop.Step());
    EXPECT_EQ(loop.RunUntil([] { return false; }, 100), LoopEnd::Quit);
    loop.Run();
    // Step, RunUntil and Run all came after the quit, and none of them ran another frame.
    EXPECT_EQ(engine.Time().FrameCount(), 3u);
}

TEST_F(Loop, SigtermAndSigintEndTheRunAtTheNextFrameWhileQuitSignalsListens) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        // A quit request stays with its engine, so the second signal needs a new one.
        Engine fresh;
        GameLoop run(fresh, 1 / 60.f);
        {
            // The inner scope ends the listening before the last check. Without a listener, the
            // raised signal would by default end the test process.
            const QuitSignals listening;
            EXPECT_EQ(run.RunFrames(2), 2);
            std::raise(signal);  // noted, not fatal
            EXPECT_TRUE(QuitSignals::Received());
            EXPECT_EQ(run.RunFrames(1000000), 0);
            EXPECT_TRUE(fresh.QuitRequested()) << "the signal became the engine's own quit";
        }
        EXPECT_FALSE(QuitSignals::Received()) << "forgotten once nobody listens";
    }
}

}  // namespace
}  // namespace ka::test
