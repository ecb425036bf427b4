#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace ka {

class SceneObject;

// Placement of a scene object: local position, rotation and scale under its parent. A negative
// x scale mirrors. The world matrix is cached and marked dirty down the tree on every change.
class Transform {
public:
    explicit Transform(SceneObject& owner) : _owner(owner) {}

    SceneObject& Object() const { return _owner; }
    Transform* Parent() const;

    glm::vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(glm::vec3 position);
    glm::quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(glm::quat rotation);
    glm::vec3 LocalEulerAngles() const;  // degrees
    void SetLocalEulerAngles(glm::vec3 degrees);
    glm::vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(glm::vec3 scale);

    glm::vec3 Position() const;
    void SetPosition(glm::vec3 position);
    glm::quat Rotation() const;
    void SetRotation(glm::quat rotation);
    glm::vec3 EulerAngles() const;  // degrees
    void SetEulerAngles(glm::vec3 degrees);
    glm::vec3 LossyScale() const;

    // The side-on game mostly speaks of a 2D point and an angle about the screen's normal.
    glm::vec2 Position2D() const { return glm::vec2(Position()); }
    float Angle() const { return EulerAngles().z; }
    void SetAngle(float degrees);
    float LocalAngle() const { return LocalEulerAngles().z; }
    void SetLocalAngle(float degrees);

    const glm::mat4& LocalToWorld() const;
    glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    glm::vec3 TransformDirection(glm::vec3 local) const;  // rotation only
    glm::vec3 InverseTransformDirection(glm::vec3 world) const;
    glm::vec3 Right() const { return TransformDirection({1, 0, 0}); }
    glm::vec3 Up() const { return TransformDirection({0, 1, 0}); }

    // Bumped on every change of this transform or any ancestor; others compare it to notice moves.
    // In a scene, a new version is above every earlier one in that engine.
    uint64_t Version() const;

    // For drawing only: a rigid move in world space that the renderer applies to this object and
    // those under it (down to one with a move of its own). Physics sets one on each moving body's
    // object to draw it between two steps; the pose itself, its Version and whatever reads them
    // are untouched.
    void SetDrawOffset(const glm::mat4& offset);
    void ClearDrawOffset() { _hasDrawOffset = false; }
    bool HasDrawOffset() const { return _hasDrawOffset; }
    // Where the renderer draws the object: LocalToWorld under the nearest draw offset.
    glm::mat4 DrawnLocalToWorld() const;

private:
    friend class SceneObject;
    friend class Engine;
    void MarkDirty();

    SceneObject& _owner;
    glm::vec3 _localPosition{0, 0, 0};
    glm::quat _localRotation{1, 0, 0, 0};
    glm::vec3 _localScale{1, 1, 1};
    mutable glm::mat4 _localToWorld{1};
    mutable bool _dirty = true;
    bool _hasDrawOffset = false;
    uint64_t _version = 0;
    glm::mat4 _drawOffset{1};
};

}  // namespace ka
