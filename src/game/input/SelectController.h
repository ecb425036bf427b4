/*
 * Declares the controller that owns the current selection. The IInputable calls shape the box, the
 * CollisionListener callbacks report what it touches, and the public queries let other code read
 * the selection, which lasts after the touch until the next one starts.
 */
#pragma once
#include <vector>

#include "engine/core/scene/Component.h"
#include "engine/core/scene/WeakList.h"
#include "engine/physics/CollisionListener.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/input/IInputable.h"

namespace ka {
class BoxCollider;
class Collider;
}  // namespace ka

namespace game {

class InputController;
class Item;

// Box selection: a finger held still on empty scene draws a rectangle; every item it overlaps is
// tinted and joins the selection, through a trigger box while running and a query while paused.
class SelectController : public ka::Component, public IInputable, public ka::CollisionListener {
public:
    void StartTouch(glm::vec2 position) override;
    void TickTouch(glm::vec2 position) override;
    void EndTouch(glm::vec2 position) override;
    void StartDoubleTouch(glm::vec2 position1, glm::vec2 position2) override;
    void TickDoubleTouch(glm::vec2 position1, glm::vec2 position2) override;
    void EndDoubleTouch(glm::vec2 position1, glm::vec2 position2) override;

    // A snapshot: later changes to the selection do not show in it.
    std::vector<Item*> SelectedItems() const;
    bool IsSelected(const Item* item) const;
    void RemoveSelectedItem(Item* item);

    static void Declare(ka::Fields<SelectController>& f);

protected:
    void Awake() override;
    void OnTriggerEnter2D(ka::Collider& other) override;
    void OnTriggerExit2D(ka::Collider& other) override;

private:
    glm::vec2 FingerInCanvasUnits() const;
    glm::vec2 BoxViewWorldPosition() const;
    void Select(Item* item);
    void Deselect(Item* item);
    void PausedUpdate(const std::vector<ka::Collider*>& colliders);
    void OnDestroySceneObject(ka::SceneObject& object);

    ka::Ref<ka::Canvas> _canvas;
    ka::Ref<ka::RectTransform> _selectionBoxView;
    ka::Ref<InputController> _inputController;
    // In canvas units, for the drawn rectangle only; the trigger box is sized from
    // _startPosTouchInScreenPoint, and the two must not be mixed.
    glm::vec2 _startTouchPos{0, 0};
    glm::vec2 _endTouchPos{0, 0};
    // Exists only between StartTouch and EndTouch, and is empty otherwise.
    ka::Ref<ka::BoxCollider> _selectionBoxCollder;
    glm::vec2 _startPosTouchInScreenPoint{0, 0};
    ka::WeakList<Item> _selectedItems;
    bool _isEndTouch = false;
    // What the last paused query found; trigger callbacks neither read nor fill it.
    std::vector<ka::Ref<ka::Collider>> _collidersEnter;
};

}  // namespace game
