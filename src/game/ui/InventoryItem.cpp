/*
 * Switches inventory pages by turning page objects on and off, and keeps the index of the current
 * one, which the tab colours and the flip depend on. Start takes that index from the page the
 * scene left active. A tab click arrives as an index, is turned into a page object and goes
 * through OnClickCategory, which ends by tinting the tabs.
 */
#include "game/ui/InventoryItem.h"

#include "engine/core/reflection/Register.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace game {

void InventoryItem::Declare(ka::Fields<InventoryItem>& f) {
    f.Field("_categoryItems", &InventoryItem::_categoryItems)
        .State("_currentCategory", &InventoryItem::_currentCategory)
        .Field("_colorCurrentTab", &InventoryItem::_colorCurrentTab)
        .Field("_colorTab", &InventoryItem::_colorTab)
        .Method("OnClickCategory", &InventoryItem::OnClickCategoryIndex)
        .Method("OnClickFlipItems", &InventoryItem::OnClickFlipItems);
}

// The first active page wins. With none active the index keeps its value, -1 by default, and then
// no tab gets the current colour.
void InventoryItem::Start() {
    for (size_t i = 0; i < _categoryItems.size(); ++i) {
        const ka::SceneObject* page = _categoryItems[i].GOCategory.Get();
        if (page && page->ActiveInHierarchy()) {
            _currentCategory = static_cast<int>(i);
            break;
        }
    }
    TintTabs();
}

// Null until a page is found. The pointer leads into _categoryItems, so it is good only while that
// vector is unchanged.
const ItemCategory* InventoryItem::CurrentCategory() const {
    return _currentCategory < 0 ? nullptr : &_categoryItems[static_cast<size_t>(_currentCategory)];
}

void InventoryItem::OnClickCategory(ka::SceneObject* category) {
    for (size_t i = 0; i < _categoryItems.size(); ++i) {
        ka::SceneObject* page = _categoryItems[i].GOCategory.Get();
        if (!page) continue;
        const bool chosen = category && page == category;
        page->SetActive(chosen);
        if (chosen) _currentCategory = static_cast<int>(i);
    }
    TintTabs();
}

// An index outside the list becomes a null category, which hides every page.
void InventoryItem::OnClickCategoryIndex(int index) {
    const bool known = index >= 0 && static_cast<size_t>(index) < _categoryItems.size();
    OnClickCategory(known ? _categoryItems[static_cast<size_t>(index)].GOCategory.Get() : nullptr);
}

void InventoryItem::OnClickFlipItems() {
    for (size_t i = 0; i < _categoryItems.size(); ++i) {
        const bool shown = static_cast<int>(i) == _currentCategory;
        for (const ka::Ref<ItemUI>& button : _categoryItems[i].Items) {
            if (!button) continue;
            ka::Transform& transform = button->GetTransform();
            const glm::vec3 scale = transform.LocalScale();
            // Buttons on the current page turn over in a tween on unscaled time, so slowed game
            // time does not slow it.
            if (shown) {
                ka::Tweens::ScaleX(transform, scale.x > 0 ? -1.0f : 1.0f, FlipDuration).SetUnscaled();
                button->Flip();
            } else {
                button->Flip();
                // Buttons on other pages are out of sight and mirror at once, keeping their size:
                // an x scale of 0.8 becomes -0.8.
                transform.SetLocalScale({-scale.x, scale.y, scale.z});
            }
        }
    }
}

void InventoryItem::TintTabs() {
    for (size_t i = 0; i < _categoryItems.size(); ++i)
        if (ka::Image* tab = _categoryItems[i].Tab.Get())
            tab->SetColor(static_cast<int>(i) == _currentCategory ? _colorCurrentTab : _colorTab);
}

}  // namespace game
