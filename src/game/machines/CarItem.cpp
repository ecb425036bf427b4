/*
 * Supplies the two wheels that WheelMachineItem's shared code works on: Wheels() feeds its part
 * list, motor switching and checks, while PowerCommand() gives its Start the slider to add.
 */
#include "game/machines/CarItem.h"

#include "engine/core/reflection/Register.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelJoint.h"
#include "game/machines/CarPowerCommand.h"

namespace game {

void CarItem::Declare(ka::Fields<CarItem>& f) {
    f.Field("_wheel1", &CarItem::_wheel1)
        .Field("_wheel2", &CarItem::_wheel2)
        .Field("_wheelRb1", &CarItem::_wheelRb1)
        .Field("_wheelRb2", &CarItem::_wheelRb2)
        .Field("_wheelCollider1", &CarItem::_wheelCollider1)
        .Field("_wheelCollider2", &CarItem::_wheelCollider2)
        .Field("_wheelRenderer1", &CarItem::_wheelRenderer1)
        .Field("_wheelRenderer2", &CarItem::_wheelRenderer2);
    // The index is a position in the list from Wheels(), so 1 means _wheel2; reordering that list
    // would report a fault against the wrong field.
    f.Check("_wheel1", [](const CarItem& car) { return car.CheckWheel(0); })
        .Check("_wheel2", [](const CarItem& car) { return car.CheckWheel(1); });
}

std::vector<WheelMachineItem::Wheel> CarItem::Wheels() const {
    // _wheel1 must stay first, because WheelSpeed() reads the front entry as the whole machine's
    // speed.
    return {{_wheel1, _wheelRb1, _wheelCollider1, _wheelRenderer1}, {_wheel2, _wheelRb2, _wheelCollider2, _wheelRenderer2}};
}

std::shared_ptr<ICommand> CarItem::PowerCommand() {
    return std::make_shared<CarPowerCommand>(_wheel1.Get(), _wheel2.Get(), _maxMotorSpeed, *this);
}

}  // namespace game
