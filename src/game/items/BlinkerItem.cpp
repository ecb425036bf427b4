#include "game/items/BlinkerItem.h"

#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/reflection/Register.h"
#include "engine/core/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

void BlinkerItem::Declare(ka::Fields<BlinkerItem>& f) {
    f.Field("_siren", &BlinkerItem::_siren).State("_isAvtivation", &BlinkerItem::_isAvtivation).Field("_rotate", &BlinkerItem::_rotate);
}

void BlinkerItem::Awake() {
    Item::Awake();
    if (_siren) _siren->SetActive(_isAvtivation);
    if (_siren && _isAvtivation) _rotateAction = Spin(*_siren);
}

void BlinkerItem::Activate() {
    _isAvtivation = !_isAvtivation;
    if (_siren) _siren->SetActive(_isAvtivation);
    if (!_isAvtivation) {
        _rotateAction.Kill();
        _rotateAction = {};
        if (_siren) _siren->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    } else if (!_rotateAction.IsActive() && _siren) {
        _rotateAction = Spin(*_siren);
    }
}

// The tween package turns only about the screen's normal, so the spin slerps between the start
// rotation and the target: the shortest way, and every loop starts again from the start.
ka::Tween BlinkerItem::Spin(ka::SceneObject& siren) const {
    ka::Transform& t = siren.GetTransform();
    auto from = std::make_shared<glm::quat>(1, 0, 0, 0);
    const glm::quat to(glm::radians(_rotate));
    return ka::Tweens::To(
               siren,
               [&t, from] {
                   *from = t.LocalRotation();
                   return 0.0f;
               },
               [&t, from, to](float progress) { t.SetLocalRotation(glm::slerp(*from, to, progress)); }, 1, 1)
        .SetLoops(-1);
}

}  // namespace game
