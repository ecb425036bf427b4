/*
 * Drives tweens with hand-fed frames of a tenth of a second, so that the expected values can be
 * worked out in steps. The fixture's own tween reads and writes a plain float and counts its
 * completions, while the transform builders are tried on a real scene object. The frame that
 * starts a tween does not advance it, so a one-second tween ends on frame 11, not 10.
 */
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Engine.h"
#include "engine/core/scene/Transform.h"

namespace ka {
namespace {

class TweensTest : public ::testing::Test {
protected:

    // Frames of a tenth of a second until the tween ends; -1 if it is still running after `limit`.
    int FramesUntilDone(Tween tween, int limit = 1000) {
        for (int frame = 1; frame <= limit; ++frame) {
            engine.Frame(0.1f);
            if (!tween.IsActive()) return frame;
        }
        return -1;
    }

    // Stays above the members below, whose initialisers use it in order of declaration.
    Engine engine;
    Tweens& tweens = engine.Emplace<Tweens>();
    SceneObject* object = engine.CreateObject("Target");
    float value = 0;
    int completions = 0;

    // No start value is passed: the tween reads it through the getter, so a test sets `value`
    // before the tween starts.
    Tween ValueTween(float to, float duration) {
        return Tweens::To(*object, [this] { return value; }, [this](float v) { value = v; }, to, duration)
            .OnComplete([this] { ++completions; });
    }
};

TEST_F(TweensTest, DelayLoopsAndUnscaledTimeDecideWhenItEnds) {
    struct Case {
        const char* name;
        float delay;
        int loops;
        bool unscaled;
        float timeScale;
        int frames;  // of 0.1 s, counting the one that starts it
    };
    // Frames are one to start plus the whole time over the step. A delay of 0.5 and three loops
    // make 3.5 s: 1 + 3.5 / 0.1 = 36. At a time scale of 0.2 a step is 0.02 s: 1 + 3.5 / 0.02 =
    // 176. The delay is scaled like the rest and counts once, not per loop.
    const Case cases[] = {
        {"plain second", 0, 1, false, 1, 11},
        {"delay then one second", 0.5f, 1, false, 1, 16},
        {"three loops after a delay", 0.5f, 3, false, 1, 36},
        {"scaled time runs five times slower", 0.5f, 3, false, 0.2f, 176},
        {"unscaled time ignores the scale", 0.5f, 3, true, 0.2f, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.Time().SetTimeScale(c.timeScale);
        value = 0;
        completions = 0;
        Tween t = ValueTween(10, 1).SetDelay(c.delay).SetLoops(c.loops).SetUnscaled(c.unscaled).SetEase(Ease::Linear);
        EXPECT_NEAR(FramesUntilDone(t), c.frames, 1);  // sums of float steps may land a frame late
        EXPECT_FLOAT_EQ(value, 10);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweensTest, LoopsRestartFromTheStartValueAndInfiniteOnesNeverEnd) {
    Tween t = ValueTween(10, 1).SetLoops(-1).SetEase(Ease::Linear);
    engine.Frame(0.1f);  // starts
    for (int i = 0; i < 15; ++i) engine.Frame(0.1f);
    // Fifteen steps make 1.5 s: one whole loop and half of the second, which began at 0 again, so
    // 10 * 0.5.
    EXPECT_NEAR(value, 5, 1e-3);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(completions, 0);
}

TEST_F(TweensTest, ZeroDurationCompletesOnTheNextUpdate) {
    Tween t = ValueTween(3, 0);
    EXPECT_EQ(value, 0);
    engine.Frame(0.1f);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweensTest, KillStopsWithOrWithoutCompleting) {
    Tween quiet = ValueTween(10, 1);
    engine.Frame(0.1f);
    engine.Frame(0.1f);
    quiet.Kill();
    const float stopped = value;
    engine.Frame(0.1f);
    EXPECT_EQ(value, stopped);
    EXPECT_EQ(completions, 0);

    Tween finished = ValueTween(20, 1);
    engine.Frame(0.1f);
    finished.Kill(true);
    // Completing by Kill sets the end value at once, with no frame after it. The single completion
    // is this tween's, as the quiet one added none.
    EXPECT_EQ(value, 20);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweensTest, DestroyedTargetEndsTheTweenSilently) {
    Tween t = Tweens::Move(object->GetTransform(), {5, 0, 0}, 1).OnComplete([this] { ++completions; });
    engine.Frame(0.1f);
    engine.Frame(0.1f);
    object->Destroy();
    engine.Frame(0.1f);
    EXPECT_FALSE(t.IsActive());
    // Two more seconds run past the tween's one-second end, where a late completion would show.
    for (int i = 0; i < 20; ++i) engine.Frame(0.1f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweensTest, TransformBuildersReachTheirTargetsRotatingTheShortWay) {
    Transform& t = object->GetTransform();
    t.SetLocalAngle(170);
    Tweens::Rotate(t, -170, 1).SetEase(Ease::Linear);
    Tweens::ScaleX(t, 3, 1);
    Tweens::MoveLocal(t, {1, 2, 0}, 1).SetEase(Ease::OutBack);
    for (int i = 0; i < 6; ++i) engine.Frame(0.1f);
    // The first frame starts the tweens and five advance them: half of the 20 degrees from 170 to
    // 190, which is the same as -170, is 180. The angle may read as 180 or -180, hence the abs.
    EXPECT_NEAR(std::abs(t.LocalAngle()), 180, 1e-3);  // through 180, not back through 0
    for (int i = 0; i < 6; ++i) engine.Frame(0.1f);
    // Both readings of the final angle pass: 190 + 170 = 360 and -170 + 170 = 0 each leave a
    // remainder of 0.
    EXPECT_NEAR(std::remainder(t.LocalAngle() + 170, 360.0f), 0, 1e-3);
    EXPECT_NEAR(t.LocalScale().x, 3, 1e-5);
    EXPECT_NEAR(t.LocalScale().y, 1, 1e-5);
    EXPECT_NEAR(t.LocalPosition().y, 2, 1e-5);
}

TEST_F(TweensTest, EasesStartAtZeroAndEndAtOne) {
    for (const auto& [ease, name] : EnumNames<Ease>::Values) {
        SCOPED_TRACE(name);
        EXPECT_NEAR(Evaluate(ease, 0), 0, 1e-6);
        EXPECT_NEAR(Evaluate(ease, 1), 1, 1e-6);
    }
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1);  // overshoots
    EXPECT_GT(Evaluate(Ease::OutQuad, 0.5f), 0.5f);
}

}  // namespace
}  // namespace ka
