/*
 * Holds the scene tree, the services and the subsystems, and drives them through each frame.
 * Objects enter through Attach, whose Wake registers their components in the hook lists; Frame
 * walks those lists for Start, FixedUpdate, Update and LateUpdate. Destroying only queues, and
 * FlushDestroyed ends the queued lives after the frame's hooks have run. The lists hold raw
 * pointers, so CompactComponents has to run after a component's life ends and before its memory is
 * freed.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/scene/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Subsystem.h"
#include "engine/core/reflection/TypeInfo.h"

namespace ka {

Engine::Engine(std::vector<std::filesystem::path> assetRootsFirstWins)
    : _types(std::make_unique<TypeRegistry>()), _assets(std::move(assetRootsFirstWins)) {}

Engine::~Engine() {
    // Everything goes through the normal end of life while the services its components speak to
    // still exist; then the services go, the last made first.
    for (auto& root : _roots) root->Destroy();
    FlushDestroyed();
    _routines.Clear();
    // Cleared before the services go, because these are raw pointers to objects the services may
    // own.
    _subsystems.clear();
    while (!_services.empty()) {
        // The entry leaves the list before its owner is released, so a destructor that looks up
        // services can still find the earlier ones but not itself.
        std::shared_ptr<void> last = std::move(_services.back().owner);
        _services.pop_back();
        last.reset();
    }
}

// Matches the exact type a service was added under, not its base classes; of two with the same key
// the earlier one wins.
void* Engine::FindService(const std::type_info& key) const {
    for (const Service& s : _services)
        if (*s.key == key) return s.object;
    return nullptr;
}

void Engine::AddService(Service service, Subsystem* subsystem) {
    _services.push_back(std::move(service));
    if (!subsystem) return;
    // upper_bound places a newcomer after those of equal Order: with orders 0, 10, 10 a new 10
    // goes in at index 3, so ties run in the order they were added.
    auto at = std::upper_bound(_subsystems.begin(), _subsystems.end(), subsystem,
                               [](const Subsystem* a, const Subsystem* b) { return a->Order() < b->Order(); });
    _subsystems.insert(at, subsystem);
}

void Engine::MissingService(const char* name) { throw std::logic_error(std::string("the engine has no service ") + name); }

SceneObject* Engine::CreateObject(std::string name, SceneObject* parent) {
    return Attach(std::make_unique<SceneObject>(std::move(name)), parent);
}

SceneObject* Engine::Attach(std::unique_ptr<SceneObject> root, SceneObject* parent) {
    SceneObject* object = root.get();
    object->_parent = parent;
    if (parent) parent->_children.push_back(std::move(root));
    else _roots.push_back(std::move(root));
    // Must come before Wake, which reads the active flag to choose who gets Awake and OnEnable.
    object->RefreshActiveInHierarchy(parent ? parent->ActiveInHierarchy() : true);
    Wake(*object);
    return object;
}

void Engine::Wake(SceneObject& root) {
    // Every component of the tree is registered and awake before the first OnEnable, so OnEnable
    // may rely on its neighbours' Awake.
    std::vector<SceneObject*> order;
    std::vector<SceneObject*> stack{&root};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->_engine = this;
        // Versions counted off-scene are the object's own; in here they must be above any this
        // engine gave out, or a module would take a newcomer for one it already knows.
        o->_transform._version = NextTransformVersion();
        order.push_back(o);
        // Pushed in reverse so that the stack pops them first to last: a parent comes before its
        // children, and siblings keep their order.
        for (auto it = o->_children.rbegin(); it != o->_children.rend(); ++it) stack.push_back(it->get());
    }
    for (SceneObject* o : order)
        for (const auto& c : o->_components) Register(*c);
    for (SceneObject* o : order) {
        // Components of an inactive object stay registered but not awake, and RunStarts passes
        // over them while that lasts.
        if (!o->_activeInHierarchy) continue;
        // Walked by index, so the loop survives an Awake that makes this vector grow.
        for (size_t i = 0; i < o->_components.size(); ++i) {
            Component& c = *o->_components[i];
            if (!c._awake) {
                c._awake = true;
                c.Awake();
            }
        }
    }
    for (SceneObject* o : order) {
        if (!o->_activeInHierarchy) continue;
        for (size_t i = 0; i < o->_components.size(); ++i) NotifyEnable(*o->_components[i]);
    }
}

void Engine::Register(Component& component) {
    // A second registration would list the component twice and run its hooks twice a frame.
    if (component._registered) return;
    component._registered = true;
    // typeid of a reference gives the dynamic type, so the lookup is for the derived class, not
    // Component.
    if (!component._type) component._type = _types->Find(typeid(component));
    if (!component._creation) CountMade(component);
    _updating.push_back(&component);
    _fixedUpdating.push_back(&component);
    _lateUpdating.push_back(&component);
    _pendingStart.push_back(&component);
}

void Engine::CountMade(Component& component) { component._creation = ++_componentsMade; }

void Engine::NotifyEnable(Component& c) {
    // All four conditions must hold, whichever change prompted the call. The notified flag pairs
    // each OnDisable with an earlier OnEnable, so repeated calls do nothing.
    if (c._enableNotified || !c._enabled || !c._awake || !c._object->_activeInHierarchy) return;
    c._enableNotified = true;
    ++_structureVersion;
    c.OnEnable();
}

void Engine::NotifyDisable(Component& c) {
    if (!c._enableNotified) return;
    c._enableNotified = false;
    ++_structureVersion;
    c.OnDisable();
}

// The first part of the path names a root and the rest is searched below it: "World/Player/Gun"
// looks for "Player/Gun" under "World". When several roots share the name, a failed search moves
// on to the next.
SceneObject* Engine::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& root : _roots) {
        if (root->_destroying || root->Name() != rootName) continue;
        if (slash == std::string_view::npos) return root.get();
        if (SceneObject* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::vector<SceneObject*> Engine::FindWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    std::vector<SceneObject*> stack;
    for (auto it = _roots.rbegin(); it != _roots.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (o->_activeInHierarchy && !o->_destroying && o->CompareTag(tag)) out.push_back(o);
        for (auto it = o->_children.rbegin(); it != o->_children.rend(); ++it) stack.push_back(it->get());
    }
    return out;
}

void Engine::QueueDestroy(SceneObject& object) {
    if (object._destroying) return;
    // The object is freed only in FlushDestroyed, but from here on RunHook skips its components
    // and the searches leave it out.
    object._destroying = true;
    _destroyQueue.push_back(&object);
}

void Engine::QueueDestroy(Component& component) { _componentDestroyQueue.push_back(&component); }

// The order matters: OnDisable comes before OnDestroy, a component that never woke gets neither,
// and clearing _registered last is what lets CompactComponents recognise it as gone.
void Engine::EndComponent(Component& c) {
    NotifyDisable(c);
    if (c._awake) c.OnDestroy();
    _routines.StopAll(c);
    c.EndLife();
    if (c._registered) _componentsDirty = true;
    c._registered = false;
}

void Engine::FlushDestroyed() {
    // Single components first: the ones whose object is going as well simply go with it.
    while (!_componentDestroyQueue.empty()) {
        std::vector<Component*> queue;
        // Swapped out so that whatever OnDisable or OnDestroy destroys lands in a fresh queue for
        // the next round, not in the vector being walked.
        queue.swap(_componentDestroyQueue);
        std::erase_if(queue, [](Component* c) { return c->_object->_destroying; });
        for (Component* c : queue) EndComponent(*c);
        CompactComponents();
        for (Component* c : queue)
            std::erase_if(c->_object->_components, [c](const auto& owned) { return owned.get() == c; });
    }
    // OnDestroy handlers may destroy more; keep going until the queue stays empty.
    while (!_destroyQueue.empty()) {
        std::vector<SceneObject*> queue;
        queue.swap(_destroyQueue);
        // A child whose ancestor is also queued goes with the ancestor; decide before anything is freed.
        const std::vector<SceneObject*> queued = queue;
        // If A and its child B are both queued, only A stays: TearDown reaches B through A, and
        // erasing A frees both. The search uses the copy because erase_if shifts the elements of
        // queue as it goes.
        std::erase_if(queue, [&](SceneObject* object) {
            for (SceneObject* p = object->_parent; p; p = p->_parent)
                if (std::find(queued.begin(), queued.end(), p) != queued.end()) return true;
            return false;
        });
        for (SceneObject* object : queue) TearDown(*object);
        CompactComponents();  // before the memory goes
        for (SceneObject* object : queue) {
            auto& list = object->_parent ? object->_parent->_children : _roots;
            auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == object; });
            if (it != list.end()) list.erase(it);
        }
    }
}

// Children end completely before their parent's components do. Within one object every component
// is disabled before the first OnDestroy, so the NotifyDisable inside EndComponent finds nothing
// left to do for these.
void Engine::TearDown(SceneObject& object) {
    object._destroying = true;
    for (const auto& child : object._children) TearDown(*child);
    for (const auto& c : object._components) NotifyDisable(*c);
    // OnDestroy may add to the list; walk it by index.
    for (size_t i = 0; i < object._components.size(); ++i) EndComponent(*object._components[i]);
    object.EndLife();
    object._engine = nullptr;
}

void Engine::CompactComponents() {
    if (!_componentsDirty) return;
    auto gone = [](Component* c) { return !c->_registered; };
    std::erase_if(_updating, gone);
    std::erase_if(_fixedUpdating, gone);
    std::erase_if(_lateUpdating, gone);
    std::erase_if(_pendingStart, gone);
    _componentsDirty = false;
}

void Engine::RunStarts() {
    // Start may add components; they are appended and started in the same pass.
    for (size_t i = 0; i < _pendingStart.size(); ++i) {
        Component* c = _pendingStart[i];
        if (!c || !c->_registered) continue;
        // Skipped components stay in the list, so one that is enabled later gets its Start in a
        // later pass.
        if (!c->IsActiveAndEnabled() || !c->_awake) continue;
        c->_started = true;
        c->Start();
    }
    std::erase_if(_pendingStart, [](Component* c) { return c->_started || !c->_registered; });
}

void Engine::RunHook(std::vector<Component*>& list, Hook hook, std::uint8_t noHook) {
    // Components made during the walk wait for the next one.
    const size_t count = list.size();
    bool found = false;
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c->_started || !c->_enableNotified || c->_object->_destroying) continue;
        (c->*hook)();
        found = found || (c->_noHook & noHook);
    }
    // Components whose _noHook carries this bit leave the list and are not visited for this hook
    // again. They are erased after the walk, since erasing during it would shift the indexes.
    if (found) std::erase_if(list, [noHook](const Component* c) { return (c->_noHook & noHook) != 0; });
}

void Engine::Frame(float unscaledDeltaTime) {
    if (unscaledDeltaTime < 0) unscaledDeltaTime = 0;
    // Counted at the start, so that a NextFrame awaited between frames wakes in the coming one.
    ++_clock._frameCount;
    // Runs before the clock moves: the frame count is already the new one, but the delta times are
    // still those of the previous frame.
    for (Subsystem* s : _subsystems) s->FrameBegin();

    _clock._unscaledDeltaTime = unscaledDeltaTime;
    // With a time scale of 0 game time stands still and adds nothing to the accumulator, while
    // unscaled time goes on.
    _clock._deltaTime = unscaledDeltaTime * _clock._timeScale;
    _clock._unscaledTime += unscaledDeltaTime;
    _clock._gameTime += _clock._deltaTime;

    RunStarts();
    // Fixed steps behind an accumulator of game time; past the cap the backlog is dropped rather
    // than letting a slow frame snowball into slower ones.
    _accumulator += _clock._deltaTime;
    int steps = 0;
    // With a fixed step of 0.02 and 0.05 accumulated, two steps run and 0.01 is left, which makes
    // _alpha 0.5.
    while (_accumulator >= _clock._fixedDeltaTime && steps < _clock._maxSteps) {
        _clock._inFixedStep = true;
        RunHook(_fixedUpdating, &Component::FixedUpdate, Component::NoFixedUpdate);
        for (Subsystem* s : _subsystems) s->FixedStep(_clock._fixedDeltaTime);
        _clock._inFixedStep = false;
        _accumulator -= _clock._fixedDeltaTime;
        ++steps;
    }
    // With a cap of 5 steps of 0.02 and 0.25 accumulated, 0.15 would remain after the fifth; it is
    // dropped, so _alpha stays below 1.
    if (steps == _clock._maxSteps && _accumulator >= _clock._fixedDeltaTime) _accumulator = 0;
    _clock._alpha = static_cast<float>(_accumulator / _clock._fixedDeltaTime);

    // A second pass, so that components made during the fixed steps are started before this
    // frame's Update.
    RunStarts();
    RunHook(_updating, &Component::Update, Component::NoUpdate);
    _routines.ResumeDue();
    for (Subsystem* s : _subsystems) s->Update();
    RunHook(_lateUpdating, &Component::LateUpdate, Component::NoLateUpdate);
    for (Subsystem* s : _subsystems) s->LateUpdate();
    for (Subsystem* s : _subsystems) s->Render();

    // Freeing objects and switching scenes wait until the hooks and Render are done, so no list is
    // being walked when its components go.
    FlushDestroyed();
    DoPendingSceneLoad();
    for (Subsystem* s : _subsystems) s->FrameEnd();
}

// Only notes the name; the load happens near the end of Frame, and a later call before then
// replaces the earlier name.
void Engine::LoadScene(std::string name) {
    _pendingScene = std::move(name);
    _hasPendingScene = true;
}

void Engine::DoPendingSceneLoad() {
    if (!_hasPendingScene) return;
    // Cleared before the loader runs, so a LoadScene called while the new scene wakes stays
    // pending for the next frame.
    _hasPendingScene = false;
    const std::string name = std::move(_pendingScene);
    if (!SceneLoader) {
        LogError("no scene loader is set; cannot load scene \"" + name + "\"");
        return;
    }
    SceneLoader(name);
}

void Engine::ReplaceScene(std::string name, std::vector<std::unique_ptr<SceneObject>> roots) {
    for (auto& root : _roots)
        if (!root->_persistent) root->Destroy();
    // The old scene is gone before the new roots are attached, so their Awake and OnEnable meet
    // only persistent objects and each other.
    FlushDestroyed();
    _sceneName = std::move(name);
    for (auto& root : roots) Attach(std::move(root));
    for (Subsystem* s : _subsystems) s->SceneLoaded();
}

}  // namespace ka
