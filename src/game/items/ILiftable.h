#pragma once

namespace game {

// The holder of a claimed weapon (a ragdoll).
class ILiftable {
public:
    virtual ~ILiftable() = default;
    // Forget the held weapon: it is being deleted.
    virtual void DeleteClaimObject() = 0;
};

}  // namespace game
