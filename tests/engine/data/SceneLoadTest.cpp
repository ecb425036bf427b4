/*
 * Checks that scene files become live objects: bases merged, templates instantiated, references
 * resolved and the previous scene replaced. Each test starts from the same small set of files on
 * disk and loads a scene by name, mostly at once through LoadSceneNow, once through the engine's
 * deferred LoadScene. Results are read back with Find, whose slash-separated paths have the same
 * form as the references in the data.
 */
#include <gtest/gtest.h>

#include "DataFixture.h"
#include "DataProbe.h"
#include "engine/data/Instantiate.h"
#include "engine/data/SceneLoader.h"

namespace ka::test {
namespace {

class Scenes : public DataFixture {
protected:
    // This only writes files; no scene is loaded until a test asks. Watcher gives one path for
    // both references: Target takes the object at LampA/Bulb, while Partner, a Ref to a DataProbe,
    // takes that object's component.
    void SetUp() override {
        DataFixture::SetUp();
        Write("templates/Lamp.json", R"({"name": "Lamp", "components": [{"type": "DataProbe", "Label": "lamp"}],
            "children": [{"name": "Bulb", "components": [{"type": "DataProbe", "Label": "bulb"}]}]})");
        Write("scenes/Street.json", R"({"objects": [
            {"template": "Lamp", "name": "LampA", "position": [2, 0]},
            {"template": "Lamp", "name": "LampOff", "active": false},
            {"name": "Watcher", "components": [{"type": "DataProbe", "Target": "LampA/Bulb", "Partner": "LampA/Bulb"}]}
        ]})");
        Write("scenes/Empty.json", R"({"objects": []})");
    }
};

// The chain is three scenes deep, LateStreet on NightStreet on Street, and the last adds nothing,
// so all that is checked has come through two bases. LampA is matched by name and moves from x 2
// to 5.
TEST_F(Scenes, ASceneOnABaseOverridesObjectsByNameAndAddsItsOwn) {
    Write("scenes/NightStreet.json", R"({"base": "Street", "objects": [
        {"name": "LampA", "position": [5, 1], "components": [{"type": "DataProbe", "Label": "dim"}],
         "children": [{"name": "Bulb", "active": false}, {"name": "Moth"}]},
        {"name": "Moon", "components": [{"type": "DataProbe", "Target": "LampA/Moth"}]}
    ]})");
    Write("scenes/LateStreet.json", R"({"base": "NightStreet"})");
    ASSERT_TRUE(SceneLoads("LateStreet"));
    SceneObject* lamp = engine->Find("LampA");
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->TemplateName(), "Lamp") << "what the override leaves alone stays";
    EXPECT_FLOAT_EQ(lamp->GetTransform().Position().x, 5);
    EXPECT_EQ(lamp->GetComponents<DataProbe>().size(), 1u) << "a component of a known type is merged, not added";
    EXPECT_EQ(lamp->GetComponent<DataProbe>()->Label, "dim");
    // Find reaches inactive objects too, otherwise this would dereference null.
    EXPECT_FALSE(engine->Find("LampA/Bulb")->ActiveSelf());
    // Moth exists only in the override, so Moon's reference can be resolved only against the
    // merged tree.
    EXPECT_EQ(engine->Find("Moon")->GetComponent<DataProbe>()->Target.Get(), engine->Find("LampA/Moth"));
    EXPECT_EQ(engine->Find("Watcher")->GetComponent<DataProbe>()->Target.Get(), engine->Find("LampA/Bulb"));
    EXPECT_NE(engine->Find("LampOff"), nullptr);
}

// Loop names itself as its base, the shortest possible circle. For Lost, the error has to name the
// base that can't be found, not just the scene that asked for it.
TEST_F(Scenes, BadBasesAreRefusedNamingTheFile) {
    const struct {
        const char* file;
        const char* text;
        const char* error;
    } cases[] = {
        {"scenes/Loop.json", R"({"base": "Loop"})", "bases go round"},
        {"scenes/Lost.json", R"({"base": "Nowhere"})", "scenes/Nowhere.json"},
        {"scenes/Numbered.json", R"({"base": 3})", "expected the name of a scene"},
        {"scenes/Escape.json", R"({"base": "../templates/Lamp"})", "plain relative name"},
    };
    for (const auto& c : cases) {
        Write(c.file, c.text);
        // Cuts off "scenes/" (7 characters) and ".json" (5), 12 in all: "scenes/Loop.json" has 16,
        // which leaves the 4 of "Loop".
        const std::string name = std::string(c.file).substr(7, std::string(c.file).size() - 12);
        const Loaded<void> loaded = LoadSceneNow(*engine, name);
        EXPECT_FALSE(loaded) << c.file;
        EXPECT_NE(loaded.Why().find(c.error), std::string::npos) << c.file << ": " << loaded.Why();
    }
}

TEST_F(Scenes, LoadBuildsTheObjectsWithReferencesAcrossRoots) {
    ASSERT_TRUE(SceneLoads("Street"));
    EXPECT_EQ(engine->SceneName(), "Street");
    SceneObject* bulb = engine->Find("LampA/Bulb");
    ASSERT_NE(bulb, nullptr);
    EXPECT_EQ(engine->Find("LampA")->TemplateName(), "Lamp");
    // Bulb has no position in the template, so its x of 2 comes from LampA, its parent.
    EXPECT_FLOAT_EQ(bulb->GetTransform().Position().x, 2);
    auto* watcher = engine->Find("Watcher")->GetComponent<DataProbe>();
    EXPECT_EQ(watcher->Target.Get(), bulb);
    EXPECT_EQ(watcher->Partner.Get(), bulb->GetComponent<DataProbe>());
}

// The scene switches off only the root, yet Bulb must not run Awake either. Its Awake is held
// back, then runs inside SetActive(true), with no frame needed in between.
TEST_F(Scenes, InactiveTemplateInstanceKeepsItsWholeTreeAsleep) {
    ASSERT_TRUE(SceneLoads("Street"));
    SceneObject* off = engine->Find("LampOff");
    SceneObject* bulb = engine->Find("LampOff/Bulb");
    ASSERT_NE(bulb, nullptr);
    EXPECT_FALSE(off->ActiveInHierarchy());
    EXPECT_FALSE(bulb->ActiveInHierarchy());
    EXPECT_FALSE(bulb->GetComponent<DataProbe>()->awake);
    off->SetActive(true);
    EXPECT_TRUE(bulb->GetComponent<DataProbe>()->awake);
}

TEST_F(Scenes, LoadReplacesTheSceneButKeepsPersistentObjects) {
    ASSERT_TRUE(LoadSceneNow(*engine, "Street"));
    SceneObject* keeper = engine->CreateObject("Keeper");
    keeper->AddComponent<DataProbe>();
    keeper->DontDestroyOnLoad();
    // A Ref can still be asked after its object is gone, when it tests false; a raw pointer to the
    // lamp would dangle.
    Ref<SceneObject> lamp(engine->Find("LampA"));

    ASSERT_TRUE(LoadSceneNow(*engine, "Empty"));
    EXPECT_FALSE(lamp);
    EXPECT_EQ(engine->SceneName(), "Empty");
    ASSERT_EQ(engine->Roots().size(), 1u);
    EXPECT_EQ(engine->Roots()[0].get(), keeper);
}

TEST_F(Scenes, DeferredLoadHappensAtTheEndOfTheFrame) {
    // LoadScene is used only after this call, while LoadSceneNow works without it, as the other
    // tests show.
    InstallSceneLoader(*engine);
    ASSERT_TRUE(LoadSceneNow(*engine, "Empty"));
    engine->LoadScene("Street");
    EXPECT_EQ(engine->SceneName(), "Empty");
    engine->Frame(1 / 60.f);
    EXPECT_EQ(engine->SceneName(), "Street");
    EXPECT_NE(engine->Find("LampA"), nullptr);

    // The failure shows only in what stays: Street keeps its name and its objects, so the old
    // scene can't be torn down before the new one is known to load.
    engine->LoadScene("Nowhere");
    engine->Frame(1 / 60.f);
    EXPECT_EQ(engine->SceneName(), "Street") << "a scene that cannot load leaves the running one";
    EXPECT_NE(engine->Find("LampA"), nullptr);
}

}  // namespace
}  // namespace ka::test
