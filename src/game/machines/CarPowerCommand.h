#pragma once
#include "game/machines/WheelPowerCommand.h"

namespace game {

// A car's "Power": both wheels at the one speed.
class CarPowerCommand final : public WheelPowerCommand {
public:
    CarPowerCommand(ka::WheelJoint* wheel1, ka::WheelJoint* wheel2, float maxMotorSpeed, WheelMachineItem& car)
        : WheelPowerCommand({wheel1, wheel2}, maxMotorSpeed, car) {}
};

}  // namespace game
