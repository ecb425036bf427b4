/*
 * Drives the shipped main menu and its maps in a running engine: elements are pressed by path,
 * simulated time passes, and then visibility, positions and the scene name are read. MainMenuTest
 * starts while the loading animation plays, and MenuPanelsTest waits it out so that the panels can
 * be used. The waits are fitted to the animations, landing in the middle of a movement or just
 * past its end, so a changed duration has to be carried over here. Changes of scene go through the
 * fade of SceneChanger, which refuses a second change while one runs.
 */
#include <string>
#include <vector>

#include "MenusFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/LinkOpener.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Game.h"
#include "support/LiveRef.h"

namespace game {
namespace {

// The shipped main menu, started as a launch starts it.
class MainMenuTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        Open("MainMenu");
    }
    // The path must exist, as the result is dereferenced unchecked. Inactive objects are found
    // too, which is what lets Shown answer false.
    ka::SceneObject& At(const std::string& path) { return *Context().Find("MainMenu/" + path); }
    bool Shown(const std::string& path) { return At(path).ActiveInHierarchy(); }
    float PageY(const std::string& page) { return At("RightPanel/" + page).GetComponent<ka::RectTransform>()->AnchoredPosition().y; }
    float CameraY() { return Context().Find("Main Camera")->GetTransform().Position().y; }
    void Click(const std::string& path) { ASSERT_TRUE(Press("MainMenu/" + path)) << path; }
    // A failed ASSERT in a helper ends only the helper: the test is marked as failed but carries
    // on.
    void Leave(const std::string& scene) {
        SceneChanger::Instanse(Context())->ChangeScene(scene);
        // Outlasts the whole change, which is over after about 1.05 s. A shorter wait could leave
        // it running, and the next ChangeScene would be ignored.
        Seconds(1.2f);
        ASSERT_EQ(Context().SceneName(), scene);
    }
};

// The menu once its loading animation is over.
class MenuPanelsTest : public MainMenuTest {
protected:
    void SetUp() override {
        MainMenuTest::SetUp();
        // The tests press the left panel straight after this, so the wait has to outlast the
        // loading animation, which is still on the screen at 1.75 s.
        Seconds(2.2f);
    }
};

TEST_F(MainMenuTest, TheFirstVisitOfARunPlaysTheLoadingAnimationAndLaterVisitsDoNot) {
    EXPECT_TRUE(Shown("Loading"));
    EXPECT_FALSE(Shown("LeftPanel"));
    EXPECT_LT(CameraY(), 0) << "the camera starts down in the ground";
    // A ring half full at 0.75 s is full at about 1.5 s. The check at 1.75 s then falls into the
    // fade after it, and the one at 2.25 s past the end.
    Seconds(0.75f);
    const float halfway = Find<ka::Image>("MainMenu/Loading/Ring").FillAmount();
    EXPECT_GT(halfway, 0.4f);
    EXPECT_LT(halfway, 0.6f);
    Seconds(1.0f);
    EXPECT_TRUE(Shown("Loading")) << "fading while the camera glides up";
    EXPECT_GT(CameraY(), 0);
    Seconds(0.5f);
    EXPECT_FALSE(Shown("Loading"));
    EXPECT_TRUE(Shown("LeftPanel"));
    EXPECT_FLOAT_EQ(CameraY(), UIControllerMenu::LoadedCameraY);

    // The first-visit flag sits on the SceneChanger, which survives changes of scene, so the menu
    // finds it cleared when it comes back.
    Leave("Play");
    Leave("MainMenu");
    EXPECT_FALSE(Shown("Loading"));
    EXPECT_TRUE(Shown("LeftPanel"));
    EXPECT_FLOAT_EQ(CameraY(), UIControllerMenu::LoadedCameraY) << "the menu as it is laid out";
}

TEST_F(MenuPanelsTest, PlayTwiceKeepsTheMapPickerInPlaceAndTheCloseButtonShown) {
    Click("LeftPanel/Play");
    EXPECT_TRUE(Shown("RightPanel"));
    EXPECT_FALSE(Shown("RightPanel/Close")) << "it comes once the page is in";
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(PageY("MapPicker"), UIControllerMenu::MapPickerShownY);
    EXPECT_TRUE(Shown("RightPanel/Close"));
    Click("LeftPanel/Play");
    // A single frame, because a slide wrongly started again would show now, while a longer wait
    // would let it finish unnoticed.
    Frames(1);
    EXPECT_FLOAT_EQ(PageY("MapPicker"), UIControllerMenu::MapPickerShownY);
    EXPECT_TRUE(Shown("RightPanel/Close"));
}

// The page that goes slides down and out while the new one comes down from above; the one gone
// then waits above again.
TEST_F(MenuPanelsTest, SwappingPagesSlidesTheOldOneOutDownwardAndTheNewOneInFromAbove) {
    Click("LeftPanel/Settings");
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(PageY("Settings"), UIControllerMenu::SettingsShownY);
    // A touch on the button's centre goes to whatever lies on top there, so it shows that the
    // dimming does not cover the left panel. Down and up get a frame each.
    TouchScreen(0, ka::TouchPhase::Down, *runtime->Interface().FindElement("MainMenu/LeftPanel/Play"));
    Frames(1);
    Up(0);
    Frames(1);
    EXPECT_FALSE(Shown("RightPanel/Close")) << "the left panel stays in reach of a finger under the dimming";
    Seconds(0.07f);
    // A larger y is higher. The old page is already below its place, while the new one is between
    // its rest above and its place.
    EXPECT_LT(PageY("Settings"), UIControllerMenu::SettingsShownY);
    EXPECT_GT(PageY("MapPicker"), UIControllerMenu::MapPickerShownY);
    EXPECT_LT(PageY("MapPicker"), UIControllerMenu::PageRestY);
    Seconds(0.25f);
    // The old page left at the bottom but has to end at the top, or its next opening would not
    // come from above.
    EXPECT_FLOAT_EQ(PageY("Settings"), UIControllerMenu::PageRestY);
    EXPECT_FLOAT_EQ(PageY("MapPicker"), UIControllerMenu::MapPickerShownY);
    EXPECT_TRUE(Shown("RightPanel/Close"));
}

TEST_F(MenuPanelsTest, ClosingFadesThePanelAwayAndAClosedPanelStaysClosed) {
    UIControllerMenu& menu = Find<UIControllerMenu>("MainMenu");
    Click("LeftPanel/Play");
    Seconds(0.1f);
    menu.OnClickCloseRightPanel();  // before its button is back, as only code can
    // The close button was due about 0.3 s after the opening. The close comes at 0.1 s, and this
    // wait runs on to 0.5 s, past the moment at which a button still pending would appear.
    Seconds(0.4f);
    EXPECT_FALSE(Shown("RightPanel"));
    EXPECT_FALSE(Shown("RightPanel/Close")) << "the close button due after the opening does not come back";
    EXPECT_FLOAT_EQ(PageY("MapPicker"), UIControllerMenu::PageRestY);

    // Nothing open: the close only fades and hides the panel.
    menu.OnClickCloseRightPanel();
    Seconds(0.4f);
    EXPECT_FALSE(Shown("RightPanel"));
    EXPECT_FLOAT_EQ(PageY("MapPicker"), UIControllerMenu::PageRestY);
    EXPECT_FLOAT_EQ(PageY("Settings"), UIControllerMenu::PageRestY);

    // After the early and the repeated close, the ordinary way has to work still: open, wait for
    // the button, and close with it.
    Click("LeftPanel/Settings");
    Seconds(0.3f);
    Click("RightPanel/Close");
    Seconds(0.3f);
    EXPECT_FALSE(Shown("RightPanel"));
    EXPECT_FLOAT_EQ(PageY("Settings"), UIControllerMenu::PageRestY);
}

TEST_F(MainMenuTest, EachMapCardOpensItsMapThroughTheFade) {
    for (const std::string map : {"Rooftops", "Hills", "Play"}) {
        SCOPED_TRACE(map);
        // Reloading the menu makes this a later visit, without the loading animation, so Play can
        // be pressed at once.
        Leave("MainMenu");
        Click("LeftPanel/Play");
        Seconds(0.3f);
        Click("RightPanel/MapPicker/" + map);
        // Still in the darkening half, so the menu is the current scene. The 0.95 s that follow
        // complete the 1.2 s that a change is given.
        Seconds(0.25f);
        EXPECT_EQ(Context().SceneName(), "MainMenu");
        Seconds(0.95f);
        EXPECT_EQ(Context().SceneName(), map);
    }
}

// A paused or slowed map must not hand its clock to the menu, nor the menu to the next map.
TEST_F(MainMenuTest, LeavingAMapPausedInSlowMotionGivesTheNextSceneARunningClock) {
    // Read before slow motion can touch it, as the value to which the step has to return.
    const float fixedStep = Time().FixedDeltaTime();
    Leave("Play");
    Game& game = *Context().FindComponent<Game>();
    game.OnClickSlowMotion();
    game.OnClickStopPhysics();
    // Makes sure that slow motion took hold; otherwise the checks after leaving would pass without
    // proving anything.
    ASSERT_LT(Time().TimeScale(), 1);
    Leave("MainMenu");
    EXPECT_FLOAT_EQ(Time().TimeScale(), 1);
    EXPECT_FLOAT_EQ(Time().FixedDeltaTime(), fixedStep);
    EXPECT_EQ(Context().Get<ka::PhysicsWorld>().Mode(), ka::SimulationMode::FixedUpdate);
}

TEST_F(MenuPanelsTest, TheRateButtonOpensOnlyWebAddresses) {
    const ka::LinkOpener& links = Context().Get<ka::LinkOpener>();
    UIControllerMenu& menu = Find<UIControllerMenu>("MainMenu");
    Click("LeftPanel/Rate");
    // The button's own address is recorded first, and these calls must change neither the count
    // nor the last address. They include other schemes as well as web addresses that lack a host
    // or hold a space.
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "", "https://", "http://a b"}) menu.OnClickRateUp(refused);
    EXPECT_EQ(links.WithheldCount(), 1);
    EXPECT_EQ(links.LastWithheld(), "https://knockabout.example/rate");
}

TEST_F(MainMenuTest, AMapButtonNamingNoSceneIsRefusedAtLoadWithTheNamesThereAre) {
    const ka::Loaded<void> loaded = ka::LoadSceneNow(Context(), "BadMapButton");
    EXPECT_FALSE(loaded);
    const std::string said = loaded.Why();
    // The message has to give the file, the field, the bad name and the scene names that would do.
    for (const char* part : {"scenes/BadMapButton.json", "OnClick", "\"Moon\"", "MainMenu", "Rooftops", "Hills", "Play"})
        EXPECT_NE(said.find(part), std::string::npos) << part << " in: " << said;
    EXPECT_EQ(Context().SceneName(), "MainMenu") << "the menu stays";
}

struct MapLimits {
    const char* scene;
    glm::vec2 mapMin, mapMax;  // the camera's, as the scene sets them
};

// Crates dropped across each map come to rest on it, inside the rectangle the camera may show:
// nothing falls out of the world or lands where the player cannot look.
TEST_F(MainMenuTest, EveryMapHoldsWhatIsDroppedOnItWithinItsCameraLimits) {
    const MapLimits maps[] = {{"Play", {-22, -7}, {22, 23}}, {"Rooftops", {-22, -13}, {22, 20}}, {"Hills", {-22, -7}, {22, 23}}};
    for (const MapLimits& map : maps) {
        SCOPED_TRACE(map.scene);
        Load(map.scene);
        Frames(1);
        std::vector<testsupport::LiveRef<ka::SceneObject>> crates;
        // Thirteen crates, from -18 to 18 in steps of 3, all released at height 8; that is why a
        // crate still at 8 has not fallen.
        for (float x = -18; x <= 18; x += 3) crates.push_back(Spawn("Crate", {x, 8}));
        Seconds(4);
        for (const testsupport::LiveRef<ka::SceneObject>& crate : crates) {
            const glm::vec2 at = crate->GetTransform().Position2D();
            EXPECT_GT(at.y, map.mapMin.y + 0.5f) << at.x;
            EXPECT_LT(at.y, 8) << at.x << ": it fell";
            EXPECT_GT(at.x, map.mapMin.x) << at.y;
            EXPECT_LT(at.x, map.mapMax.x) << at.y;
        }
    }
}

}  // namespace
}  // namespace game
