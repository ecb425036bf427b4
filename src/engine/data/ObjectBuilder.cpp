/*
 * Turns JSON nodes into trees of scene objects, and throws a LoadError naming the file and the
 * path into the data on a fault. BuildTree and BuildRoots first build the nodes recursively, only
 * queueing references between objects and component checks; once the tree is whole, Bind resolves
 * the references and RunChecks runs the checks. A node that names a template or a base is built by
 * an inner builder for that file, and its own keys are then applied on top as overrides. The steps
 * share _where, the current path for messages, and _top, which counts objects across nested
 * builders.
 */
#include "engine/data/ObjectBuilder.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/scene/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/reflection/FieldCodec.h"
#include "engine/core/reflection/FieldRange.h"
#include "engine/core/assets/JsonLimits.h"
#include "engine/core/scene/Layers.h"
#include "engine/core/reflection/LoadError.h"
#include "engine/core/reflection/TypeInfo.h"
#include "engine/data/Template.h"

namespace ka {
namespace {
// An object's own placement: turns in degrees, and scales that keep shapes within the world.
constexpr FieldRange turns{-3600.0f, 3600.0f};
constexpr FieldRange scales{-1000.0f, 1000.0f};
// Objects inside objects (and templates inside templates) are walked recursively all over the
// engine; real trees are a handful deep.
constexpr int MaxTreeDepth = 64;
// What one file may build: the largest shipped template (PlayScreen) names 305 objects and makes
// 449 with the templates inside it, the largest scene (Play) 484. Far beyond, a file only spends
// memory: 20,000 empty children made eleven times took 645 MB.
constexpr int MaxObjectsPerFile = 5000;
// The per-file limit alone does not bound the total: ten nodes placing a template of 3,000 objects
// pass it in both files, yet would make 30,000.
constexpr int MaxObjectsPerBuild = 20000;

// "base" is not in this list because CheckKeys accepts it only at the top of a template.
const char* const objectKeys[] = {"name", "template", "tag", "layer", "active", "position",
                                  "rotation", "scale", "components", "children"};

// What a message says a type takes from data: its tuning fields, not its run-time state.
std::string TuningList(const TypeInfo& type) {
    std::string known;
    for (const FieldInfo* f : type.AllFields())
        if (!f->state) known += (known.empty() ? "" : ", ") + f->name;
    return known.empty() ? "it takes none" : "it takes " + known;
}

// A part that starts with a bracket gets no dot, so "components", "[2]", "type" become
// components[2].type. An empty first part, as BuildTree is given for a template's root, leaves no
// leading dot, because the text is still empty after it.
std::string Joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) {
        if (!out.empty() && p.front() != '[') out += '.';
        out += p;
    }
    return out;
}

// Marks one step of the path into the data for error messages, for as long as it is in scope.
class Step {
public:
    Step(std::vector<std::string>& where, std::string part) : _where(where) { _where.push_back(std::move(part)); }
    // Runs during unwinding too; Fail has by then copied the path into the error.
    ~Step() { _where.pop_back(); }

private:
    std::vector<std::string>& _where;
};

// One more level of objects for as long as it is in scope.
class Nesting {
public:
    explicit Nesting(int& depth) : _depth(depth) { ++_depth; }
    ~Nesting() { --_depth; }

private:
    int& _depth;
};
}  // namespace

ObjectBuilder::ObjectBuilder(TemplateLibrary& library, std::string file) : _library(library), _file(std::move(file)) {}

// A node built from a template passes made as false: it counts towards this file, while the inner
// builder counts the object itself, so the total has it once.
void ObjectBuilder::CountObject(bool made) {
    if (++_ownObjects > MaxObjectsPerFile)
        Fail("more than " + std::to_string(MaxObjectsPerFile) + " objects in one file");
    if (made && ++_top->_allObjects > MaxObjectsPerBuild)
        _top->Fail("more than " + std::to_string(MaxObjectsPerBuild) + " objects made in all, the templates inside included");
}

// The key must be present, since a const node cannot be indexed by a missing one; callers test
// contains first.
std::string ObjectBuilder::ReadString(const nlohmann::json& node, const char* key) {
    Step step(_where, key);
    CheckStrings(node[key]);
    std::string text;
    FieldCodec<std::string>::Read(node[key], text, *this);
    return text;
}

// Strings anywhere in a value (a list of names, a text, the keys of a listener): each one is
// copied into every object made.
void ObjectBuilder::CheckStrings(const nlohmann::json& value) {
    const auto check = [this](std::string_view text) {
        if (text.size() > MaxStringLength)
            Fail("a string of " + std::to_string(text.size()) + " bytes: expected at most " +
                 std::to_string(MaxStringLength) + ", got " + Quoted(text));
    };
    if (value.is_string()) check(value.get_ref<const std::string&>());
    if (value.is_object())
        for (const auto& [key, item] : value.items()) {
            check(key);
            CheckStrings(item);
        }
    if (value.is_array())
        for (const auto& item : value) CheckStrings(item);
}

void ObjectBuilder::Fail(const std::string& expected) { throw LoadError(Label(), Joined(_where), expected); }

std::string ObjectBuilder::Label() const { return _baseFile.empty() ? _file : _file + " (based on " + _baseFile + ")"; }

// The place of the field is saved as text now, because _where has moved on by the time Bind runs.
void ObjectBuilder::DeferReference(std::string path, std::function<std::string(SceneObject*)> bind) {
    _pending.push_back({std::move(path), Joined(_where), std::move(bind)});
}

const Template* ObjectBuilder::FindTemplate(const std::string& name) {
    try {
        return &_library.Get(name);
    } catch (const LoadError& e) {
        Fail("the template " + Quoted(name) + " cannot be loaded (" + e.what() + ")");
    }
}

std::vector<std::string> ObjectBuilder::SceneNames() {
    std::vector<std::string> names;
    const std::string folder = "scenes/", extension = ".json";
    // Each listed path is cut down to its bare name: scenes/Play.json has 16 characters, and
    // taking off 7 for the folder and 5 for the extension leaves the 4 of Play.
    for (const std::string& file : _library.Context().Assets().Roots().List("scenes", extension))
        names.push_back(file.substr(folder.size(), file.size() - folder.size() - extension.size()));
    return names;
}

const TypeRegistry* ObjectBuilder::Types() { return &_library.Context().Types(); }

std::unique_ptr<SceneObject> ObjectBuilder::BuildTree(const nlohmann::json& node, const std::string& where) {
    std::vector<Pending> outer;
    // References already queued are set aside until this tree is bound, so that only its own paths
    // are resolved against its root.
    outer.swap(_pending);
    Step step(_where, where);
    auto root = BuildNode(node, true);
    SceneObject* rootPtr = root.get();
    // Comes before RunChecks, so a check sees the references already bound.
    Bind(_pending, [rootPtr](const std::string& path) { return rootPtr->Find(path); });
    _pending.swap(outer);
    RunChecks();
    return root;
}

std::vector<std::unique_ptr<SceneObject>> ObjectBuilder::BuildRoots(const nlohmann::json& nodes, const std::string& where) {
    std::vector<std::unique_ptr<SceneObject>> roots;
    Step step(_where, where);
    if (!nodes.is_array()) Fail("expected a list of objects");
    std::vector<Pending> outer;
    outer.swap(_pending);
    for (size_t i = 0; i < nodes.size(); ++i) {
        Step item(_where, "[" + std::to_string(i) + "]");
        roots.push_back(BuildNode(nodes[i], false));
    }
    // The first part of a path picks the root and the rest is looked up under it: Car/Body/Wheel
    // finds Body/Wheel in the root Car, and plain Car is the root itself. Of two roots with the
    // same name, the first one answers.
    Bind(_pending, [&roots](const std::string& path) -> SceneObject* {
        const size_t slash = path.find('/');
        const std::string rootName = path.substr(0, slash);
        for (auto& root : roots)
            if (root->Name() == rootName)
                return slash == std::string::npos ? root.get() : root->Find(path.substr(slash + 1));
        return nullptr;
    });
    _pending.swap(outer);
    RunChecks();
    return roots;
}

// The bind callback returns an empty string on success and otherwise the reason. Errors use the
// place saved by DeferReference, not the current _where.
void ObjectBuilder::Bind(std::vector<Pending>& pending, const std::function<SceneObject*(const std::string&)>& find) {
    for (auto& p : pending) {
        SceneObject* target = find(p.path);
        if (!target) throw LoadError(Label(), p.where, "no object at the path " + Quoted(p.path));
        const std::string problem = p.bind(target);
        if (!problem.empty()) throw LoadError(Label(), p.where, Quoted(p.path) + ": " + problem);
    }
    pending.clear();
}

void ObjectBuilder::RunChecks() {
    auto checked = std::move(_checked);
    _checked.clear();
    for (auto& [component, where] : checked)
        for (const CheckInfo* check : component->Type()->AllChecks()) {
            const std::string problem = check->problem(*component);
            if (problem.empty()) continue;
            if (!check->field.empty()) where.push_back(check->field);
            throw LoadError(Label(), Joined(where), problem);
        }
}

std::unique_ptr<SceneObject> ObjectBuilder::BuildNode(const nlohmann::json& node, bool templateTop) {
    if (!node.is_object()) Fail("expected an object, got " + Preview(node));
    // _depth is carried into inner builders, so a placed template takes two levels: one for the
    // node that names it and one for its root.
    if (_depth >= MaxTreeDepth) Fail("objects nest deeper than " + std::to_string(MaxTreeDepth) + " levels");
    const Nesting nesting(_depth);
    CheckKeys(node, templateTop);
    if (node.contains("template") && node.contains("base")) Fail("an object has a template or a base, not both");
    const char* source = node.contains("template") ? "template" : node.contains("base") ? "base" : nullptr;
    CountObject(!source);
    if (source) return BuildFromTemplate(node, source);

    const std::string name = node.contains("name") ? ReadString(node, "name") : "Object";
    auto object = std::make_unique<SceneObject>(name);
    object->_builtFor = &_library.Context();  // load-time checks may read assets
    Apply(node, *object, false);
    return object;
}

void ObjectBuilder::CheckKeys(const nlohmann::json& node, bool templateTop) {
    for (const auto& [key, value] : node.items()) {
        bool known = templateTop && key == "base";
        for (const char* k : objectKeys) known = known || key == k;
        if (known) continue;
        std::string keys;
        for (const char* k : objectKeys) keys += std::string(keys.empty() ? "" : ", ") + k;
        Step step(_where, Shortened(key));
        Fail("unknown key; an object has " + keys + (templateTop ? ", and a template may have a base" : ""));
    }
}

// For a new object, each component and child entry is added. When overriding, an entry that
// matches something the template made changes it in place, and one without a match is added.
void ObjectBuilder::Apply(const nlohmann::json& node, SceneObject& object, bool overriding) {
    ApplyPlacement(node, object);
    // Counted before anything is added, so only inherited components can match. If an override
    // lists two of a type the template lacks, the second does not overwrite the first; both are
    // added.
    const size_t ownComponents = object._components.size();
    if (node.contains("components")) {
        Step step(_where, "components");
        const auto& list = node["components"];
        if (!list.is_array()) Fail("expected a list of components");
        for (size_t i = 0; i < list.size(); ++i) {
            Step item(_where, "[" + std::to_string(i) + "]");
            Component* existing = overriding ? MatchComponent(list[i], object, ownComponents) : nullptr;
            if (existing) ReadFields(list[i], *existing);
            else BuildComponent(list[i], object);
        }
    }
    const size_t ownChildren = object._children.size();
    if (node.contains("children")) {
        Step step(_where, "children");
        const auto& list = node["children"];
        if (!list.is_array()) Fail("expected a list of objects");
        for (size_t i = 0; i < list.size(); ++i) {
            Step item(_where, "[" + std::to_string(i) + "]");
            if (SceneObject* existing = overriding ? MatchChild(list[i], object, ownChildren) : nullptr) {
                // A matched child does not pass through BuildNode, so its keys are checked here.
                CheckKeys(list[i], false);
                Apply(list[i], *existing, true);
                continue;
            }
            auto child = BuildNode(list[i], false);
            child->_parent = &object;
            // BuildNode leaves the child without a parent, so the parent's active state reaches it
            // only here.
            child->RefreshActiveInHierarchy(object.ActiveInHierarchy());
            object._children.push_back(std::move(child));
        }
    }
}

// A malformed entry gives null and so goes on to BuildComponent, which reports it. The search
// continues after a match to find a second component of the same type, since picking either would
// be a guess.
Component* ObjectBuilder::MatchComponent(const nlohmann::json& entry, SceneObject& object, size_t count) {
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) return nullptr;
    const std::string typeName = entry["type"].get<std::string>();
    Component* found = nullptr;
    for (size_t i = 0; i < count; ++i) {
        Component* c = object._components[i].get();
        if (c->TypeName() != typeName) continue;
        if (found) {
            Step step(_where, "type");
            Fail("the template has more than one " + typeName + " on " + Quoted(object.Name()) +
                 ", so an override cannot tell which one it changes");
        }
        found = c;
    }
    return found;
}

// An entry without a name, or one that is not an object, gives null and goes to BuildNode. Of
// several children with the same name, the first is changed.
SceneObject* ObjectBuilder::MatchChild(const nlohmann::json& node, SceneObject& object, size_t count) {
    // A child that names a template is a new object; any other child changes the one of its name.
    if (!node.is_object() || node.contains("template") || !node.contains("name") || !node["name"].is_string())
        return nullptr;
    const std::string name = node["name"].get<std::string>();
    for (size_t i = 0; i < count; ++i)
        if (object._children[i]->Name() == name) return object._children[i].get();
    return nullptr;
}

std::unique_ptr<SceneObject> ObjectBuilder::BuildFromTemplate(const nlohmann::json& node, const char* source) {
    std::string name;
    const Template* tmpl = nullptr;
    {
        // Read before the Step below, since ReadString adds the key to the path itself; the other
        // way round a message would say template.template.
        name = ReadString(node, source);
        Step step(_where, source);
        tmpl = FindTemplate(name);
        // Compared by file along the whole chain: if A places B and B places A, the builder for B
        // has A among its enclosing files and stops there.
        if (tmpl->file == _file ||
            std::find(_enclosingFiles.begin(), _enclosingFiles.end(), tmpl->file) != _enclosingFiles.end())
            Fail("the template " + Quoted(name) + " would contain itself without end");
    }
    ObjectBuilder inner(_library, tmpl->file);
    inner._depth = _depth;
    inner._top = _top;
    inner._enclosingFiles = _enclosingFiles;
    inner._enclosingFiles.push_back(_file);
    // The template is bound and checked as it stands, before this node's name and overrides touch
    // it, so paths inside it still meet the names it was written with.
    auto object = inner.BuildTree(tmpl->root, "");
    object->SetTemplateName(tmpl->name);
    // Set once the base itself is built: later errors come from applying the variant, and Label
    // then names both files.
    if (std::string_view(source) == "base") _baseFile = tmpl->file;
    if (node.contains("name")) object->SetName(ReadString(node, "name"));
    Apply(node, *object, true);
    // An override anywhere in the tree may break a rule that a component elsewhere in it checks (a
    // variant pointing a car's wheel joint away from its wheels), so the whole tree is looked at again.
    if (node.contains("components") || node.contains("children")) RecheckTree(*object);
    return object;
}

void ObjectBuilder::RecheckTree(const SceneObject& object) {
    for (const auto& component : object._components) {
        if (component->Type()->AllChecks().empty()) continue;
        const auto queued = [&](const auto& entry) { return entry.first == component.get(); };
        // A component already queued keeps its entry with the closer path; the others get the path
        // of the node whose overrides caused the recheck.
        if (std::none_of(_checked.begin(), _checked.end(), queued)) _checked.emplace_back(component.get(), _where);
    }
    for (const auto& child : object._children) RecheckTree(*child);
}

// Only keys that are present are applied, so in an override the rest keep the template's values.
void ObjectBuilder::ApplyPlacement(const nlohmann::json& node, SceneObject& object) {
    Transform& t = object.GetTransform();
    if (node.contains("tag")) object.SetTag(ReadString(node, "tag"));
    if (node.contains("layer")) {
        Step step(_where, "layer");
        const auto& layer = node["layer"];
        int number = -1;
        CheckStrings(layer);
        if (layer.is_string()) number = _library.LayerNames().NameToLayer(layer.get<std::string>());
        else ReadWhole(layer, number);
        if (number < 0 || number >= Layers::Count) Fail("expected a layer name or a number from 0 to 31, got " + Preview(layer));
        object._layer = number;
    }
    if (node.contains("active")) {
        Step step(_where, "active");
        bool active = true;
        FieldCodec<bool>::Read(node["active"], active, *this);
        object._activeSelf = active;
        // The tree below is already built; an override may also change a child deep inside it.
        object.RefreshActiveInHierarchy(object._parent ? object._parent->ActiveInHierarchy() : true);
    }
    if (node.contains("position")) {
        Step step(_where, "position");
        const auto& p = node["position"];
        // Starts at zero, so [3, 4] gives (3, 4, 0); an override with two numbers also resets the
        // depth the template had.
        glm::vec3 v(0);
        if (p.is_array() && p.size() == 2) ReadFloats<2>(p, &v.x, *this, "[x, y] or [x, y, z]");
        else ReadFloats<3>(p, &v.x, *this, "[x, y] or [x, y, z]");
        InWorld.Check(v, p, *this);
        t.SetLocalPosition(v);
    }
    if (node.contains("rotation")) {
        Step step(_where, "rotation");
        const auto& r = node["rotation"];
        // A single number turns about z and sets x and y to 0, so 90 becomes (0, 0, 90).
        glm::vec3 degrees(0);
        if (r.is_number()) FieldCodec<float>::Read(r, degrees.z, *this);
        else ReadFloats<3>(r, &degrees.x, *this, "an angle in degrees or [x, y, z]");
        turns.Check(degrees, r, *this);
        t.SetLocalEulerAngles(degrees);
    }
    if (node.contains("scale")) {
        Step step(_where, "scale");
        const auto& s = node["scale"];
        // One number scales all three axes, 2 giving (2, 2, 2); with two, z stays 1, so [2, 3]
        // gives (2, 3, 1).
        glm::vec3 v(1);
        if (s.is_number()) {
            FieldCodec<float>::Read(s, v.x, *this);
            v = glm::vec3(v.x);
        } else if (s.is_array() && s.size() == 2) {
            ReadFloats<2>(s, &v.x, *this, "a number, [x, y] or [x, y, z]");
        } else {
            ReadFloats<3>(s, &v.x, *this, "a number, [x, y] or [x, y, z]");
        }
        scales.Check(v, s, *this);
        t.SetLocalScale(v);
    }
}

void ObjectBuilder::BuildComponent(const nlohmann::json& entry, SceneObject& object) {
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
        Fail("expected a component: {\"type\": \"Name\", ...fields}");
    const std::string typeName = entry["type"].get<std::string>();
    const TypeInfo* type = Types()->Find(typeName);
    if (!type) {
        Step step(_where, "type");
        Fail("unknown component type " + Quoted(typeName));
    }
    if (!type->create) {
        Step step(_where, "type");
        Fail("the component type " + Quoted(typeName) + " is abstract and cannot be placed");
    }
    std::unique_ptr<Component> component = type->create();
    // Must be set before ReadFields, which looks the fields up through the component's type.
    component->_type = type;
    _library.Context().CountMade(*component);
    component->_object = &object;
    ReadFields(entry, *component);
    // Added only once its fields are read; if reading throws, the unique_ptr frees it. The move
    // keeps the component's address, which ReadFields may have queued in _checked.
    object._components.push_back(std::move(component));
}

void ObjectBuilder::ReadFields(const nlohmann::json& entry, Component& component) {
    const TypeInfo& type = *component.Type();
    // A nlohmann::json object is sorted by key, so fields are read in that order and not in the
    // file's, and a reader cannot count on another field having been read. Fields left out keep
    // the values they had.
    for (const auto& [key, value] : entry.items()) {
        if (key == "type") continue;
        Step step(_where, Shortened(key));
        CheckStrings(value);
        if (key == "enabled") {
            bool enabled = true;
            FieldCodec<bool>::Read(value, enabled, *this);
            component._enabled = enabled;
            continue;
        }
        const FieldInfo* field = type.FindField(key);
        if (field && field->state)
            Fail("run-time state of " + type.name + ", which data does not set; " + TuningList(type));
        if (!field) Fail("unknown field of " + type.name + "; " + TuningList(type));
        field->read(component, value, *this);
    }
    // Read fresh or overridden, its values are looked at again once the tree is whole.
    if (!type.AllChecks().empty()) _checked.emplace_back(&component, _where);
}

}  // namespace ka
