#pragma once
#include <box2d/box2d.h>

#include <cstdint>

namespace ka::internal {

// The Box2D side of a RigidBody: its Box2D body and the poses and velocities kept in Box2D's
// terms between steps.
struct Body {
    b2Body* box2d = nullptr;
    b2Transform written{};   // the pose last written to the transform: always finite
    float writtenAngle = 0;  // its angle, turns and all, for a body put back there
    b2Transform previous{};  // pose before the last step, for interpolation
    b2Vec2 restPosition{0, 0};  // the pose at the start of the present stretch of rest
    b2Vec2 movePosition{0, 0};
    b2Vec2 savedVelocity{0, 0};
    b2Vec2 frozenPosition{0, 0};
    uint64_t scaleEpoch = 0;  // counts changes of the body's world scale: its joints rebuild
};

}  // namespace ka::internal
