/*
 * Keeps two bodies joined, with a line and two close buttons that follow the joint's anchors.
 * SetMerge stores the bodies and calls the kind's Build, which adds the joint through Anchor; from
 * then on Update refreshes the cached ends, lets the kind redraw in Follow and moves the buttons.
 * The cached ends also stand in for the anchors once the joint or a body is gone. _isInit is true
 * only while a built connection is in place, and Update does nothing without it.
 */
#include "game/connections/Merge.h"

#include "engine/core/Engine.h"
#include "engine/core/reflection/Register.h"
#include "engine/data/Instantiate.h"
#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/LineRenderer.h"

namespace game {

// _joint is not listed here because each kind registers it under its own name, as MergeRope and
// MergeSpring do.
void Merge::Declare(ka::Fields<Merge>& f) {
    f.Field("_lineView", &Merge::_lineView)
        .Field("_templateCloseButton", &Merge::_templateCloseButton)
        .State("_mainRb", &Merge::_mainRb)
        .State("_connectedRb", &Merge::_connectedRb)
        .State("_strartPos", &Merge::_strartPos)
        .State("_endPos", &Merge::_endPos)
        .State("_isInit", &Merge::_isInit)
        .State("_closeBtn1", &Merge::_closeBtn1)
        .State("_closeBtn2", &Merge::_closeBtn2);
}

ka::RigidBody* Merge::MainRigidBody() const { return _mainRb.Get(); }

ka::RigidBody* Merge::ConnectedRigidBody() const { return _connectedRb.Get(); }

// Any value other than 0 gives the button at the connected end.
ka::SceneObject* Merge::CloseButton(int end) const { return end == 0 ? _closeBtn1.Get() : _closeBtn2.Get(); }

void Merge::SetMerge(ka::RigidBody& mainRb, ka::RigidBody& connectedRb, glm::vec3 pos1, glm::vec3 pos2) {
    // Both bodies must be stored before Build, because adding the joint and placing its anchors
    // read them.
    _mainRb = &mainRb;
    _connectedRb = &connectedRb;
    Build(glm::vec3(glm::vec2(pos1), 0), glm::vec3(glm::vec2(pos2), 0));
    _strartPos = StartPoint();
    _endPos = EndPoint();
    MakeCloseButtons();
    PlaceCloseButtons();
    _isInit = true;
}

void Merge::Anchor(ka::Joint& joint, glm::vec3 pos1, glm::vec3 pos2, bool collide) {
    _joint = &joint;
    // Each anchor is held in its own body's space, so it moves and turns with that body.
    joint.Anchor = glm::vec2(_mainRb->GetTransform().InverseTransformPoint(pos1));
    joint.ConnectedBody = _connectedRb;
    joint.ConnectedAnchor = glm::vec2(_connectedRb->GetTransform().InverseTransformPoint(pos2));
    joint.AutoConfigureConnectedAnchor = false;
    joint.EnableCollision = collide;
    if (!_lineView) return;
    _lineView->StartObject = &_mainRb->Object();
    _lineView->StartPoint = joint.Anchor;
    _lineView->EndObject = &_connectedRb->Object();
    _lineView->EndPoint = joint.ConnectedAnchor;
}

ka::SceneObject& Merge::MainObject() const { return _mainRb->Object(); }

// Follows the live anchors only once Anchor has set _joint, so a kind's Build must add the joint
// before calling KeepDistance.
float Merge::AnchorDistance() const { return glm::distance(glm::vec2(StartPoint()), glm::vec2(EndPoint())); }

glm::vec3 Merge::StartPoint() const {
    const ka::Joint* joint = MergeJoint();
    if (!joint || !_mainRb) return _strartPos;
    return glm::vec3(glm::vec2(_mainRb->GetTransform().TransformPoint(glm::vec3(joint->Anchor, 0))), 0);
}

glm::vec3 Merge::EndPoint() const {
    const ka::Joint* joint = MergeJoint();
    if (!joint || !_connectedRb) return _endPos;
    return glm::vec3(glm::vec2(_connectedRb->GetTransform().TransformPoint(glm::vec3(joint->ConnectedAnchor, 0))), 0);
}

void Merge::Update() {
    if (!_isInit) return;
    // However a body went (announced or not), nothing is left joined to it or drawn towards it.
    if (!_mainRb || !_connectedRb || !MergeJoint()) {
        // Returning here keeps Follow from running on a connection that has lost a body or its
        // joint.
        RemoveMerge();
        return;
    }
    // Refreshed before Follow and the buttons, which read these cached ends.
    _strartPos = StartPoint();
    _endPos = EndPoint();
    Follow();
    PlaceCloseButtons();
}

void Merge::DrawStraight() {
    if (_lineView) _lineView->Points.assign({glm::vec2(_strartPos), glm::vec2(_endPos)});
}

void Merge::ReleaseJoint() {
    ka::Joint* joint = MergeJoint();
    if (!joint) return;
    // Off now, so that not one more step feels it; the component leaves at the end of the frame.
    joint->SetEnabled(false);
    joint->Destroy();
    // Cleared at once so that StartPoint and EndPoint fall back to the cached ends, and a second
    // call finds nothing to release.
    _joint = nullptr;
}

void Merge::Rebuild() {
    // Read before ReleaseJoint, while the anchors can still be reached. A rope of length 3 pulled
    // out to 5 is thus rebuilt with length 5.
    _strartPos = StartPoint();
    _endPos = EndPoint();
    _isInit = false;
    ReleaseJoint();
    if (!_mainRb || !_connectedRb) return;
    SetMerge(*_mainRb, *_connectedRb, _strartPos, _endPos);
}

void Merge::RemoveMerge() {
    // The object lasts until the end of the frame, so this stops Update from working on it, and
    // the line and buttons are hidden now.
    _isInit = false;
    ReleaseJoint();
    if (_lineView) _lineView->Visible = false;
    ShowCloseButtons(false);
    Object().Destroy();
}

void Merge::ShowCloseButton() { ShowCloseButtons(true); }

void Merge::HideCloseButton() { ShowCloseButtons(false); }

void Merge::ShowCloseButtons(bool shown) {
    for (ka::SceneObject* button : {_closeBtn1.Get(), _closeBtn2.Get()})
        if (button) button->SetActive(shown);
}

// Made once: a rebuild keeps them, shown or hidden as they were.
void Merge::MakeCloseButtons() {
    if (_closeBtn1 || !_templateCloseButton) return;
    // Goes through pointers so that the new objects are stored in the members themselves.
    for (ka::Ref<ka::SceneObject>* button : {&_closeBtn1, &_closeBtn2}) {
        *button = ka::Instantiate(Context(), _templateCloseButton, glm::vec2(0), 0, &Object());
        if (*button) (*button)->SetActive(false);
    }
}

void Merge::PlaceCloseButtons() {
    if (_closeBtn1) _closeBtn1->GetTransform().SetPosition(_strartPos);
    if (_closeBtn2) _closeBtn2->GetTransform().SetPosition(_endPos);
}

}  // namespace game
