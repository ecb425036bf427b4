#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/reflection/LoadContext.h"
#include "engine/core/scene/SceneObject.h"

namespace ka {

class TemplateLibrary;

// Builds object trees from data, off-scene: nothing is attached or woken here, so a fault throws
// a LoadError and leaves nothing half-built behind.
class ObjectBuilder final : public LoadContext {
public:
    ObjectBuilder(TemplateLibrary& library, std::string file);

    // One object node with its components and children; references inside it are bound against
    // it before it is returned.
    std::unique_ptr<SceneObject> BuildTree(const nlohmann::json& node, const std::string& where);
    // Several roots that may refer to each other by "Root/Child" (a scene).
    std::vector<std::unique_ptr<SceneObject>> BuildRoots(const nlohmann::json& nodes, const std::string& where);

    [[noreturn]] void Fail(const std::string& expected) override;
    void DeferReference(std::string path, std::function<std::string(SceneObject*)> bind) override;
    const Template* FindTemplate(const std::string& name) override;
    std::vector<std::string> SceneNames() override;
    const TypeRegistry* Types() override;

private:
    struct Pending {
        std::string path;
        std::string where;
        std::function<std::string(SceneObject*)> bind;
    };

    // templateTop: the node is a template's root, which may name a "base".
    std::unique_ptr<SceneObject> BuildNode(const nlohmann::json& node, bool templateTop);
    void CheckKeys(const nlohmann::json& node, bool templateTop);
    // Made from a template ("template") or a variant's base ("base"), then the node's own values
    // over it: components matched by type, children by name, the rest added.
    std::unique_ptr<SceneObject> BuildFromTemplate(const nlohmann::json& node, const char* source);
    // The node's placement, components and children onto the object; overriding matches them
    // against what the object already has from its template.
    void Apply(const nlohmann::json& node, SceneObject& object, bool overriding);
    Component* MatchComponent(const nlohmann::json& entry, SceneObject& object, size_t count);
    SceneObject* MatchChild(const nlohmann::json& node, SceneObject& object, size_t count);
    // Queues every checked component of the tree whose own fields were not read here.
    void RecheckTree(const SceneObject& object);
    void ApplyPlacement(const nlohmann::json& node, SceneObject& object);
    void BuildComponent(const nlohmann::json& entry, SceneObject& object);
    void ReadFields(const nlohmann::json& entry, Component& component);
    // A name, tag or other string of the node at its key.
    std::string ReadString(const nlohmann::json& node, const char* key);
    void CheckStrings(const nlohmann::json& value);
    void CountObject(bool made);
    std::string Label() const;  // the file for messages; a variant's names its base's too
    void Bind(std::vector<Pending>& pending, const std::function<SceneObject*(const std::string&)>& find);
    void RunChecks();

    TemplateLibrary& _library;
    std::string _file;
    std::string _baseFile;  // a variant's base, once known
    std::vector<std::string> _enclosingFiles;  // templates being built around this one
    std::vector<std::string> _where;
    int _depth = 0;  // objects being built around the current one, templates included
    int _ownObjects = 0;  // objects this file's own data names
    int _allObjects = 0;  // objects made in all, counted by the top builder
    // The builder of the file being loaded, whose templates inside this one's are: a tree too big
    // in all is refused where it grows from that file.
    ObjectBuilder* _top = this;
    std::vector<Pending> _pending;
    // Components with rules to keep, and where each one is in the data.
    std::vector<std::pair<const Component*, std::vector<std::string>>> _checked;
};

}  // namespace ka
