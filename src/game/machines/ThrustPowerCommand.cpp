#include "game/machines/ThrustPowerCommand.h"

#include <cmath>

#include "game/machines/SliderPosition.h"
#include "game/machines/ThrusterItem.h"

namespace game {

ThrustPowerCommand::ThrustPowerCommand(ThrusterItem& thruster, float maxForce)
    : _value(SliderPositionOf(thruster._force, maxForce, UIName())), _thruster(&thruster), _onePercent(maxForce / 100) {}

void ThrustPowerCommand::Execute() {
    OnClickSliderCommand.Invoke(this);
    if (_thruster) _cachedForce = _thruster->_force;
}

void ThrustPowerCommand::SetForce(float force) const {
    if (_thruster) _thruster->SetForce(force);
}

void ThrustPowerCommand::OnChangeSlider(float slider) {
    _newForce = SliderPosition(slider, UIName()) * 100 * _onePercent;
    SetForce(_newForce);
}

void ThrustPowerCommand::OnAcceptSlider() {
    SetForce(_newForce);
    _value = _onePercent > 0 ? std::fabs(_newForce) / _onePercent / 100 : 0.0f;
}

void ThrustPowerCommand::OnCancelSlider() { SetForce(_cachedForce); }

}  // namespace game
