#pragma once
#include <vector>

#include "engine/physics/SimulationMode.h"
#include "game/connections/Merge.h"
#include "game/connections/RopeSegment.h"

namespace game {

// A rope: a joint that lets the anchors come together but not farther apart than the rope's
// length, drawn as a Verlet chain. While paused the ends may be pulled apart past the length: the
// rope is then drawn straight, and made again with the new length when the simulation resumes.
class MergeRope : public Merge {
public:
    static constexpr float PointsPerUnit = 4;
    static constexpr float StretchAllowance = 0.2f;  // past the length, while paused, before it gives

    float Length() const { return _cashedDistanse; }
    bool IsBroken() const { return _isBrokeRope; }
    const std::vector<RopeSegment>& Segments() const { return ropeSegments; }
    float SegmentSpacing() const { return ropeSegLen; }

    static void Declare(ka::Fields<MergeRope>& f);

protected:
    void Awake() override;
    void Build(glm::vec3 pos1, glm::vec3 pos2) override;
    void Follow() override;

private:
    void OnChangePhysicsMod(ka::SimulationMode mode);

    std::vector<RopeSegment> ropeSegments;
    float ropeSegLen = 0;
    int segmentLength = 0;
    float _cashedDistanse = 0;
    bool _isBrokeRope = false;
};

}  // namespace game
