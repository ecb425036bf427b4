// The pause menu on the real play screen: it comes down over a dimmed scene on real time, swaps
// for its settings page and back, leaves downwards and waits above; the rate button opens only web
// addresses; none of it touches the simulation.
#include "engine/platform/LinkOpener.h"
#include "engine/ui/Image.h"
#include "game/core/Game.h"
#include "game/menus/SceneChanger.h"
#include "game/menus/OverlayMotion.h"
#include "game/ui/PlayFixture.h"
#include "game/ui/UIController.h"

namespace {

using game::OverlayMotion;

class MenuPauseTest : public testsupport::PlayFixture {
protected:
    float Y(const std::string& path) { return Rect(path).AnchoredPosition().y; }
    float FadeAlpha() { return Screen("MenuPause/Fade").GetComponent<ka::Image>()->GetColor().a; }
    bool MenuShown() { return Screen("MenuPause").ActiveSelf(); }
    // A quarter second of real time, and the frame that starts it.
    void Motion() { Frames(17); }
    game::UIController& Controls() { return *Screen("").GetComponent<game::UIController>(); }
};

TEST_F(MenuPauseTest, TheMenuComesDownOverADimmedSceneAndLeavesDownwardsOnRealTime) {
    ASSERT_FALSE(MenuShown());
    EXPECT_EQ(Y("MenuPause/Panel"), OverlayMotion::HiddenY);
    Time().SetTimeScale(0.1f);  // slow motion must not slow the menu

    TapElement("MenuButton");
    EXPECT_TRUE(MenuShown());
    Motion();
    EXPECT_FLOAT_EQ(Y("MenuPause/Panel"), OverlayMotion::ShownY);
    EXPECT_NEAR(FadeAlpha(), 0.6f, 1e-4);
    EXPECT_FLOAT_EQ(Time().TimeScale(), 0.1f) << "showing the menu leaves the simulation alone";

    // The dimming layer keeps fingers off the scene: a tap on the inventory spawns nothing.
    const auto hits = Context().Get<ka::Ui>().Raycast(Centre("Inventory/Scroll/Pages/Props/Crate"));
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().object->Path().rfind("PlayScreen/MenuPause", 0), 0u) << hits.front().object->Path();

    TapElement("MenuPause/Panel/Resume");
    Frames(6);
    EXPECT_LT(Y("MenuPause/Panel"), 0.0f) << "leaving downwards";
    EXPECT_TRUE(MenuShown());
    Motion();
    EXPECT_FALSE(MenuShown());
    EXPECT_FLOAT_EQ(Y("MenuPause/Panel"), OverlayMotion::HiddenY) << "back above, ready to come down again";
    EXPECT_NEAR(FadeAlpha(), 0.0f, 1e-4);
}

TEST_F(MenuPauseTest, SettingsSwapWithTheMenuAndBackWhilePaused) {
    Context().Get<ka::Ui>().PressButton("PlayScreen/Top/Pause");
    Frames(1);
    TapElement("MenuButton");
    Motion();
    TapElement("MenuPause/Panel/Settings");
    Motion();
    EXPECT_FLOAT_EQ(Y("MenuPause/Settings"), OverlayMotion::ShownY);
    EXPECT_FLOAT_EQ(Y("MenuPause/Panel"), OverlayMotion::HiddenY) << "the menu left below and waits above";

    TapElement("MenuPause/Settings/Back");
    Motion();
    EXPECT_FLOAT_EQ(Y("MenuPause/Settings"), OverlayMotion::HiddenY);
    EXPECT_FLOAT_EQ(Y("MenuPause/Panel"), OverlayMotion::ShownY);
    EXPECT_TRUE(MenuShown());
}

TEST_F(MenuPauseTest, QuickShowAfterHideKeepsTheMenuUp) {
    TapElement("MenuButton");
    Motion();
    TapElement("MenuPause/Panel/Resume");
    Frames(3);
    Controls().OnClickPauseMenu();  // changed their mind half way out
    Motion();
    Motion();
    EXPECT_TRUE(MenuShown());
    EXPECT_FLOAT_EQ(Y("MenuPause/Panel"), OverlayMotion::ShownY);
}

// A headless run asks for the page but starts no browser, whatever launcher it has.
TEST_F(MenuPauseTest, TheRateButtonOpensOnlyWebAddresses) {
    ka::LinkOpener& links = Context().Get<ka::LinkOpener>();
    int started = 0;
    links.SetLauncher([&](const std::vector<std::string>&, const ka::LaunchEnded&) { return ++started, true; });
    TapElement("MenuButton");
    Motion();
    TapElement("MenuPause/Panel/Rate");
    ASSERT_EQ(links.WithheldCount(), 1);
    EXPECT_EQ(links.LastWithheld().rfind("https://", 0), 0u) << links.LastWithheld();

    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "market://details?id=x", "", "http://",
                            "https://host/a b", "/usr/bin/xterm"})
        Controls().OnClickRateUp(bad);
    EXPECT_EQ(links.WithheldCount(), 1) << "none of the others was asked for";
    EXPECT_EQ(started, 0);
}

// The exit leads to the main menu: a stand-in scene of that name, searched before the shipped ones.
class MenuPauseExitTest : public MenuPauseTest {
protected:
    std::filesystem::path Overlay() const override { return KA_TEST_DIR "/game/ui/assets"; }
    bool InMainMenu() { return Find("MenuStandIn") != nullptr && Find("PlayScreen") == nullptr; }
};

TEST_F(MenuPauseExitTest, ExitFadesToTheMainMenuThroughTheSceneChangerOrGoesStraightWithout) {
    for (bool changer : {true, false}) {
        SCOPED_TRACE(changer ? "with a scene changer" : "a map opened on its own");
        Load("Play");
        // Every map holds a scene changer (it may be the first scene of a run); a map without
        // one is made by taking it away.
        if (!changer) Find("SceneChanger")->Destroy();
        Frames(2);
        TapElement("MenuButton");
        Motion();
        TapElement("MenuPause/Panel/Exit");
        if (changer) {
            EXPECT_FALSE(InMainMenu()) << "the screen darkens first";
            Seconds(game::SceneChanger::FadeDuration + 0.1f);
        }
        Frames(2);
        EXPECT_TRUE(InMainMenu());
        if (auto* sceneChanger = Find("SceneChanger")) sceneChanger->Destroy();
        Frames(1);
    }
}

}  // namespace
