#include "engine/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>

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
    for (const TouchEvent& event : events) {
        if (!_screen.Apply(event)) continue;
        ProcessActions(now);
        TouchApplied.Invoke(event);
    }
}

void InputSystem::ProcessActions(double now) {
    // A listener may enable, disable or destroy actions; each is checked again before its turn.
    const std::vector<InputAction*> actions = _enabled;
    for (InputAction* action : actions)
        if (std::find(_enabled.begin(), _enabled.end(), action) != _enabled.end()) action->Process(_screen, now);
}

}  // namespace ka
