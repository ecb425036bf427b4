#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene/Lifetime.h"
#include "engine/core/scene/Transform.h"

namespace ka {

class Component;
class Engine;

// A node of the scene: named, tagged, on one of 32 layers, active or not, with a transform,
// components and owned children. Created through the Engine (or a template), destroyed at the end
// of the frame together with its children.
class SceneObject : public Lifetime {
public:
    explicit SceneObject(std::string name);
    ~SceneObject();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer);
    void SetLayer(std::string_view layerName);
    // Which template this object was made from (empty for objects made in code).
    const std::string& TemplateName() const { return _templateName; }
    void SetTemplateName(std::string name) { _templateName = std::move(name); }
    // The engine whose scene holds this object, else the one its template tree is being built for
    // (so load-time checks can read assets); throws std::logic_error for an object made by hand
    // and in no scene.
    Engine& Context() const;
    bool InScene() const { return _engine != nullptr; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    SceneObject* Parent() const { return _parent; }
    SceneObject& Root();
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return _children; }
    // Moves this object under another (null: to the scene root). keepWorld leaves it where it is
    // on screen; otherwise its local placement is kept.
    void SetParent(SceneObject* parent, bool keepWorld = true);
    bool IsChildOf(const SceneObject& ancestor) const;
    // "Body/Head": a path of child names below this object; "" is this object.
    SceneObject* Find(std::string_view path);
    std::string Path() const;  // from the scene root, "Car/WheelL"

    // Destroyed at the end of the frame, with its children.
    void Destroy();
    bool IsDestroying() const { return _destroying; }
    // Survives scene loads (roots only; a child is moved to the root first).
    void DontDestroyOnLoad();
    bool IsPersistent() const { return _persistent; }

    template <class T, class... Args> T* AddComponent(Args&&... args);
    Component* AddComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    // On this object or its nearest ancestor that has one.
    template <class T> T* GetComponentInParent() const;
    // On this object or the first descendant that has one, depth first.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

private:
    friend class Engine;
    friend class ObjectBuilder;
    void RefreshActiveInHierarchy(bool parentActive);
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;

    std::string _name;
    std::string _tag = "Untagged";
    std::string _templateName;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroying = false;
    bool _persistent = false;
    Engine* _engine = nullptr;    // the scene it is in (none while a template is being built)
    Engine* _builtFor = nullptr;  // the engine a template tree is being built for
    Transform _transform;
    SceneObject* _parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : _components)
        if (auto* found = dynamic_cast<T*>(c.get())) return found;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : _components)
        if (auto* found = dynamic_cast<T*>(c.get())) out.push_back(found);
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->_parent)
        if (T* found = o->GetComponent<T>()) return found;
    return nullptr;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (const auto& child : _children)
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (const auto& c : _components)
        if (auto* found = dynamic_cast<T*>(c.get())) out.push_back(found);
    for (const auto& child : _children) child->CollectInChildren(out, includeInactive);
}

}  // namespace ka
