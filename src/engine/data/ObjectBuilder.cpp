#include "engine/data/ObjectBuilder.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Layers.h"
#include "engine/core/LoadError.h"
#include "engine/core/TypeInfo.h"
#include "engine/data/Template.h"

namespace ka {
namespace {
const char* const objectKeys[] = {"name", "template", "tag", "layer", "active", "position",
                                  "rotation", "scale", "components", "children"};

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
    ~Step() { _where.pop_back(); }

private:
    std::vector<std::string>& _where;
};
}  // namespace

ObjectBuilder::ObjectBuilder(TemplateLibrary& library, std::string file) : _library(library), _file(std::move(file)) {}

void ObjectBuilder::Fail(const std::string& expected) { throw LoadError(_file, Joined(_where), expected); }

void ObjectBuilder::DeferReference(std::string path, std::function<std::string(SceneObject*)> bind) {
    _pending.push_back({std::move(path), Joined(_where), std::move(bind)});
}

const Template* ObjectBuilder::FindTemplate(const std::string& name) {
    try {
        return &_library.Get(name);
    } catch (const LoadError& e) {
        Fail("the template \"" + name + "\" cannot be loaded (" + e.what() + ")");
    }
}

std::unique_ptr<SceneObject> ObjectBuilder::BuildTree(const nlohmann::json& node, const std::string& where) {
    std::vector<Pending> outer;
    outer.swap(_pending);
    Step step(_where, where);
    auto root = BuildNode(node);
    SceneObject* rootPtr = root.get();
    Bind(_pending, [rootPtr](const std::string& path) { return rootPtr->Find(path); });
    _pending.swap(outer);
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
        roots.push_back(BuildNode(nodes[i]));
    }
    Bind(_pending, [&roots](const std::string& path) -> SceneObject* {
        const size_t slash = path.find('/');
        const std::string rootName = path.substr(0, slash);
        for (auto& root : roots)
            if (root->Name() == rootName)
                return slash == std::string::npos ? root.get() : root->Find(path.substr(slash + 1));
        return nullptr;
    });
    _pending.swap(outer);
    return roots;
}

void ObjectBuilder::Bind(std::vector<Pending>& pending, const std::function<SceneObject*(const std::string&)>& find) {
    for (auto& p : pending) {
        SceneObject* target = find(p.path);
        if (!target) throw LoadError(_file, p.where, "no object at the path \"" + p.path + "\"");
        const std::string problem = p.bind(target);
        if (!problem.empty()) throw LoadError(_file, p.where, "\"" + p.path + "\": " + problem);
    }
    pending.clear();
}

std::unique_ptr<SceneObject> ObjectBuilder::BuildNode(const nlohmann::json& node) {
    if (!node.is_object()) Fail("expected an object, got " + node.dump());
    for (const auto& [key, value] : node.items()) {
        bool known = false;
        for (const char* k : objectKeys) known = known || key == k;
        if (!known) {
            Step step(_where, key);
            Fail("unknown key; an object has name, template, tag, layer, active, position, rotation, scale, "
                 "components, children");
        }
    }
    if (node.contains("template")) return BuildFromTemplate(node);

    std::string name = "Object";
    if (node.contains("name")) {
        Step step(_where, "name");
        FieldCodec<std::string>::Read(node["name"], name, *this);
    }
    auto object = std::make_unique<SceneObject>(name);
    ApplyPlacement(node, *object);
    if (node.contains("components")) {
        Step step(_where, "components");
        const auto& list = node["components"];
        if (!list.is_array()) Fail("expected a list of components");
        for (size_t i = 0; i < list.size(); ++i) {
            Step item(_where, "[" + std::to_string(i) + "]");
            BuildComponent(list[i], *object);
        }
    }
    if (node.contains("children")) {
        Step step(_where, "children");
        const auto& list = node["children"];
        if (!list.is_array()) Fail("expected a list of objects");
        for (size_t i = 0; i < list.size(); ++i) {
            Step item(_where, "[" + std::to_string(i) + "]");
            auto child = BuildNode(list[i]);
            child->_parent = object.get();
            child->RefreshActiveInHierarchy(object->ActiveInHierarchy());
            object->_children.push_back(std::move(child));
        }
    }
    return object;
}

std::unique_ptr<SceneObject> ObjectBuilder::BuildFromTemplate(const nlohmann::json& node) {
    std::string name;
    {
        Step step(_where, "template");
        FieldCodec<std::string>::Read(node["template"], name, *this);
    }
    const Template* tmpl = nullptr;
    {
        Step step(_where, "template");
        tmpl = FindTemplate(name);
    }
    if (node.contains("components") || node.contains("children"))
        Fail("an object made from a template takes its components and children from the template");
    if (tmpl->file == _file || std::find(_enclosingFiles.begin(), _enclosingFiles.end(), tmpl->file) != _enclosingFiles.end()) {
        Step step(_where, "template");
        Fail("the template \"" + name + "\" would contain itself without end");
    }
    ObjectBuilder inner(_library, tmpl->file);
    inner._enclosingFiles = _enclosingFiles;
    inner._enclosingFiles.push_back(_file);
    auto object = inner.BuildTree(tmpl->root, "");
    object->SetTemplateName(tmpl->name);
    if (node.contains("name")) {
        Step step(_where, "name");
        std::string objectName;
        FieldCodec<std::string>::Read(node["name"], objectName, *this);
        object->SetName(objectName);
    }
    ApplyPlacement(node, *object);
    return object;
}

void ObjectBuilder::ApplyPlacement(const nlohmann::json& node, SceneObject& object) {
    Transform& t = object.GetTransform();
    if (node.contains("tag")) {
        Step step(_where, "tag");
        std::string tag;
        FieldCodec<std::string>::Read(node["tag"], tag, *this);
        object.SetTag(tag);
    }
    if (node.contains("layer")) {
        Step step(_where, "layer");
        const auto& layer = node["layer"];
        int number = -1;
        if (layer.is_string()) number = Layers::NameToLayer(layer.get<std::string>());
        else if (layer.is_number_integer()) number = layer.get<int>();
        if (number < 0 || number >= Layers::Count) Fail("expected a layer name or a number from 0 to 31, got " + layer.dump());
        object._layer = number;
    }
    if (node.contains("active")) {
        Step step(_where, "active");
        bool active = true;
        FieldCodec<bool>::Read(node["active"], active, *this);
        object._activeSelf = active;
        object.RefreshActiveInHierarchy(true);  // a template's tree is already built below it
    }
    if (node.contains("position")) {
        Step step(_where, "position");
        const auto& p = node["position"];
        glm::vec3 v(0);
        if (p.is_array() && p.size() == 2) ReadFloats<2>(p, &v.x, *this, "[x, y] or [x, y, z]");
        else ReadFloats<3>(p, &v.x, *this, "[x, y] or [x, y, z]");
        t.SetLocalPosition(v);
    }
    if (node.contains("rotation")) {
        Step step(_where, "rotation");
        const auto& r = node["rotation"];
        glm::vec3 degrees(0);
        if (r.is_number()) degrees.z = r.get<float>();
        else ReadFloats<3>(r, &degrees.x, *this, "an angle in degrees or [x, y, z]");
        t.SetLocalEulerAngles(degrees);
    }
    if (node.contains("scale")) {
        Step step(_where, "scale");
        const auto& s = node["scale"];
        glm::vec3 v(1);
        if (s.is_number()) v = glm::vec3(s.get<float>());
        else if (s.is_array() && s.size() == 2) ReadFloats<2>(s, &v.x, *this, "a number, [x, y] or [x, y, z]");
        else ReadFloats<3>(s, &v.x, *this, "a number, [x, y] or [x, y, z]");
        t.SetLocalScale(v);
    }
}

void ObjectBuilder::BuildComponent(const nlohmann::json& entry, SceneObject& object) {
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
        Fail("expected a component: {\"type\": \"Name\", ...fields}");
    const std::string typeName = entry["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type) {
        Step step(_where, "type");
        Fail("unknown component type \"" + typeName + "\"");
    }
    if (!type->create) {
        Step step(_where, "type");
        Fail("the component type \"" + typeName + "\" is abstract and cannot be placed");
    }
    std::unique_ptr<Component> component = type->create();
    component->_type = type;
    for (const auto& [key, value] : entry.items()) {
        if (key == "type") continue;
        Step step(_where, key);
        if (key == "enabled") {
            bool enabled = true;
            FieldCodec<bool>::Read(value, enabled, *this);
            component->_enabled = enabled;
            continue;
        }
        const FieldInfo* field = type->FindField(key);
        if (!field) {
            std::string known;
            for (const auto& n : type->FieldNames()) known += (known.empty() ? "" : ", ") + n;
            Fail("unknown field of " + typeName + (known.empty() ? " (it has none)" : "; it has " + known));
        }
        field->read(*component, value, *this);
    }
    component->_object = &object;
    object._components.push_back(std::move(component));
}

}  // namespace ka
