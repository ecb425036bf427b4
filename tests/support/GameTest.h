#pragma once
// A headless game for tests: the whole engine, a private data folder for the player's settings,
// and helpers to run frames and touch the screen at world points.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/runtime/Runtime.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Instantiate.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"
#include "engine/store/KeyValueStore.h"
#include "game/GameTypes.h"
#include "support/TempFolder.h"

namespace testsupport {

// Every test program gets its own settings folder, made fresh when it starts.
inline const std::filesystem::path& DataFolder() {
    static const TempFolder folder("knockabout-test");
    return folder.Path();
}

// The game's binary with the arguments, keeping its settings in the test program's folder.
inline std::string GameCommand(const std::string& arguments) {
    return "KNOCKABOUT_DATA_DIR=" + DataFolder().string() + " " KA_KNOCKABOUT_EXE " " + arguments;
}

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ka::RuntimeOptions options;
        options.headless = true;
        options.size = screenSize;
        options.gameTypes = [this](ka::TypeRegistry& types) {
            game::RegisterGameTypes(types);
            TestTypes(types);
        };
        options.dataFolder = DataFolder();
        if (!Overlay().empty()) options.assetOverlay = Overlay();
        runtime = std::make_unique<ka::Runtime>(options);
        // Points on the screen must stay where the camera says from one frame to the next.
        Context().Ensure<ka::CameraShakeSettings>().allowed = false;
        // Tests play as a returning player, whose first-run guide is behind them; the tests of
        // the first run say so themselves.
        Context().Get<ka::KeyValueStore>().SetInt("FIRSTTIME", 0);
    }
    void TearDown() override { runtime.reset(); }

    // A folder of extra assets for the test, searched before the shipped ones.
    virtual std::filesystem::path Overlay() const { return {}; }
    // The test's own component types, registered with the game's.
    virtual void TestTypes(ka::TypeRegistry&) const {}

    ka::Engine& Context() const { return runtime->GetEngine(); }
    ka::Clock& Time() const { return Context().Time(); }

    void Frames(int count) { runtime->Loop().RunFrames(count); }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    void Load(const std::string& scene) {
        const ka::Loaded<void> loaded = ka::LoadSceneNow(Context(), scene);
        ASSERT_TRUE(loaded) << loaded.Why();
    }
    ka::SceneObject* Spawn(const std::string& name, glm::vec2 at, float rotation = 0) {
        const ka::Loaded<ka::SceneObject*> made = ka::TryInstantiate(Context(), name, at, rotation);
        EXPECT_TRUE(made) << made.Why();
        return made ? made.Value() : nullptr;
    }

    glm::vec2 ScreenOf(glm::vec2 world) const {
        ka::Camera* camera = ka::Camera::Main(Context());
        return camera ? camera->WorldToScreenPoint(glm::vec3(world, 0)) : world;
    }
    // Fingers take effect at the next frame, as real ones do.
    void TouchScreen(int finger, ka::TouchPhase phase, glm::vec2 screen) {
        runtime->Input().InjectTouch(finger, phase, screen);
    }
    void Touch(int finger, ka::TouchPhase phase, glm::vec2 world) { TouchScreen(finger, phase, ScreenOf(world)); }
    void Down(int finger, glm::vec2 world) { Touch(finger, ka::TouchPhase::Down, world); }
    void Move(int finger, glm::vec2 world) { Touch(finger, ka::TouchPhase::Move, world); }
    void Up(int finger) {
        TouchScreen(finger, ka::TouchPhase::Up, runtime->Input().LatestPosition(finger));
    }

    std::unique_ptr<ka::Runtime> runtime;
    glm::ivec2 screenSize{1280, 720};  // set before SetUp for another screen
};

}  // namespace testsupport
