#include "engine/input/Touchscreen.h"

namespace ka {

void Touchscreen::ClearDeltas() {
    for (Slot& slot : _slots) slot.delta = {0, 0};
}

bool Touchscreen::Apply(const TouchEvent& event) {
    if (event.slot < 0 || event.slot >= SlotCount) return false;
    Slot& slot = _slots[static_cast<size_t>(event.slot)];
    switch (event.phase) {
    case TouchPhase::Down:
        // A finger landing somewhere else is not movement: the delta must not jump across the screen.
        slot.pressed = true;
        slot.position = event.position;
        return true;
    case TouchPhase::Move:
    case TouchPhase::Up:
        if (!slot.pressed) return false;
        slot.delta += event.position - slot.position;
        slot.position = event.position;
        if (event.phase == TouchPhase::Up) slot.pressed = false;
        return true;
    }
    return false;
}

}  // namespace ka
