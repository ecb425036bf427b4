#pragma once
#include <glm/glm.hpp>

#include "engine/core/reflection/FieldFunctions.h"

namespace game {

// One point of a drawn rope. The step from posOld to posNow is its velocity.
struct RopeSegment {
    glm::vec2 posNow{0, 0};
    glm::vec2 posOld{0, 0};

    RopeSegment() = default;
    explicit RopeSegment(glm::vec2 position) : posNow(position), posOld(position) {}
};

void ReadField(const ka::Json& j, RopeSegment& v, ka::LoadContext& ctx);
ka::Json WriteField(const RopeSegment& v);

}  // namespace game
