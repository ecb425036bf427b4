#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/items/Item.h"
#include "game/machines/MachineSound.h"

namespace ka {
class Collider;
class RigidBody;
class WheelJoint;
}  // namespace ka

namespace game {

// A machine driven by motors in wheel joints: the car and the motor wheel. Its body and wheels are
// the item's parts, so the shadow, the tint, the collision toggle, freezing and deleting take the
// wheels along; the wheels are children of its object, so mirroring it carries them over.
class WheelMachineItem : public Item {
public:
    // Every motor the machines set pulls this hard: the wheels keep the slider's speed under load.
    static constexpr float MotorTorque = 10000;

    bool IsActive() const override { return true; }
    bool IsRotationActive() const override { return false; }
    void Activate() override;
    void Flip() override;

    static void Declare(ka::Fields<WheelMachineItem>& f);

    float MaxMotorSpeed() const { return _maxMotorSpeed; }
    // Wheel 1's signed motor speed, degrees per second.
    float WheelSpeed() const;
    // Every wheel's motor at `speed`, switched on or off as the machine is.
    void Drive(float speed);

    // True while the motors are switched on.
    bool _isActivate = false;

protected:
    struct Wheel {
        const ka::Ref<ka::WheelJoint>& joint;
        const ka::Ref<ka::RigidBody>& body;
        const ka::Ref<ka::Collider>& collider;
        const ka::Ref<ka::SpriteRenderer>& renderer;
    };
    // The wheels in their order (wheel 1 first), as the template names them.
    virtual std::vector<Wheel> Wheels() const = 0;
    virtual std::shared_ptr<ICommand> PowerCommand() = 0;
    // What is wrong with the template's wheel `index` (0 for wheel 1), or "".
    std::string CheckWheel(size_t index) const;

    void Awake() override;
    void Start() override;

    float _maxMotorSpeed = 0;
    MachineSound _sound;

private:
    void SwitchMotors();
};

}  // namespace game
