#pragma once
#include "game/machines/WheelMachineItem.h"

namespace game {

// A car: a body on two sprung wheels whose motors the "Power" slider drives.
class CarItem : public WheelMachineItem {
public:
    static void Declare(ka::Fields<CarItem>& f);

protected:
    std::vector<Wheel> Wheels() const override;
    std::shared_ptr<ICommand> PowerCommand() override;

private:
    ka::Ref<ka::WheelJoint> _wheel1, _wheel2;
    ka::Ref<ka::RigidBody> _wheelRb1, _wheelRb2;
    ka::Ref<ka::Collider> _wheelCollider1, _wheelCollider2;
    ka::Ref<ka::SpriteRenderer> _wheelRenderer1, _wheelRenderer2;
};

}  // namespace game
