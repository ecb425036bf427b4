#pragma once

namespace ka {

// An engine module that takes part in the frame: physics, rendering, input, tweens and so on.
// Each hook is called in the order the subsystems were added.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void FrameBegin() {}           // before anything else: read devices
    virtual void FixedStep(float /*dt*/) {} // after the components' FixedUpdate
    virtual void Update() {}               // after the components' Update and the routines
    virtual void LateUpdate() {}           // after the components' LateUpdate
    virtual void Render() {}               // draw the frame
    virtual void FrameEnd() {}             // after destroyed objects are gone
    virtual void SceneLoaded() {}
};

}  // namespace ka
