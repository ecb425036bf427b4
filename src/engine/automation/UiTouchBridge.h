#pragma once
#include <array>

#include <glm/glm.hpp>

#include "engine/core/Subsystem.h"

namespace ka {

class InputSystem;
class Ui;

// Hands the fingers of the touch screen to the interface's widgets, after the input update of
// each frame, so that buttons, sliders and scroll views answer the same touches the game reads.
class UiTouchBridge final : public Subsystem {
public:
    UiTouchBridge(InputSystem& input, Ui& ui) : _input(input), _ui(ui) {}
    void FrameBegin() override;

private:
    InputSystem& _input;
    Ui& _ui;
    std::array<bool, 2> _down{};
    std::array<glm::vec2, 2> _position{};
};

}  // namespace ka
