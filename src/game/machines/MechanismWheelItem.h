#pragma once
#include "game/machines/WheelMachineItem.h"

namespace game {

// A motor wheel: a mount holding one driven wheel, to be fixed to whatever it should move.
class MechanismWheelItem : public WheelMachineItem {
public:
    static void Declare(ka::Fields<MechanismWheelItem>& f);

protected:
    std::vector<Wheel> Wheels() const override;
    std::shared_ptr<ICommand> PowerCommand() override;

private:
    ka::Ref<ka::WheelJoint> _wheel;
    ka::Ref<ka::RigidBody> _wheelRb;
    ka::Ref<ka::Collider> _wheelCollider;
    ka::Ref<ka::SpriteRenderer> _wheelRenderer;
};

}  // namespace game
