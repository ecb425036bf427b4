#pragma once
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/reflection/FieldFunctions.h"
#include "engine/core/scene/Lifetime.h"

namespace ka {
class Collider;
class HingeJoint;
class RigidBody;
class SpriteRenderer;
}  // namespace ka

namespace game {

// One limb of a ragdoll, set up in data on the body:
//   {"Body": "Hips/Torso", "Force": 30, "TargetRotation": 0}
// Hinge, Collider and Renderer are those on the Body's object unless named ("Hinge": path); the
// root limb "BodyCenter" has no hinge. The cached values are filled when the body starts.
struct Muscle {
    ka::Ref<ka::RigidBody> Body;
    ka::Ref<ka::HingeJoint> Hinge;
    ka::Ref<ka::Collider> Collider;
    ka::Ref<ka::SpriteRenderer> Renderer;
    float Force = 0;
    float TargetRotation = 0;
    std::vector<ka::Color> CachedPixels;
    glm::vec2 CachedAnchor{0, 0};
    glm::vec2 CachedConnectedAnchor{0, 0};
    ka::Ref<ka::Collider> ConnectedCollider;
    bool IsTurnOff = false;

    // The name of the limb's object, which marks the special limbs.
    bool IsNamed(std::string_view name) const;
};

void ReadField(const ka::Json& j, Muscle& v, ka::LoadContext& ctx);
ka::Json WriteField(const Muscle& v);

}  // namespace game
