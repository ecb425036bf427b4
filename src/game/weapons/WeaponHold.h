#pragma once
#include <memory>
#include <vector>

namespace ka {
class Collider;
class RigidBody;
}  // namespace ka

namespace game {

class ILiftable;
struct Muscle;

// The weapon's side of being held, the same for every hand-held weapon: while held its body is
// kinematic (it follows the hand) and it passes through its holder's limbs.
class WeaponHold {
public:
    static void Hold(ka::RigidBody* body, ka::Collider* weapon, const std::vector<Muscle*>& muscles, bool held);
};

// The holder of a weapon, read as null once the holder is gone.
class HolderRef {
public:
    HolderRef() = default;
    explicit HolderRef(ILiftable& liftable);
    ILiftable* Get() const { return _life.expired() ? nullptr : _liftable; }

private:
    ILiftable* _liftable = nullptr;
    std::weak_ptr<char> _life;
};

}  // namespace game
