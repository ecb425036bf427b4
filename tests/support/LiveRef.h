#pragma once
// What a test keeps across frames that the game may destroy on its own: an item that falls past
// the world's bounds, a body blown apart, a limb torn off, a connection that breaks. A raw
// pointer to it would crash the whole test program once it is gone; a LiveRef is a ka::Ref that
// fails the test instead, naming the line where it was taken, as soon as the test reaches
// through it to something no longer there.
#include <source_location>
#include <stdexcept>
#include <string>

#include "engine/core/scene/Lifetime.h"

namespace testsupport {

template <class T>
class LiveRef {
public:
    // Taken from a pointer (null too: a spawn that failed fails the test at the first use).
    LiveRef(T* target, std::source_location taken = std::source_location::current())
        : _ref(target), _taken(taken), _tookSomething(target != nullptr) {}

    T* operator->() const { return &Alive(); }
    T& operator*() const { return Alive(); }
    // Handed on as a plain pointer (to a helper, or out of one) only while it lives.
    operator T*() const { return &Alive(); }
    // Null once it is gone, for tests that expect it to go.
    T* Get() const { return _ref.Get(); }
    explicit operator bool() const { return static_cast<bool>(_ref); }

private:
    T& Alive() const {
        if (T* target = _ref.Get()) return *target;
        // Thrown, so the test stops here: Google Test reports it as the test's failure.
        const std::string where = std::string(_taken.file_name()) + ":" + std::to_string(_taken.line());
        throw std::runtime_error(_tookSomething ? "what the test took at " + where + " is gone: the game destroyed it"
                                                : "the test took nothing at " + where + " (it was never made)");
    }

    ka::Ref<T> _ref;
    std::source_location _taken;
    bool _tookSomething;
};

}  // namespace testsupport
