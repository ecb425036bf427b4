#pragma once
#include <box2d/box2d.h>

#include <vector>

namespace ka {

class Collider;

namespace internal {

// The Box2D side of a Collider: its fixtures, and the static body it has of its own while no
// rigid body is above it.
struct Shapes {
    b2Body* staticBody = nullptr;
    std::vector<b2Fixture*> fixtures;
};

// The Box2D body a collider's fixtures are on: its rigid body's, or its own static one.
b2Body* BodyOf(const Collider& collider);

}  // namespace internal
}  // namespace ka
