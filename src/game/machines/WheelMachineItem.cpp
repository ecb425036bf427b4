#include "game/machines/WheelMachineItem.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/reflection/Register.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsLimits.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelJoint.h"

namespace game {

namespace {
// A motor speed from data: unsigned, the facing gives the sign.
constexpr ka::FieldRange motorSpeed{0, ka::limits::AngularSpeed.max};
}  // namespace

void WheelMachineItem::Declare(ka::Fields<WheelMachineItem>& f) {
    f.Field("_maxMotorSpeed", &WheelMachineItem::_maxMotorSpeed, motorSpeed).Field("_isActivate", &WheelMachineItem::_isActivate);
}

void WheelMachineItem::Awake() {
    Item::Awake();
    for (const Wheel& wheel : Wheels())
        if (wheel.body) _parts.push_back({&wheel.body->Object(), wheel.body, wheel.collider, wheel.renderer});
    _sound.Attach(GetComponent<ka::AudioSource>());
}

// The wheels' motors follow the switch from the start, whatever the joints say in the template.
void WheelMachineItem::Start() {
    _additionalCommand.push_back(PowerCommand());
    SwitchMotors();
}

float WheelMachineItem::WheelSpeed() const {
    const std::vector<Wheel> wheels = Wheels();
    return wheels.front().joint ? wheels.front().joint->MotorSpeed : 0.0f;
}

void WheelMachineItem::Drive(float speed) {
    for (const Wheel& wheel : Wheels()) {
        if (!wheel.joint) continue;
        wheel.joint->MotorSpeed = speed;
        wheel.joint->MaxMotorTorque = MotorTorque;
    }
    SwitchMotors();
}

void WheelMachineItem::Activate() {
    _isActivate = !_isActivate;
    SwitchMotors();
}

void WheelMachineItem::SwitchMotors() {
    for (const Wheel& wheel : Wheels())
        if (wheel.joint) wheel.joint->UseMotor = _isActivate;
    _sound.Set(_isActivate, _maxMotorSpeed > 0 ? std::fabs(WheelSpeed()) / _maxMotorSpeed : 0.0f);
}

// Only the machine mirrors: its wheels come along as its children. Mirrored, the same turn of the
// wheels would drive it backwards, so they turn the other way.
void WheelMachineItem::Flip() {
    ka::Transform& t = GetTransform();
    const glm::vec3 s = t.LocalScale();
    t.SetLocalScale({-s.x, s.y, s.z});
    Drive(-WheelSpeed());
}

// A wheel joint holds the machine's body to one of its own wheels; one that reaches outside would
// drive (and, on deletion, leave behind) a body the machine does not own.
std::string WheelMachineItem::CheckWheel(size_t index) const {
    const ka::RigidBody* own = Object().GetComponent<ka::RigidBody>();
    if (!own) return "a machine needs a rigid body on its own object";
    const Wheel wheel = Wheels().at(index);
    if (!wheel.joint || !wheel.body || !wheel.collider || !wheel.renderer)
        return "a machine needs each wheel's joint, body, collider and sprite";
    if (wheel.joint->Object().GetComponentInParent<ka::RigidBody>() != own)
        return "a wheel joint must hold the machine's own body";
    const ka::RigidBody* connected = wheel.joint->ConnectedBody.Get();
    if (!connected || connected == own || !connected->Object().IsChildOf(Object()))
        return "a wheel joint must connect to a wheel body inside the machine";
    if (connected != wheel.body.Get()) return "a wheel joint must connect to the wheel's own body";
    return "";
}

}  // namespace game
