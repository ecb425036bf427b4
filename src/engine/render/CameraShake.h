#pragma once
#include <glm/glm.hpp>
#include <random>

#include "engine/core/scene/Component.h"
#include "engine/core/reflection/Register.h"

namespace ka {

// Whether the cameras of one engine may shake: off where screen points must stay put from frame
// to frame (the test harness). Kept as an engine service: Context().Ensure<CameraShakeSettings>().
struct CameraShakeSettings {
    bool allowed = true;
};

// Shakes the camera on its object for a moment (a blast nearby): a jolt of up to Pixels screen
// pixels in a fresh direction every frame, fading to nothing over Seconds of real time, so a
// pause or slow motion does not hold the screen shaking. It moves the camera only by what it
// added itself, so whatever else moves the camera (panning, following) goes on undisturbed.
class CameraShake : public Component {
public:
    float Pixels = 5;
    float Seconds = 0.4f;

    static void Declare(Fields<CameraShake>& f);

    // Starts a shake at strength times Pixels; a stronger one already running is kept. Nothing
    // shakes where the engine's CameraShakeSettings do not allow it.
    void Shake(float strength = 1);
    bool IsShaking() const { return _left > 0; }
    glm::vec2 Offset() const { return _offset; }

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Place(glm::vec2 offset);

    glm::vec2 _offset{0};
    float _left = 0;
    float _strength = 0;
    std::minstd_rand _random{7};
};

}  // namespace ka
