#include "game/ui/ItemMenu.h"

#include "engine/core/Register.h"
#include "engine/core/SceneObject.h"
#include "game/core/EventBus.h"
#include "game/items/Item.h"

namespace game {

void ItemMenu::Declare(ka::Fields<ItemMenu>& f) {
    f.Field("_menu", &ItemMenu::_menu).Method("HideMenuItem", &ItemMenu::HideMenuItem);
}

void ItemMenu::Awake() {
    EventBus::OnDestroySceneObject.Add(this, [this](ka::SceneObject& object) {
        if (_item && &_item->Object() == &object) HideMenuItem();
    });
    if (_menu) _menu->SetActive(false);
}

bool ItemMenu::IsOpenItemMenu() const { return _menu && _menu->ActiveSelf(); }

Item* ItemMenu::CurrentItem() const { return _item.Get(); }

void ItemMenu::ShowMenuItem(ka::SceneObject& object) {
    Item* item = object.GetComponentInParent<Item>();
    if (!item) return;
    _item = item;
    if (_menu) _menu->SetActive(true);
}

void ItemMenu::HideMenuItem() {
    _item = nullptr;
    if (_menu) _menu->SetActive(false);
}

}  // namespace game
