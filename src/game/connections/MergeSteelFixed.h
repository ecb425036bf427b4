#pragma once
#include "game/connections/Merge.h"
#include "engine/physics/SimulationMode.h"

namespace game {

// A weld: holds the two bodies in the pose they had when it was built. Every time the simulation
// resumes it is welded afresh where its ends are then, so items turned or moved by hand while
// paused stay as the player left them.
class MergeSteelFixed : public Merge {
public:
    static void Declare(ka::Fields<MergeSteelFixed>& f);

protected:
    void Awake() override;
    void Build(glm::vec3 pos1, glm::vec3 pos2) override;
    void Follow() override { DrawStraight(); }
    void ReleaseJoint() override;
    glm::vec3 EndPoint() const override;

private:
    void OnChangePhysicsMod(ka::SimulationMode mode);

    // Rides on the connected body at the release point.
    ka::Ref<ka::SceneObject> _customAnchor;
};

}  // namespace game
