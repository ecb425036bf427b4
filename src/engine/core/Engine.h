#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Signal.h"

namespace ka {

class Component;
class Subsystem;
class AssetRoots;
class TemplateLibrary;

// The one running engine: the scene's objects, the frame loop with its fixed physics step, the
// routines, the deferred destruction and the scene changes. Engine::Get() reaches it from anywhere
// while it exists; tests make one per test.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static bool Exists();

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

    void AddSubsystem(Subsystem* subsystem);
    void RemoveSubsystem(Subsystem* subsystem);

    RoutineScheduler& Routines() { return _routines; }

    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

    // Modules listen to these to keep their own state in step with the scene.
    Signal<SceneObject&> LayerChanged;
    Signal<SceneObject&> ActiveChanged;
    Signal<Component&> ComponentEnabledChanged;

    // Runs everything destroyed so far right away; normally the end of the frame does it.
    void FlushDestroyed();

private:
    friend class SceneObject;
    friend class Component;

    void Register(Component& component);
    void Wake(SceneObject& root);
    void AwakeTree(SceneObject& object);
    void EnableTree(SceneObject& object);
    void NotifyEnable(Component& component);
    void NotifyDisable(Component& component);
    void QueueDestroy(SceneObject& object);
    void QueueDestroy(Component& component);
    void EndComponent(Component& component);
    void TearDown(SceneObject& object);
    void RunStarts();
    void FixedUpdates();
    void Updates();
    void LateUpdates();
    void CompactComponents();
    void DoPendingSceneLoad();

    std::vector<std::unique_ptr<SceneObject>> _roots;
    std::vector<Component*> _components;  // every attached component, in creation order
    std::vector<Component*> _pendingStart;
    std::vector<SceneObject*> _destroyQueue;
    std::vector<Component*> _componentDestroyQueue;
    std::vector<Subsystem*> _subsystems;
    RoutineScheduler _routines;
    std::string _sceneName;
    std::string _pendingScene;
    bool _hasPendingScene = false;
    bool _componentsDirty = false;
    bool _quitRequested = false;
    double _accumulator = 0;
};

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
