#pragma once
#include <glm/glm.hpp>

#include "engine/core/scene/Component.h"

namespace ka {

// One finger's story as the interface tells it, in screen pixels (origin lower-left, y up).
struct PointerEvent {
    int slot = 0;
    glm::vec2 position{0, 0};
    glm::vec2 pressPosition{0, 0};
    glm::vec2 delta{0, 0};  // since the last event of this finger
};

// A widget the pointer talks to. The raycaster's topmost element picks, among it and its parents,
// the nearest handler that takes presses and the nearest that takes drags (they may differ: a
// button inside a scroll view). Once a drag starts elsewhere the press is cancelled: no click.
class PointerHandler : public Component {
public:
    virtual bool TakesPress() const { return false; }
    virtual bool TakesDrag() const { return false; }
    // The press may go ahead (active, enabled, interactable).
    virtual bool CanPress() const { return IsActiveAndEnabled(); }

    virtual void OnPointerDown(const PointerEvent&) {}
    // After every press; then OnPointerClick when the finger lifted over the same widget.
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

}  // namespace ka
