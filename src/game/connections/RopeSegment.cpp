/*
 * Converts a rope point to and from JSON under the same two keys, so what is written can be read
 * back.
 */
#include "game/connections/RopeSegment.h"

#include "engine/core/reflection/FieldCodec.h"
#include "engine/core/assets/JsonLimits.h"

namespace game {

void ReadField(const ka::Json& j, RopeSegment& v, ka::LoadContext& ctx) {
    // Both keys must be there; further keys are ignored.
    if (!j.is_object() || !j.contains("posNow") || !j.contains("posOld"))
        ctx.Fail("expected a rope point {\"posNow\": [x, y], \"posOld\": [x, y]}, got " + ka::Preview(j));
    ka::FieldCodec<glm::vec2>::Read(j["posNow"], v.posNow, ctx);
    ka::FieldCodec<glm::vec2>::Read(j["posOld"], v.posOld, ctx);
}

ka::Json WriteField(const RopeSegment& v) {
    return {{"posNow", ka::FieldCodec<glm::vec2>::Write(v.posNow)}, {"posOld", ka::FieldCodec<glm::vec2>::Write(v.posOld)}};
}

}  // namespace game
