/*
 * Gives ThrusterItem its flame and its force slider; the base's Activate flips the on state, then
 * calls Show.
 */
#include "game/machines/JetEngineItem.h"

#include "engine/core/reflection/Register.h"
#include "game/machines/ThrustPowerCommand.h"

namespace game {

void JetEngineItem::Declare(ka::Fields<JetEngineItem>& f) {
    f.Field("_fire", &JetEngineItem::_fire).Check("_fire", [](const JetEngineItem& jet) -> std::string {
        return jet._fire ? "" : "a jet engine needs its exhaust flame (a ParticleSystem)";
    });
}

std::shared_ptr<ICommand> JetEngineItem::PowerCommand() { return std::make_shared<JetEnginePowerCommand>(*this, _maxForce); }

void JetEngineItem::Show(bool on) {
    // A missing flame costs only the picture: the base's FixedUpdate pushes without looking at it.
    if (!_fire) return;
    if (on)
        _fire->Play();
    else
        _fire->Stop();
}

}  // namespace game
