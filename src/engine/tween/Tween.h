#pragma once
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"

namespace ka {

class Tweens;

// A handle to a running tween; settings chain: Tweens::Move(t, to, 0.3f).SetEase(Ease::OutBack).SetDelay(1);
// Copies refer to the same tween. A default handle refers to none and ignores every call.
//
// The start value is read when the tween starts (after its delay). Loops restart from it:
// 1 plays once, N plays N times, -1 forever. Delay comes once, before the first loop.
class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops);
    // Runs on real time, untouched by the game's time scale (menus over a paused game).
    Tween& SetUnscaled(bool unscaled = true);
    Tween& OnComplete(std::function<void()> callback);

    // Stops it; with complete, jumps to the end value and calls OnComplete first.
    void Kill(bool complete = false);
    bool IsActive() const;

private:
    friend class Tweens;
    struct State;
    explicit Tween(std::shared_ptr<State> state) : _state(std::move(state)) {}
    std::shared_ptr<State> _state;
};

}  // namespace ka
