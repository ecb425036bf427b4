/*
 * Writes small JSON templates through the fixture, instantiates them in an engine and compares the
 * resulting scene tree with the JSON. The raw strings are the shared input and the expected
 * numbers are worked out from them, so a change to a string means reworking the assertions that
 * trace it. One group covers plain and nested templates, references, overlays and the scene dump.
 * The other covers variants, which name a base and list only their differences.
 */
#include <gtest/gtest.h>

#include "DataFixture.h"
#include "DataProbe.h"
#include "engine/core/reflection/TypeInfo.h"
#include "engine/data/Instantiate.h"
#include "engine/data/StateDump.h"

namespace ka::test {
namespace {

// Compares per axis with a tolerance of 1e-4, because world positions and scales pass through
// rotations and float products and seldom come out exact.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Body sits one unit up and Head one unit above Body, so Head is at (0, 2) in the robot's own
// space. Target and Partner use the same path, but one is read as an object and the other as a
// component on it.
const char* const robot = R"({
  "name": "Robot", "tag": "Machine", "layer": 9,
  "components": [{"type": "DataProbe", "Label": "robot", "Flag": true, "Count": 3, "Mass": 2.5,
                  "Offset": [1, 2], "Size": [1, 2, 3], "Tint": "#FF000080", "Temper": "Angry",
                  "Steps": [1, 2, 3], "Target": "Body/Head", "Partner": "Body/Head", "Spawn": "Bolt"}],
  "children": [
    {"name": "Body", "position": [0, 1],
     "children": [{"name": "Head", "position": [0, 1], "components": [{"type": "DataProbe", "Label": "head"}]}]},
    {"template": "Bolt", "name": "BoltL", "position": [1, 0], "rotation": 45, "scale": [-1, 1]},
    {"name": "Spare", "active": false, "components": [{"type": "DataProbe", "enabled": false}]}
  ]
})";

// The scale of 0.5 is there to be overridden: BoltL in the robot gives its own scale, and the test
// can tell replacing from multiplying.
const char* const bolt = R"({"name": "Bolt", "scale": 0.5, "components": [{"type": "DataProbe", "Label": "bolt"}]})";

// Both templates are written before each test body runs, since Robot refers to Bolt twice, as a
// nested child and as its Spawn reference.
class Templates : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        Write("templates/Robot.json", robot);
        Write("templates/Bolt.json", bolt);
    }
};

// Places the robot away from the origin and turned by 90 degrees, so a child whose placement
// ignored the parent's position or rotation would land somewhere else.
TEST_F(Templates, InstantiatesANestedTreeWithItsReferencesAndPlacement) {
    SceneObject* r = Made("Robot", {3, 4}, 90);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->TemplateName(), "Robot");
    EXPECT_EQ(r->Tag(), "Machine");
    EXPECT_EQ(r->Layer(), 9);
    ExpectNear(r->GetTransform().Position(), {3, 4, 0});
    EXPECT_NEAR(r->GetTransform().Angle(), 90, 1e-3f);

    SceneObject* head = r->Find("Body/Head");
    ASSERT_NE(head, nullptr);
    // The quarter turn takes the local (0, 2) to (-2, 0), and adding the robot's (3, 4) gives (1,
    // 4).
    ExpectNear(head->GetTransform().Position(), {1, 4, 0});  // two units up the turned robot

    auto* probe = r->GetComponent<DataProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->Flag);
    EXPECT_EQ(probe->Count, 3);
    EXPECT_FLOAT_EQ(probe->Mass, 2.5f);
    EXPECT_EQ(probe->Offset, glm::vec2(1, 2));
    EXPECT_EQ(probe->Size, glm::vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(probe->Tint.r, 1);
    // The last two hex digits of the tint are the alpha: 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(probe->Tint.a, 128 / 255.f, 1e-6f);
    EXPECT_EQ(probe->Temper, Mood::Angry);
    EXPECT_EQ(probe->Steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(probe->labelAtAwake, "robot") << "fields are read before Awake";
    EXPECT_EQ(probe->Target.Get(), head);
    // The path names an object, yet the field holds the DataProbe found on that object.
    EXPECT_EQ(probe->Partner.Get(), head->GetComponent<DataProbe>());
    ASSERT_TRUE(probe->Spawn);
    EXPECT_EQ(probe->Spawn.name, "Bolt");

    SceneObject* boltL = r->Find("BoltL");
    ASSERT_NE(boltL, nullptr);
    EXPECT_EQ(boltL->TemplateName(), "Bolt");
    EXPECT_EQ(boltL->GetComponent<DataProbe>()->Label, "bolt");
    // The local (1, 0) turns into (0, 1) under the robot's 90 degrees, so the bolt lands at (3,
    // 5). Its own 45 degrees add to the robot's to give 135.
    ExpectNear(boltL->GetTransform().Position(), {3, 5, 0});
    EXPECT_NEAR(boltL->GetTransform().Angle(), 135, 1e-3f);
    // Multiplying the two scales would give (-0.5, 0.5). The two-number scale leaves z at 1.
    ExpectNear(boltL->GetTransform().LossyScale(), {-1, 1, 1});  // the placement's scale replaces the template's

    SceneObject* spare = r->Find("Spare");
    EXPECT_FALSE(spare->ActiveSelf());
    EXPECT_FALSE(spare->GetComponent<DataProbe>()->awake) << "inactive objects wake when activated";
    // Inactive and disabled are separate states: the object carries the first, its component the
    // second, and both must survive loading.
    EXPECT_FALSE(spare->GetComponent<DataProbe>()->Enabled());

    SceneObject* second = Instantiate(*engine, probe->Spawn, {0, 0});
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, r->Find("BoltL")) << "each instance is a fresh tree";
    // BoltL is a child of the robot, so only the robot and the new bolt count as roots.
    EXPECT_EQ(engine->Roots().size(), 2u);
}

// A template whose field refers to itself must not load itself without end. The reference only
// points at the template, and a further instance is made when it is asked for.
TEST_F(Templates, TemplateThatNamesItselfLoads) {
    Write("templates/Looper.json", R"({"name": "Looper", "components": [{"type": "DataProbe", "Spawn": "Looper"}]})");
    SceneObject* first = Made("Looper", {0, 0});
    ASSERT_NE(first, nullptr);
    const TemplateRef& again = first->GetComponent<DataProbe>()->Spawn;
    // Compares addresses, so the reference has to lead to the library's own entry and not to an
    // equal copy.
    EXPECT_EQ(again.target, &TemplateLibrary::Of(*engine).Get("Looper"));
    EXPECT_NE(Instantiate(*engine, again, {1, 0}), nullptr);
}

TEST_F(Templates, OverlayRootWinsOverTheShippedRoot) {
    // The shipped text is read before the overlay's file is written, otherwise there would be
    // nothing to compare the overlaid text with.
    const std::string shipped = engine->Assets().Roots().ReadText("physics.json");
    Write("physics.json", R"({"layers": ["Default"]})");
    EXPECT_EQ(engine->Assets().Roots().ReadText("physics.json"), R"({"layers": ["Default"]})");
    EXPECT_NE(shipped, engine->Assets().Roots().ReadText("physics.json"));

    // A second overlay added later wins over the first.
    const std::filesystem::path upper = root / "upper";
    // An output stream does not create missing directories, so they have to exist before the file
    // is opened.
    std::filesystem::create_directories(upper / "templates");
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // overlay is added and the template is loaded.
    std::ofstream(upper / "templates/Bolt.json") << R"({"name": "Bolt", "components": [{"type": "DataProbe", "Label": "modded"}]})";
    engine->Assets().AddOverlay(upper);
    SceneObject* b = Instantiate(*engine, "Bolt", {0, 0});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetComponent<DataProbe>()->Label, "modded");
    const auto listed = engine->Assets().Roots().List("templates", ".json");
    // SetUp already wrote a Bolt.json under the same relative path, so listing the roots has to
    // merge the two into one entry.
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "templates/Bolt.json"), 1);
}

TEST_F(Templates, DumpHoldsEveryDeclaredFieldAndRepeatsExactly) {
    // Each run starts with a new engine, so the second cannot inherit objects or frame counts from
    // the first. The dump is returned by value and outlives the engine it describes.
    auto run = [this] {
        NewEngine();
        Instantiate(*engine, "Robot", {3, 4}, 90);
        Instantiate(*engine, "Bolt", {-2, 0}, 30);
        for (int i = 0; i < 10; ++i) engine->Frame(1 / 60.f);
        return DumpScene(*engine);
    };
    const nlohmann::json dump = run();
    // Comparing the serialized text also catches differences in array order, such as objects or
    // components listed in another sequence.
    EXPECT_EQ(dump.dump(), run().dump());

    // The robot is instantiated before the bolt, which makes it the first object in the dump.
    const auto& robotEntry = dump["objects"][0];
    EXPECT_EQ(robotEntry["template"], "Robot");
    EXPECT_EQ(robotEntry["tag"], "Machine");
    const auto& component = robotEntry["components"][0];
    EXPECT_EQ(component["type"], "DataProbe");
    // The names come from the type registry, so a field added to DataProbe is checked here without
    // touching the test.
    for (const std::string& field : engine->Types().Find("DataProbe")->FieldNames())
        EXPECT_TRUE(component.contains(field)) << field;
    // Dumped references are paths that begin with the root's name, while the template's own path,
    // Body/Head, begins below the root. A component reference is written as the path of its
    // object.
    EXPECT_EQ(component["Target"], "Robot/Body/Head");
    EXPECT_EQ(component["Partner"], "Robot/Body/Head");
    EXPECT_EQ(component["Spawn"], "Bolt");
    EXPECT_EQ(component["Temper"], "Angry");
    EXPECT_EQ(component["Steps"], nlohmann::json::array({1, 2, 3}));
    EXPECT_EQ(component["Mass"], 2.5);
    EXPECT_EQ(dump["frame"], 10);
}

// A base with a probe that points at a child, a child with its own probe and a bare child.
const char* const machine = R"({
  "name": "Machine", "tag": "Machine",
  "components": [{"type": "DataProbe", "Label": "machine", "Count": 2, "Target": "Arm"}],
  "children": [
    {"name": "Arm", "position": [1, 0], "components": [{"type": "DataProbe", "Label": "arm"}]},
    {"name": "Bare"}
  ]
})";

// Adds the Machine base that the tests derive from or nest. Its Arm and Bare children let an
// override meet a child with a probe and one without.
class Variants : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        Write("templates/Machine.json", machine);
    }
};

// Stacks two variants on Machine and then instantiates Machine itself, to show that merging works
// on copies and leaves the base untouched.
TEST_F(Variants, ChangeOnlyWhatDiffersAndLeaveTheBaseAsItWas) {
    // Children are matched by name: Arm and Bare change the base's children, while Bucket matches
    // none and is added after them.
    Write("templates/Digger.json", R"({"base": "Machine", "name": "Digger", "scale": 2,
      "components": [{"type": "DataProbe", "Label": "digger"}],
      "children": [{"name": "Arm", "components": [{"type": "DataProbe", "Mass": 3}]},
                   {"name": "Bare", "components": [{"type": "DataProbe", "Label": "added"}]},
                   {"name": "Bucket", "position": [2, 0]}]})");
    Write("templates/BigDigger.json", R"({"base": "Digger", "name": "BigDigger",
      "children": [{"name": "Arm", "active": false}]})");

    SceneObject* digger = Made("Digger", {0, 0});
    ASSERT_NE(digger, nullptr);
    EXPECT_EQ(digger->Name(), "Digger");
    EXPECT_EQ(digger->TemplateName(), "Digger");
    EXPECT_EQ(digger->Tag(), "Machine");
    ExpectNear(digger->GetTransform().LossyScale(), {2, 2, 2});
    ASSERT_EQ(digger->GetComponents<DataProbe>().size(), 1u) << "an override changes the base's component";
    auto* probe = digger->GetComponent<DataProbe>();
    EXPECT_EQ(probe->Label, "digger");
    EXPECT_EQ(probe->Count, 2);
    // The base's path is resolved inside the variant's own tree, so it finds the digger's Arm.
    EXPECT_EQ(probe->Target.Get(), digger->Find("Arm"));
    SceneObject* arm = digger->Find("Arm");
    EXPECT_EQ(arm->GetComponent<DataProbe>()->Label, "arm");
    EXPECT_FLOAT_EQ(arm->GetComponent<DataProbe>()->Mass, 3);
    // Arm keeps its local (1, 0) from the base, and the digger's scale of 2 moves it to (2, 0) in
    // the world.
    ExpectNear(arm->GetTransform().Position(), {2, 0, 0});
    EXPECT_EQ(digger->Find("Bare")->GetComponent<DataProbe>()->Label, "added");
    ASSERT_EQ(digger->Children().size(), 3u);
    EXPECT_EQ(digger->Children()[2]->Name(), "Bucket");

    SceneObject* big = Made("BigDigger", {0, 0});
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->GetComponent<DataProbe>()->Label, "digger") << "a variant of a variant";
    EXPECT_FALSE(big->Find("Arm")->ActiveSelf());
    // BigDigger only deactivates Arm, so the mass of 3 set one level below it in Digger must still
    // be there.
    EXPECT_FLOAT_EQ(big->Find("Arm")->GetComponent<DataProbe>()->Mass, 3);

    // Made after both variants, so anything they had written into the shared base would show up
    // here.
    SceneObject* plain = Instantiate(*engine, "Machine", {0, 0});
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetComponent<DataProbe>()->Label, "machine");
    EXPECT_EQ(plain->Children().size(), 2u);
    EXPECT_EQ(plain->Find("Bare")->GetComponent<DataProbe>(), nullptr);
    ExpectNear(plain->GetTransform().LossyScale(), {1, 1, 1});
}

// Overrides on a nested instance resolve their paths from the root of the file they are written
// in: Right/Arm is sought from Yard, not from Left, which has no child called Right.
TEST_F(Variants, NestedInstancesTakeOverridesWithPathsFromTheirFile) {
    Write("templates/Yard.json", R"({"name": "Yard", "components": [{"type": "DataProbe", "Target": "Left/Arm"}],
      "children": [
        {"template": "Machine", "name": "Left",
         "components": [{"type": "DataProbe", "Count": 7, "Target": "Right/Arm"}],
         "children": [{"name": "Arm", "components": [{"type": "DataProbe", "Partner": "Right/Arm"}]},
                      {"template": "Machine", "name": "Arm"}]},
        {"template": "Machine", "name": "Right"}]})");
    SceneObject* yard = Made("Yard", {0, 0});
    ASSERT_NE(yard, nullptr);
    SceneObject* left = yard->Find("Left");
    EXPECT_EQ(left->TemplateName(), "Machine");
    EXPECT_EQ(left->GetComponent<DataProbe>()->Count, 7);
    EXPECT_EQ(left->GetComponent<DataProbe>()->Label, "machine");
    EXPECT_EQ(left->GetComponent<DataProbe>()->Target.Get(), yard->Find("Right/Arm"));
    EXPECT_EQ(left->Find("Arm")->GetComponent<DataProbe>()->Partner.Get(), yard->Find("Right/Arm")->GetComponent<DataProbe>());
    // Left has Arm and Bare from Machine plus the second Arm. Sharing a name is not enough to
    // merge when the entry names a template, so it is appended at index 2.
    ASSERT_EQ(left->Children().size(), 3u) << "a child that names a template is a new object";
    EXPECT_EQ(left->Children()[2]->TemplateName(), "Machine");
    // Two children of Left are called Arm, and both the stored path and Find settle on the same
    // one.
    EXPECT_EQ(yard->GetComponent<DataProbe>()->Target.Get(), left->Find("Arm"));
    // The count of 7 belongs to Left alone; Right comes from the same template and keeps the 2.
    EXPECT_EQ(yard->Find("Right")->GetComponent<DataProbe>()->Count, 2);
}

// Wakes appears in the dump like other fields but is marked as state in the type's description,
// and Label is not.
TEST_F(Variants, RunTimeStateIsDumpedButNotTakenFromData) {
    Write("templates/Counter.json", R"({"base": "Machine", "name": "Counter"})");
    Instantiate(*engine, "Counter", {0, 0});
    engine->Frame(1 / 60.f);
    const nlohmann::json probe = DumpScene(*engine)["objects"][0]["components"][0];
    EXPECT_EQ(probe["Wakes"], 1);
    EXPECT_FALSE(engine->Types().Find("DataProbe")->FindField("Label")->state);
    EXPECT_TRUE(engine->Types().Find("DataProbe")->FindField("Wakes")->state);
}

}  // namespace
}  // namespace ka::test
