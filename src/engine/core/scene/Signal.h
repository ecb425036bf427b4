#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/scene/Lifetime.h"

namespace ka {

using ListenerId = int;

// A list of listeners called synchronously by Invoke. Listeners bound to an owner are skipped once
// the owner is gone. Listeners may add, remove, invoke or destroy during a call: removed slots are
// only marked while a call is running and swept afterwards, and slots added during a call wait for
// the next one.
template <class... Args>
class Signal {
public:
    ListenerId Add(std::function<void(Args...)> fn) { return Push(std::move(fn), nullptr); }

    ListenerId Add(const Lifetime* owner, std::function<void(Args...)> fn) {
        return Push(std::move(fn), owner);
    }

    template <class C>
    ListenerId Add(C* owner, void (C::*method)(Args...)) {
        return Push([owner, method](Args... args) { (owner->*method)(args...); }, owner);
    }

    void Remove(ListenerId id) {
        for (auto& slot : _slots)
            if (slot->id == id) MarkRemoved(*slot);
        Sweep();
    }

    void RemoveAll(const Lifetime* owner) {
        for (auto& slot : _slots)
            if (slot->bound && slot->ownerAddress == owner) MarkRemoved(*slot);
        Sweep();
    }

    void Invoke(Args... args) {
        ++_depth;
        const size_t count = _slots.size();
        for (size_t i = 0; i < count; ++i) {
            Slot& slot = *_slots[i];
            if (slot.removed) continue;
            if (slot.bound && slot.owner.expired()) {
                MarkRemoved(slot);
                continue;
            }
            slot.fn(args...);
        }
        --_depth;
        Sweep();
    }

    void Clear() {
        for (auto& slot : _slots) MarkRemoved(*slot);
        Sweep();
    }

    // Listeners that would still be called.
    size_t Count() const {
        return static_cast<size_t>(std::count_if(_slots.begin(), _slots.end(), [](const auto& s) {
            return !s->removed && !(s->bound && s->owner.expired());
        }));
    }

private:
    struct Slot {
        ListenerId id;
        std::function<void(Args...)> fn;
        std::weak_ptr<char> owner;
        const Lifetime* ownerAddress;
        bool bound;
        bool removed = false;
    };

    ListenerId Push(std::function<void(Args...)> fn, const Lifetime* owner) {
        auto slot = std::make_unique<Slot>();
        slot->id = _nextId++;
        slot->fn = std::move(fn);
        slot->bound = owner != nullptr;
        slot->ownerAddress = owner;
        if (owner) slot->owner = owner->LifeToken();
        _slots.push_back(std::move(slot));
        return _slots.back()->id;
    }

    void MarkRemoved(Slot& slot) {
        if (!slot.removed) {
            slot.removed = true;
            _dirty = true;
        }
    }

    void Sweep() {
        if (_depth > 0 || !_dirty) return;
        std::erase_if(_slots, [](const auto& s) { return s->removed; });
        _dirty = false;
    }

    std::vector<std::unique_ptr<Slot>> _slots;
    ListenerId _nextId = 1;
    int _depth = 0;
    bool _dirty = false;
};

}  // namespace ka
