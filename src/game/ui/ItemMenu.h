#pragma once
#include "engine/core/Component.h"

namespace game {

class Item;

// The item context menu: opened by a double tap on an item, closed by a touch elsewhere or when
// its item goes away.
class ItemMenu : public ka::Component {
public:
    bool IsOpenItemMenu() const;
    // Opens the menu for the item on the object or its nearest ancestor; nothing without one.
    void ShowMenuItem(ka::SceneObject& object);
    void HideMenuItem();
    Item* CurrentItem() const;

    static void Declare(ka::Fields<ItemMenu>& f);

protected:
    void Awake() override;

private:
    ka::Ref<ka::SceneObject> _menu;  // the panel, hidden while closed
    ka::Ref<Item> _item;
};

}  // namespace game
