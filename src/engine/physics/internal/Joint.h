#pragma once
#include <box2d/box2d.h>

namespace ka {

class Joint;

namespace internal {

// What a joint type is built from: the Box2D world, the two bodies (the first is the joint's own)
// and the anchors as world points.
struct JointFrame {
    b2World& world;
    b2Body* a;
    b2Body* b;
    b2Vec2 anchorA;
    b2Vec2 anchorB;
    bool mirrored;  // the joint's object mirrors, so its turns read the other way
};

// A Joint holds its Box2D joint as this handle, which is never anything but a b2Joint.
struct JointHandle;
inline JointHandle* Handle(b2Joint* joint) { return reinterpret_cast<JointHandle*>(joint); }
template <class T = b2Joint>
T* Box2D(JointHandle* joint) {
    return static_cast<T*>(reinterpret_cast<b2Joint*>(joint));
}

// Fills what every joint definition shares.
void Fill(b2JointDef& def, const JointFrame& frame, const Joint& joint);

}  // namespace internal
}  // namespace ka
