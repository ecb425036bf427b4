#include "game/connections/MergeSpring.h"

#include "engine/core/reflection/Register.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/LineRenderer.h"

namespace game {

void MergeSpring::Declare(ka::Fields<MergeSpring>& f) { f.State("_springJoint2d", &MergeSpring::_joint); }

void MergeSpring::Build(glm::vec3 pos1, glm::vec3 pos2) {
    auto& joint = AddJoint<ka::SpringJoint>(pos1, pos2, true);
    KeepDistance(joint);
    joint.Frequency = Frequency;
    if (_lineView) _texelsAtRest = _lineView->TexelsPerUnit;
}

void MergeSpring::Follow() {
    DrawStraight();
    const auto* joint = static_cast<const ka::SpringJoint*>(MergeJoint());
    if (!_lineView || !joint) return;
    // The same coils over whatever length it has now: their pitch opens and closes as it works.
    const float length = glm::distance(glm::vec2(_strartPos), glm::vec2(_endPos));
    const float rest = joint->Distance;
    _lineView->TexelsPerUnit = length > 1e-3f && rest > 1e-3f ? _texelsAtRest * rest / length : _texelsAtRest;
}

}  // namespace game
