#pragma once
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/scene/Signal.h"
#include "engine/core/Subsystem.h"
#include "engine/input/FingerSlots.h"
#include "engine/input/MouseFingers.h"
#include "engine/input/TouchEvent.h"
#include "engine/input/Touchscreen.h"

union SDL_Event;

namespace ka {

class Engine;
class InputAction;

// The input update, at the start of every frame: SDL's events are read (when SDL's event queue is
// up; headless there is none), real fingers, the emulated mouse fingers and injected touches all
// become TouchEvents, and these are applied to the touch screen in order, each followed by a pass
// over the enabled actions so that a press and a lift within one frame still count as a tap.
// All gesture timing is in unscaled time. A service of the engine: engine.Emplace<InputSystem>().
class InputSystem : public Subsystem {
public:
    explicit InputSystem(Engine& engine);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    const Touchscreen& Screen() const { return _screen; }
    // The logical screen that window coordinates are mapped to (1280x720 unless set).
    glm::vec2 ScreenSize() const { return _mapping.screenSize; }
    void SetScreenSize(glm::vec2 size) {
        _mapping.screenSize = size;
        _screen.SetSize(size);
    }

    // Takes the same path as a real finger: applied at the next FrameBegin, in the order given.
    void InjectTouch(int slot, TouchPhase phase, glm::vec2 screenPoint);
    // Where a finger is with every touch so far counted, also those waiting for the next frame.
    glm::vec2 LatestPosition(int slot) const;
    // One SDL event as the pump would see it: quit requests, fingers and the mouse.
    void HandleEvent(const SDL_Event& event);

    void FrameBegin() override;

    // The actions enabled on this system, in the order they were enabled.
    const std::vector<InputAction*>& EnabledActions() const { return _enabled; }

    // Each finger change as it is applied, so that others (the interface) see every tap, even a
    // press and a lift within one frame.
    Signal<const TouchEvent&> TouchApplied;

private:
    friend class InputAction;
    void ProcessActions(double now);
    void Forget(InputAction& action);
    bool Sanitise(TouchEvent& event) const;

    Touchscreen _screen;
    FingerSlots _fingers;
    MouseFingers _mouse;
    std::vector<TouchEvent> _pending;
    ScreenMapping _mapping;
    Engine& _engine;
    std::vector<InputAction*> _enabled;
};

}  // namespace ka
