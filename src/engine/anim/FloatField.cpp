#include "engine/anim/FloatField.h"

#include <nlohmann/json.hpp>

#include "engine/core/scene/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/reflection/LoadContext.h"
#include "engine/core/reflection/LoadError.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/reflection/TypeInfo.h"

namespace ka {
namespace {

// Writes go through the field's own reader, with its checks; a float field has no references or
// templates to look up.
class ValueContext : public LoadContext {
public:
    [[noreturn]] void Fail(const std::string& expected) override { throw LoadError("", "animated field", expected); }
    void DeferReference(std::string, std::function<std::string(SceneObject*)>) override {}
    const Template* FindTemplate(const std::string&) override { return nullptr; }
};

}  // namespace

FloatField::FloatField(Component& component, const FieldInfo& field) : _component(&component), _field(&field) {}

std::optional<FloatField> FloatField::Bind(SceneObject& root, const std::string& path, const std::string& componentType,
                                           const std::string& field, std::string& error) {
    SceneObject* object = path.empty() ? &root : root.Find(path);
    if (!object) {
        error = "no object " + Quoted(path) + " under " + Quoted(root.Name());
        return std::nullopt;
    }
    const TypeInfo* wanted = root.Context().Types().Find(componentType);
    if (!wanted) {
        error = "no component type " + Quoted(componentType);
        return std::nullopt;
    }
    for (const auto& component : object->Components()) {
        const TypeInfo* type = component->Type();
        if (!type || !type->IsA(*wanted)) continue;
        const FieldInfo* info = type->FindField(field);
        // Floats are the only fields written as fractional numbers; ints and bools must not be animated.
        if (!info || !info->write(*component).is_number_float()) {
            error = Quoted(componentType) + " has no float field " + Quoted(field);
            return std::nullopt;
        }
        return FloatField(*component, *info);
    }
    error = "no " + componentType + " on " + Quoted(object->Path());
    return std::nullopt;
}

float FloatField::Get() const {
    Component* component = _component.Get();
    return component ? _field->write(*component).get<float>() : 0.0f;
}

void FloatField::Set(float value) const {
    Component* component = _component.Get();
    if (!component) return;
    ValueContext context;
    try {
        _field->read(*component, nlohmann::json(value), context);
    } catch (const LoadError&) {
        // A value the field refuses from data (non-finite, out of its range) leaves it as it was.
    }
}

}  // namespace ka
