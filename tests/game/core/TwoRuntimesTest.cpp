// Two whole games side by side in one process, each on the shipped Play scene with its own
// settings folder, as a browser restart or a tool would have them: every thing the game's rules
// share (the nine bus events, the four single instances) is its own in each.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/core/Engine.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Ui.h"
#include "game/GameTypes.h"
#include "game/ads/AdsControllerUpd.h"
#include "game/core/AudioController.h"
#include "game/core/EventBus.h"
#include "game/core/Game.h"
#include "game/core/Settings.h"
#include "game/menus/SceneChanger.h"
#include "support/TempFolder.h"

namespace {

// One headless game on the shipped assets whose store lives in its own folder.
class PlayingRuntime {
public:
    PlayingRuntime() {
        ka::RuntimeOptions options;
        options.headless = true;
        options.gameTypes = game::RegisterGameTypes;
        options.dataFolder = _data.Path();
        _runtime = std::make_unique<ka::Runtime>(options);
        Engine().Get<ka::KeyValueStore>().SetInt("FIRSTTIME", 0);
    }
    ka::Engine& Engine() { return _runtime->GetEngine(); }
    ka::Runtime& Runtime() { return *_runtime; }

private:
    testsupport::TempFolder _data{"knockabout-two-runtimes"};
    std::unique_ptr<ka::Runtime> _runtime;
};

class TwoRuntimesTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (PlayingRuntime* each : {&first, &second}) {
            const ka::Loaded<void> loaded = ka::LoadSceneNow(each->Engine(), "Play");
            ASSERT_TRUE(loaded) << loaded.Why();
            each->Runtime().Loop().RunFrames(2);
        }
    }

    PlayingRuntime first;
    PlayingRuntime second;
};

// One shared thing and how to see that the runtime `own` keeps it apart from `other`.
struct SharedThing {
    const char* name;
    std::function<void(ka::Engine& own, ka::Engine& other)> separate;
};

// What a bus event carries when the probe raises it; an object made in the raising engine's scene.
template <class T> T Payload(ka::Engine& engine);
template <> ka::SceneObject& Payload<ka::SceneObject&>(ka::Engine& engine) { return *engine.CreateObject("Announced"); }
template <> ka::SimulationMode Payload<ka::SimulationMode>(ka::Engine&) { return ka::SimulationMode::FixedUpdate; }

// Raised on one engine's bus, the event reaches that engine's listener and not the other's.
template <class... Args>
SharedThing BusEvent(const char* name, ka::Signal<Args...> game::EventBus::*event) {
    return {name, [event](ka::Engine& own, ka::Engine& other) {
                ka::Signal<Args...>& raised = game::EventBus::Of(own).*event;
                ka::Signal<Args...>& elsewhere = game::EventBus::Of(other).*event;
                int heardHere = 0;
                int heardThere = 0;
                const ka::ListenerId here = raised.Add([&](Args...) { ++heardHere; });
                const ka::ListenerId there = elsewhere.Add([&](Args...) { ++heardThere; });
                raised.Invoke(Payload<Args>(own)...);
                raised.Remove(here);
                elsewhere.Remove(there);
                EXPECT_EQ(heardHere, 1) << "its own listener hears it";
                EXPECT_EQ(heardThere, 0) << "a listener in the other runtime hears it too";
            }};
}

// The engine's single instance of T is the one in its own scene, serving, not removed as a copy.
template <class T>
SharedThing Slot(const char* name, T* (*instance)(ka::Engine&)) {
    return {name, [instance](ka::Engine& own, ka::Engine&) {
                T* serving = instance(own);
                ASSERT_NE(serving, nullptr) << "no instance serves";
                EXPECT_EQ(&serving->Context(), &own) << "the slot points into the other runtime";
                EXPECT_EQ(own.FindComponents<T>(), std::vector<T*>{serving}) << "its own took itself for a copy";
                EXPECT_FALSE(serving->Object().IsDestroying()) << "it is removing itself";
            }};
}

TEST_F(TwoRuntimesTest, EverySharedThingOfTheGameIsSeparateInEachRuntime) {
    using game::EventBus;
    const std::vector<SharedThing> things{
        BusEvent("OnDestroySceneObject", &EventBus::OnDestroySceneObject),
        BusEvent("OnSpawnItem", &EventBus::OnSpawnItem),
        BusEvent("OnChangePhysicsMod", &EventBus::OnChangePhysicsMod),
        BusEvent("OnClick", &EventBus::OnClick),
        BusEvent("OnDelete", &EventBus::OnDelete),
        BusEvent("OnChangePP", &EventBus::OnChangePP),
        BusEvent("OnChangeScaleTime", &EventBus::OnChangeScaleTime),
        BusEvent("OnSpawnDefaultItem", &EventBus::OnSpawnDefaultItem),
        BusEvent("OnSpawnAdsItem", &EventBus::OnSpawnAdsItem),
        Slot("Settings::Instanse", &game::Settings::Instanse),
        Slot("SceneChanger::Instanse", &game::SceneChanger::Instanse),
        Slot("AdsControllerUpd::Instanse", &game::AdsControllerUpd::Instanse),
        Slot("AudioController::Instase", &game::AudioController::Instase),
    };
    for (const SharedThing& thing : things) {
        SCOPED_TRACE(thing.name);
        {
            SCOPED_TRACE("in the first runtime");
            thing.separate(first.Engine(), second.Engine());
        }
        {
            SCOPED_TRACE("in the second runtime");
            thing.separate(second.Engine(), first.Engine());
        }
    }
}

TEST_F(TwoRuntimesTest, APausePressedInTheFirstPausesOnlyTheFirst) {
    std::vector<ka::SimulationMode> heardInSecond;
    ka::SceneObject* listener = second.Engine().CreateObject("Listener");
    game::EventBus::Of(second.Engine()).OnChangePhysicsMod.Add(listener, [&](ka::SimulationMode mode) {
        heardInSecond.push_back(mode);
    });
    ASSERT_TRUE(first.Runtime().Interface().PressButton("PlayScreen/Top/Pause"));
    for (PlayingRuntime* each : {&first, &second}) each->Runtime().Loop().RunFrames(1);
    EXPECT_TRUE(game::Game::IsPhysicsPaused(first.Engine()));
    EXPECT_FALSE(game::Game::IsPhysicsPaused(second.Engine()));
    EXPECT_TRUE(heardInSecond.empty()) << "the second runtime heard the first one's pause";
}

}  // namespace
