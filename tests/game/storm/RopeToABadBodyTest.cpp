// A rope made to a point that is no number (a body gone wrong) is hung as the shortest rope: its
// length is never turned into a count of points.
#include <cmath>
#include <limits>

#include "engine/data/Instantiate.h"
#include "engine/physics/Joint.h"
#include "game/connections/MergeRope.h"
#include "StormFixture.h"

namespace {

class RopeToABadBody : public stormtests::StormFixture {};

TEST_F(RopeToABadBody, ALengthThatIsNoNumberOrPastTheWorldHangsAsTheShortestRope) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    ka::SceneObject* a = Frozen("Crate", {-2, 4});
    ka::SceneObject* b = Frozen("Crate", {1, 4});
    for (glm::vec3 end : {glm::vec3(nan, 4, 0), glm::vec3(inf, 4, 0), glm::vec3(-inf, nan, 0)}) {
        SCOPED_TRACE(end.x);
        ka::SceneObject* object = ka::Instantiate(Context(), "MergeRope", glm::vec2(0));
        auto* rope = object->GetComponent<game::MergeRope>();
        rope->SetMerge(*Body(a), *Body(b), {-2, 4, 0}, end);
        EXPECT_EQ(rope->Segments().size(), static_cast<size_t>(game::MergeRope::PointsPerUnit));
        EXPECT_EQ(rope->SegmentSpacing(), 0);
        // Taken away before a step could feel a joint to nowhere.
        rope->MergeJoint()->SetEnabled(false);
        object->Destroy();
        Frames(1);
    }
}

}  // namespace
