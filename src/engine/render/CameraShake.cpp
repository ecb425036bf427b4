/*
 * Jolts a camera by a random offset that shrinks with the time left. Shake sets strength and time,
 * LateUpdate draws a new offset each frame, and Place applies it.
 */
#include "engine/render/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/reflection/Register.h"
#include "engine/core/scene/Transform.h"
#include "engine/render/Camera.h"

namespace ka {

void CameraShake::Declare(Fields<CameraShake>& f) {
    f.Field("Pixels", &CameraShake::Pixels).Field("Seconds", &CameraShake::Seconds);
}

void CameraShake::Shake(float strength) {
    if (Seconds <= 0 || !Context().Ensure<CameraShakeSettings>().allowed) return;
    // What is left of the running shake: strength 1 with 0.1 of 0.4 seconds to go counts as 0.25,
    // so a new shake of 0.3 replaces it.
    const float now = _left > 0 ? _strength * _left / Seconds : 0;
    if (strength < now) return;
    _strength = strength;
    _left = Seconds;
}

void CameraShake::LateUpdate() {
    if (_left <= 0) return;
    _left = std::max(0.0f, _left - Context().Time().UnscaledDeltaTime());
    const Camera* camera = GetComponent<Camera>();
    const float unitsPerPixel = camera ? 1 / camera->PixelsPerUnit() : 1 / 32.0f;
    const float reach = Pixels * _strength * (_left / Seconds) * unitsPerPixel;
    const float angle = std::uniform_real_distribution<float>(0, 6.2831853f)(_random);
    Place(_left > 0 ? glm::vec2(std::cos(angle), std::sin(angle)) * reach : glm::vec2(0));
}

void CameraShake::OnDisable() {
    _left = 0;
    Place(glm::vec2(0));
}

void CameraShake::Place(glm::vec2 offset) {
    Transform& t = GetTransform();
    // Moves by the change in offset only; a zero offset therefore takes back exactly what was
    // added.
    t.SetPosition(t.Position() + glm::vec3(offset - _offset, 0));
    _offset = offset;
}

}  // namespace ka
