#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/scene/Lifetime.h"
#include "engine/core/scene/SceneObject.h"

namespace ka {

// A list of things this list does not own. Entries whose target is gone are skipped when the list
// is read and dropped when it changes, so nobody has to clean up after a destroyed object by hand.
template <class T>
class WeakList {
public:
    // Null and already-gone targets are not taken in; a target is held at most once.
    void Add(T* item) {
        DropDead();
        if (!item || !item->IsAlive() || Contains(item)) return;
        _items.emplace_back(item);
    }
    bool Contains(const T* item) const {
        return item && std::any_of(_items.begin(), _items.end(), [item](const Ref<T>& r) { return r.Get() == item; });
    }
    void Remove(const T* item) {
        std::erase_if(_items, [item](const Ref<T>& r) { return !r || r.Get() == item; });
    }
    // Every entry that lives on the object (components are named by the object that carries them).
    void RemoveObject(const SceneObject& object)
        requires std::is_base_of_v<Component, T>
    {
        std::erase_if(_items, [&object](const Ref<T>& r) { return !r || &r->Object() == &object; });
    }
    void Clear() { _items.clear(); }

    // The live targets, in the order they were added.
    std::vector<T*> Items() const {
        std::vector<T*> out;
        out.reserve(_items.size());
        for (const Ref<T>& r : _items)
            if (r) out.push_back(r.Get());
        return out;
    }
    size_t Count() const { return static_cast<size_t>(std::count_if(_items.begin(), _items.end(), [](const Ref<T>& r) { return bool(r); })); }

    const std::vector<Ref<T>>& Refs() const { return _items; }
    std::vector<Ref<T>>& Refs() { return _items; }

private:
    void DropDead() {
        std::erase_if(_items, [](const Ref<T>& r) { return !r; });
    }
    std::vector<Ref<T>> _items;
};

}  // namespace ka
