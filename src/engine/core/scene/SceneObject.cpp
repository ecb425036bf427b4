/*
 * Keeps the scene tree: a parent owns its children, the engine owns the roots, and an object owns
 * its components. SetActive and SetParent both end in RefreshActiveInHierarchy, which recomputes
 * the cached active flag down the tree and then wakes, enables or disables the components it
 * affects. Objects in no scene have their flags and links updated too, but nobody is notified.
 * AddComponent does the same waking for a component that arrives on an object already active in a
 * scene.
 */
#include "engine/core/scene/SceneObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/scene/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/scene/Layers.h"

namespace ka {
SceneObject::SceneObject(std::string name) : _name(std::move(name)), _transform(*this) {}

SceneObject::~SceneObject() {
    // Children first, then components, so that a component's destructor still finds its object.
    _children.clear();
    _components.clear();
}

Engine& SceneObject::Context() const {
    if (_engine) return *_engine;
    if (_builtFor) return *_builtFor;
    throw std::logic_error("\"" + _name + "\" is in no scene yet");
}

void SceneObject::SetLayer(int layer) {
    // An index outside 0 to 31 is ignored, and so is the present layer, so LayerChanged reports
    // real changes only.
    if (layer < 0 || layer >= Layers::Count || layer == _layer) return;
    _layer = layer;
    if (_engine) _engine->LayerChanged.Invoke(*this);
}

void SceneObject::SetLayer(std::string_view layerName) {
    // Names belong to the engine's project; a tree still being built knows only the defaults.
    const int layer = _engine ? _engine->LayerNames().NameToLayer(layerName) : Layers().NameToLayer(layerName);
    if (layer >= 0) SetLayer(layer);
}

SceneObject& SceneObject::Root() {
    SceneObject* o = this;
    while (o->_parent) o = o->_parent;
    return *o;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    // A root has nothing above it to switch it off, so it counts as having an active parent.
    const bool parentActive = _parent ? _parent->_activeInHierarchy : true;
    RefreshActiveInHierarchy(parentActive);
}

void SceneObject::RefreshActiveInHierarchy(bool parentActive) {
    // Flags first for the whole subtree, then the calls, parent before child: as when a tree is
    // attached, every component is awake before the first OnEnable.
    std::vector<SceneObject*> changed;
    auto collect = [&changed](auto& self, SceneObject& o, bool aboveActive) -> void {
        const bool now = aboveActive && o._activeSelf;
        // Below an object whose flag stays the same nothing can change, so the walk stops there.
        // Switching on a parent leaves a child that is inactive itself, and that child's subtree,
        // untouched.
        if (now == o._activeInHierarchy) return;
        o._activeInHierarchy = now;
        changed.push_back(&o);
        for (const auto& child : o._children) self(self, *child, now);
    };
    collect(collect, *this, parentActive);
    if (changed.empty() || !_engine) return;

    Engine& engine = *_engine;
    if (_activeInHierarchy) {
        // Awake may add components to the object, which can move the vector's storage, so the loop
        // goes by index and reads the size again on each turn.
        for (SceneObject* o : changed)
            for (size_t i = 0; i < o->_components.size(); ++i) {
                Component& c = *o->_components[i];
                // A component added by another one's Awake was already woken in AddComponent and
                // is passed over here.
                if (!c._awake) {
                    c._awake = true;
                    c.Awake();
                }
            }
        for (SceneObject* o : changed)
            for (size_t i = 0; i < o->_components.size(); ++i) engine.NotifyEnable(*o->_components[i]);
    } else {
        for (SceneObject* o : changed)
            for (size_t i = 0; i < o->_components.size(); ++i) engine.NotifyDisable(*o->_components[i]);
    }
    for (SceneObject* o : changed) engine.ActiveChanged.Invoke(*o);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
    // Going under itself or one of its own descendants would close the tree into a loop, so such a
    // move is ignored.
    if (parent == _parent || parent == this || (parent && parent->IsChildOf(*this))) return;
    // Read before the links change, because these values are worked out through the old parent.
    const glm::vec3 worldPosition = _transform.Position();
    const glm::quat worldRotation = _transform.Rotation();
    const glm::vec3 worldScale = _transform.LossyScale();

    std::unique_ptr<SceneObject> self;
    auto take = [&](std::vector<std::unique_ptr<SceneObject>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == this; });
        if (it != list.end()) {
            // Ownership is moved out before the slot is erased; erasing it first would destroy
            // this object.
            self = std::move(*it);
            list.erase(it);
        }
    };
    if (_parent) take(_parent->_children);
    else if (_engine) take(_engine->_roots);
    if (!self) return;  // a detached root is owned by whoever built it

    _parent = parent;
    if (parent) parent->_children.push_back(std::move(self));
    else _engine->_roots.push_back(std::move(self));
    if (_engine) ++_engine->_structureVersion;

    if (keepWorld) {
        _transform.SetPosition(worldPosition);
        _transform.SetRotation(worldRotation);
        const glm::vec3 parentScale = parent ? parent->GetTransform().LossyScale() : glm::vec3(1);
        // World scale is a product down the chain, so the local one is the quotient: 6 under a
        // parent scaled 2 becomes 3. On an axis where the parent's scale is 0 there is no
        // quotient, and the world value is used as it is.
        glm::vec3 local = worldScale;
        for (int i = 0; i < 3; ++i)
            if (parentScale[i] != 0) local[i] = worldScale[i] / parentScale[i];
        _transform.SetLocalScale(local);
    } else {
        // The local values stay, but the cached world matrix still holds the old parent's
        // placement.
        _transform.MarkDirty();
    }
    // The new parent may be active where the old one was not, or the reverse.
    RefreshActiveInHierarchy(parent ? parent->_activeInHierarchy : true);
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = _parent; o; o = o->_parent)
        if (o == &ancestor) return true;
    return false;
}

SceneObject* SceneObject::Find(std::string_view path) {
    SceneObject* current = this;
    while (!path.empty() && current) {
        // "Body/Head" first yields "Body" and leaves "Head"; with no slash left, the rest becomes
        // empty and the loop ends after this part.
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty parts and "." stay on the same object, so "./Body//Head" finds what "Body/Head"
        // does.
        if (part.empty() || part == ".") continue;
        SceneObject* next = nullptr;
        // Only direct children are compared, and the first of several with the same name wins. A
        // part with no match makes the result null.
        for (const auto& child : current->_children)
            if (child->_name == part) {
                next = child.get();
                break;
            }
        current = next;
    }
    return current;
}

std::string SceneObject::Path() const {
    return _parent ? _parent->Path() + "/" + _name : _name;
}

void SceneObject::Destroy() {
    if (_destroying) return;
    if (_engine) _engine->QueueDestroy(*this);
    else _destroying = true;
}

void SceneObject::DontDestroyOnLoad() {
    if (_parent) SetParent(nullptr, true);
    _persistent = true;
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // Set before Register and Awake, so that the component can already reach its object and engine
    // from there.
    c->_object = this;
    _components.push_back(std::move(component));
    if (_engine) {
        Engine& engine = *_engine;
        engine.Register(*c);
        // On an inactive object Awake waits until RefreshActiveInHierarchy first turns the object
        // on.
        if (_activeInHierarchy) {
            c->_awake = true;
            c->Awake();
            engine.NotifyEnable(*c);
        }
    }
    return c;
}

}  // namespace ka
