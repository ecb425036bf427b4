#pragma once
#include <cstdint>
#include <string>

#include "engine/core/scene/Lifetime.h"
#include "engine/core/time/Routine.h"

namespace ka {

class Engine;
class SceneObject;
class Transform;
struct TypeInfo;
// A type's declared fields (engine/core/reflection/Register.h); headers name it in `static void Declare`.
template <class T>
class Fields;

// A behaviour on a scene object. The engine calls, in this order: Awake when created (or when its
// object first becomes active), OnEnable, Start before its first Update, then Update every frame,
// FixedUpdate every physics step and LateUpdate after all Updates; OnDisable, and OnDestroy when
// its object is destroyed at the end of the frame.
class Component : public Lifetime {
public:
    virtual ~Component();

    SceneObject& Object() const { return *_object; }
    // The engine this component's object lives in: its clock, layers, assets and services
    // (Context().Get<PhysicsWorld>()). While a template tree is built, the engine it is built for;
    // throws std::logic_error for a component on a hand-made object in no scene.
    Engine& Context() const;
    Transform& GetTransform() const;
    const TypeInfo* Type() const { return _type; }
    const std::string& TypeName() const;
    // Its place in its engine's order of making; 0 for one made by hand and not yet in a scene.
    std::uint64_t CreationIndex() const { return _creation; }

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    // Removes this component from its object at the end of the frame; the object stays.
    void Destroy();

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInParent() const;
    template <class T> T* GetComponentInChildren() const;

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // These three say, when they run, that the type has none of its own, and the engine stops
    // calling them: a frame visits only the components that have work in it.
    virtual void Update() { _noHook |= NoUpdate; }
    virtual void FixedUpdate() { _noHook |= NoFixedUpdate; }
    virtual void LateUpdate() { _noHook |= NoLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class Engine;
    friend class ObjectBuilder;

    SceneObject* _object = nullptr;
    const TypeInfo* _type = nullptr;
    std::uint64_t _creation = 0;
    bool _enabled = true;
    bool _awake = false;
    bool _started = false;
    bool _enableNotified = false;  // OnEnable was called and OnDisable not yet
    bool _registered = false;
    bool _destroying = false;
    enum : std::uint8_t { NoUpdate = 1, NoFixedUpdate = 2, NoLateUpdate = 4 };
    std::uint8_t _noHook = 0;
};

}  // namespace ka

#include "engine/core/scene/SceneObject.h"

namespace ka {
template <class T> T* Component::GetComponent() const { return _object->GetComponent<T>(); }
template <class T> T* Component::GetComponentInParent() const { return _object->GetComponentInParent<T>(); }
template <class T> T* Component::GetComponentInChildren() const { return _object->GetComponentInChildren<T>(); }
}  // namespace ka
