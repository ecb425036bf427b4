#pragma once
#include <string>

#include "engine/core/scene/Lifetime.h"
#include "game/machines/PowerSliderCommand.h"

namespace game {

class ThrusterItem;

// The "Power" slider of a thruster: a fraction of its maximum force. Unlike a wheel's it has no
// sign to take from the facing: the thrust points along the item's up axis either way.
class ThrustPowerCommand : public PowerSliderCommand {
public:
    ThrustPowerCommand(ThrusterItem& thruster, float maxForce);

    void Execute() override;
    void OnChangeSlider(float slider) override;
    void OnAcceptSlider() override;
    void OnCancelSlider() override;

private:
    void SetForce(float force) const;

    ka::Ref<ThrusterItem> _thruster;
    float _newForce = 0;
    float _cachedForce = 0;
};

// The propeller's and the jet engine's, which differ only in whom they push.
class PropellerPowerCommand final : public ThrustPowerCommand {
    using ThrustPowerCommand::ThrustPowerCommand;
};
class JetEnginePowerCommand final : public ThrustPowerCommand {
    using ThrustPowerCommand::ThrustPowerCommand;
};

}  // namespace game
