#pragma once
#include <optional>
#include <string>

#include "engine/core/scene/Lifetime.h"

namespace ka {

class Component;
class SceneObject;
struct FieldInfo;

// One float field of one component, reached through the component type's declared field table, so
// an animation can drive any registered float field by name without knowing the type.
class FloatField {
public:
    // The component is the first on `root.Find(path)` ("" for root itself) of the named type or a
    // type derived from it. Empty, with `error` set, when there is no such object, component or
    // float field.
    static std::optional<FloatField> Bind(SceneObject& root, const std::string& path, const std::string& componentType,
                                          const std::string& field, std::string& error);

    // Quietly nothing once the component is gone (a limb torn off with its object).
    bool IsAlive() const { return static_cast<bool>(_component); }
    float Get() const;
    void Set(float value) const;

private:
    FloatField(Component& component, const FieldInfo& field);

    Ref<Component> _component;
    const FieldInfo* _field;
};

}  // namespace ka
