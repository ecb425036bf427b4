#pragma once
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Ui.h"
#include "game/core/EventBus.h"
#include "game/core/Settings.h"
#include "game/menus/SceneChanger.h"
#include "game/menus/SettingsUI.h"
#include "game/menus/UIControllerMenu.h"
#include "support/GameTest.h"

namespace game {

// The menus' test scenes on a settings store emptied for each test; Open loads one and runs its
// first frame.
class MenusTest : public testsupport::GameTest {
protected:
    std::filesystem::path Overlay() const override { return KA_TEST_DIR "/game/menus/assets"; }

    void SetUp() override {
        GameTest::SetUp();
        for (const char* key : {"FIRSTTIME", "ZOOMSENSATIVITY", "SCALETIME", "SOUND", "PP"}) Store().DeleteKey(key);
        Store().Save();
        // The bus goes with this test's engine, and the listeners with it.
        EventBus& bus = EventBus::Of(Context());
        bus.OnChangeScaleTime.Add([this] { events.push_back("OnChangeScaleTime"); });
        bus.OnChangePP.Add([this] { events.push_back("OnChangePP"); });
        bus.OnClick.Add([this] { events.push_back("OnClick"); });
    }

    void Open(const std::string& scene = "MenusTest") {
        Load(scene);
        Frames(1);
    }

    ka::KeyValueStore& Store() const { return Context().Get<ka::KeyValueStore>(); }
    template <class T> T& Find(const std::string& path) const {
        ka::SceneObject* object = Context().Find(path);
        if (!object) throw std::runtime_error("no object " + path);
        T* component = object->GetComponent<T>();
        if (!component) throw std::runtime_error("no such component on " + path);
        return *component;
    }
    bool Press(const std::string& path) const { return runtime->Interface().PressButton(path); }
    // A finger's tap on the centre of an interface element: whatever lies on top there takes it.
    void Tap(const std::string& path) {
        const std::optional<glm::vec2> at = runtime->Interface().FindElement(path);
        ASSERT_TRUE(at) << path;
        TouchScreen(0, ka::TouchPhase::Down, *at);
        Frames(1);
        TouchScreen(0, ka::TouchPhase::Up, *at);
        Frames(1);
    }

    // The bus events heard so far, by name, in order.
    std::vector<std::string> events;
};

}  // namespace game
