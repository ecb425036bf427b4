#pragma once
#include <glm/glm.hpp>

#include "engine/core/scene/Component.h"
#include "engine/core/reflection/TemplateRef.h"

namespace ka {
class Joint;
class LineRenderer;
class RigidBody;
}  // namespace ka

namespace game {

// One connection between two bodies, on an object of its own made from its material's template
// and placed at the world origin: its line is drawn in world coordinates. Each kind adds its joint
// to the main body's object and draws itself between the joint's two anchors; two close buttons,
// hidden until the connection tool's delete mode, sit on those anchors.
class Merge : public ka::Component {
public:
    ka::RigidBody* MainRigidBody() const;
    ka::RigidBody* ConnectedRigidBody() const;
    // Builds the connection between world point pos1 on mainRb and pos2 on connectedRb (z = 0).
    void SetMerge(ka::RigidBody& mainRb, ka::RigidBody& connectedRb, glm::vec3 pos1, glm::vec3 pos2);
    // The joint goes at once and the drawing with it; the object (and the buttons under it) at the
    // end of the frame.
    void RemoveMerge();
    void ShowCloseButton();
    void HideCloseButton();

    bool IsInit() const { return _isInit; }
    glm::vec3 StartPosition() const { return _strartPos; }
    glm::vec3 EndPosition() const { return _endPos; }
    ka::SceneObject* CloseButton(int end) const;
    ka::Joint* MergeJoint() const { return _joint.Get(); }

    static void Declare(ka::Fields<Merge>& f);

protected:
    void Update() override;

    // The kind's joint and drawing between the two points; the bodies are stored.
    virtual void Build(glm::vec3 pos1, glm::vec3 pos2) = 0;
    // Every frame while built, after the two ends have been refreshed.
    virtual void Follow() = 0;
    virtual void ReleaseJoint();
    // Where the connected end is now, in the world.
    virtual glm::vec3 EndPoint() const;

    // A joint of the kind on the main body's object between the two points, each in its own
    // body's space, with the line's ends tied to the same points.
    template <class J>
    J& AddJoint(glm::vec3 pos1, glm::vec3 pos2, bool collide) {
        J* joint = MainObject().AddComponent<J>();
        Anchor(*joint, pos1, pos2, collide);
        return *joint;
    }
    // A spring, rod or rope holds the anchors at the distance they have as it is made.
    template <class J>
    void KeepDistance(J& joint) const {
        joint.AutoConfigureDistance = false;
        joint.Distance = AnchorDistance();
    }
    float AnchorDistance() const;
    glm::vec3 StartPoint() const;
    // The ends where they are now, and the same joint built anew between them.
    void Rebuild();
    void DrawStraight();

    ka::Ref<ka::LineRenderer> _lineView;
    // Each kind's one joint; its field table names it after the kind.
    ka::Ref<ka::Joint> _joint;
    ka::TemplateRef _templateCloseButton;
    ka::Ref<ka::RigidBody> _mainRb;
    ka::Ref<ka::RigidBody> _connectedRb;
    glm::vec3 _strartPos{0, 0, 0};
    glm::vec3 _endPos{0, 0, 0};
    bool _isInit = false;
    ka::Ref<ka::SceneObject> _closeBtn1;
    ka::Ref<ka::SceneObject> _closeBtn2;

private:
    ka::SceneObject& MainObject() const;
    void Anchor(ka::Joint& joint, glm::vec3 pos1, glm::vec3 pos2, bool collide);
    void MakeCloseButtons();
    void ShowCloseButtons(bool shown);
    void PlaceCloseButtons();
};

}  // namespace game
