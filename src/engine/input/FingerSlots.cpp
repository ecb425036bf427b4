/*
 * Maps SDL finger events to touch events with small, stable slot numbers. A finger down claims the
 * lowest free slot, later events find it by the finger's ids, and lifting frees it, so the slot
 * table is the only state between calls.
 */
#include "engine/input/FingerSlots.h"

#include <SDL.h>

namespace ka {

int FingerSlots::Find(std::int64_t touchId, std::int64_t fingerId) const {
    // A freed slot keeps its old ids, so the used flag has to be tested along with them.
    for (size_t i = 0; i < _fingers.size(); ++i)
        if (_fingers[i].used && _fingers[i].touchId == touchId && _fingers[i].fingerId == fingerId)
            return static_cast<int>(i);
    return -1;
}

std::optional<TouchEvent> FingerSlots::Translate(const SDL_Event& event, const ScreenMapping& mapping) {
    if (event.type != SDL_FINGERDOWN && event.type != SDL_FINGERMOTION && event.type != SDL_FINGERUP)
        return std::nullopt;
    const SDL_TouchFingerEvent& finger = event.tfinger;
    if (finger.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
    const glm::vec2 window = mapping.WindowSize(finger.windowID);
    // A finger at (0.5, 0.25) in an 800 by 600 window is at (400, 150) before the mapping is
    // applied.
    const glm::vec2 position = mapping.Map(glm::vec2(finger.x, finger.y) * window, window);
    int slot = Find(finger.touchId, finger.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        // A second down for a finger that already has a slot is dropped.
        if (slot >= 0) return std::nullopt;
        for (size_t i = 0; i < _fingers.size() && slot < 0; ++i)
            if (!_fingers[i].used) slot = static_cast<int>(i);
        if (slot < 0) return std::nullopt;
        _fingers[static_cast<size_t>(slot)] = {true, finger.touchId, finger.fingerId};
        return TouchEvent{slot, TouchPhase::Down, position};
    }
    // A finger that found no free slot stays ignored until it lifts and comes down again, even if
    // a slot is freed meanwhile.
    if (slot < 0) return std::nullopt;
    if (event.type == SDL_FINGERMOTION) return TouchEvent{slot, TouchPhase::Move, position};
    _fingers[static_cast<size_t>(slot)].used = false;
    return TouchEvent{slot, TouchPhase::Up, position};
}

}  // namespace ka
