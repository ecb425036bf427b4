/*
 * Stores position, rotation and scale relative to the parent and derives the world placement from
 * them. The local setters end in MarkDirty, which flags the whole subtree, and LocalToWorld
 * rebuilds a matrix only when it is next asked for. The world setters convert their value into the
 * parent's space and hand it to the local ones. World rotation and scale are not cached but
 * multiplied up the chain on each call.
 */
#include "engine/core/scene/Transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/scene/SceneObject.h"

namespace ka {
namespace {
glm::quat FromEulerDegrees(glm::vec3 degrees) { return glm::quat(glm::radians(degrees)); }

// Euler angles in [0, 360) like a designer reads them; the z angle is the one the game turns.
glm::vec3 ToEulerDegrees(glm::quat q) {
    glm::vec3 e = glm::degrees(glm::eulerAngles(q));
    for (int i = 0; i < 3; ++i) {
        e[i] = std::fmod(e[i], 360.0f);
        // fmod keeps the sign, so -90 arrives here as -90 and becomes 270.
        if (e[i] < 0) e[i] += 360.0f;
        // A tiny negative angle plus 360 can round to exactly 360, outside the range; this folds
        // it back to 0.
        if (e[i] >= 359.9999f) e[i] = 0;
    }
    return e;
}
}  // namespace

Transform* Transform::Parent() const {
    SceneObject* p = _owner.Parent();
    return p ? &p->GetTransform() : nullptr;
}

// A child's world matrix contains its parent's, so the whole subtree is marked. Children already
// dirty are visited too, since their versions must still change with each move.
void Transform::MarkDirty() {
    _dirty = true;
    // Off-scene an object counts its own versions; joining a scene gives it a fresh one there.
    _version = _owner.InScene() ? _owner.Context().NextTransformVersion() : _version + 1;
    for (const auto& child : _owner.Children()) child->GetTransform().MarkDirty();
}

uint64_t Transform::Version() const { return _version; }

void Transform::SetLocalPosition(glm::vec3 position) {
    _localPosition = position;
    MarkDirty();
}

void Transform::SetLocalRotation(glm::quat rotation) {
    _localRotation = glm::normalize(rotation);
    MarkDirty();
}

glm::vec3 Transform::LocalEulerAngles() const { return ToEulerDegrees(_localRotation); }
void Transform::SetLocalEulerAngles(glm::vec3 degrees) { SetLocalRotation(FromEulerDegrees(degrees)); }

void Transform::SetLocalScale(glm::vec3 scale) {
    _localScale = scale;
    MarkDirty();
}

const glm::mat4& Transform::LocalToWorld() const {
    if (_dirty) {
        // Scale applies first, then rotation, then translation. With scale 2, a 90 degree turn
        // about z and position (5, 0, 0), the point (1, 0, 0) goes to (2, 0, 0), (0, 2, 0) and
        // finally (5, 2, 0).
        glm::mat4 local = glm::translate(glm::mat4(1), _localPosition) * glm::mat4_cast(_localRotation) *
                          glm::scale(glm::mat4(1), _localScale);
        const Transform* parent = Parent();
        _localToWorld = parent ? parent->LocalToWorld() * local : local;
        _dirty = false;
    }
    return _localToWorld;
}

void Transform::SetDrawOffset(const glm::mat4& offset) {
    _drawOffset = offset;
    _hasDrawOffset = true;
}

glm::mat4 Transform::DrawnLocalToWorld() const {
    // The nearest offset wins, this transform's own before an ancestor's, and offsets do not add
    // up. It is applied in world space on top of the normal matrix, so Position and the other
    // queries are unaffected.
    for (const Transform* t = this; t; t = t->Parent())
        if (t->_hasDrawOffset) return t->_drawOffset * LocalToWorld();
    return LocalToWorld();
}

glm::vec3 Transform::Position() const { return glm::vec3(LocalToWorld()[3]); }

void Transform::SetPosition(glm::vec3 position) {
    const Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

glm::quat Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent ? parent->Rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(glm::quat rotation) {
    const Transform* parent = Parent();
    // Takes the parent's turn out first: for 90 degrees about z under a parent at 30, the local
    // rotation is 60.
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * rotation : rotation);
}

glm::vec3 Transform::EulerAngles() const { return ToEulerDegrees(Rotation()); }
void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(FromEulerDegrees(degrees)); }

// Replaces the whole rotation, so a tilt about x or y is lost.
void Transform::SetAngle(float degrees) { SetRotation(FromEulerDegrees({0, 0, degrees})); }
void Transform::SetLocalAngle(float degrees) { SetLocalRotation(FromEulerDegrees({0, 0, degrees})); }

// Multiplies axis by axis and ignores rotation, so it is only approximate under a turned parent
// with uneven scale.
glm::vec3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent ? parent->LossyScale() * _localScale : _localScale;
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(glm::inverse(LocalToWorld()) * glm::vec4(world, 1));
}

// Uses rotation alone, so position and scale have no effect and the vector keeps its length.
glm::vec3 Transform::TransformDirection(glm::vec3 local) const { return Rotation() * local; }
glm::vec3 Transform::InverseTransformDirection(glm::vec3 world) const {
    return glm::inverse(Rotation()) * world;
}

}  // namespace ka
