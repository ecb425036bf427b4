#pragma once
#include <algorithm>
#include <vector>

namespace ka {

// The components of one kind that are awake in one engine, in the order they woke: kept as an
// engine service (Context().Ensure<ComponentRegistry<Camera>>()) by components that need to be
// found quickly without walking the scene. They add themselves in Awake and leave in OnDestroy.
template <class T>
class ComponentRegistry {
public:
    void Add(T& component) { _all.push_back(&component); }
    void Remove(T& component) {
        if (auto it = std::find(_all.begin(), _all.end(), &component); it != _all.end()) _all.erase(it);
    }
    const std::vector<T*>& All() const { return _all; }

private:
    std::vector<T*> _all;
};

}  // namespace ka
