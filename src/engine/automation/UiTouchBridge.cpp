/*
 * Compares two touch slots with what they were last frame and turns the differences into pointer
 * calls on the interface.
 */
#include "engine/automation/UiTouchBridge.h"

#include "engine/input/InputSystem.h"
#include "engine/ui/Ui.h"

namespace ka {

void UiTouchBridge::FrameBegin() {
    const Touchscreen& screen = _input.Screen();
    for (int slot = 0; slot < 2; ++slot) {
        const size_t i = static_cast<size_t>(slot);
        const bool down = screen.IsPressed(slot);
        const glm::vec2 position = screen.Position(slot);
        // A release is reported at the position stored last frame, not at the lifted finger's
        // current reading.
        if (down && !_down[i]) _ui.PointerDown(slot, position);
        else if (down && position != _position[i]) _ui.PointerMove(slot, position);
        else if (!down && _down[i]) _ui.PointerUp(slot, _position[i]);
        _down[i] = down;
        _position[i] = position;
    }
}

}  // namespace ka
