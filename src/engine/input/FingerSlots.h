#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "engine/input/ScreenMapping.h"
#include "engine/input/TouchEvent.h"
#include "engine/input/Touchscreen.h"

union SDL_Event;

namespace ka {

// Gives real fingers their touch slots in order of arrival: the first finger down takes slot 0,
// the next slot 1; a finger keeps its slot until it lifts, and a third finger is ignored.
class FingerSlots {
public:
    // Finger events from the mouse (SDL can synthesise them) are not fingers: the mouse has its own
    // emulation. SDL's coordinates are normalised over the window.
    std::optional<TouchEvent> Translate(const SDL_Event& event, const ScreenMapping& mapping);

private:
    struct Finger {
        bool used = false;
        std::int64_t touchId = 0;
        std::int64_t fingerId = 0;
    };
    int Find(std::int64_t touchId, std::int64_t fingerId) const;

    std::array<Finger, Touchscreen::SlotCount> _fingers{};
};

}  // namespace ka
