#pragma once
#include <functional>
#include <memory>

#include "engine/tween/Tween.h"

namespace ka {

// What a tween is made of; only the tween module sees it.
struct Tween::State {
    std::weak_ptr<char> owner;  // the target's lifetime: the tween ends silently with it
    std::function<void()> begin;         // reads the start value
    std::function<void(float)> apply;    // writes the value at eased progress
    std::function<void()> onComplete;
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    bool unscaled = false;
    bool started = false;
    bool done = false;
    float elapsed = 0;  // in the current loop, after the delay
    int loopsDone = 0;
    bool fresh = true;  // made this frame: time counts from the next one
};

}  // namespace ka
