#pragma once
#include <glm/vec2.hpp>

namespace ka {

enum class TouchPhase { Down, Move, Up };

// One finger change in screen pixels (origin lower-left, y up), the unit every touch source speaks:
// SDL fingers, the emulated mouse fingers and the automation all produce these.
struct TouchEvent {
    int slot = 0;
    TouchPhase phase = TouchPhase::Down;
    glm::vec2 position{0, 0};
};

}  // namespace ka
