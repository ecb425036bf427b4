#include "engine/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/input/InputAction.h"

namespace ka {
InputSystem::InputSystem(Engine& engine) : Subsystem(FrameOrder::Input), _engine(engine) {}

InputSystem::~InputSystem() {
    // Actions may outlive the system; they read nothing from it any more.
    for (InputAction* action : _enabled) action->_system = nullptr;
}

void InputSystem::Forget(InputAction& action) { std::erase(_enabled, &action); }

void InputSystem::InjectTouch(int slot, TouchPhase phase, glm::vec2 screenPoint) {
    _pending.push_back({slot, phase, screenPoint});
}

glm::vec2 InputSystem::LatestPosition(int slot) const {
    for (auto it = _pending.rbegin(); it != _pending.rend(); ++it)
        if (it->slot == slot) return it->position;
    return _screen.Position(slot);
}

void InputSystem::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        _engine.RequestQuit();
        return;
    }
    if (auto touch = _fingers.Translate(event, _mapping)) _pending.push_back(*touch);
    else if (auto mouse = _mouse.Translate(event, _mapping)) _pending.push_back(*mouse);
}

void InputSystem::FrameBegin() {
    if (SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) HandleEvent(event);
    }
    const double now = _engine.Time().UnscaledTime();
    _screen.ClearDeltas();
    ProcessActions(now);
    // Listeners may inject more; those wait for the next frame like any touch that comes late.
    std::vector<TouchEvent> events;
    events.swap(_pending);
    for (TouchEvent& event : events) {
        if (!Sanitise(event) || !_screen.Apply(event)) continue;
        ProcessActions(now);
        TouchApplied.Invoke(event);
    }
}

bool InputSystem::Sanitise(TouchEvent& event) const {
    // A finger may slide off the screen, but not to infinity: far-off points only feed huge
    // numbers to the camera and the physics. A point that is no number at all stays where the
    // finger was, so that a lift still lifts it.
    if (event.slot < 0 || event.slot >= Touchscreen::SlotCount) return false;
    if (!std::isfinite(event.position.x) || !std::isfinite(event.position.y)) event.position = _screen.Position(event.slot);
    const glm::vec2 size = glm::max(_mapping.screenSize, glm::vec2(1));
    event.position = glm::clamp(event.position, -size, 2.0f * size);
    return true;
}

void InputSystem::ProcessActions(double now) {
    // A listener may enable, disable or destroy actions; each is checked again before its turn.
    const std::vector<InputAction*> actions = _enabled;
    for (InputAction* action : actions)
        if (std::find(_enabled.begin(), _enabled.end(), action) != _enabled.end()) action->Process(_screen, now);
}

}  // namespace ka
