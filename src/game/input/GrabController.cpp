#include "game/input/GrabController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/reflection/Register.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/TargetJoint.h"
#include "game/input/InputController.h"
#include "game/input/SelectController.h"
#include "game/core/Game.h"
#include "game/items/Item.h"
#include "game/ui/UIController.h"

namespace game {
namespace {
constexpr float degreesPerRadian = 57.29578f;

// The signed angle the second finger swept around the grabbed object since the last frame,
// counterclockwise positive.
float SweptAngle(glm::vec2 previous, glm::vec2 now) {
    const double d = std::sqrt(double(now.x * now.x + now.y * now.y) * double(previous.x * previous.x + previous.y * previous.y));
    const float unsigned_ = d < 1e-15 ? 0.0f
                                      : std::acos(std::clamp(float(double(glm::dot(now, previous)) / d), -1.0f, 1.0f)) *
                                            degreesPerRadian;
    const float sign = now.x * previous.y - now.y * previous.x >= 0 ? 1.0f : -1.0f;
    return -sign * unsigned_;
}

void TurnAbout(ka::Transform& transform, glm::vec2 pivot, float degrees) {
    const float radians = degrees / degreesPerRadian;
    const glm::vec2 arm = transform.Position2D() - pivot;
    const glm::vec2 turned{arm.x * std::cos(radians) - arm.y * std::sin(radians),
                           arm.x * std::sin(radians) + arm.y * std::cos(radians)};
    transform.SetPosition(glm::vec3(pivot + turned, transform.Position().z));
    transform.SetAngle(transform.Angle() + degrees);
}

// The object that carries the body a touched collider belongs to: its own object when it has a
// body of its own, else the object of the body above it. A collider with no body is not grabbed.
ka::SceneObject* GrabbedObjectOf(const ka::Collider& collider) {
    if (collider.Object().GetComponent<ka::RigidBody>()) return &collider.Object();
    ka::RigidBody* body = collider.AttachedRigidBody();
    return body ? &body->Object() : nullptr;
}

}  // namespace

void GrabController::Declare(ka::Fields<GrabController>& f) {
    f.Field("_inputController", &GrabController::_inputController)
        .Field("_uiController", &GrabController::_uiController)
        .Field("_selectController", &GrabController::_selectController)
        .State("_grabJoint", &GrabController::_grabJoint)
        .State("offset", &GrabController::offset)
        .State("_rotatePreviousHitPos", &GrabController::_rotatePreviousHitPos)
        .State("_rotateNewHitPos", &GrabController::_rotateNewHitPos)
        .State("_item", &GrabController::_item)
        .State("_offsets", &GrabController::_offsets)
        .State("_cachedPos1", &GrabController::_cachedPos1);
}

Item* GrabController::GrabbedItem() const { return _item.Get(); }

ka::RigidBody* GrabController::JointBody() const {
    return _grabJoint ? _grabJoint->Object().GetComponentInParent<ka::RigidBody>() : nullptr;
}

bool GrabController::ItemIsSelected() const { return _selectController && _item && _selectController->IsSelected(_item.Get()); }

void GrabController::StartTouch(glm::vec2 position) {
    const std::optional<ka::RaycastHit2D> hit = ka::Physics(Context()).Raycast(position, glm::vec2(0));
    if (!hit || !hit->HitCollider) return;
    ka::Collider& collider = *hit->HitCollider;
    ka::SceneObject* grabbed = GrabbedObjectOf(collider);
    Item* item = grabbed ? Item::Of(collider) : nullptr;
    if (!item) return;
    _grabbedObject = grabbed;
    ka::TargetJoint* joint = grabbed->AddComponent<ka::TargetJoint>();
    joint->AutoConfigureTarget = false;
    // Until the first tick the finger is where it came down; without this the body would be
    // pulled towards the origin for a step.
    joint->Target = position;
    joint->Anchor = glm::vec2(grabbed->GetTransform().InverseTransformPoint(glm::vec3(hit->Point, 0)));
    _grabJoint = joint;
    offset = position - grabbed->GetTransform().Position2D();
    _item = item;
    item->StartFirstTouch(&collider);
    if (ItemIsSelected() && Game::IsPhysicsPaused(Context())) {
        for (Item* selected : _selectController->SelectedItems()) {
            _offsets.push_back(position - selected->GetTransform().Position2D());
            _offsetItems.push_back(selected);
        }
    }
    if (item->IsActive() && _uiController) {
        _uiController->ShowActivateButton(item);
        _activateShown = true;
    }
}

void GrabController::HideActivateButtons() {
    if (_activateShown && _uiController) _uiController->HideActivateButton(_item.Get());
    _activateShown = false;
}

void GrabController::TickTouch(glm::vec2 position) {
    // The held item was deleted from under the finger: its buttons go with it.
    if (!_item) HideActivateButtons();
    if (_grabJoint) _grabJoint->Target = position;
    if (!Game::IsPhysicsPaused(Context())) return;
    if (_offsets.empty()) {
        if (_grabbedObject) _grabbedObject->GetTransform().SetPosition(glm::vec3(position - offset, 0));
        return;
    }
    for (size_t i = 0; i < _offsets.size() && i < _offsetItems.size(); ++i)
        if (Item* item = _offsetItems[i].Get()) item->GetTransform().SetPosition(glm::vec3(position - _offsets[i], 0));
}

void GrabController::EndTouch(glm::vec2) {
    _offsets.clear();
    _offsetItems.clear();
    HideActivateButtons();
    if (_grabJoint) {
        if (ka::RigidBody* body = JointBody()) {
            body->FreezeRotation = false;
            body->Interpolate = true;
        }
        // Off at once, so it pulls no more in this frame's steps; gone at the end of the frame.
        _grabJoint->SetEnabled(false);
        _grabJoint->Destroy();
    }
    _grabJoint = nullptr;
    _grabbedObject = nullptr;
    if (_item) _item->EndFirstouch();
    _item = nullptr;
}

void GrabController::StartDoubleTouch(glm::vec2 position1, glm::vec2 position2) {
    if (_item) _item->StartDoubleTouch(glm::vec3(position2, 0));
    _cachedPos1 = glm::vec3(position1, 0);
    // Turned by hand from now on: each turn restarts the body's drawing between steps, so it stays
    // interpolated and nothing jumps when the fingers let go.
    if (ka::RigidBody* body = JointBody()) body->FreezeRotation = true;
    if (!_grabbedObject) return;
    _rotatePreviousHitPos = _rotateNewHitPos = position2 - _grabbedObject->GetTransform().Position2D();
}

void GrabController::TickDoubleTouch(glm::vec2 position1, glm::vec2 position2) {
    if (!_grabbedObject) return;
    ka::Transform& grabbed = _grabbedObject->GetTransform();
    _rotatePreviousHitPos = _rotateNewHitPos;
    _rotateNewHitPos = position2 - grabbed.Position2D();
    const float angle = SweptAngle(_rotatePreviousHitPos, _rotateNewHitPos);
    if (Game::IsPhysicsPaused(Context())) {
        const glm::vec2 pivot(_cachedPos1);
        if (ItemIsSelected()) {
            for (Item* selected : _selectController->SelectedItems()) TurnAbout(selected->GetTransform(), pivot, angle);
        } else {
            TurnAbout(grabbed, pivot, angle);
        }
        return;
    }
    if (_grabJoint) _grabJoint->Target = position1;
    if (_item && _item->IsRotationActive()) {
        const glm::vec2 aim = _item->FlipX() * (position2 - grabbed.Position2D());
        // Aiming at the grabbed point itself gives no direction: the item keeps its orientation.
        if (glm::length(aim) > 1e-5f) grabbed.SetAngle(std::atan2(aim.y, aim.x) * degreesPerRadian);
        return;
    }
    if (_grabJoint) TurnAbout(grabbed, glm::vec2(grabbed.TransformPoint(glm::vec3(_grabJoint->Anchor, 0))), angle);
}

void GrabController::EndDoubleTouch(glm::vec2 position1, glm::vec2) {
    // Offsets are renewed only for a group grab; a grab that began while running stays a single one.
    if (ItemIsSelected() && Game::IsPhysicsPaused(Context()) && !_offsets.empty()) {
        _offsets.clear();
        _offsetItems.clear();
        for (Item* selected : _selectController->SelectedItems()) {
            _offsets.push_back(position1 - selected->GetTransform().Position2D());
            _offsetItems.push_back(selected);
        }
    }
    if (_grabbedObject) offset = position1 - _grabbedObject->GetTransform().Position2D();
    if (_item) _item->EndDoubleTouch();
}

}  // namespace game
