#include "game/connections/MergeSteelFixed.h"

#include "engine/core/Engine.h"
#include "engine/core/reflection/Register.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/LineRenderer.h"
#include "game/core/EventBus.h"

namespace game {

void MergeSteelFixed::Declare(ka::Fields<MergeSteelFixed>& f) {
    f.State("_fixedJoint2d", &MergeSteelFixed::_joint).State("_customAnchor", &MergeSteelFixed::_customAnchor);
}

void MergeSteelFixed::Awake() { EventBus::Of(Context()).OnChangePhysicsMod.Add(this, &MergeSteelFixed::OnChangePhysicsMod); }

void MergeSteelFixed::Build(glm::vec3 pos1, glm::vec3 pos2) {
    AddJoint<ka::FixedJoint>(pos1, pos2, false);
    ka::SceneObject* marker = Context().CreateObject("MergeAnchor", &_connectedRb->Object());
    marker->GetTransform().SetLocalPosition(_connectedRb->GetTransform().InverseTransformPoint(pos2));
    _customAnchor = marker;
    if (_lineView) {
        _lineView->EndObject = marker;
        _lineView->EndPoint = glm::vec2(0);
    }
}

glm::vec3 MergeSteelFixed::EndPoint() const { return _customAnchor ? _customAnchor->GetTransform().Position() : _endPos; }

// The old marker goes with the old joint: a weld rebuilt at every resume would otherwise leave one
// more empty object on its body each time.
void MergeSteelFixed::ReleaseJoint() {
    Merge::ReleaseJoint();
    if (_customAnchor) _customAnchor->Destroy();
    _customAnchor = nullptr;
}

// Raised before the mode changes, so the new joint is made while the world still stands.
void MergeSteelFixed::OnChangePhysicsMod(ka::SimulationMode mode) {
    if (mode == ka::SimulationMode::FixedUpdate && _isInit) Rebuild();
}

}  // namespace game
