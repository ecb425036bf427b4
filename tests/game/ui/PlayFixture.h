#pragma once
// The real play scene under real fingers, with what the play-screen tests look at: interface
// elements by path, the objects the spawn controller makes, and the spawn announcements.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "game/core/EventBus.h"
#include "game/input/SpawnController.h"
#include "support/GameTest.h"

namespace testsupport {

class PlayFixture : public GameTest {
protected:
    static constexpr glm::vec2 sceneSpot{820, 430};  // open sky right of the inventory

    void SetUp() override {
        GameTest::SetUp();
        Load("Play");
        Frames(2);
        // The bus goes with this test's engine, and the listeners with it.
        game::EventBus& bus = game::EventBus::Of(Context());
        bus.OnSpawnItem.Add([this] { events.push_back("OnSpawnItem"); });
        bus.OnSpawnDefaultItem.Add([this] { events.push_back("OnSpawnDefaultItem"); });
        bus.OnSpawnAdsItem.Add([this] { events.push_back("OnSpawnAdsItem"); });
        bus.OnDestroySceneObject.Add([this](ka::SceneObject&) { ++destroyAnnouncements; });
    }

    ka::SceneObject* Find(const std::string& path) {
        // The part before the first slash names a root and the rest is looked up beneath it:
        // "Map/Ground" searches root "Map" for "Ground". The first root of that name decides the
        // answer, even when it lacks the child.
        const size_t slash = path.find('/');
        for (const auto& root : Context().Roots())
            if (root->Name() == path.substr(0, slash))
                return slash == std::string::npos ? root.get() : root->Find(path.substr(slash + 1));
        return nullptr;
    }
    ka::SceneObject& Screen(const std::string& path) {
        ka::SceneObject* object = Find("PlayScreen/" + path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    ka::RectTransform& Rect(const std::string& path) { return *Screen(path).GetComponent<ka::RectTransform>(); }
    glm::vec2 Centre(const std::string& path) {
        auto centre = Context().Get<ka::Ui>().FindElement("PlayScreen/" + path);
        EXPECT_TRUE(centre.has_value()) << path;
        // A missing element fails the test but does not stop it; the point (-1, -1) lies off the
        // screen.
        return centre.value_or(glm::vec2(-1));
    }
    std::string Button(const std::string& item) {
        for (const char* page : {"Props", "Gadgets"})
            if (Find("PlayScreen/Inventory/Scroll/Pages/" + std::string(page) + "/" + item))
                return "Inventory/Scroll/Pages/" + std::string(page) + "/" + item;
        // On neither page, the bare name goes back, so the lookup in Centre reports it.
        return item;
    }
    game::SpawnController& Spawner() { return *Find("Controllers")->GetComponent<game::SpawnController>(); }

    // Root objects made from the template that are not going away.
    std::vector<ka::SceneObject*> Made(const std::string& templateName) {
        std::vector<ka::SceneObject*> out;
        for (const auto& root : Context().Roots())
            if (root->TemplateName() == templateName && !root->IsDestroying()) out.push_back(root.get());
        return out;
    }

    void Tap(glm::vec2 screen) {
        TouchScreen(0, ka::TouchPhase::Down, screen);
        Frames(2);
        TouchScreen(0, ka::TouchPhase::Up, screen);
        Frames(2);
    }
    void TapElement(const std::string& path) { Tap(Centre(path)); }
    // Finger down on a point, carried to another in a few steps; it stays down.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 4) {
        TouchScreen(0, ka::TouchPhase::Down, from);
        Frames(2);
        for (int i = 1; i <= steps; ++i) {
            // With four steps from x = 100 to 300 the finger visits 150, 200, 250 and 300, ending
            // exactly on the target. The cast keeps i / steps from being integer division.
            TouchScreen(0, ka::TouchPhase::Move, from + (to - from) * (static_cast<float>(i) / steps));
            Frames(1);
        }
        Frames(1);
    }
    void Release() {
        Up(0);
        Frames(1);
    }
    // A whole spawn: from the item's button out to a screen point, and let go.
    ka::SceneObject* SpawnFromInventory(const std::string& item, glm::vec2 at) {
        // Earlier copies may already be in the scene, so the new one is found as the pointer
        // absent from this list; null means nothing was spawned.
        const auto before = Made(item);
        Drag(Centre(Button(item)), at);
        Release();
        for (ka::SceneObject* object : Made(item))
            if (std::find(before.begin(), before.end(), object) == before.end()) return object;
        return nullptr;
    }

    std::vector<std::string> events;
    // Never reset during a test, so compare it with a value read beforehand.
    int destroyAnnouncements = 0;
};

}  // namespace testsupport
