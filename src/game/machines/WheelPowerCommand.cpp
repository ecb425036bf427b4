/*
 * Previews, accepts or reverts a wheeled machine's motor speed. Speeds are read from the first
 * joint, which stands for them all, but written through the machine, whose Drive sets every wheel
 * and its sound. `_motorSpeed` is the slider's unsigned amount; FacingSpeed adds the sign just
 * before driving.
 */
#include "game/machines/WheelPowerCommand.h"

#include "engine/physics/WheelJoint.h"
#include "game/machines/WheelMachineItem.h"

namespace game {

WheelPowerCommand::WheelPowerCommand(std::initializer_list<ka::WheelJoint*> joints, float maxMotorSpeed,
                                     WheelMachineItem& machine)
    : PowerSliderCommand(maxMotorSpeed), _wheelJoints(joints.begin(), joints.end()), _machine(&machine) {
    _value = PositionOf(FirstJointSpeed());
}

float WheelPowerCommand::FirstJointSpeed() const {
    return !_wheelJoints.empty() && _wheelJoints.front() ? _wheelJoints.front()->MotorSpeed : 0.0f;
}

void WheelPowerCommand::Execute() {
    OnClickSliderCommand.Invoke(this);
    // Stored with its sign, so a cancel hands it straight to Drive without going through
    // FacingSpeed.
    _cachedMotorSpeed = FirstJointSpeed();
}

// Forwards is clockwise for a machine facing its template's way, and counterclockwise mirrored.
float WheelPowerCommand::FacingSpeed() const { return _motorSpeed * (_machine && _machine->FlipX() > 0 ? -1.0f : 1.0f); }

void WheelPowerCommand::Drive(float speed) const {
    if (_machine) _machine->Drive(speed);
}

void WheelPowerCommand::OnChangeSlider(float slider) {
    _motorSpeed = AmountAt(slider);
    Drive(FacingSpeed());
}

void WheelPowerCommand::OnAcceptSlider() {
    Drive(FacingSpeed());
    // Read back from the joint, sign and all: with a maximum of 800, half a slider may drive at
    // -400, and PositionOf drops the sign to give 0.5 again.
    _value = PositionOf(FirstJointSpeed());
}

void WheelPowerCommand::OnCancelSlider() { Drive(_cachedMotorSpeed); }

}  // namespace game
