/*
 * Passes a component's enabling, destruction and routines on to the global Engine, which does the
 * work. Calls that need the engine ask Engine::Exists first, so without one they change at most
 * the component's own flags.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeInfo.h"

namespace ka {

Component::~Component() = default;

Transform& Component::GetTransform() const { return _object->GetTransform(); }

const std::string& Component::TypeName() const {
    static const std::string unregistered = "Component";
    return _type ? _type->name : unregistered;
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Before registration only the flag changes; Engine::Wake reads it later to decide whether
    // OnEnable is due.
    if (!_registered || !Engine::Exists()) return;
    Engine& engine = Engine::Get();
    if (enabled) engine.NotifyEnable(*this);
    else engine.NotifyDisable(*this);
    engine.ComponentEnabledChanged.Invoke(*this);
}

void Component::Destroy() {
    // A second call ends here, so the component enters the destroy queue at most once.
    if (_destroying) return;
    _destroying = true;
    if (_registered && Engine::Exists()) Engine::Get().QueueDestroy(*this);
}

bool Component::IsActiveAndEnabled() const { return _enabled && _object && _object->ActiveInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!Engine::Exists()) return {};
    return Engine::Get().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (handle && Engine::Exists()) Engine::Get().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (Engine::Exists()) Engine::Get().Routines().StopAll(*this);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    return handle && Engine::Exists() && Engine::Get().Routines().IsRunning(handle);
}

}  // namespace ka
