#include "game/machines/ThrusterItem.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/reflection/Register.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/PhysicsLimits.h"
#include "engine/physics/RigidBody.h"
#include "game/items/Thrust.h"

namespace game {

void ThrusterItem::Declare(ka::Fields<ThrusterItem>& f) {
    f.Field("_force", &ThrusterItem::_force, ka::limits::Strength)
        .Field("_maxForce", &ThrusterItem::_maxForce, ka::limits::Strength)
        .State("_isOn", &ThrusterItem::_isOn)
        // The power slider runs from none to the most; a force above it has no place on the slider.
        .Check("_force", [](const ThrusterItem& t) -> std::string {
            if (t._force <= t._maxForce) return "";
            return "the force (" + std::to_string(t._force) + ") is above the most (_maxForce " +
                   std::to_string(t._maxForce) + ")";
        });
}

void ThrusterItem::Awake() {
    Item::Awake();
    _sound.Attach(GetComponent<ka::AudioSource>());
}

// The command works out its opening position from `_force` as it is built, so the force must be
// set by now.
void ThrusterItem::Start() { _additionalCommand.push_back(PowerCommand()); }

void ThrusterItem::Activate() {
    _isOn = !_isOn;
    Show(_isOn);
    Sound();
}

void ThrusterItem::SetForce(float force) {
    _force = force;
    Sound();
}

// A force of 30 with a maximum of 120 gives 0.25; a maximum of 0 gives 0 instead of a division by
// it.
void ThrusterItem::Sound() { _sound.Set(_isOn, _maxForce > 0 ? _force / _maxForce : 0.0f); }

// `_force` is read afresh every step, so the slider's preview pushes at once.
void ThrusterItem::FixedUpdate() {
    Item::FixedUpdate();
    if (!_isOn || !_rigidBody || Object().IsDestroying()) return;
    // Normalising leaves only the direction of the up axis, so `_force` alone sets the size of the
    // push.
    ApplyThrust(*_rigidBody, glm::normalize(glm::vec2(GetTransform().Up())) * _force);
}

}  // namespace game
