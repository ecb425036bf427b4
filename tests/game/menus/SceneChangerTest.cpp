/*
 * Checks a change of scene as a timed sequence of darkening, loading and clearing. The
 * SceneChanger outlives the scenes it swaps, so its state and its fade image can be read on both
 * sides of the load. The waits are placed inside a phase or after the end, with a whole change
 * over in about 1.05 s. A call made during a change is dropped, not queued, so a test has to wait
 * one out before asking for the next.
 */
#include "MenusFixture.h"
#include "support/LogCapture.h"

namespace game {
namespace {

class SceneChangerTest : public MenusTest {
protected:
    float FadeAlpha() { return Find<ka::Image>("SceneChanger/Fade").GetColor().a; }
    int Changers() { return static_cast<int>(Context().FindComponents<SceneChanger>().size()); }
};

TEST_F(SceneChangerTest, AChangeFadesToBlackLoadsTheSceneAndFadesBack) {
    Open();
    SceneChanger* changer = SceneChanger::Instanse(Context());
    ASSERT_NE(changer, nullptr);
    changer->ChangeScene("MenusTestOther");
    Seconds(0.25f);
    EXPECT_EQ(Context().SceneName(), "MenusTest") << "the old scene shows while it darkens";
    EXPECT_GT(FadeAlpha(), 0.2f);
    EXPECT_LT(FadeAlpha(), 0.9f);
    Seconds(0.3f);
    EXPECT_EQ(Context().SceneName(), "MenusTestOther");
    EXPECT_GT(FadeAlpha(), 0.8f) << "the new scene comes out of black";
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(FadeAlpha(), 0);
    EXPECT_FALSE(changer->IsChanging());
    EXPECT_EQ(SceneChanger::Instanse(Context()), changer);
    EXPECT_EQ(Changers(), 1) << "the new scene's copy removed itself";
    EXPECT_TRUE(changer->IsFirstOpenMainMenu) << "only the main menu clears it";
}

// A slowed or stopped clock must not hold the screen black.
TEST_F(SceneChangerTest, TheFadeRunsOnRealTimeWhateverTheTimeScale) {
    Open();
    // At scale 0 game time stands still, so a fade that counted it would never reach the load.
    Time().SetTimeScale(0);
    SceneChanger::Instanse(Context())->ChangeScene("MenusTestOther");
    Seconds(1.1f);
    EXPECT_EQ(Context().SceneName(), "MenusTestOther");
    EXPECT_FLOAT_EQ(FadeAlpha(), 0);
}

TEST_F(SceneChangerTest, ACallDuringAChangeIsNoSecondChangeAndTheDarkScreenTakesTheTouches) {
    Open();
    SceneChanger::Instanse(Context())->ChangeScene("MenusTestOther");
    Seconds(0.1f);
    SceneChanger::Instanse(Context())->ChangeScene("MenusTest");
    Tap("Menu/Settings/Tabs/Video");
    EXPECT_FALSE(Context().Find("Menu/Settings/Video")->ActiveSelf()) << "the fade lies over the page";
    Seconds(1.2f);
    EXPECT_EQ(Context().SceneName(), "MenusTestOther");
    SceneChanger::Instanse(Context())->ChangeScene("MenusTest");
    Seconds(1.2f);
    EXPECT_EQ(Context().SceneName(), "MenusTest") << "once done, the next change goes";
    // The same tap now gets through, which shows that the fade had stopped it before and not a
    // wrong target.
    Tap("Menu/Settings/Tabs/Video");
    EXPECT_TRUE(Context().Find("Menu/Settings/Video")->ActiveSelf());
}

TEST_F(SceneChangerTest, ASceneThatCannotLoadLeavesTheCurrentOneAndTheScreenClears) {
    Open();
    const testsupport::LogCapture log;
    SceneChanger::Instanse(Context())->ChangeScene("Nowhere");
    Seconds(1.2f);
    EXPECT_EQ(Context().SceneName(), "MenusTest");
    EXPECT_NE(log.Errors().find("scenes/Nowhere.json"), std::string::npos) << log.Errors();
    // A failed load still has to run the second half of the change, or the screen would stay black
    // and later changes would be dropped.
    EXPECT_FLOAT_EQ(FadeAlpha(), 0);
    EXPECT_FALSE(SceneChanger::Instanse(Context())->IsChanging());
}

}  // namespace
}  // namespace game
