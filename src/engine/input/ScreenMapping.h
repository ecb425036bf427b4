#pragma once
#include <cstdint>
#include <glm/vec2.hpp>

namespace ka {

// From SDL's window coordinates (top-left origin, y down, in the window's own size) to the screen
// (lower-left origin, y up). The screen is the window's drawable area in pixels, which differs from
// its size in window coordinates on high-density displays; a screen of another shape would be
// fitted in, scaled by the smaller ratio of the sizes and centred, and points beside it land
// outside 0..size, as a finger there really is off the picture.
struct ScreenMapping {
    glm::vec2 screenSize{1280, 720};

    glm::vec2 Map(glm::vec2 windowPoint, glm::vec2 windowSize) const;
    // The other way: where a point of the logical screen shows in the window.
    glm::vec2 Unmap(glm::vec2 screenPoint, glm::vec2 windowSize) const;
    // The size of SDL's window with that id; the logical screen's size when there is none (headless
    // runs, events made up by tests), so coordinates then pass through unscaled.
    glm::vec2 WindowSize(std::uint32_t windowId) const;
};

}  // namespace ka
