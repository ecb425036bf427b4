/*
 * Feeds broken template and scene files to the loaders and checks that each is refused with an
 * error that names the file, the place in it and what was expected, while the running scene stays
 * untouched. A table drives most of it: a row gives the files to write, what to load and the
 * pieces the message must hold, and one parameterised test takes every row through the same steps.
 * Two smaller suites cover how a refused template is logged and paths that lead out of the asset
 * folder.
 */
#include <gtest/gtest.h>

#include <map>

#include "DataFixture.h"
#include "DataProbe.h"
#include "engine/data/Instantiate.h"
#include "engine/core/reflection/LoadError.h"
#include "engine/data/SceneLoader.h"
#include "support/LogCapture.h"

namespace ka::test {
namespace {

// One row of the table. A fault is described by data alone, so a new case needs a new row and no
// new test code.
struct BadCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits, as googletest demands.
    const char* label;
    // Path to content. Empty where the missing file is itself the fault. A row may hold several
    // files when the fault sits in a base or a nested template.
    std::map<std::string, std::string> files;  // under the test's asset root
    std::string load;                          // "Template" or "scene:Name"
    // Plain pieces of text, looked for one by one; their order in the message is not checked.
    std::vector<std::string> message;          // each must appear in the error handed back
};

// Joins copies with commas and puts none before the first, so 3 and "{}" give "{},{},{}", which
// fits straight between the brackets of a JSON array. A scene has no root object of its own, so
// 5001 entries there are just one over the limit of 5000 per file, and the error points at
// objects[5000].
std::string Repeated(int count, const std::string& entry) {
    std::string list;
    for (int i = 0; i < count; ++i) list += (i ? "," : "") + entry;
    return list;
}
// The enclosing object counts too, so 4000 children make 4001 objects, still within the 5000 of
// one file. That is how the limit over all templates is reached alone: four such rows make 16004
// objects, and the fifth, children[4], goes past 20000.
std::string ManyChildren(int count, const std::string& child) { return R"({"children": [)" + Repeated(count, child) + "]}"; }

// Indices in the expected places count from 0. Several numbers sit where a narrowing would hide
// the fault: 4294967616 is 2^32 + 320 and would wrap to a harmless 320, 4294967296 would wrap to
// layer 0, 1e39 fits a double but no float, and 1e400 fits neither. Strings may have 1000 bytes,
// so a tag of 1001 is one too many, while a template name of 900 passes that rule and fails as a
// missing file, quoted by its first 80 letters. The text before the NUL byte has 15 characters,
// hence column 16.
const BadCase badCases[] = {
    {"MalformedJson",
     {{"templates/Broken.json", "{\n  \"name\": \"Broken\",\n  \"components\": [ , ]\n}"}},
     "Broken",
     {"templates/Broken.json", "line 3", "malformed JSON"}},
    {"UnknownComponentType",
     {{"templates/Bad.json", R"({"children": [{"name": "A", "components": [{"type": "NoSuchThing"}]}]})"}},
     "Bad",
     {"templates/Bad.json", "children[0].components[0].type", "unknown component type \"NoSuchThing\""}},
    {"UnknownField",
     {{"templates/Bad.json", R"({"components": [{"type": "DataProbe", "Weight": 3}]})"}},
     "Bad",
     {"templates/Bad.json", "components[0].Weight", "unknown field of DataProbe", "Mass"}},
    {"UnknownObjectKey",
     {{"templates/Bad.json", R"({"name": "A", "postion": [1, 2]})"}},
     "Bad",
     {"templates/Bad.json", "postion", "unknown key"}},
    {"WrongTypeNumber",
     {{"templates/Bad.json", R"({"components": [{"type": "DataProbe", "Mass": "heavy"}]})"}},
     "Bad",
     {"templates/Bad.json", "components[0].Mass", "expected a number", "heavy"}},
    {"WrongTypeNested",
     {{"templates/Bad.json",
       R"({"children": [{"name": "A"}, {"name": "B", "components": [{"type": "DataProbe", "Offset": [1]}]}]})"}},
     "Bad",
     {"templates/Bad.json", "children[1].components[0].Offset", "expected [x, y]"}},
    {"WrongTypeEnum",
     {{"templates/Bad.json", R"({"components": [{"type": "DataProbe", "Temper": "Sleepy"}]})"}},
     "Bad",
     {"templates/Bad.json", "components[0].Temper", "expected one of Calm, Angry"}},
    {"WrongTypeInList",
     {{"templates/Bad.json", R"({"components": [{"type": "DataProbe", "Steps": [1, "two"]}]})"}},
     "Bad",
     {"templates/Bad.json", "components[0].Steps", "expected a whole number", "two"}},
    {"WrongTypePlacement",
     {{"templates/Bad.json", R"({"children": [{"name": "A", "rotation": "left"}]})"}},
     "Bad",
     {"templates/Bad.json", "children[0].rotation", "expected an angle"}},
    {"DanglingObjectPath",
     {{"templates/Bad.json",
       R"({"components": [{"type": "DataProbe", "Target": "Body/Nope"}], "children": [{"name": "Body"}]})"}},
     "Bad",
     {"templates/Bad.json", "components[0].Target", "no object at the path \"Body/Nope\""}},
    {"PathToObjectWithoutTheComponent",
     {{"templates/Bad.json",
       R"({"components": [{"type": "DataProbe", "Partner": "Body"}], "children": [{"name": "Body"}]})"}},
     "Bad",
     {"templates/Bad.json", "components[0].Partner", "no component of the expected type"}},
    {"MissingTemplateFile", {}, "Nowhere", {"templates/Nowhere.json", "no such file"}},
    {"MissingNestedTemplate",
     {{"templates/Bad.json", R"({"children": [{"template": "Nowhere"}]})"}},
     "Bad",
     {"templates/Bad.json", "children[0].template", "Nowhere", "no such file"}},
    {"MissingTemplateRef",
     {{"templates/Bad.json", R"({"components": [{"type": "DataProbe", "Spawn": "Nowhere"}]})"}},
     "Bad",
     {"templates/Bad.json", "components[0].Spawn", "templates/Nowhere.json"}},
    {"TemplateNameLeavesTheRoots", {}, "../outside", {"templates/../outside.json", "plain relative name"}},
    {"NestedTemplateLeavesTheRoots",
     {{"templates/Bad.json", R"({"children": [{"template": "../../etc/passwd"}]})"}},
     "Bad",
     {"templates/Bad.json", "children[0].template", "plain relative name"}},
    {"TemplateNestsItself",
     {{"templates/Bad.json", R"({"name": "Bad", "children": [{"template": "Bad"}]})"}},
     "Bad",
     {"templates/Bad.json", "children[0].template", "would contain itself"}},
    {"TemplatesNestEachOther",
     {{"templates/Bad.json", R"({"children": [{"name": "A"}, {"template": "Other"}]})"},
      {"templates/Other.json", R"({"children": [{"template": "Bad"}]})"}},
     "Bad",
     {"templates/Bad.json", "children[1].template", "would contain itself"}},
    {"StateFieldSet",
     {{"templates/Bad.json", R"({"components": [{"type": "DataProbe", "Label": "x", "Wakes": 3}]})"}},
     "Bad",
     {"templates/Bad.json", "components[0].Wakes", "run-time state of DataProbe", "it takes Flag"}},
    {"VariantFieldWrong",
     {{"templates/Base.json", R"({"components": [{"type": "DataProbe"}]})"},
      {"templates/Bad.json", R"({"base": "Base", "components": [{"type": "DataProbe", "Mass": "x"}]})"}},
     "Bad",
     {"templates/Bad.json (based on templates/Base.json)", "components[0].Mass", "expected a number"}},
    {"VariantDanglingPath",
     {{"templates/Base.json", R"({"children": [{"name": "Arm"}]})"},
      {"templates/Bad.json", R"({"base": "Base", "components": [{"type": "DataProbe", "Target": "Leg"}]})"}},
     "Bad",
     {"templates/Bad.json (based on templates/Base.json)", "components[0].Target", "no object at the path \"Leg\""}},
    {"VariantOfABrokenBase",
     {{"templates/Base.json", R"({"components": [{"type": "DataProbe", "Count": "many"}]})"},
      {"templates/Bad.json", R"({"base": "Base", "name": "Bad"})"}},
     "Bad",
     {"templates/Bad.json: base", "templates/Base.json: components[0].Count", "expected a whole number"}},
    {"VariantOfAMissingBase",
     {{"templates/Bad.json", R"({"base": "Nowhere"})"}},
     "Bad",
     {"templates/Bad.json: base", "templates/Nowhere.json", "no such file"}},
    {"VariantOfItself",
     {{"templates/Bad.json", R"({"base": "Other"})"}, {"templates/Other.json", R"({"base": "Bad"})"}},
     "Bad",
     {"templates/Bad.json", "base", "would contain itself"}},
    {"BaseInsideATree",
     {{"templates/Base.json", R"({"name": "Base"})"},
      {"templates/Bad.json", R"({"children": [{"base": "Base"}]})"}},
     "Bad",
     {"templates/Bad.json", "children[0].base", "unknown key"}},
    {"BaseAndTemplateTogether",
     {{"templates/Base.json", R"({"name": "Base"})"}, {"templates/Bad.json", R"({"base": "Base", "template": "Base"})"}},
     "Bad",
     {"templates/Bad.json", "a template or a base, not both"}},
    {"OverrideOfOneOfTwoAlike",
     {{"templates/Pair.json", R"({"components": [{"type": "DataProbe"}, {"type": "DataProbe"}]})"},
      {"templates/Bad.json",
       R"({"children": [{"template": "Pair", "components": [{"type": "DataProbe", "Count": 2}]}]})"}},
     "Bad",
     {"templates/Bad.json", "children[0].components[0].type", "more than one DataProbe"}},
    {"OverrideFieldWrongInsideAnInstance",
     {{"templates/Inner.json", R"({"children": [{"name": "Arm", "components": [{"type": "DataProbe"}]}]})"},
      {"templates/Bad.json",
       R"({"children": [{"template": "Inner", "children": [{"name": "Arm", "components": [{"type": "DataProbe", "Wakes": 1}]}]}]})"}},
     "Bad",
     {"templates/Bad.json", "children[0].children[0].components[0].Wakes", "run-time state"}},
    {"RuleBroken",
     {{"templates/Bad.json", R"({"children": [{"name": "A", "components": [{"type": "DataProbe", "Count": -1}]}]})"}},
     "Bad",
     {"templates/Bad.json", "children[0].components[0].Count", "a count of 0 or more, got -1"}},
    {"RuleBrokenInAVariant",
     {{"templates/Base.json", R"({"components": [{"type": "DataProbe", "Count": 2}]})"},
      {"templates/Bad.json", R"({"base": "Base", "components": [{"type": "DataProbe", "Count": -3}]})"}},
     "Bad",
     {"templates/Bad.json (based on templates/Base.json)", "components[0].Count", "a count of 0 or more"}},
    {"RuleBrokenByAnInstanceOverride",
     {{"templates/Inner.json", R"({"components": [{"type": "DataProbe", "Count": 2}]})"},
      {"templates/Bad.json", R"({"children": [{"template": "Inner", "components": [{"type": "DataProbe", "Count": -1}]}]})"}},
     "Bad",
     {"templates/Bad.json", "children[0].components[0].Count", "a count of 0 or more"}},
    {"SceneMalformed", {{"scenes/Broken.json", "{\"objects\": [\n\n  {\"name\": }\n]}"}}, "scene:Broken",
     {"scenes/Broken.json", "line 3", "malformed JSON"}},
    {"SceneUnknownKey", {{"scenes/Bad.json", R"({"objects": [], "lights": []})"}}, "scene:Bad",
     {"scenes/Bad.json", "lights", "unknown key"}},
    {"SceneWrongField",
     {{"scenes/Bad.json", R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "DataProbe", "Count": 1.5}]}]})"}},
     "scene:Bad",
     {"scenes/Bad.json", "objects[1].components[0].Count", "expected a whole number"}},
    {"SceneDanglingPath",
     {{"scenes/Bad.json", R"({"objects": [{"name": "A", "components": [{"type": "DataProbe", "Target": "B/C"}]}, {"name": "B"}]})"}},
     "scene:Bad",
     {"scenes/Bad.json", "objects[0].components[0].Target", "no object at the path \"B/C\""}},
    {"SceneFaultInsideATemplate",
     {{"scenes/Bad.json", R"({"objects": [{"template": "Inner"}]})"},
      {"templates/Inner.json", R"({"components": [{"type": "DataProbe", "Flag": 1}]})"}},
     "scene:Bad",
     {"scenes/Bad.json", "objects[0].template", "templates/Inner.json", "components[0].Flag", "expected true or false"}},
    {"SceneMissing", {}, "scene:Nowhere", {"scenes/Nowhere.json", "no such file"}},
    // Values that used to reach Box2D and abort it, or wrap round on the way in.
    {"FloatBeyondFloats",
     {{"templates/Bad.json", R"({"components": [{"type": "DataProbe", "Mass": 1e39}]})"}},
     "Bad",
     {"templates/Bad.json", "components[0].Mass", "expected a number (finite", "1e+39"}},
    {"NumberBeyondDoubles",
     {{"templates/Bad.json", "{\n  \"components\": [\n    {\"type\": \"DataProbe\", \"Mass\": 1e400}]}"}},
     "Bad",
     {"templates/Bad.json", "line 3", "a number too large"}},
    {"WholeNumberWrapsRound",
     {{"templates/Bad.json", R"({"components": [{"type": "DataProbe", "Count": 4294967616}]})"}},
     "Bad",
     {"templates/Bad.json", "components[0].Count", "fits 32 bits", "4294967616"}},
    {"LayerWrapsRound",
     {{"templates/Bad.json", R"({"layer": 4294967296})"}},
     "Bad",
     {"templates/Bad.json", "layer", "from 0 to 31"}},
    {"RadiusBeyondTheWorld",
     {{"templates/Bad.json", R"({"components": [{"type": "CircleCollider", "Radius": 1e30}]})"}},
     "Bad",
     {"templates/Bad.json", "components[0].Radius", "from 0.0 to 1000.0", "1e+30"}},
    {"BoxBeyondTheWorld",
     {{"templates/Bad.json", R"({"components": [{"type": "BoxCollider", "Size": [9e18, 1]}]})"}},
     "Bad",
     {"templates/Bad.json", "components[0].Size", "from 0.0 to 1000.0"}},
    {"NegativeSize",
     {{"templates/Bad.json", R"({"components": [{"type": "CapsuleCollider", "Size": [-1, 2]}]})"}},
     "Bad",
     {"templates/Bad.json", "components[0].Size", "from 0.0"}},
    {"MassBeyondReason",
     {{"templates/Bad.json", R"({"components": [{"type": "RigidBody", "Mass": 1e308}]})"}},
     "Bad",
     {"templates/Bad.json", "components[0].Mass", "expected a number"}},
    {"HingeLowerAboveUpper",
     {{"templates/Bad.json", R"({"components": [{"type": "RigidBody"}, {"type": "HingeJoint", "UseLimits": true, "LowerAngle": 30, "UpperAngle": -30}]})"}},
     "Bad",
     {"templates/Bad.json", "components[1]", "LowerAngle at most UpperAngle"}},
    {"PositionBeyondTheWorld",
     {{"scenes/Bad.json", R"({"objects": [{"name": "Far", "position": [1e308, 0]}]})"}},
     "scene:Bad",
     {"scenes/Bad.json", "objects[0].position", "expected [x, y]"}},
    {"PositionOutsideTheWorld",
     {{"scenes/Bad.json", R"({"objects": [{"name": "Far", "position": [20000, 0]}]})"}},
     "scene:Bad",
     {"scenes/Bad.json", "objects[0].position", "from -10000.0 to 10000.0"}},
    // Depth that would drive recursion off the stack: the reader stops it, and so does the builder.
    {"NestingTooDeep",
     {{"templates/Bad.json", "\n" + std::string(100000, '[') + std::string(100000, ']')}},
     "Bad",
     {"templates/Bad.json", "line 2", "nest deeper than 256"}},
    {"ObjectsTooDeep",
     {{"templates/Bad.json", [] {
           // The lambda is called on the spot, and its result is the file's content.
           std::string text;
           // Every level opens an object and an array, so 100 levels with the innermost object
           // nest 201 deep. That is under the reader's 256, so the text parses and the limit of 64
           // nested objects has to stop it.
           for (int i = 0; i < 100; ++i) text += R"({"children": [)";
           text += "{}";
           // Closes in the reverse order, array before object, as many times as the loop above
           // opened them; otherwise the case would fail as malformed JSON instead.
           for (int i = 0; i < 100; ++i) text += "]}";
           return text;
       }()}},
     "Bad",
     {"templates/Bad.json", "children[0]", "objects nest deeper than 64"}},
    {"LongValueIsQuotedShort",
     {{"templates/Bad.json", R"({"components": [{"type": "DataProbe", "Mass": ")" + std::string(5000, 'x') + "\"}]}"}},
     "Bad",
     {"templates/Bad.json", "components[0].Mass", "..."}},
    {"SceneNameLeavesTheRoots", {}, "scene:../../x", {"scenes/../../x.json", "plain relative name"}},
    // The whole file is the data: nothing after its value, and no NUL byte to end it early.
    {"NulByteBeforeMore",
     {{"templates/Bad.json", std::string(R"({"name": "Bad"})") + '\0' + R"(, "components": [{"type": "Nope"}]})"}},
     "Bad",
     {"templates/Bad.json", "line 1, column 16", "a NUL byte"}},
    {"SecondValueAfterTheFirst",
     {{"templates/Bad.json", "{\"name\": \"Bad\"}\n{\"name\": \"Other\"}"}},
     "Bad",
     {"templates/Bad.json", "line 2", "malformed JSON"}},
    {"SceneNulByte", {{"scenes/Bad.json", std::string(R"({"objects": []})") + '\0'}}, "scene:Bad",
     {"scenes/Bad.json", "a NUL byte"}},
    // What data can build is bounded: objects per file, objects made in all, the length of strings.
    // The root is the first object of the file, so the 5000th child is the 5001st object.
    {"ObjectsBeyondOneFile",
     {{"templates/Bad.json", ManyChildren(20000, "{}")}},
     "Bad",
     {"templates/Bad.json", "children[4999]", "more than 5000 objects in one file"}},
    {"SceneObjectsBeyondOneFile",
     {{"scenes/Bad.json", R"({"objects": [)" + Repeated(5001, "{}") + "]}"}},
     "scene:Bad",
     {"scenes/Bad.json", "objects[5000]", "more than 5000 objects in one file"}},
    {"ObjectsBeyondAllTemplatesInside",
     {{"templates/Row.json", ManyChildren(4000, "{}")},
      {"templates/Bad.json", ManyChildren(11, R"({"template": "Row"})")}},
     "Bad",
     {"templates/Bad.json: children[4]", "more than 20000 objects made in all"}},
    {"SceneObjectsBeyondAllTemplatesInside",
     {{"templates/Row.json", ManyChildren(4000, "{}")},
      {"scenes/Bad.json", R"({"objects": [)" + Repeated(11, R"({"template": "Row"})") + "]}"}},
     "scene:Bad",
     {"scenes/Bad.json: objects[4]", "more than 20000 objects made in all"}},
    {"NameOfFiveMegabytes",
     {{"templates/Bad.json", R"({"name": ")" + std::string(5 << 20, 'n') + R"("})"}},
     "Bad",
     {"templates/Bad.json: name", "a string of 5242880 bytes: expected at most 1000", "\"nnnnnnnn", "..."}},
    {"TagTooLong",
     {{"templates/Bad.json", R"({"children": [{"tag": ")" + std::string(1001, 't') + R"("}]})"}},
     "Bad",
     {"templates/Bad.json", "children[0].tag", "a string of 1001 bytes"}},
    {"TextFieldTooLong",
     {{"templates/Bad.json", R"({"components": [{"type": "DataProbe", "Label": ")" + std::string(4000, 'x') + R"("}]})"}},
     "Bad",
     {"templates/Bad.json", "components[0].Label", "a string of 4000 bytes"}},
    {"ListenerKeyTooLong",
     {{"templates/Bad.json", R"({"components": [{"type": "Button", "OnClick": [{")" + std::string(3000, 'k') + R"(": 1}]}]})"}},
     "Bad",
     {"templates/Bad.json", "components[0].OnClick", "a string of 3000 bytes"}},
    {"TemplateNameTooLong",
     {{"templates/Bad.json", R"({"children": [{"template": ")" + std::string(2000, 'T') + R"("}]})"}},
     "Bad",
     {"templates/Bad.json", "children[0].template", "a string of 2000 bytes"}},
    {"LongMissingTemplateIsQuotedShort",
     {{"templates/Bad.json", R"({"children": [{"template": ")" + std::string(900, 'T') + R"("}]})"}},
     "Bad",
     {"templates/Bad.json", "children[0].template", "\"" + std::string(80, 'T') + "...\" cannot be loaded", "no such file"}},
    {"LongMissingFileIsNamedShort", {}, std::string(100000, 'a'), {"templates/aaaaaaaa", "...: no such file"}},
    {"LongUnknownKeyIsQuotedShort",
     {{"templates/Bad.json", R"({")" + std::string(100000, 'k') + R"(": 1})"}},
     "Bad",
     {"templates/Bad.json: " + std::string(80, 'k') + "...: unknown key"}},
    {"LongUnknownFieldIsQuotedShort",
     {{"templates/Bad.json", R"({"components": [{"type": "DataProbe", ")" + std::string(5000, 'f') + R"(": 1}]})"}},
     "Bad",
     {"templates/Bad.json", "components[0]." + std::string(80, 'f') + "...: unknown field of DataProbe"}},
    {"LongDanglingPathIsQuotedShort",
     {{"templates/Bad.json", R"({"components": [{"type": "DataProbe", "Target": ")" + std::string(900, 'p') + R"("}]})"}},
     "Bad",
     {"templates/Bad.json", "components[0].Target", "no object at the path \"" + std::string(80, 'p') + "...\""}},
};

// Joins the data fixture with the parameter, so a test body reaches the engine and its row alike.
// Googletest makes a new fixture object for every row, so no row sees the files or the scene of
// another through it.
class BadData : public DataFixture, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadData, IsReportedWithFileFieldAndExpectationAndBuildsNothing) {
    const BadCase& c = GetParam();
    for (const auto& [file, text] : c.files) Write(file, text);
    // A good scene is put in place first, so that there is something a failed load could damage.
    // The file name differs from those in the table, so no row overwrites it.
    Write("scenes/Running.json", R"({"objects": [{"name": "Keep", "components": [{"type": "DataProbe"}]}]})");
    // Without this scene the checks below would say nothing, so the test stops here if it fails to
    // load.
    ASSERT_TRUE(SceneLoads("Running"));
    engine->Frame(1 / 60.f);
    // Keeps the addresses of the root objects, not their names: a scene torn down and built again
    // with equal names should not pass for the untouched one.
    std::vector<SceneObject*> before;
    for (const auto& r : engine->Roots()) before.push_back(r.get());

    // Created after the good scene has loaded, so that the errors read later belong to the refused
    // load.
    const testsupport::LogCapture log;
    std::string error;
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // test for the prefix. The prefix has 6 characters, so "scene:Broken" loads the scene
    // "Broken"; all other values are template names.
    if (c.load.rfind("scene:", 0) == 0) {
        const Loaded<void> loaded = LoadSceneNow(*engine, c.load.substr(6));
        // Has to come before Why: if the load succeeded there is no error to read, and the
        // assertion leaves the test.
        ASSERT_FALSE(loaded);
        error = loaded.Why();
    } else {
        // Placed at the origin; the position plays no part, since nothing should be built.
        const Loaded<SceneObject*> made = TryInstantiate(*engine, c.load, {0, 0});
        ASSERT_FALSE(made);
        error = made.Why();
    }
    // A loop of EXPECT goes on after a miss, so one run lists every piece that is absent, along
    // with the whole message.
    for (const std::string& part : c.message)
        EXPECT_NE(error.find(part), std::string::npos) << "\"" << part << "\" in: " << error;
    EXPECT_EQ(log.Errors(), "") << "the error is handed back, not logged";

    std::vector<SceneObject*> after;
    for (const auto& r : engine->Roots()) after.push_back(r.get());
    // Compares number, order and identity, so an object left over, lost or replaced shows up.
    EXPECT_EQ(after, before) << "nothing half-built stays in the scene";
    // This matters for the rows with very long names and values: a string of 5 MB or a key of
    // 100000 letters must come back cut short.
    EXPECT_LT(error.size(), 1000u) << "a bounded message";
    // A refused scene must not leave its own name behind, even though loading it was begun.
    EXPECT_EQ(engine->SceneName(), "Running");
    // Runs the scene once more after the refusal, to show that it still works and has not merely
    // kept its pointers.
    engine->Frame(1 / 60.f);
    EXPECT_TRUE(engine->Find("Keep")->GetComponent<DataProbe>()->awake);
}

// Names each test by its label instead of its index, so a failure reads BadData and MalformedJson,
// and adding a row in the middle renames no other test.
INSTANTIATE_TEST_SUITE_P(Data, BadData, ::testing::ValuesIn(badCases),
                         [](const auto& info) { return std::string(info.param.label); });

// Adds nothing to the fixture; it gives the test below a suite of its own.
class RefusedInstance : public DataFixture {};

// The value says where the fault is; the game's pointer-or-null way logs that same error, once.
TEST_F(RefusedInstance, HandsBackItsLoadErrorWithFileAndFieldAndIsLoggedOnlyWhenDropped) {
    // The fault lies in a field of a component of a child, so the reported place has to be put
    // together from all three levels.
    Write("templates/Bad.json", R"({"children": [{"name": "Arm", "components": [{"type": "DataProbe", "Mass": "x"}]}]})");
    const testsupport::LogCapture log;
    const Loaded<SceneObject*> made = TryInstantiate(*engine, "Bad", {0, 0});
    ASSERT_FALSE(made);
    // File and place can be read separately, so callers need not take the message text apart.
    EXPECT_EQ(made.Error().File(), "templates/Bad.json");
    EXPECT_EQ(made.Error().Where(), "children[0].components[0].Mass");
    // Handing back the error and logging it are kept apart: nothing may be logged while a caller
    // still holds the error.
    EXPECT_EQ(log.Errors(), "");

    // Loads the same broken file a second time through the call that can return only a pointer, so
    // the reason has nowhere to go but the log.
    EXPECT_EQ(Instantiate(*engine, "Bad", {0, 0}), nullptr);
    // Compares the whole log, not a part of it, so a second line or a different wording would fail
    // as well.
    EXPECT_EQ(log.Errors(), made.Why() + "\n");
    // Covers both attempts: neither left the root or the half-made child behind.
    EXPECT_TRUE(engine->Roots().empty());
}

class AssetPaths : public DataFixture {};

// Tries the ways out one after another: a link inside the folder, relative and absolute names
// given to Resolve, and an absolute path given to the text reader and then used as a template
// name. A link that stays inside is the counterpart that must keep working.
TEST_F(AssetPaths, NeverLeaveTheRoots) {
    // Sits beside the root and begins with its full name, as in "data" and "data-outside", so
    // merely comparing the start of the two paths as text would take it for a place inside.
    const std::filesystem::path outside = root.parent_path() / (root.filename().string() + "-outside");
    std::filesystem::create_directories(outside);
    // The file really exists and is valid, so a refusal cannot come from a missing or broken file.
    std::ofstream(outside / "Linked.json") << R"({"name": "Linked"})";
    // The folder must be there before a link can be made in it, and this link comes before the
    // first Write.
    std::filesystem::create_directories(root / "templates");
    // The target comes first and the new link second.
    std::filesystem::create_symlink(outside / "Linked.json", root / "templates/Linked.json");
    Write("templates/Inside.json", R"({"name": "Inside"})");
    std::filesystem::create_symlink(root / "templates/Inside.json", root / "templates/Alias.json");

    // The name itself is plain and relative, so the fault shows only once the link is followed.
    const Loaded<SceneObject*> linked = TryInstantiate(*engine, "Linked", {0, 0});
    ASSERT_FALSE(linked) << "a link inside a root that points out of it";
    // The error names the file as it was asked for within the assets, not the place the link leads
    // to.
    EXPECT_EQ(linked.Error().File(), "templates/Linked.json") << linked.Why();
    EXPECT_NE(linked.Why().find("points outside the asset folder"), std::string::npos) << linked.Why();
    // Leaves one object in the scene, which the count near the end relies on.
    EXPECT_NE(Instantiate(*engine, "Alias", {0, 0}), nullptr) << "a link that stays inside is fine";

    // In turn: a step up at the start, a step up hidden behind a real folder, an absolute path, a
    // drive letter, and backslashes as separators. Resolve answers with something false and does
    // not throw.
    for (const char* path : {"../x.json", "templates/../../x.json", "/etc/hostname", "C:/x.json", "a\\..\\b"})
        EXPECT_FALSE(engine->Assets().Roots().Resolve(path)) << path;
    // Reading reports a refusal by throwing, unlike Resolve, so the line after the call is reached
    // only if the text was handed out.
    try {
        engine->Assets().Roots().ReadText((outside / "Linked.json").string());
        ADD_FAILURE() << "an absolute path was read";
    } catch (const LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("leaves the asset folders"), std::string::npos) << e.what();
    }
    // Template names go without ".json", so the ending is left off here. The result is null even
    // though the file exists under that path.
    EXPECT_EQ(Instantiate(*engine, (outside / "Linked").string(), {0, 0}), nullptr);
    // The one root is the object made through the alias; the refused loads added none.
    EXPECT_TRUE(engine->Roots().size() == 1u);
    // The folder lies next to the root and not in it, so the test removes it itself.
    std::filesystem::remove_all(outside);
}

}  // namespace
}  // namespace ka::test
