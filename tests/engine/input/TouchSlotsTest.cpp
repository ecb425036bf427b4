/*
 * Follows touches from their sources to the Touchscreen slots and the actions bound to them. The
 * first tests inject touches directly and check positions, per-frame deltas and notices. The
 * SdlEvents tests push mouse, finger and quit events into SDL's queue, which the next engine frame
 * reads, and check how pointers are given slots and how coordinates are turned over. The Letterbox
 * tests need no engine: they convert window points to screen points and back by arithmetic alone.
 */
#include "TouchFixture.h"

#include <SDL.h>

#include <vector>

namespace ka::testing {
namespace {

using TouchSlots = TouchScene;

TEST_F(TouchSlots, PressPositionAndDeltaPerSlotWithDeltasPerFrame) {
    Touch(0, TouchPhase::Down, {100, 100});
    Touch(1, TouchPhase::Down, {900, 500});
    Frames(1);
    Touch(0, TouchPhase::Move, {110, 104});
    Touch(0, TouchPhase::Move, {130, 110});
    Frames(1);

    // A reference to the live state, so the checks further down see what later frames have made of
    // it.
    const Touchscreen& screen = input.Screen();
    EXPECT_TRUE(screen.IsPressed(0));
    EXPECT_TRUE(screen.IsPressed(1));
    EXPECT_EQ(screen.Position(0), glm::vec2(130, 110));
    EXPECT_EQ(screen.Delta(0), glm::vec2(30, 10));  // both moves of the frame add up
    EXPECT_EQ(screen.Position(1), glm::vec2(900, 500));
    EXPECT_EQ(screen.Delta(1), glm::vec2(0, 0));
    EXPECT_EQ(Action("FirstTouchDelta").ReadValue<glm::vec2>(), glm::vec2(30, 10));
    EXPECT_EQ(Action("SecondTouchPhased").ReadValue<float>(), 1.0f);

    Frames(1);  // no movement this frame
    EXPECT_EQ(screen.Delta(0), glm::vec2(0, 0));
    // The moves bring the delta to (10, 4) and then (30, 10), which makes one start and two
    // performs. The frame without movement returns it to zero, which cancels.
    EXPECT_EQ(notices["FirstTouchDelta"], (Notices{1, 2, 1}));  // once per move, then back at rest

    // A lift can carry a new position, and that position is taken over.
    Touch(1, TouchPhase::Up, {905, 505});
    Frames(1);
    EXPECT_FALSE(screen.IsPressed(1));
    EXPECT_EQ(screen.Position(1), glm::vec2(905, 505));  // a lifted finger keeps its last place
    EXPECT_EQ(Action("SecondTouchPhased").ReadValue<float>(), 0.0f);
}

TEST_F(TouchSlots, AValueActionIsPerformedOnEveryChangeWithTheNewValue) {
    std::vector<glm::vec2> seen;
    Action("FirstTouch").Performed.Add([&](const InputCallbackContext& c) { seen.push_back(c.ReadValue<glm::vec2>()); });
    Touch(0, TouchPhase::Down, {10, 20});
    Touch(0, TouchPhase::Move, {15, 20});
    Frames(1);
    Touch(0, TouchPhase::Move, {15, 20});  // no change, no notice
    Touch(0, TouchPhase::Up, {40, 20});
    Frames(1);
    // Down and Move within one frame each give a notice with their own value, rather than one
    // notice with the last. The lift reports its new position too, and as the position then stays,
    // the action is not canceled.
    EXPECT_EQ(seen, (std::vector<glm::vec2>{{10, 20}, {15, 20}, {40, 20}}));
    EXPECT_EQ(notices["FirstTouch"].started, 1);
    EXPECT_EQ(notices["FirstTouch"].canceled, 0);
}

// Real SDL events through SDL's own queue, as the window would deliver them.
class SdlEvents : public TouchScene {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Discards events that were queued before this test, which the first frame would otherwise
        // read as input.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        TouchScene::SetUp();
    }
    // Balances the SDL_InitSubSystem in SetUp, since SDL counts the users of a subsystem.
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    // Coordinates are window pixels from the top left. SDL_PushEvent copies the event, so a local
    // variable is enough.
    static void Button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        SDL_PushEvent(&e);
    }
    static void Motion(int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
        SDL_PushEvent(&e);
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, with y growing downwards.
    static void Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }

    const Touchscreen& Screen() const { return input.Screen(); }
};

TEST_F(SdlEvents, TheMouseEmulatesTwoFingers) {
    // Mouse coordinates have a top-left origin; the screen's is the lower-left of a 720-high screen.
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 20);
    Motion(120, 20);
    Frames(1);
    EXPECT_TRUE(Screen().IsPressed(0));
    // Turned over: 720 - 20 = 700.
    EXPECT_EQ(Screen().Position(0), glm::vec2(120, 700));

    // While the left button is held, the right one puts finger 1 down at the cursor, and motion
    // then belongs to finger 1.
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 120, 20);
    Motion(200, 120);
    Frames(1);
    EXPECT_TRUE(Screen().IsPressed(1));
    EXPECT_EQ(Screen().Position(1), glm::vec2(200, 600));
    // From (120, 700), where the right button went down, to (200, 600).
    EXPECT_EQ(Screen().Delta(1), glm::vec2(80, -100));
    EXPECT_EQ(Screen().Position(0), glm::vec2(120, 700));  // finger 0 stays put

    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 200, 120);
    Motion(300, 20);
    Frames(1);
    EXPECT_FALSE(Screen().IsPressed(1));
    EXPECT_EQ(Screen().Position(0), glm::vec2(300, 700));  // the cursor has finger 0 again

    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 300, 20);
    Frames(1);
    EXPECT_FALSE(Screen().IsPressed(0));
    EXPECT_EQ(notices["FirstTouchPhased"], (Notices{1, 1, 1}));
    EXPECT_EQ(notices["SecondTouchPhased"], (Notices{1, 1, 1}));
}

TEST_F(SdlEvents, TheRightButtonAloneOrAMouseMadeUpFromTouchesDoesNothing) {
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 50, 50);
    Motion(60, 60);
    // SDL marks mouse events it made from touches, and touches it made from the mouse, with these
    // special ids. Accepting them would count one pointer twice.
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 50, SDL_TOUCH_MOUSEID);
    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
    Frames(1);
    EXPECT_FALSE(Screen().IsPressed(0));
    EXPECT_FALSE(Screen().IsPressed(1));
}

TEST_F(SdlEvents, FingersTakeSlotsInOrderOfArrivalAndKeepThem) {
    Finger(SDL_FINGERDOWN, 42, 0.25f, 0.25f);
    Finger(SDL_FINGERDOWN, 7, 0.75f, 0.5f);
    Finger(SDL_FINGERDOWN, 99, 0.1f, 0.1f);  // a third finger has no slot
    Frames(1);
    // On the 1280 by 720 screen: 0.25 * 1280 = 320, and (1 - 0.25) * 720 = 540.
    EXPECT_EQ(Screen().Position(0), glm::vec2(320, 540));
    EXPECT_EQ(Screen().Position(1), glm::vec2(960, 360));

    Finger(SDL_FINGERUP, 42, 0.25f, 0.25f);
    Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
    // Slot 0 is free by now, but a finger that got no slot when it came down does not gain one by
    // moving.
    Finger(SDL_FINGERMOTION, 99, 0.9f, 0.9f);
    Frames(1);
    EXPECT_FALSE(Screen().IsPressed(0));
    EXPECT_TRUE(Screen().IsPressed(1));  // the second finger stays the second
    EXPECT_EQ(Screen().Position(1), glm::vec2(640, 360));

    Finger(SDL_FINGERDOWN, 5, 0.0f, 1.0f);  // the free first slot goes to the next finger down
    Frames(1);
    EXPECT_TRUE(Screen().IsPressed(0));
    EXPECT_EQ(Screen().Position(0), glm::vec2(0, 0));
    // No cancel, because finger 7 has stayed down throughout.
    EXPECT_EQ(notices["SecondTouchPhased"], (Notices{1, 1, 0}));
}

TEST_F(SdlEvents, AQuitEventAsksTheEngineToQuit) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    // The event is only waiting in the queue; the request appears once a frame has read it.
    EXPECT_FALSE(engine.QuitRequested());
    Frames(1);
    EXPECT_TRUE(engine.QuitRequested());
}

struct WindowPoint {
    // The window's size, a point in it measured from the top left, and the expected point on the
    // screen measured from the lower left.
    glm::vec2 window, point, screen;
};

class Letterbox : public ::testing::TestWithParam<WindowPoint> {};

TEST_P(Letterbox, WindowPointsLandWhereTheRendererDrewTheScreen) {
    const ScreenMapping mapping;
    const glm::vec2 got = mapping.Map(GetParam().point, GetParam().window);
    EXPECT_NEAR(got.x, GetParam().screen.x, 1e-3);
    EXPECT_NEAR(got.y, GetParam().screen.y, 1e-3);
    // Back again: where a browser page finds an interface element in the window.
    const glm::vec2 back = mapping.Unmap(got, GetParam().window);
    EXPECT_NEAR(back.x, GetParam().point.x, 1e-3);
    EXPECT_NEAR(back.y, GetParam().point.y, 1e-3);
}

// The screen is scaled by the smaller of the two ratios and centred. A window of 1920 by 720 has
// scale 1 and bars of (1920 - 1280) / 2 = 320, so x = 100 becomes -220 and y = 100 becomes 720 -
// 100 = 620.
INSTANTIATE_TEST_SUITE_P(Windows, Letterbox,
                         ::testing::Values(WindowPoint{{1280, 720}, {0, 0}, {0, 720}},          // same size: flip only
                                           WindowPoint{{2560, 1440}, {640, 360}, {320, 540}},   // twice as big
                                           WindowPoint{{1920, 720}, {320, 720}, {0, 0}},        // bars left and right
                                           WindowPoint{{1280, 1000}, {1280, 140}, {1280, 720}}, // bars above and below
                                           WindowPoint{{1920, 720}, {100, 100}, {-220, 620}})); // on a bar: off screen

}  // namespace
}  // namespace ka::testing
