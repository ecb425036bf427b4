#pragma once
#include <array>
#include <glm/vec2.hpp>

#include "engine/input/TouchEvent.h"

namespace ka {

// The two touch slots the game reads: slot 0 is the first finger on the screen, slot 1 the second.
class Touchscreen {
public:
    static constexpr int SlotCount = 2;

    struct Slot {
        bool pressed = false;
        glm::vec2 position{0, 0};
        glm::vec2 delta{0, 0};  // movement since the start of this frame
    };

    const Slot& Touch(int slot) const { return _slots[static_cast<size_t>(slot)]; }
    bool IsPressed(int slot) const { return Touch(slot).pressed; }
    glm::vec2 Position(int slot) const { return Touch(slot).position; }
    glm::vec2 Delta(int slot) const { return Touch(slot).delta; }

    // The screen the positions are on, in pixels.
    glm::vec2 Size() const { return _size; }
    void SetSize(glm::vec2 size) { _size = size; }
    // Deltas count movement within one frame; each frame starts them again from zero.
    void ClearDeltas();
    // Returns false for events that change nothing (a move or lift of a finger that is not down).
    bool Apply(const TouchEvent& event);

private:
    std::array<Slot, SlotCount> _slots{};
    glm::vec2 _size{1280, 720};
};

}  // namespace ka
