#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/scene/Lifetime.h"
#include "game/machines/PowerSliderCommand.h"

namespace ka {
class WheelJoint;
}

namespace game {

class WheelMachineItem;

// The "Power" slider of a wheeled machine: a fraction of its maximum motor speed, turning the
// wheels the way the machine faces (clockwise, forwards, while it faces its template's way).
class WheelPowerCommand : public PowerSliderCommand {
public:
    WheelPowerCommand(std::initializer_list<ka::WheelJoint*> joints, float maxMotorSpeed, WheelMachineItem& machine);

    void Execute() override;
    void OnChangeSlider(float slider) override;
    void OnAcceptSlider() override;
    void OnCancelSlider() override;

private:
    float FacingSpeed() const;
    void Drive(float speed) const;
    float FirstJointSpeed() const;

    std::vector<ka::Ref<ka::WheelJoint>> _wheelJoints;
    float _motorSpeed = 0;
    float _cachedMotorSpeed = 0;
    ka::Ref<WheelMachineItem> _machine;
};

}  // namespace game
