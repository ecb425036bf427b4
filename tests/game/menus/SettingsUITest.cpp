/*
 * Checks that a setting agrees in the places where it lives: the control on the page, the cached
 * value in Settings and the store on disk. A test fills the store before Open, because the page
 * takes its values from there as the scene starts, then moves controls and compares the rest. The
 * fixture's list of bus events shows what was announced to the game. Button presses add an OnClick
 * of their own, so the expected lists name it.
 */
#include <string>

#include "MenusFixture.h"
#include "engine/render/Camera.h"
#include "game/core/Game.h"

namespace game {
namespace {

using Strings = std::vector<std::string>;

class SettingsUITest : public MenusTest {
protected:
    ka::Slider& SliderAt(const std::string& path) { return Find<ka::Slider>("Menu/Settings/" + path); }
    ka::Toggle& PostProcessingToggle() { return Find<ka::Toggle>("Menu/Settings/Video/PostProcessing"); }
    ka::SceneObject& Page(const std::string& name) { return *Context().Find("Menu/Settings/" + name); }
};

TEST_F(SettingsUITest, OpeningShowsTheStoredValuesAndWritesNothing) {
    Store().SetFloat("ZOOMSENSATIVITY", 90);
    Store().SetFloat("SCALETIME", 0.5f);
    Store().SetInt("PP", 0);
    Store().Save();
    Open();
    EXPECT_FLOAT_EQ(SliderAt("General/Zoom").Value(), 90);
    EXPECT_FLOAT_EQ(SliderAt("General/TimeScale").Value(), 0.5f);
    EXPECT_FLOAT_EQ(SliderAt("Audio/Volume").Value(), 0.8f) << "no stored volume: the template's start value";
    EXPECT_FALSE(PostProcessingToggle().IsOn());
    // A few more frames, so that a write made late by the page would show up too.
    Frames(5);
    EXPECT_FALSE(Store().HasKey("SOUND")) << "showing the default stored nothing";
    EXPECT_EQ(events, Strings{});
}

struct SliderCase {
    const char* path;
    const char* key;
    // A pointer to the getter lets one loop read a different cached value for each slider.
    float (Settings::*cached)() const;
    Strings announced;
};

// A slider's move is in the store on disk at once (a kill right after loses nothing), in the
// cache the game reads, and announced only where the play scene must apply it live.
TEST_F(SettingsUITest, EverySliderMoveIsStoredAtOnceAndOnlyTheTimeScaleIsAnnounced) {
    const SliderCase cases[] = {
        {"General/Zoom", "ZOOMSENSATIVITY", &Settings::ZoomSensativity, {}},
        {"General/TimeScale", "SCALETIME", &Settings::ScaleTime, {"OnChangeScaleTime"}},
        {"Audio/Volume", "SOUND", &Settings::Sound, {}},
    };
    Open();
    for (const SliderCase& c : cases) {
        SCOPED_TRACE(c.path);
        events.clear();
        ka::Slider& slider = SliderAt(c.path);
        slider.SetNormalizedValue(0.75f);
        // 0.75 is a place along the slider's own range, so the resulting value is read back and
        // not worked out here.
        const float shown = slider.Value();
        EXPECT_FLOAT_EQ((Settings::Instanse(Context())->*c.cached)(), shown);
        // A second store opened on the same folder reads what was saved, so a value held only in
        // the running store's memory would fail.
        EXPECT_FLOAT_EQ(ka::KeyValueStore(testsupport::DataFolder()).GetFloat(c.key), shown);
        EXPECT_EQ(events, c.announced);
    }
}

TEST_F(SettingsUITest, TheTimeScaleSliderChangesARunningSlowMotionAtOnceAndAnIdleOneLater) {
    Open();
    Game& game = Find<Game>("Game");
    ka::Slider& slider = SliderAt("General/TimeScale");
    slider.SetValue(0.5f);
    EXPECT_FLOAT_EQ(Time().TimeScale(), 1) << "slow motion is off: nothing changes yet";
    game.OnClickSlowMotion();
    // Switching on picks up the 0.5 chosen while slow motion was off.
    EXPECT_FLOAT_EQ(Time().TimeScale(), 0.5f);
    slider.SetValue(0.2f);
    EXPECT_FLOAT_EQ(Time().TimeScale(), 0.2f) << "slow motion is on: at once";
}

TEST_F(SettingsUITest, ResetRestoresZoomAndTimeScaleAnnouncingOnlyAChangedTimeScale) {
    // Volume and post-processing start away from their defaults, so that a reset reaching too far
    // would show in the last two checks.
    Store().SetFloat("SOUND", 0.3f);
    Store().SetInt("PP", 0);
    Store().Save();
    Open();
    Press("Menu/Settings/General/Reset");
    EXPECT_EQ(events, Strings{"OnClick"}) << "both at their defaults: stored again, nothing announced";
    EXPECT_FLOAT_EQ(Store().GetFloat("ZOOMSENSATIVITY"), 40);
    EXPECT_FLOAT_EQ(Store().GetFloat("SCALETIME"), 0.3f);

    SliderAt("General/Zoom").SetValue(120);
    SliderAt("General/TimeScale").SetValue(0.9f);
    // Moving the time scale has just announced itself; cleared, the list holds only what the reset
    // causes.
    events.clear();
    Press("Menu/Settings/General/Reset");
    EXPECT_EQ(events, (Strings{"OnClick", "OnChangeScaleTime"}));
    EXPECT_FLOAT_EQ(SliderAt("General/Zoom").Value(), 40);
    EXPECT_FLOAT_EQ(SliderAt("General/TimeScale").Value(), 0.3f);
    EXPECT_FLOAT_EQ(Settings::Instanse(Context())->ZoomSensativity(), 40);
    EXPECT_FLOAT_EQ(Settings::Instanse(Context())->ScaleTime(), 0.3f);
    EXPECT_FLOAT_EQ(Settings::Instanse(Context())->Sound(), 0.3f) << "the volume is not reset";
    EXPECT_FALSE(Settings::Instanse(Context())->PostProcessing()) << "nor post-processing";
}

// Tapped with a finger, as the player would, on the row that holds the box and its label.
TEST_F(SettingsUITest, ThePostProcessingToggleSwitchesTheCameraAtOnceAndIsStillOffAfterARestart) {
    Open();
    Press("Menu/Settings/Tabs/Video");
    // The tap looks up where the row is on the screen, so the page gets a frame to appear after
    // its tab is pressed.
    Frames(1);
    Tap("Menu/Settings/Video/PostProcessing");
    EXPECT_FALSE(PostProcessingToggle().IsOn());
    EXPECT_FALSE(Find<ka::Camera>("Main Camera").PostProcessing);
    EXPECT_EQ(events, (Strings{"OnClick", "OnChangePP"}));

    // With the cached object destroyed, the reopened scene has to read the setting from the store,
    // as after a restart.
    Settings::Instanse(Context())->Object().Destroy();
    Frames(1);
    Open();
    EXPECT_FALSE(PostProcessingToggle().IsOn()) << "read back from the store";
    EXPECT_FALSE(Find<ka::Camera>("Main Camera").PostProcessing);
}

TEST_F(SettingsUITest, EachTabShowsItsOwnPageOnly) {
    const std::string pages[] = {"General", "Video", "Audio"};
    Open();
    EXPECT_TRUE(Page("General").ActiveSelf()) << "the page shown first";
    // Audio comes twice because pressing the tab of the open page must leave that page shown and
    // not toggle it away.
    for (const std::string tab : {"Video", "Audio", "Audio", "General"}) {
        SCOPED_TRACE(tab);
        ASSERT_TRUE(Press("Menu/Settings/Tabs/" + tab));
        for (const std::string& page : pages) EXPECT_EQ(Page(page).ActiveSelf(), page == tab) << page;
    }
}

}  // namespace
}  // namespace game
