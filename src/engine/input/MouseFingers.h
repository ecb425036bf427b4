#pragma once
#include <optional>

#include "engine/input/ScreenMapping.h"
#include "engine/input/TouchEvent.h"

union SDL_Event;

namespace ka {

// Two fingers from one mouse on the desktop: the left button is finger 0; while it is held, the
// right button puts finger 1 down at the cursor, and the cursor then moves finger 1 (finger 0 stays
// where it was) until the right button lifts. Mouse events SDL makes up from real touches are
// ignored, so a touch screen is never counted twice.
class MouseFingers {
public:
    std::optional<TouchEvent> Translate(const SDL_Event& event, const ScreenMapping& mapping);

private:
    bool _left = false;
    bool _right = false;
};

}  // namespace ka
