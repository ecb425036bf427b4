#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/scene/Component.h"
#include "game/ui/ItemCategory.h"

namespace game {

// The inventory panel: one category page shown at a time, switched by its tabs, and the flip
// button that mirrors every item button before the player drags the items out.
class InventoryItem : public ka::Component {
public:
    static constexpr float FlipDuration = 0.3f;

    // Shows the category whose page is the given object and hides every other page.
    void OnClickCategory(ka::SceneObject* category);
    void OnClickFlipItems();

    const std::vector<ItemCategory>& Categories() const { return _categoryItems; }
    const ItemCategory* CurrentCategory() const;

    static void Declare(ka::Fields<InventoryItem>& f);

protected:
    void Start() override;

private:
    // A tab in data names its category by its place in _categoryItems.
    void OnClickCategoryIndex(int index);
    void TintTabs();

    std::vector<ItemCategory> _categoryItems;
    int _currentCategory = -1;  // index into _categoryItems; -1 until a page is found
    ka::Color _colorCurrentTab{1, 0.78f, 0.3f, 1};
    ka::Color _colorTab{0.62f, 0.56f, 0.52f, 1};
};

}  // namespace game
