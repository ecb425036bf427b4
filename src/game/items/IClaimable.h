#pragma once
#include <vector>

namespace ka {
class SceneObject;
}

namespace game {

class ILiftable;
struct Muscle;

// A hand-held weapon that a ragdoll can hold.
class IClaimable {
public:
    virtual ~IClaimable() = default;
    virtual ka::SceneObject& SceneObject() const = 0;
    // Held by liftable, whose limbs are muscles: kinematic, ignoring collisions with every limb.
    virtual void Claim(const std::vector<Muscle*>& muscles, ILiftable& liftable) = 0;
    virtual void UnClaim(const std::vector<Muscle*>& muscles, ILiftable& liftable) = 0;
    virtual void Flip() = 0;
};

}  // namespace game
