/*
 * Lets the mouse stand in for two fingers: the left button holds finger 0 and the right button
 * finger 1, with _left and _right remembering between events which are down.
 */
#include "engine/input/MouseFingers.h"

#include <SDL.h>

namespace ka {

std::optional<TouchEvent> MouseFingers::Translate(const SDL_Event& event, const ScreenMapping& mapping) {
    auto screen = [&](std::uint32_t window, int x, int y) {
        return mapping.Map({static_cast<float>(x), static_cast<float>(y)}, mapping.WindowSize(window));
    };
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const SDL_MouseButtonEvent& b = event.button;
        // SDL also makes mouse events out of real touches, which would otherwise count twice.
        if (b.which == SDL_TOUCH_MOUSEID) return std::nullopt;
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        const glm::vec2 at = screen(b.windowID, b.x, b.y);
        // Needs a change of state, so a repeated press or a release without a press gives nothing.
        if (b.button == SDL_BUTTON_LEFT && down != _left) {
            _left = down;
            return TouchEvent{0, down ? TouchPhase::Down : TouchPhase::Up, at};
        }
        // Finger 1 may outlive finger 0, as a real second finger can; it only needs finger 0 to land.
        if (b.button == SDL_BUTTON_RIGHT && down != _right && (_left || !down)) {
            _right = down;
            return TouchEvent{1, down ? TouchPhase::Down : TouchPhase::Up, at};
        }
        return std::nullopt;
    }
    case SDL_MOUSEMOTION: {
        const SDL_MouseMotionEvent& m = event.motion;
        if (m.which == SDL_TOUCH_MOUSEID) return std::nullopt;
        // With both down only finger 1 follows the pointer and finger 0 stays put, which allows a
        // pinch.
        if (_right) return TouchEvent{1, TouchPhase::Move, screen(m.windowID, m.x, m.y)};
        if (_left) return TouchEvent{0, TouchPhase::Move, screen(m.windowID, m.x, m.y)};
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

}  // namespace ka
