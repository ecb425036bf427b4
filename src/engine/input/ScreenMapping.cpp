/*
 * Converts points between window and screen coordinates by one shared fit: the smaller size ratio,
 * centred, with y flipped. Map and Unmap must keep the same formula to stay inverses.
 */
#include "engine/input/ScreenMapping.h"

#include <SDL.h>

#include <algorithm>

namespace ka {

glm::vec2 ScreenMapping::Map(glm::vec2 windowPoint, glm::vec2 windowSize) const {
    const float scale = std::min(windowSize.x / screenSize.x, windowSize.y / screenSize.y);
    // A window or screen side of zero or less gives no usable ratio; just the flip is done,
    // avoiding a division by zero.
    if (scale <= 0) return {windowPoint.x, screenSize.y - windowPoint.y};
    // A 640x480 window with a 1280x720 screen gives scale 0.5 and offset (0, 60).
    const glm::vec2 offset = (windowSize - screenSize * scale) * 0.5f;
    const glm::vec2 p = (windowPoint - offset) / scale;
    return {p.x, screenSize.y - p.y};
}

glm::vec2 ScreenMapping::Unmap(glm::vec2 screenPoint, glm::vec2 windowSize) const {
    const float scale = std::min(windowSize.x / screenSize.x, windowSize.y / screenSize.y);
    if (scale <= 0) return {screenPoint.x, screenSize.y - screenPoint.y};
    const glm::vec2 offset = (windowSize - screenSize * scale) * 0.5f;
    return offset + glm::vec2(screenPoint.x, screenSize.y - screenPoint.y) * scale;
}

glm::vec2 ScreenMapping::WindowSize(std::uint32_t windowId) const {
    SDL_Window* window = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetWindowFromID(windowId) : nullptr;
    if (!window) return screenSize;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace ka
