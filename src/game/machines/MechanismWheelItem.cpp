/*
 * Describes a machine of one wheel to WheelMachineItem, which does the driving, switching and
 * mirroring through the list returned here.
 */
#include "game/machines/MechanismWheelItem.h"

#include "engine/core/reflection/Register.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelJoint.h"
#include "game/machines/PowerCommand.h"

namespace game {

void MechanismWheelItem::Declare(ka::Fields<MechanismWheelItem>& f) {
    f.Field("_wheel", &MechanismWheelItem::_wheel)
        .Field("_wheelRb", &MechanismWheelItem::_wheelRb)
        .Field("_wheelCollider", &MechanismWheelItem::_wheelCollider)
        .Field("_wheelRenderer", &MechanismWheelItem::_wheelRenderer);
    f.Check("_wheel", [](const MechanismWheelItem& wheel) { return wheel.CheckWheel(0); });
}

std::vector<WheelMachineItem::Wheel> MechanismWheelItem::Wheels() const {
    // The list must never be empty, since WheelSpeed() takes its front without looking at the
    // size.
    return {{_wheel, _wheelRb, _wheelCollider, _wheelRenderer}};
}

std::shared_ptr<ICommand> MechanismWheelItem::PowerCommand() {
    // The namespace is spelled out because inside this class the bare name finds the member
    // function, not the command type.
    return std::make_shared<game::PowerCommand>(_wheel.Get(), _maxMotorSpeed, *this);
}

}  // namespace game
