#include "game/machines/PropellerMechanismItem.h"

#include "engine/core/reflection/Register.h"
#include "engine/tween/Tweens.h"
#include "game/machines/ThrustPowerCommand.h"

namespace game {

void PropellerMechanismItem::Declare(ka::Fields<PropellerMechanismItem>& f) {
    f.Field("_propellerGO", &PropellerMechanismItem::_propellerGO)
        .Field("_propellerRenderer", &PropellerMechanismItem::_propellerRenderer)
        .Check("_propellerGO", [](const PropellerMechanismItem& p) -> std::string {
            return p._propellerGO && p._propellerGO->IsChildOf(p.Object()) ? "" : "a propeller needs its blade, a child of its own";
        })
        .Check("_propellerRenderer", [](const PropellerMechanismItem& p) -> std::string {
            return p._propellerRenderer ? "" : "a propeller needs its blade's sprite";
        });
}

// The blade is a part for its picture only: it fades in the spawn shadow and takes the selection
// tint with the body, but has no body, collider or layer of its own to switch, mirror or announce.
void PropellerMechanismItem::Awake() {
    ThrusterItem::Awake();
    if (_propellerRenderer) _parts.push_back({nullptr, nullptr, nullptr, _propellerRenderer});
}

std::shared_ptr<ICommand> PropellerMechanismItem::PowerCommand() {
    return std::make_shared<PropellerPowerCommand>(*this, _maxForce);
}

void PropellerMechanismItem::Show(bool on) {
    if (!_propellerGO) return;
    ka::Transform& blade = _propellerGO->GetTransform();
    if (on) {
        _animationPropeller = ka::Tweens::ScaleX(blade, -blade.LocalScale().x, SpinSeconds).SetEase(ka::Ease::Linear).SetLoops(-1);
        return;
    }
    _animationPropeller.Kill();
    _animationPropeller = {};
    blade.SetLocalScale({1, 1, 1});
}

}  // namespace game
