#include "game/connections/MergeRope.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/reflection/FieldRange.h"
#include "engine/core/reflection/Register.h"
#include "engine/physics/DistanceJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LineRenderer.h"
#include "game/connections/VerletChain.h"
#include "game/core/EventBus.h"

namespace game {

void MergeRope::Declare(ka::Fields<MergeRope>& f) {
    f.State("_dintanseJoint2d", &MergeRope::_joint)
        .State("ropeSegments", &MergeRope::ropeSegments)
        .State("ropeSegLen", &MergeRope::ropeSegLen)
        .State("segmentLength", &MergeRope::segmentLength)
        .State("_cashedDistanse", &MergeRope::_cashedDistanse)
        .State("_isBrokeRope", &MergeRope::_isBrokeRope);
}

void MergeRope::Awake() { EventBus::Of(Context()).OnChangePhysicsMod.Add(this, &MergeRope::OnChangePhysicsMod); }

void MergeRope::Build(glm::vec3 pos1, glm::vec3 pos2) {
    auto& joint = AddJoint<ka::DistanceJoint>(pos1, pos2, true);
    KeepDistance(joint);
    joint.MaxDistanceOnly = true;
    _cashedDistanse = joint.Distance;
    // A rope made to a body that went wrong may have a length that is no number, or one past the
    // world: the first hangs as the shortest rope, the second as long as the world is wide, so
    // that neither is turned into a count of points that no int holds.
    const float hung = std::isfinite(_cashedDistanse) ? std::clamp(_cashedDistanse, 0.0f, 2 * ka::WorldExtent) : 0.0f;
    const int whole = static_cast<int>(PointsPerUnit) * static_cast<int>(hung);
    segmentLength = whole > 0 ? whole : static_cast<int>(PointsPerUnit);
    ropeSegLen = hung / static_cast<float>(segmentLength);
    VerletChain::Hang(ropeSegments, glm::vec2(StartPoint()), segmentLength, ropeSegLen);
    _isBrokeRope = false;
    if (_lineView) VerletChain::Draw(ropeSegments, _lineView->Points);
}

void MergeRope::Follow() {
    const glm::vec2 start(_strartPos), end(_endPos);
    const ka::PhysicsWorld* world = Context().Find<ka::PhysicsWorld>();
    const bool paused = world && world->Mode() == ka::SimulationMode::Script;
    // Only a paused rope can give: one of length 3 does so once its ends are more than 3.2 apart.
    if (paused && glm::distance(start, end) > _cashedDistanse + StretchAllowance) {
        _isBrokeRope = true;
        if (_lineView) _lineView->Points.assign({start, end});
    }
    // Pulled past its length, it stays drawn straight as it was until the rope is made anew.
    if (_isBrokeRope) return;
    VerletChain::Step(ropeSegments, ropeSegLen, start, end, Context().Time().FixedDeltaTime());
    if (_lineView) VerletChain::Draw(ropeSegments, _lineView->Points);
}

// A rope that was not overstretched keeps its joint and its chain as they are.
void MergeRope::OnChangePhysicsMod(ka::SimulationMode mode) {
    if (mode == ka::SimulationMode::FixedUpdate && _isBrokeRope && _isInit) Rebuild();
}

}  // namespace game
