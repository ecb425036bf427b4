#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/assets/AssetDatabase.h"
#include "engine/core/time/Clock.h"
#include "engine/core/scene/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/time/RoutineScheduler.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/scene/Signal.h"
#include "engine/core/Subsystem.h"

namespace ka {

class Component;
class Subsystem;
class TypeRegistry;

// One engine context: the component types data can name, the scene's objects, the clock, the
// layer names, the random numbers, the asset database, the routines, and the services (physics, renderer, input, ...) the composition
// root put in. Components reach all of it through Component::Context(); nothing in the engine is
// global, so two engines, one after the other or side by side, share no state.
//
// Services are owned here and torn down in reverse order of their making, after the scene has
// gone. Those that are subsystems take their turn in the frame by their order value.
class Engine {
public:
    explicit Engine(std::vector<std::filesystem::path> assetRootsFirstWins = {KA_ASSET_DIR});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Clock& Time() { return _clock; }
    const Clock& Time() const { return _clock; }
    const Layers& LayerNames() const { return _layers; }
    void SetLayerNames(const Layers& names) { _layers = names; }
    Random& Rng() { return _random; }
    AssetDatabase& Assets() { return _assets; }
    const AssetDatabase& Assets() const { return _assets; }
    // Empty but for Component until the composition root (or a test) registers types into it.
    TypeRegistry& Types() { return *_types; }
    const TypeRegistry& Types() const { return *_types; }

    // Makes a service keyed by T (an Impl, T by default), passing the engine first when Impl takes
    // it. A second service of the same key is refused.
    template <class T, class Impl = T, class... Args> Impl& Emplace(Args&&... args);
    template <class T> T* Find() const;
    // Throws std::logic_error naming the type when there is no such service.
    template <class T> T& Get() const;
    // The service, made on first use: for per-engine registries that need no set-up.
    template <class T> T& Ensure();

    // One frame of the given real length: devices, fixed steps behind an accumulator, updates,
    // routines, drawing, then the objects destroyed during the frame go.
    void Frame(float unscaledDeltaTime);

    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    // Puts a tree built off-scene (by a template) into the scene and wakes its components.
    SceneObject* Attach(std::unique_ptr<SceneObject> root, SceneObject* parent = nullptr);
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return _roots; }
    SceneObject* Find(std::string_view path) const;  // "Root/Child"
    std::vector<SceneObject*> FindWithTag(std::string_view tag) const;
    template <class T> std::vector<T*> FindComponents(bool includeInactive = false) const;
    template <class T> T* FindComponent(bool includeInactive = false) const;

    // Scene changes happen at the end of the frame; the objects marked persistent stay.
    void LoadScene(std::string name);
    const std::string& SceneName() const { return _sceneName; }
    // Replaces every non-persistent root by the given ones right now (used by the scene loader).
    void ReplaceScene(std::string name, std::vector<std::unique_ptr<SceneObject>> roots);
    // Set by the data layer: builds a scene by name; returns false (and logs) when it cannot.
    std::function<bool(const std::string&)> SceneLoader;

    RoutineScheduler& Routines() { return _routines; }

    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

    // Modules listen to these to keep their own state in step with the scene.
    Signal<SceneObject&> LayerChanged;
    Signal<SceneObject&> ActiveChanged;
    Signal<Component&> ComponentEnabledChanged;

    // Changes whenever a component is switched on or off (made, destroyed, its object shown or
    // hidden) or an object moves to another parent: modules that keep lists drawn from the
    // scene's shape rebuild them only then.
    uint64_t StructureVersion() const { return _structureVersion; }

    // Runs everything destroyed so far right away; normally the end of the frame does it.
    void FlushDestroyed();

    // Gives a component just made for this engine its place in the engine's creation order (ties
    // in drawing order go by it). One made by hand off-scene gets its place when it joins the scene.
    void CountMade(Component& component);

private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;

    struct Service {
        const std::type_info* key;
        void* object;
        std::shared_ptr<void> owner;
    };
    void* FindService(const std::type_info& key) const;
    void AddService(Service service, Subsystem* subsystem);
    [[noreturn]] static void MissingService(const char* name);

    void Register(Component& component);
    void Wake(SceneObject& root);
    void NotifyEnable(Component& component);
    void NotifyDisable(Component& component);
    void QueueDestroy(SceneObject& object);
    void QueueDestroy(Component& component);
    void EndComponent(Component& component);
    void TearDown(SceneObject& object);
    void RunStarts();
    using Hook = void (Component::*)();
    static void RunHook(std::vector<Component*>& list, Hook hook, std::uint8_t noHook);
    void CompactComponents();
    void DoPendingSceneLoad();
    // Every change of a transform in this engine takes a number above all earlier ones.
    uint64_t NextTransformVersion() { return ++_transformVersion; }

    std::unique_ptr<TypeRegistry> _types;  // first made, last gone: components point into it
    std::vector<std::unique_ptr<SceneObject>> _roots;
    // Every attached component in creation order, less those found to have no hook of the kind.
    std::vector<Component*> _updating;
    std::vector<Component*> _fixedUpdating;
    std::vector<Component*> _lateUpdating;
    std::vector<Component*> _pendingStart;
    std::vector<SceneObject*> _destroyQueue;
    std::vector<Component*> _componentDestroyQueue;
    Clock _clock;
    Layers _layers;
    Random _random;
    AssetDatabase _assets;
    std::vector<Service> _services;     // in the order they were made
    std::vector<Subsystem*> _subsystems;  // by order value
    RoutineScheduler _routines{_clock};
    std::string _sceneName;
    std::string _pendingScene;
    bool _hasPendingScene = false;
    bool _componentsDirty = false;
    bool _quitRequested = false;
    double _accumulator = 0;
    uint64_t _structureVersion = 0;
    uint64_t _transformVersion = 0;
    uint64_t _componentsMade = 0;
};

template <class T, class Impl, class... Args>
Impl& Engine::Emplace(Args&&... args) {
    static_assert(std::is_base_of_v<T, Impl>);
    if (FindService(typeid(T))) throw std::logic_error(std::string("a second service ") + typeid(T).name());
    std::shared_ptr<Impl> made;
    if constexpr (std::is_constructible_v<Impl, Engine&, Args...>) made = std::make_shared<Impl>(*this, std::forward<Args>(args)...);
    else made = std::make_shared<Impl>(std::forward<Args>(args)...);
    Subsystem* subsystem = nullptr;
    if constexpr (std::is_base_of_v<Subsystem, Impl>) subsystem = made.get();
    Impl& result = *made;
    AddService({&typeid(T), static_cast<T*>(made.get()), std::move(made)}, subsystem);
    return result;
}

template <class T>
T* Engine::Find() const {
    return static_cast<T*>(FindService(typeid(T)));
}

template <class T>
T& Engine::Get() const {
    if (T* service = Find<T>()) return *service;
    MissingService(typeid(T).name());
}

template <class T>
T& Engine::Ensure() {
    if (T* service = Find<T>()) return *service;
    return Emplace<T>();
}

template <class T>
std::vector<T*> Engine::FindComponents(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& root : _roots)
        for (T* c : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(c);
    return out;
}

template <class T>
T* Engine::FindComponent(bool includeInactive) const {
    for (const auto& root : _roots)
        if (T* c = root->GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
}

}  // namespace ka
