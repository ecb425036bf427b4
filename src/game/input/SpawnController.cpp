/*
 * Carries one item from an inventory button into the scene. OnClickItem picks the template,
 * TickTouch creates the item once and moves it with the finger, and EndTouch either places it or
 * destroys it. Placed items enter the lists that the two delete buttons work from, and the destroy
 * event takes them out of the main one.
 */
#include "game/input/SpawnController.h"

#include <algorithm>
#include <array>

#include "engine/core/Engine.h"
#include "engine/core/reflection/Register.h"
#include "engine/core/reflection/WeakListCodec.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/reflection/TypeInfo.h"
#include "engine/data/Instantiate.h"
#include "game/core/EventBus.h"
#include "game/input/InputController.h"
#include "game/items/Item.h"
#include "game/ui/ItemUI.h"

namespace game {
namespace {
// Ragdolls, robots and creatures, by their registered names: the kinds the delete-living button
// removes, whichever of them this build has.
bool IsLiving(const Item& item) {
    static const std::array<const char*, 3> kinds{"RagdollItem", "RagdollRobotItem", "LivingItem"};
    const ka::TypeInfo* type = item.Type();
    if (!type) return false;
    return std::any_of(kinds.begin(), kinds.end(), [type](const char* name) {
        const ka::TypeInfo* kind = type->registry->Find(name);  // the item's engine's registry
        return kind && type->IsA(*kind);
    });
}
}  // namespace

void SpawnController::Declare(ka::Fields<SpawnController>& f) {
    f.Field("_inputController", &SpawnController::_inputController)
        .Field("_scrollRect", &SpawnController::_scrollRect)
        .State("_template", &SpawnController::_template)
        .State("_itemIsSpawn", &SpawnController::_itemIsSpawn)
        .State("_spawnItem", &SpawnController::_spawnItem)
        .State("_item", &SpawnController::_item)
        .State("_allItems", &SpawnController::_allItems)
        .State("_allLiveItems", &SpawnController::_allLiveItems)
        .Method("OnClickDeleteAll", &SpawnController::OnClickDeleteAll)
        .Method("OnClickDeleteLives", &SpawnController::OnClickDeleteLives);
}

void SpawnController::Awake() {
    EventBus::Of(Context()).OnDestroySceneObject.Add(this, [this](ka::SceneObject& object) { _allItems.RemoveObject(object); });
}

std::vector<Item*> SpawnController::AllItems() const { return _allItems.Items(); }

// A button without an ItemUI leaves the template empty, and TickTouch then spawns nothing.
void SpawnController::OnClickItem(ka::SceneObject& button) { _template = button.GetComponent<ItemUI>(); }

bool SpawnController::IsPointerOverInventory() {
    _results.clear();
    ka::Ui* ui = Context().Find<ka::Ui>();
    // With no UI or input to ask, the finger counts as being over the scene.
    if (!ui || !_inputController) return false;
    _results = ui->Raycast(_inputController->GetInputBus().Main().FirstTouch().ReadValue<glm::vec2>());
    // A hit at any depth counts, so an icon lying on top of the inventory does not hide it.
    return std::any_of(_results.begin(), _results.end(), [](const ka::UiHit& hit) { return hit.Tag() == "Inventory"; });
}

void SpawnController::StartTouch(glm::vec2) {}

void SpawnController::TickTouch(glm::vec2 position) {
    // _itemIsSpawn limits a touch to one item. The template is kept afterwards, so a further touch
    // can spawn the same item again.
    if (!IsPointerOverInventory() && !_itemIsSpawn && _template) {
        ka::SceneObject* spawned = ka::Instantiate(Context(), _template->Template(), position, 0);
        // Nothing has been marked as spawned yet, so the next tick tries again.
        if (!spawned) return;
        _itemIsSpawn = true;
        _spawnItem = spawned;
        // Keeps the inventory list from scrolling under the drag; EndTouch switches it back on
        // whichever way the touch ends.
        if (_scrollRect) _scrollRect->SetEnabled(false);
        _item = spawned->GetComponent<Item>();
        if (_item) {
            if (_template->FlipItem) _item->Flip();
            // Switches off the parts' physics and colliders, so the item can be dragged through
            // others without pushing them.
            _item->OnSpawnShadow();
        }
    }
    if (_itemIsSpawn && _spawnItem) _spawnItem->GetTransform().SetPosition({position, 0});
}

void SpawnController::EndTouch(glm::vec2) {
    const bool overInventory = IsPointerOverInventory();
    if (overInventory && _itemIsSpawn) {
        // Destroyed directly rather than through Item::Delete: it was never placed, so it is in
        // neither list and no removal is announced.
        if (_spawnItem) _spawnItem->Destroy();
        _itemIsSpawn = false;
    } else if (_itemIsSpawn && _item) {
        // Physics, colliders and full opacity return before the item is listed and announced, so
        // listeners meet a finished item.
        _item->OnSpawn();
        _allItems.Add(_item.Get());
        if (IsLiving(*_item)) _allLiveItems.Add(_item.Get());
        EventBus& bus = EventBus::Of(Context());
        bus.OnSpawnItem.Invoke();
        // The general event comes first, then exactly one of these two. A template that is gone by
        // now counts as a default item.
        if (_template && _template->IsAdsItem) bus.OnSpawnAdsItem.Invoke();
        else bus.OnSpawnDefaultItem.Invoke();
        _spawnItem = nullptr;
    }
    _item = nullptr;
    _itemIsSpawn = false;
    if (_scrollRect) _scrollRect->SetEnabled(true);
}

// A second finger neither moves nor drops the item being carried.
void SpawnController::StartDoubleTouch(glm::vec2, glm::vec2) {}
void SpawnController::TickDoubleTouch(glm::vec2, glm::vec2) {}
void SpawnController::EndDoubleTouch(glm::vec2, glm::vec2) {}

void SpawnController::OnClickDeleteAll() {
    // Deleting announces each item, which takes it out of the list while this goes through a copy.
    for (const ka::Ref<Item>& item : std::vector<ka::Ref<Item>>(_allItems.Refs()))
        if (item) item->Delete();
    _allItems.Clear();
    _allLiveItems.Clear();
}

void SpawnController::OnClickDeleteLives() {
    std::vector<ka::Ref<Item>> living;
    // Goes through _allItems, which loses items as they are deleted, and uses the living list only
    // as a filter. The matches are gathered first because each Delete changes _allItems through
    // the destroy event.
    for (Item* item : _allItems.Items())
        if (_allLiveItems.Contains(item)) living.emplace_back(item);
    for (const ka::Ref<Item>& item : living)
        if (item) item->Delete();
    _allLiveItems.Clear();
}

}  // namespace game
