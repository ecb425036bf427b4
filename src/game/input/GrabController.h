#pragma once
#include <vector>

#include "engine/core/scene/Component.h"
#include "game/input/IInputable.h"

namespace ka {
class RigidBody;
class TargetJoint;
}  // namespace ka

namespace game {

class InputController;
class Item;
class SelectController;
class UIController;

// Drags and flings an item with one finger through a target joint, turns or aims it with two;
// while paused it moves the item (or the whole selection) by hand.
class GrabController : public ka::Component, public IInputable {
public:
    void StartTouch(glm::vec2 position) override;
    void TickTouch(glm::vec2 position) override;
    void EndTouch(glm::vec2 position) override;
    void StartDoubleTouch(glm::vec2 position1, glm::vec2 position2) override;
    void TickDoubleTouch(glm::vec2 position1, glm::vec2 position2) override;
    void EndDoubleTouch(glm::vec2 position1, glm::vec2 position2) override;

    Item* GrabbedItem() const;

    static void Declare(ka::Fields<GrabController>& f);

private:
    ka::RigidBody* JointBody() const;
    bool ItemIsSelected() const;
    void HideActivateButtons();

    ka::Ref<InputController> _inputController;
    ka::Ref<UIController> _uiController;
    ka::Ref<SelectController> _selectController;
    ka::Ref<ka::TargetJoint> _grabJoint;
    glm::vec2 offset{0, 0};
    glm::vec2 _rotatePreviousHitPos{0, 0};
    glm::vec2 _rotateNewHitPos{0, 0};
    ka::Ref<Item> _item;
    // A paused group drag: each selected item with its offset from the finger, kept together so
    // that an item deleted mid-drag takes only its own offset away.
    std::vector<glm::vec2> _offsets;
    std::vector<ka::Ref<Item>> _offsetItems;
    bool _activateShown = false;
    glm::vec3 _cachedPos1{0, 0, 0};
    // The object the joint sits on: the touched collider's, or its body's when it has none.
    ka::Ref<ka::SceneObject> _grabbedObject;
};

}  // namespace game
