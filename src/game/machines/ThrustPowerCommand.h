#pragma once
#include <string>

#include "engine/core/Lifetime.h"
#include "game/items/ICommand.h"

namespace game {

class ThrusterItem;

// The "Power" slider of a thruster: a fraction of its maximum force. Unlike a wheel's it has no
// sign to take from the facing: the thrust points along the item's up axis either way.
class ThrustPowerCommand : public ICommand {
public:
    ThrustPowerCommand(ThrusterItem& thruster, float maxForce);

    std::string UIName() const override { return "Power"; }
    void Execute() override;
    bool IsSliderCommand() const override { return true; }
    float Value() const override { return _value; }
    void OnChangeSlider(float slider) override;
    void OnAcceptSlider() override;
    void OnCancelSlider() override;

private:
    void SetForce(float force) const;

    float _value = 0;
    ka::Ref<ThrusterItem> _thruster;
    float _onePercent = 0;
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
