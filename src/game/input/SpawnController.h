#pragma once
#include <vector>

#include "engine/core/scene/Component.h"
#include "engine/core/scene/WeakList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Ui.h"
#include "game/input/IInputable.h"

namespace game {

class InputController;
class Item;
class ItemUI;

// Brings items out of the inventory: a translucent shadow under the finger once it leaves the
// inventory, placed and announced when it lifts over the scene, taken back over the inventory.
class SpawnController : public ka::Component, public IInputable {
public:
    void StartTouch(glm::vec2 position) override;
    void TickTouch(glm::vec2 position) override;
    void EndTouch(glm::vec2 position) override;
    void StartDoubleTouch(glm::vec2 position1, glm::vec2 position2) override;
    void TickDoubleTouch(glm::vec2 position1, glm::vec2 position2) override;
    void EndDoubleTouch(glm::vec2 position1, glm::vec2 position2) override;

    std::vector<Item*> AllItems() const;
    void OnClickItem(ka::SceneObject& button);
    void OnClickDeleteAll();
    void OnClickDeleteLives();

    static void Declare(ka::Fields<SpawnController>& f);

protected:
    void Awake() override;

private:
    bool IsPointerOverInventory();

    ka::Ref<InputController> _inputController;
    ka::Ref<ka::ScrollRect> _scrollRect;
    ka::Ref<ItemUI> _template;
    std::vector<ka::UiHit> _results;
    bool _itemIsSpawn = false;
    ka::Ref<ka::SceneObject> _spawnItem;
    ka::Ref<Item> _item;
    ka::WeakList<Item> _allItems;
    ka::WeakList<Item> _allLiveItems;
};

}  // namespace game
