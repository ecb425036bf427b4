// The router through real fingers: which controller each touch reaches, the hold that starts a box
// selection, the double tap that opens the item menu, and the second finger's rules.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/reflection/Register.h"
#include "game/input/CameraController.h"
#include "game/input/GrabController.h"
#include "game/input/InputController.h"
#include "game/input/SelectController.h"
#include "game/input/SpawnController.h"
#include "game/items/Item.h"
#include "game/ui/ItemMenu.h"
#include "support/GameTest.h"

namespace game {

// Every call a controller receives, in order, as "Camera.StartTouch".
std::vector<std::string> calls;

// Each override only appends to the log and does not call its base class, so a touch routed to a
// recorder leaves no effect but its log entry. Name has to be a string literal: the compiler joins
// it to the adjacent literal, so "Grab" and ".EndTouch" become "Grab.EndTouch".
#define RECORD_INPUTABLE(Name)                                                                           \
    void StartTouch(glm::vec2) override { calls.push_back(Name ".StartTouch"); }                      \
    void TickTouch(glm::vec2) override { calls.push_back(Name ".TickTouch"); }                        \
    void EndTouch(glm::vec2) override { calls.push_back(Name ".EndTouch"); }                          \
    void StartDoubleTouch(glm::vec2, glm::vec2) override { calls.push_back(Name ".StartDoubleTouch"); } \
    void TickDoubleTouch(glm::vec2, glm::vec2) override { calls.push_back(Name ".TickDoubleTouch"); }   \
    void EndDoubleTouch(glm::vec2, glm::vec2) override { calls.push_back(Name ".EndDoubleTouch"); }

// Deriving from the real controller lets the recorder be registered as a CameraController, so the
// router under test drives it without knowing the difference.
class RecordingCamera : public CameraController {
public:
    RECORD_INPUTABLE("Camera")
};
class RecordingGrab : public GrabController {
public:
    RECORD_INPUTABLE("Grab")
};
class RecordingSelect : public SelectController {
public:
    RECORD_INPUTABLE("Select")
};
class RecordingSpawn : public SpawnController {
public:
    RECORD_INPUTABLE("Spawn")
};

// The least that makes Item concrete: neither active nor rotating, with an Activate that does
// nothing, so an item here contributes only its presence and its colliders.
class RouterTestItem : public Item {
public:
    bool IsActive() const override { return false; }
    bool IsRotationActive() const override { return false; }
    void Activate() override {}
};

namespace {

// Screen points of the test scene's interface (1280x720, origin lower-left).
constexpr glm::vec2 itemButton{60, 60};
// An interface element that is neither an inventory button nor the item menu; a touch here drives
// no controller, yet it closes an open menu.
constexpr glm::vec2 plainPanel{1220, 60};
constexpr glm::vec2 menuPanel{640, 680};
// World points of its colliders and of empty space.
constexpr glm::vec2 box{0, 0};
constexpr glm::vec2 closeButton{3, 0};
// A collider on layer 9. Touches treat this point like empty space, which is why its route leads
// to the camera.
constexpr glm::vec2 scenery{-3, 0};
constexpr glm::vec2 empty{2, 3};

class InputControllerTest : public testsupport::GameTest {
protected:
    // The router's test scene names these in place of the game's controllers.
    void TestTypes(ka::TypeRegistry& types) const override {
        ka::RegisterComponent<game::RecordingCamera, game::CameraController>(types, "RecordingCamera");
        ka::RegisterComponent<game::RecordingGrab, game::GrabController>(types, "RecordingGrab");
        ka::RegisterComponent<game::RecordingSelect, game::SelectController>(types, "RecordingSelect");
        ka::RegisterComponent<game::RecordingSpawn, game::SpawnController>(types, "RecordingSpawn");
        ka::RegisterComponent<game::RouterTestItem, game::Item>(types, "RouterTestItem");
    }
    std::filesystem::path Overlay() const override { return KA_TEST_DIR "/game/input/assets"; }

    // The log is a global that outlives each fixture, so it is cleared here, after the two opening
    // frames, to drop entries left by an earlier test or by the scene's start.
    void SetUp() override {
        GameTest::SetUp();
        Load("RouterTest");
        Frames(2);
        calls.clear();
    }

    bool Called(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
    size_t Count(const std::string& call) const { return static_cast<size_t>(std::count(calls.begin(), calls.end(), call)); }
    ItemMenu& Menu() { return *Context().Find("Screen")->GetComponent<ItemMenu>(); }
    InputController& Router() { return *Context().Find("Controllers")->GetComponent<InputController>(); }

    // Frames run both after the press and after the lift, so the router sees each as a separate
    // event, and no finger is left down on return.
    void Tap(glm::vec2 world) {
        Down(0, world);
        Frames(2);
        Up(0);
        Frames(2);
    }
    // The second press comes four frames after the first, which is close enough to count as a
    // double tap.
    void DoubleTap(glm::vec2 world) {
        Tap(world);
        Tap(world);
    }
};

// One row of the routing table. The point is in screen pixels when screenPoint is set and in world
// units otherwise.
struct Route {
    const char* name;
    bool screenPoint;
    glm::vec2 point;
    const char* controller;  // "" when the touch drives nothing
};

TEST_F(InputControllerTest, EachFirstTouchReachesTheControllerOfItsRow) {
    const Route routes[] = {
        {"inventory button", true, itemButton, "Spawn"},
        {"other interface element", true, plainPanel, ""},
        {"collider", false, box, "Grab"},
        {"empty scene", false, empty, "Camera"},
        {"collider on layer 9 counts as empty", false, scenery, "Camera"},
    };
    // All rows share one loaded scene, so each clears the log first and lifts its finger before
    // the next begins.
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        calls.clear();
        if (route.screenPoint) TouchScreen(0, ka::TouchPhase::Down, route.point);
        else Down(0, route.point);
        Frames(3);
        Up(0);
        Frames(1);
        const std::string c = route.controller;
        if (c.empty()) {
            // The streamed message is evaluated only when the expectation fails, so front() is
            // never called on an empty log.
            EXPECT_TRUE(calls.empty()) << calls.front();
            continue;
        }
        // Has to be an ASSERT: front() and back() below are undefined on an empty vector.
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.front(), c + ".StartTouch");
        EXPECT_GE(Count(c + ".TickTouch"), 2u);
        EXPECT_EQ(calls.back(), c + ".EndTouch");
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: it fails if any other controller received even one call.
        for (const auto& call : calls) EXPECT_EQ(call.rfind(c + ".", 0), 0u) << call;
    }
}

TEST_F(InputControllerTest, HoldOnEmptySpaceHandsTheTouchToTheBoxSelection) {
    Down(0, empty);
    // The two waits bracket the hold time: nothing after 0.9 s, handed over by 1.1 s.
    Seconds(0.9f);
    EXPECT_FALSE(Called("Select.StartTouch"));
    Seconds(0.2f);
    ASSERT_TRUE(Called("Select.StartTouch"));
    // Dropping the entries up to the handover makes the tick count exact: two held frames, two
    // ticks.
    calls.clear();
    Frames(2);
    Up(0);
    Frames(1);
    EXPECT_EQ(Count("Select.TickTouch"), 2u);
    EXPECT_EQ(calls.back(), "Select.EndTouch");
    EXPECT_FALSE(Called("Camera.EndTouch")) << "the camera is not told the touch went elsewhere";
}

TEST_F(InputControllerTest, HoldStartsNoSelectionOnceTheCameraTravelledHalfAUnit) {
    struct Case {
        float travel;
        bool selects;
    };
    // The values sit on either side of the limit: 0.45 still selects, while exactly 0.5 already
    // refuses.
    for (const Case c : {Case{0.45f, true}, Case{0.5f, false}, Case{2.0f, false}}) {
        SCOPED_TRACE(c.travel);
        calls.clear();
        ka::Transform& camera = Context().Find("Main Camera")->GetTransform();
        // A copy, not a reference, so the camera can be put back at the end of the case and every
        // case starts from the same view.
        const glm::vec3 start = camera.Position();
        Down(0, empty);
        Frames(10);
        // The recording camera does not pan, so the test moves the transform itself, in the middle
        // of the hold.
        camera.SetPosition(start + glm::vec3(c.travel, 0, 0));  // as a pan or a follow would
        Seconds(1.0f);
        EXPECT_EQ(Called("Select.StartTouch"), c.selects);
        Up(0);
        Frames(2);
        camera.SetPosition(start);
    }
}

// Both holds last 1.2 s, longer than the hold that starts a selection on empty space. The log is
// not cleared between them, so the single check at the end covers both.
TEST_F(InputControllerTest, HoldOnAnItemOrTheInventoryStartsNoSelection) {
    Down(0, box);
    Seconds(1.2f);
    Up(0);
    TouchScreen(0, ka::TouchPhase::Down, itemButton);
    Seconds(1.2f);
    Up(0);
    Frames(1);
    EXPECT_FALSE(Called("Select.StartTouch"));
}

// The points that must open nothing come first, because a menu opened by the box would still be
// showing when they were checked.
TEST_F(InputControllerTest, DoubleTapOpensTheMenuOnlyOnAnItemReachedByTheRay) {
    DoubleTap(closeButton);
    EXPECT_FALSE(Menu().IsOpenItemMenu()) << "a connection's close button opens nothing";
    DoubleTap(scenery);
    EXPECT_FALSE(Menu().IsOpenItemMenu()) << "layer 9 is invisible to the touch ray";
    DoubleTap(empty);
    EXPECT_FALSE(Menu().IsOpenItemMenu());
    DoubleTap(box);
    ASSERT_TRUE(Menu().IsOpenItemMenu());
    EXPECT_EQ(&Menu().CurrentItem()->Object(), Context().Find("Box"));
    EXPECT_FALSE(Called("Select.StartTouch"));
}

TEST_F(InputControllerTest, TheMenuStaysOpenUnderItsOwnPanelAndClosesElsewhere) {
    struct Case {
        const char* name;
        bool screenPoint;
        glm::vec2 point;
        bool staysOpen;
    };
    const Case cases[] = {
        {"its own panel", true, menuPanel, true},
        {"another interface element", true, plainPanel, false},
        {"the scene", false, empty, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DoubleTap(box);
        ASSERT_TRUE(Menu().IsOpenItemMenu());
        if (c.screenPoint) TouchScreen(0, ka::TouchPhase::Down, c.point);
        else Down(0, c.point);
        // The finger is still down when the menu is checked, so it is the press that closes it,
        // not the lift.
        Frames(2);
        EXPECT_EQ(Menu().IsOpenItemMenu(), c.staysOpen);
        Up(0);
        Seconds(0.5f);  // past the double-tap window, so the next case starts afresh
        // The first case leaves the menu open; hiding it makes the next ASSERT prove that its own
        // double tap opened the menu.
        Menu().HideMenuItem();
    }
}

TEST_F(InputControllerTest, ASecondFingerOverTheInterfaceIsIgnoredButItsLiftStillEndsTheDoubleTouch) {
    Down(0, empty);
    Frames(2);
    TouchScreen(1, ka::TouchPhase::Down, plainPanel);
    Frames(3);
    EXPECT_FALSE(Called("Camera.StartDoubleTouch"));
    EXPECT_FALSE(Called("Camera.TickDoubleTouch"));
    // From here the log holds only the frame of the lift, in which the camera gets both the end of
    // the double touch and a tick for the remaining finger.
    calls.clear();
    Up(1);
    Frames(1);
    EXPECT_TRUE(Called("Camera.EndDoubleTouch"));
    EXPECT_TRUE(Called("Camera.TickTouch")) << "the first finger still pans";
}

TEST_F(InputControllerTest, TwoFingersOnTheSceneTickTheDoubleTouch) {
    Down(0, empty);
    Frames(2);
    // The second finger lands on an item, yet the camera still gets the double touch: the first
    // finger alone chose the controller.
    Down(1, box);
    Frames(3);
    EXPECT_TRUE(Called("Camera.StartDoubleTouch"));
    EXPECT_GE(Count("Camera.TickDoubleTouch"), 2u);
    calls.clear();
    Up(1);
    Frames(2);
    EXPECT_EQ(calls.front(), "Camera.EndDoubleTouch");
    // Two frames give two ticks, so the frame that ends the double touch already ticks the single
    // touch as well.
    EXPECT_EQ(Count("Camera.TickTouch"), 2u);
}

// The finger that stays down is not promoted to first finger: once the first lifts, no controller
// is current and the second lift is not reported.
TEST_F(InputControllerTest, LiftingTheFirstFingerFirstEndsTheTouchAndTheSecondLiftReachesNoOne) {
    Down(0, box);
    Frames(2);
    Down(1, empty);
    Frames(2);
    Up(0);
    Frames(2);
    EXPECT_TRUE(Called("Grab.EndTouch"));
    calls.clear();
    Up(1);
    Frames(2);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Router().CurrentController(), nullptr);
}

}  // namespace
}  // namespace game
