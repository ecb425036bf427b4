/*
 * Ties a component to the engine of the object it sits on. Enabling, destroying and the routine
 * calls all look the engine up through that object, and reach it only while the object is in a
 * scene. Outside one, SetEnabled and Destroy just record their flag, and the routine calls do
 * nothing.
 */
#include "engine/core/scene/Component.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/reflection/TypeInfo.h"

namespace ka {

Component::~Component() = default;

Transform& Component::GetTransform() const { return _object->GetTransform(); }

Engine& Component::Context() const {
    if (!_object) throw std::logic_error("a component on no object has no engine");
    return _object->Context();
}

namespace {
// Null also while a template tree is being built, though Context() already returns an engine then,
// so no notices or routines start early.
Engine* EngineOf(const SceneObject* object) { return object && object->InScene() ? &object->Context() : nullptr; }
}  // namespace

const std::string& Component::TypeName() const {
    static const std::string unregistered = "Component";
    return _type ? _type->name : unregistered;
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    Engine* engine = EngineOf(_object);
    // The flag is already stored, so a component not yet registered keeps the setting without a
    // notice going out.
    if (!_registered || !engine) return;
    if (enabled) engine->NotifyEnable(*this);
    else engine->NotifyDisable(*this);
    engine->ComponentEnabledChanged.Invoke(*this);
}

void Component::Destroy() {
    if (_destroying) return;
    _destroying = true;
    if (Engine* engine = EngineOf(_object); _registered && engine) engine->QueueDestroy(*this);
}

bool Component::IsActiveAndEnabled() const { return _enabled && _object && _object->ActiveInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) {
    Engine* engine = EngineOf(_object);
    if (!engine) return {};
    return engine->Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (Engine* engine = EngineOf(_object); handle && engine) engine->Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (Engine* engine = EngineOf(_object)) engine->Routines().StopAll(*this);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    Engine* engine = EngineOf(_object);
    return handle && engine && engine->Routines().IsRunning(handle);
}

}  // namespace ka
