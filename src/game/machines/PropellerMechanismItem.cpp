#include "game/machines/PropellerMechanismItem.h"

#include "engine/core/Register.h"
#include "engine/tween/Tweens.h"
#include "game/machines/ThrustPowerCommand.h"

namespace game {
namespace {
constexpr float shadowAlpha = 125.0f / 255.0f;
}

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

void PropellerMechanismItem::OnSpawnShadow() {
    ThrusterItem::OnSpawnShadow();
    if (_propellerRenderer) _propellerRenderer->Color.a = shadowAlpha;
}

void PropellerMechanismItem::OnSpawn() {
    ThrusterItem::OnSpawn();
    if (_propellerRenderer) _propellerRenderer->Color.a = 1;
}

void PropellerMechanismItem::OnSelect() {
    ThrusterItem::OnSelect();
    if (_propellerRenderer) _propellerRenderer->Color = _selectColor;
}

void PropellerMechanismItem::OnDeselect() {
    ThrusterItem::OnDeselect();
    if (_propellerRenderer) _propellerRenderer->Color = ka::Color::White();
}

}  // namespace game
