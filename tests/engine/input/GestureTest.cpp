/*
 * Plays scripted finger movements through the TouchScene fixture and checks which gestures come
 * out, mainly by comparing the started, performed and canceled counts of each action. Touches are
 * injected first and take part in the frames run after them, so the number of frames between two
 * touches sets the length of a press or a gap. The first finger's press feeds a plain button, a
 * one-second hold and a double tap at once, so tests often check that one gesture performs while
 * the others do not. Where earlier notices would blur the result, a snapshot of the counts is
 * taken and later counts are compared with it.
 */
#include "TouchFixture.h"

#include <vector>

#include "engine/core/Engine.h"

namespace ka::testing {
namespace {

using Gestures = TouchScene;

TEST_F(Gestures, QuickDoubleTapPerformsTheMultiTapOnceAndNeverTheHold) {
    std::vector<std::string> interactions;
    Action("DoubleTap").Performed.Add([&](const InputCallbackContext& c) { interactions.push_back(c.Interaction()); });
    for (int tap = 0; tap < 2; ++tap) {
        Touch(0, TouchPhase::Down);
        Run(0.1);
        Touch(0, TouchPhase::Up);
        Run(0.1);
    }
    // Runs past the one-second hold time, so a hold left pending by either tap would show up as
    // performed.
    Run(2);

    // Both taps belong to one sequence, hence a single start. The hold begins anew with each press
    // and is canceled by each early lift, hence its two cancels.
    EXPECT_EQ(notices["DoubleTap"], (Notices{1, 1, 0}));
    EXPECT_EQ(interactions, std::vector<std::string>{"MultiTap"});
    EXPECT_EQ(notices["HoldTouch"].performed, 0);
    EXPECT_EQ(notices["HoldTouch"].canceled, 2);
    EXPECT_EQ(notices["FirstTouchPhased"], (Notices{2, 2, 2}));
}

// Two quick drags are not a double tap: a tap is a tap only while the finger stays within 20 px of
// where it came down (at 720 px on the shorter side; a finger is the same size on a bigger screen).
TEST_F(Gestures, ATapThatTravelsIsADragAndCountsForNoDoubleTap) {
    struct Case {
        glm::vec2 screen;
        float travel;
        int performed;
    };
    // The travel limit grows with the shorter side: at 1440 it is 20 * 1440 / 720 = 40 px, so 30
    // passes and 45 fails. The upright 720 by 1560 screen still has the 20 px limit, so 19 passes.
    for (const Case& c : {Case{{1280, 720}, 12, 1}, Case{{1280, 720}, 30, 0}, Case{{2560, 1440}, 30, 1},
                          Case{{2560, 1440}, 45, 0}, Case{{720, 1560}, 19, 1}}) {
        SCOPED_TRACE(c.travel);
        input.SetScreenSize(c.screen);
        // The cases share one scene and its counts keep growing, so each case is judged by the
        // difference.
        const int before = notices["DoubleTap"].performed;
        for (int tap = 0; tap < 2; ++tap) {
            Touch(0, TouchPhase::Down, {400, 300});
            // Each press lasts 4 frames and each gap 3, well inside the time limits, so only the
            // distance can make a case fail.
            Frames(2);
            Touch(0, TouchPhase::Move, {400 + c.travel, 300});
            Frames(2);
            Touch(0, TouchPhase::Up, {400 + c.travel, 300});
            Frames(3);
        }
        // Outlasts the 0.25 s gap, so an unfinished sequence cannot join the taps of the next
        // case.
        Run(1);
        EXPECT_EQ(notices["DoubleTap"].performed - before, c.performed);
    }
}

TEST_F(Gestures, AStillFingerPerformsTheHoldAfterOneSecondWhileThePressStaysStarted) {
    Touch(0, TouchPhase::Down);
    Run(0.9);
    EXPECT_EQ(notices["HoldTouch"], (Notices{1, 0, 0}));
    // 54 frames have run so far and this adds 7, making 61, one more than the 60 frames of the
    // hold time.
    Run(0.1 + 1.0 / 60);
    EXPECT_EQ(notices["HoldTouch"], (Notices{1, 1, 0}));
    EXPECT_EQ(notices["FirstTouchPhased"].canceled, 0);
    EXPECT_EQ(Action("FirstTouchPhased").Phase(), InputActionPhase::Performed);

    Run(2);  // at most once per press
    Touch(0, TouchPhase::Up);
    Frames(1);
    // Lifting after a performed hold still sends Canceled, so that notice marks the end of the
    // press and does not mean that the hold failed.
    EXPECT_EQ(notices["HoldTouch"], (Notices{1, 1, 1}));
    EXPECT_EQ(notices["DoubleTap"], (Notices{1, 0, 1}));  // held far too long for a tap
}

TEST_F(Gestures, AMovingFingerStillHolds) {
    Touch(0, TouchPhase::Down, {100, 100});
    // 70 frames are about 1.17 s, and the finger ends 345 px from where it came down. The travel
    // limit that spoils a tap does not apply to a hold.
    for (int i = 0; i < 70; ++i) {
        Touch(0, TouchPhase::Move, {100.0f + 5.0f * static_cast<float>(i), 100});
        Frames(1);
    }
    EXPECT_EQ(notices["HoldTouch"].performed, 1);
}

TEST_F(Gestures, ReleasingBeforeTheHoldTimeCancelsIt) {
    // A start value that no notice time can equal, so it survives only if Performed stays silent.
    double performedAt = -1;
    Action("HoldTouch").Performed.Add([&](const InputCallbackContext& c) { performedAt = c.Time(); });
    Touch(0, TouchPhase::Down);
    Run(0.5);
    Touch(0, TouchPhase::Up);
    // Brings the time since the press to 2 s, so a hold that kept counting after the lift would be
    // caught.
    Run(1.5);
    EXPECT_EQ(notices["HoldTouch"], (Notices{1, 0, 1}));
    EXPECT_EQ(performedAt, -1);
}

struct TapScript {
    const char* name;
    // All in seconds, which Run rounds to whole frames: a gap of 0.23 becomes 14 frames, or 0.233
    // s, just under the map's tapDelay of 0.25.
    double firstPress, gap, secondPress;
    int performed;
};

class TapTiming : public TouchScene, public ::testing::WithParamInterface<TapScript> {};

TEST_P(TapTiming, TwoTapsPerformOnlyWithinTheTapAndGapLimits) {
    const TapScript& script = GetParam();
    Touch(0, TouchPhase::Down);
    Run(script.firstPress);
    Touch(0, TouchPhase::Up);
    Run(script.gap);
    Touch(0, TouchPhase::Down);
    Run(script.secondPress);
    Touch(0, TouchPhase::Up);
    // Gives an unfinished sequence time to expire, which the balance of counts below relies on.
    Run(1);
    EXPECT_EQ(notices["DoubleTap"].performed, script.performed);
    EXPECT_EQ(notices["HoldTouch"].performed, 0);
    // Every sequence that began and did not perform is canceled: nothing is left hanging.
    const Notices& n = notices["DoubleTap"];
    EXPECT_EQ(n.started, n.performed + n.canceled);
}

INSTANTIATE_TEST_SUITE_P(Scripts, TapTiming,
                         ::testing::Values(TapScript{"Quick", 0.05, 0.1, 0.05, 1},
                                           TapScript{"GapJustInside", 0.1, 0.23, 0.1, 1},
                                           TapScript{"SecondTapTooLate", 0.1, 0.3, 0.1, 0},
                                           TapScript{"FirstTapTooLong", 0.3, 0.1, 0.1, 0},
                                           TapScript{"SecondTapTooLong", 0.1, 0.1, 0.3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Gestures, APressAndLiftWithinOneFrameStillCountsAsATap) {
    for (int tap = 0; tap < 2; ++tap) {
        // Both phases are injected before any frame runs. Each must be handled in turn, since
        // looking only at the final state of the frame would show a finger that was never down.
        Touch(0, TouchPhase::Down);
        Touch(0, TouchPhase::Up);
        Run(0.1);
    }
    EXPECT_EQ(notices["DoubleTap"].performed, 1);
    EXPECT_EQ(notices["FirstTouchPhased"], (Notices{2, 2, 2}));
}

TEST_F(Gestures, ASecondFingerNeverFeedsTheFirstFingersActions) {
    // The second finger stays the second after the first lifts, and then has the screen to itself.
    Touch(0, TouchPhase::Down, {100, 100});
    Touch(1, TouchPhase::Down, {600, 300});
    Run(0.5);
    Touch(0, TouchPhase::Up, {100, 100});
    Run(0.5);
    // A copy taken after the first finger has lifted, so its own cancels are already counted and
    // nothing may be added from here on.
    const std::map<std::string, Notices> before = notices;

    Touch(1, TouchPhase::Move, {650, 320});
    Run(1.5);  // a long hold
    Touch(1, TouchPhase::Up, {650, 320});
    for (int tap = 0; tap < 2; ++tap) {  // and a quick double tap
        Run(0.1);
        Touch(1, TouchPhase::Down, {600, 300});
        Run(0.1);
        Touch(1, TouchPhase::Up, {600, 300});
    }
    Run(1);

    for (const char* name : {"FirstTouchPhased", "HoldTouch", "DoubleTap", "FirstTouch", "FirstTouchDelta"})
        EXPECT_EQ(notices[name], before.at(name)) << name;
    // Three presses: the long one and the two taps.
    EXPECT_EQ(notices["SecondTouchPhased"], (Notices{3, 3, 3}));
    // Only the move from (600, 300) to (650, 320) counts. Coming down again at another place is
    // not a movement.
    EXPECT_EQ(notices["DoubleTouchDelta"].performed, 1);
    EXPECT_EQ(Action("FirstTouch").ReadValue<glm::vec2>(), glm::vec2(100, 100));
    EXPECT_EQ(Action("SecondTouch").ReadValue<glm::vec2>(), glm::vec2(600, 300));
}

TEST_F(Gestures, AFingerAlreadyDownIsReportedByValueActionsButStartsNoButton) {
    asset->Disable();
    Touch(0, TouchPhase::Down, {200, 150});
    Frames(1);
    const std::map<std::string, Notices> before = notices;

    glm::vec2 reported{0, 0};
    Action("FirstTouch").Performed.Add([&](const InputCallbackContext& c) { reported = c.ReadValue<glm::vec2>(); });
    asset->Enable(input);
    // The value that is already there is reported by a later frame, and only by actions with
    // initialStateCheck, such as FirstTouch.
    EXPECT_EQ(notices, before);  // nothing from inside Enable
    // Longer than the hold time, so a hold wrongly started by the finger already down would
    // perform here.
    Run(1.5);

    EXPECT_EQ(reported, glm::vec2(200, 150));
    EXPECT_EQ(notices["FirstTouch"].started, before.at("FirstTouch").started + 1);
    for (const char* name : {"FirstTouchPhased", "HoldTouch", "DoubleTap"})
        EXPECT_EQ(notices[name], before.at(name)) << name;

    // The held finger must lift; the next press is a fresh one.
    Touch(0, TouchPhase::Up, {200, 150});
    Frames(1);
    Touch(0, TouchPhase::Down, {200, 150});
    Frames(1);
    EXPECT_EQ(notices["FirstTouchPhased"].started, before.at("FirstTouchPhased").started + 1);
}

TEST_F(Gestures, DisablingMidHoldCancelsItAndStopsTheNotices) {
    Touch(0, TouchPhase::Down);
    Run(0.5);
    Action("HoldTouch").Disable();
    // No frame has run since Disable, so the cancel is sent from inside that call.
    EXPECT_EQ(notices["HoldTouch"], (Notices{1, 0, 1}));
    Run(1);
    EXPECT_EQ(notices["HoldTouch"], (Notices{1, 0, 1}));
    EXPECT_FALSE(Action("HoldTouch").Enabled());
    // One disabled action is enough for the map to count as not enabled.
    EXPECT_FALSE(asset->FindActionMap("Main")->Enabled());
}

TEST_F(Gestures, HoldTimingIgnoresTheTimeScale) {
    engine.Time().SetTimeScale(0.25f);
    Touch(0, TouchPhase::Down);
    // 63 frames are 1.05 s of real time but only about 0.26 s at a quarter of the speed, so a hold
    // measured in game time would not perform.
    Run(1.05);
    EXPECT_EQ(notices["HoldTouch"].performed, 1);
}

}  // namespace
}  // namespace ka::testing
