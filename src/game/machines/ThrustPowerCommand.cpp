/*
 * Previews a thruster's force while the slider moves, then keeps it or puts the old one back.
 * Execute has to come before a cancel, since it stores the force that OnCancelSlider restores.
 */
#include "game/machines/ThrustPowerCommand.h"

#include "game/machines/ThrusterItem.h"

namespace game {

ThrustPowerCommand::ThrustPowerCommand(ThrusterItem& thruster, float maxForce)
    : PowerSliderCommand(maxForce), _thruster(&thruster) {
    _value = PositionOf(thruster._force);
}

void ThrustPowerCommand::Execute() {
    OnClickSliderCommand.Invoke(this);
    if (_thruster) _cachedForce = _thruster->_force;
}

void ThrustPowerCommand::SetForce(float force) const {
    if (_thruster) _thruster->SetForce(force);
}

void ThrustPowerCommand::OnChangeSlider(float slider) {
    // Kept so that accepting applies the last previewed force without being given the slider
    // again.
    _newForce = AmountAt(slider);
    SetForce(_newForce);
}

void ThrustPowerCommand::OnAcceptSlider() {
    SetForce(_newForce);
    _value = PositionOf(_newForce);
}

void ThrustPowerCommand::OnCancelSlider() { SetForce(_cachedForce); }

}  // namespace game
