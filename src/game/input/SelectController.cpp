/*
 * Builds an item selection from a stretched rectangle. StartTouch drops the old selection and adds
 * a trigger box to this object, TickTouch stretches the drawn rectangle and the box together, and
 * EndTouch removes the box but keeps the selected items. Items join and leave through the trigger
 * callbacks, or, while physics is paused, through PausedUpdate, which compares one overlap query
 * with the last. The calls must come in that order, since TickTouch measures from the start points
 * that StartTouch stores.
 */
#include "game/input/SelectController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/reflection/Register.h"
#include "engine/core/reflection/WeakListCodec.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/core/EventBus.h"
#include "game/input/InputController.h"
#include "game/core/Game.h"
#include "game/items/Item.h"

namespace game {
namespace {
bool Contains(const std::vector<ka::Ref<ka::Collider>>& colliders, const ka::Collider* collider) {
    return std::any_of(colliders.begin(), colliders.end(), [&](const ka::Ref<ka::Collider>& c) { return c == collider; });
}
}  // namespace

void SelectController::Declare(ka::Fields<SelectController>& f) {
    f.Field("_canvas", &SelectController::_canvas)
        .Field("_selectionBoxView", &SelectController::_selectionBoxView)
        .Field("_inputController", &SelectController::_inputController)
        .State("_startTouchPos", &SelectController::_startTouchPos)
        .State("_endTouchPos", &SelectController::_endTouchPos)
        .State("_selectionBoxCollder", &SelectController::_selectionBoxCollder)
        .State("_startPosTouchInScreenPoint", &SelectController::_startPosTouchInScreenPoint)
        .State("_selectedItems", &SelectController::_selectedItems)
        .State("_isEndTouch", &SelectController::_isEndTouch)
        .State("_collidersEnter", &SelectController::_collidersEnter);
}

// Item::Delete announces its objects before it destroys them, so a deleted item leaves the
// selection while its pointer is still valid.
void SelectController::Awake() { EventBus::Of(Context()).OnDestroySceneObject.Add(this, &SelectController::OnDestroySceneObject); }

std::vector<Item*> SelectController::SelectedItems() const { return _selectedItems.Items(); }

bool SelectController::IsSelected(const Item* item) const { return _selectedItems.Contains(item); }

// Leaves the tint alone: a caller that wants the item's normal colour back must also call
// OnDeselect.
void SelectController::RemoveSelectedItem(Item* item) { _selectedItems.Remove(item); }

glm::vec2 SelectController::FingerInCanvasUnits() const {
    const glm::vec2 screen =
        _inputController ? _inputController->GetInputBus().Main().FirstTouch().ReadValue<glm::vec2>() : glm::vec2(0);
    // The rectangle is laid out in canvas units: a finger at pixel (300, 600) under a scale of 2
    // becomes (150, 300). Without a canvas, pixels are used as they are.
    const float scale = _canvas ? _canvas->EffectiveScale() : 1.0f;
    return screen / scale;
}

// A screen canvas lays its rectangles out in pixels, so the rectangle's place in the world is the
// point of the scene under its centre.
glm::vec2 SelectController::BoxViewWorldPosition() const {
    ka::Camera* camera = ka::Camera::Main(Context());
    if (!_selectionBoxView || !camera) return glm::vec2(0);
    return glm::vec2(camera->ScreenToWorldPoint(_selectionBoxView->ScreenCenter()));
}

void SelectController::Select(Item* item) {
    // An item with several colliders comes here once for each that enters; only the first tints
    // and adds it.
    if (!item || IsSelected(item)) return;
    item->OnSelect();
    _selectedItems.Add(item);
}

void SelectController::Deselect(Item* item) {
    if (!item || !IsSelected(item)) return;
    RemoveSelectedItem(item);
    item->OnDeselect();
}

void SelectController::StartTouch(glm::vec2 position) {
    _isEndTouch = false;
    // SelectedItems returns a separate vector, so the list itself is not being walked while
    // OnDeselect runs.
    for (Item* item : SelectedItems()) item->OnDeselect();
    _selectedItems.Clear();
    _startTouchPos = FingerInCanvasUnits();
    if (_selectionBoxView) _selectionBoxView->Object().SetActive(true);
    _startPosTouchInScreenPoint = position;
    _selectionBoxCollder = Object().AddComponent<ka::BoxCollider>();
    _selectionBoxCollder->IsTrigger = true;
    _selectionBoxCollder->Size = glm::vec2(0);
    _selectionBoxCollder->Offset = BoxViewWorldPosition();
}

void SelectController::TickTouch(glm::vec2 position) {
    _endTouchPos = FingerInCanvasUnits();
    if (_selectionBoxView) {
        _selectionBoxView->SetSizeDelta(glm::abs(_endTouchPos - _startTouchPos));
        // Size and midpoint together let the finger go any way from its start: from (100, 100) to
        // (300, 50) the size is (200, 50) and the centre (200, 75).
        _selectionBoxView->SetAnchoredPosition(_startTouchPos + (_endTouchPos - _startTouchPos) * 0.5f);
    }
    if (!_selectionBoxCollder) return;
    // Read after the rectangle has been moved above, because the box's centre is derived from
    // where the rectangle now stands; earlier it would lag a tick behind.
    _selectionBoxCollder->Offset = BoxViewWorldPosition();
    _selectionBoxCollder->Size = glm::abs(_startPosTouchInScreenPoint - position);
    if (Game::IsPhysicsPaused(Context())) PausedUpdate(ka::Physics(Context()).OverlapBox(_selectionBoxCollder->Offset, _selectionBoxCollder->Size, 0));
}

// Stands in for enter and exit events. If the last query gave A and B and this one gives B and C,
// C is selected, A deselected and B left alone.
void SelectController::PausedUpdate(const std::vector<ka::Collider*>& colliders) {
    for (ka::Collider* collider : colliders)
        if (!Contains(_collidersEnter, collider)) Select(Item::Of(*collider));
    for (const ka::Ref<ka::Collider>& collider : _collidersEnter) {
        // A collider destroyed since the last query has no item left to look up, so it is skipped.
        if (!collider || std::find(colliders.begin(), colliders.end(), collider.Get()) != colliders.end()) continue;
        Deselect(Item::Of(*collider));
    }
    _collidersEnter.assign(colliders.begin(), colliders.end());
}

void SelectController::OnTriggerEnter2D(ka::Collider& other) { Select(Item::Of(other)); }

void SelectController::OnTriggerExit2D(ka::Collider& other) {
    // Set from EndTouch until the next StartTouch, which is why EndTouch raises the flag before it
    // switches the box off.
    if (_isEndTouch) return;
    if (Item* item = Item::Of(other)) {
        RemoveSelectedItem(item);
        item->OnDeselect();
    }
}

void SelectController::EndTouch(glm::vec2) {
    // Forgotten so that the next paused gesture counts each collider it finds as new; otherwise
    // items still listed here would not be selected again.
    _collidersEnter.clear();
    _isEndTouch = true;
    if (_selectionBoxView) _selectionBoxView->Object().SetActive(false);
    // The exits its removal raises are ignored, so the selection outlives the gesture.
    if (_selectionBoxCollder) {
        _selectionBoxCollder->SetEnabled(false);
        _selectionBoxCollder->Destroy();
    }
    // With the reference empty, a later TickTouch moves only the rectangle and runs no query.
    _selectionBoxCollder = nullptr;
}

void SelectController::StartDoubleTouch(glm::vec2, glm::vec2) {}

// A second finger changes nothing: the first goes on stretching the rectangle.
void SelectController::TickDoubleTouch(glm::vec2 position1, glm::vec2) { TickTouch(position1); }

void SelectController::EndDoubleTouch(glm::vec2, glm::vec2) {}

void SelectController::OnDestroySceneObject(ka::SceneObject& object) { _selectedItems.RemoveObject(object); }

}  // namespace game
