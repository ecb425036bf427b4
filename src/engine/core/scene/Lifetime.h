#pragma once
#include <memory>
#include <type_traits>

namespace ka {

// Anything a Ref can point at. The token dies with the thing, so every Ref to it reads as null.
class Lifetime {
public:
    Lifetime() : _token(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    virtual ~Lifetime() = default;

    const std::shared_ptr<char>& LifeToken() const { return _token; }
    bool IsAlive() const { return _token != nullptr; }

protected:
    void EndLife() { _token.reset(); }

private:
    std::shared_ptr<char> _token;
};

// A weak handle: the only kind of reference a component keeps to something it does not own.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // Asked of the Lifetime itself: a type may have an IsAlive of its own (a particle system's
    // says whether particles are still flying).
    Ref(T* target) : _target(target) {
        if (target && static_cast<const Lifetime*>(target)->IsAlive()) _token = target->LifeToken();
        else _target = nullptr;
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return _token.expired() ? nullptr : _target; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { _target = nullptr; _token.reset(); }

private:
    T* _target = nullptr;
    std::weak_ptr<char> _token;
};

}  // namespace ka
