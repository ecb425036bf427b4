/*
 * Wraps one wheel joint as a one-entry list for WheelPowerCommand, adding no behaviour of its own.
 */
#pragma once
#include "game/machines/WheelPowerCommand.h"

namespace game {

// A motor wheel's "Power".
class PowerCommand final : public WheelPowerCommand {
public:
    PowerCommand(ka::WheelJoint* wheel, float maxMotorSpeed, WheelMachineItem& mechanismWheel)
        : WheelPowerCommand({wheel}, maxMotorSpeed, mechanismWheel) {}
};

}  // namespace game
