#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Lifetime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

// One limb of a ragdoll: its body, the hinge to its parent limb, its collider and sprite, its
// strength and target angle, its pristine pixels and the hinge's anchors as they were at start.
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
};

}  // namespace game
