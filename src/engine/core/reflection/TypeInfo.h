#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace ka {

class Component;
class LoadContext;

struct FieldInfo {
    std::string name;
    // Run-time state: dumped for watching a run, never set from data. The other fields are tuning.
    bool state = false;
    std::function<void(Component&, const nlohmann::json&, LoadContext&)> read;
    std::function<nlohmann::json(const Component&)> write;
};

class SceneObject;

// A rule a loaded component must keep, looked at once its whole tree is built (so it may look at
// references and at the other components of its object): the text says what was expected, and is
// empty when the rule holds. `field` names the field for the message; empty for the whole component.
struct CheckInfo {
    std::string field;
    std::function<std::string(const Component&)> problem;
};

// A method that data can name: a button's click listener, a slider's value listener. A method
// that takes an object (or a component of one) gets it from a path in the data, bound at load.
struct MethodInfo {
    std::string name;
    std::function<void(Component&, const nlohmann::json& argument)> call;
    std::function<void(Component&, SceneObject* argument)> callWithObject;
    // Looks at a listener's argument while the data loads (a scene's name must name a scene):
    // what was expected, or "" when it will do.
    std::function<std::string(const nlohmann::json& argument, LoadContext& ctx)> checkArgument = nullptr;
};

class TypeRegistry;

// What the engine knows of a component type: its name in data, how to make one, its fields (the
// same table loads templates and writes state dumps) and the methods data may call.
struct TypeInfo {
    TypeInfo(std::string typeName, std::type_index self, std::type_index base)
        : name(std::move(typeName)), type(self), baseType(base) {}

    std::string name;
    std::type_index type;
    std::type_index baseType;
    bool abstract = false;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<CheckInfo> checks;
    const TypeRegistry* registry = nullptr;  // the one that holds it, where its base is found

    const TypeInfo* Base() const;
    const FieldInfo* FindField(std::string_view fieldName) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;
    std::vector<const FieldInfo*> AllFields() const;  // the base's first
    std::vector<const CheckInfo*> AllChecks() const;  // the base's first
    std::vector<std::string> FieldNames() const;
    bool IsA(const TypeInfo& other) const;
};

// Every component type data can name, in one engine (Engine::Types()). Each module adds its types
// from one function (RegisterPhysicsTypes, ...) that the composition root calls, so no type hangs
// on the linker keeping a static initialiser; two types under one data name are refused with both
// named.
class TypeRegistry {
public:
    TypeRegistry();
    ~TypeRegistry();
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // Throws std::logic_error when the name or the type is taken already.
    TypeInfo* Add(TypeInfo info);
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    std::vector<const TypeInfo*> All() const;  // in the order they were added

private:
    struct Tables;
    std::unique_ptr<Tables> _tables;
};

// The type's name in the source ("game::Item"), for messages.
std::string SourceName(std::type_index type);

}  // namespace ka
