// Two runtimes side by side share nothing of the engine's: whatever one of them changes, the
// other does not see (the browser page restarts the game in the same process).
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/runtime/Runtime.h"
#include "engine/automation/StepTable.h"
#include "engine/core/reflection/Register.h"
#include "engine/core/scene/Transform.h"
#include "engine/core/reflection/TypeInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "support/TempFolder.h"

namespace ka {
namespace {

// Known to no runtime until a test registers it, so finding its name in a registry proves that the
// registration reached it.
class Marker : public Component {};

// Enough changes that a count run on by them stands out from anything a fresh runtime counts.
constexpr int Many = 200;

// Without a folder the option stays empty, which the store test below relies on for its
// memory-only runtime.
std::unique_ptr<Runtime> Headless(std::optional<std::filesystem::path> dataFolder = std::nullopt) {
    RuntimeOptions options;
    options.headless = true;
    options.dataFolder = std::move(dataFolder);
    return std::make_unique<Runtime>(options);
}

// The new object belongs to the runtime's engine; the pointer returned is only borrowed and is
// good for no longer than that runtime.
template <class T>
T* Made(Runtime& rt) {
    return rt.GetEngine().CreateObject("Made")->AddComponent<T>();
}

// One piece of state that could leak between runtimes: a way to change it and a probe for the
// change. A probe may create objects of its own, so it can alter the runtime it looks at and is
// run once on each.
struct SharedThing {
    const char* name;
    std::function<void(Runtime&)> change;
    std::function<bool(Runtime&)> changed;  // whether a runtime shows the change
};

const SharedThing sharedThings[] = {
    {"the registry of component types",
     [](Runtime& rt) { RegisterComponent<Marker, Component>(rt.GetEngine().Types(), "Marker"); },
     [](Runtime& rt) { return rt.GetEngine().Types().Find("Marker") != nullptr; }},
    {"the table of scenario steps",
     [](Runtime& rt) { rt.Steps().Add("mark", {}, [](Runtime&, const nlohmann::json&) {}); },
     [](Runtime& rt) { return rt.Steps().Find("mark") != nullptr; }},
    {"the permission to shake the camera",
     [](Runtime& rt) { rt.GetEngine().Ensure<CameraShakeSettings>().allowed = false; },
     [](Runtime& rt) {
         // The permission is seen through its effect: a full shake on a new camera that does not
         // start means shaking is forbidden here.
         SceneObject* eye = rt.GetEngine().CreateObject("Eye");
         eye->AddComponent<Camera>();
         auto* shake = eye->AddComponent<CameraShake>();
         shake->Shake(1);
         return !shake->IsShaking();
     }},
    {"the sorting layers",
     [](Runtime& rt) { rt.GetEngine().Ensure<SortingLayers>().SetNames({"Default", "Sky"}); },
     [](Runtime& rt) { return rt.GetEngine().Ensure<SortingLayers>().Order("Sky") == 1; }},
    {"the order renderers are made in",
     [](Runtime& rt) {
         // After 200 renderers the next one must be numbered above 200, while the first in an
         // untouched runtime stays below that. A counter shared by the process would push both
         // past it. Canvases and transform versions are probed the same way.
         for (int i = 0; i < Many; ++i) Made<SpriteRenderer>(rt);
     },
     [](Runtime& rt) { return Made<SpriteRenderer>(rt)->CreationIndex() > Many; }},
    {"the order canvases are made in",
     [](Runtime& rt) {
         for (int i = 0; i < Many; ++i) Made<Canvas>(rt);
     },
     [](Runtime& rt) { return Made<Canvas>(rt)->CreationIndex() > Many; }},
    {"the versions of transforms",
     [](Runtime& rt) {
         Transform& t = rt.GetEngine().CreateObject("Mover")->GetTransform();
         for (int i = 0; i < Many; ++i) t.SetPosition({static_cast<float>(i), 0, 0});
     },
     [](Runtime& rt) {
         Transform& t = rt.GetEngine().CreateObject("Fresh")->GetTransform();
         t.SetPosition({1, 0, 0});
         // This transform has moved just once, so a version above 200 can only come from a count
         // that the earlier moves ran up.
         return t.Version() > Many;
     }},
};

// Every entry gets a new pair of runtimes, both built before the change, so no entry sees the
// effects of another. The probe must first succeed on the changed runtime; otherwise a probe that
// never notices anything would pass as isolation.
TEST(RuntimeIsolation, WhatOneRuntimeChangesTheOtherBesideItDoesNotSee) {
    for (const SharedThing& thing : sharedThings) {
        SCOPED_TRACE(thing.name);
        const auto first = Headless();
        const auto second = Headless();
        thing.change(*first);
        EXPECT_TRUE(thing.changed(*first)) << "the change takes in the runtime that made it";
        EXPECT_FALSE(thing.changed(*second)) << "the runtime beside it sees it";
    }
}

TEST(RuntimeIsolation, EachRuntimeKeepsThePlayersStoreWhereItsOptionsSay) {
    // Declared before the runtimes and so destroyed after them, which keeps the folder in place
    // while their stores still exist.
    const testsupport::TempFolder folder("ka-isolation");
    const auto first = Headless(folder.Path() / "first");
    const auto second = Headless(folder.Path() / "second");
    const auto none = Headless();
    EXPECT_EQ(first->GetEngine().Get<KeyValueStore>().FilePath().parent_path(), folder.Path() / "first");
    EXPECT_EQ(second->GetEngine().Get<KeyValueStore>().FilePath().parent_path(), folder.Path() / "second");
    EXPECT_TRUE(none->GetEngine().Get<KeyValueStore>().FilePath().empty()) << "no name and no folder: memory only";
}

// A module knows a moved transform by a version it has not seen; one that joins the scene must
// not come in with a number the engine already gave out, whatever it counted off-scene.
TEST(RuntimeIsolation, ATransformJoiningTheSceneTakesAVersionAboveEveryEarlierOne) {
    Engine engine;
    Transform& old = engine.CreateObject("Old")->GetTransform();
    for (int i = 0; i < 5; ++i) old.SetPosition({static_cast<float>(i), 0, 0});
    // Moved while it belongs to no engine, so its version at this point owes nothing to the five
    // moves counted above.
    auto loose = std::make_unique<SceneObject>("Loose");
    loose->GetTransform().SetPosition({1, 0, 0});
    // Attach takes over the object and hands back a pointer to it, by which the transform is
    // reached from here on.
    Transform& joined = engine.Attach(std::move(loose))->GetTransform();
    EXPECT_GT(joined.Version(), old.Version());
    // Checks the other direction: a transform already in the scene must also go above the newcomer
    // when it moves again, so both draw on one rising count.
    old.SetPosition({9, 0, 0});
    EXPECT_GT(old.Version(), joined.Version());
}

}  // namespace
}  // namespace ka
