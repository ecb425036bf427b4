#pragma once
#include <vector>

#include "engine/core/reflection/FieldFunctions.h"
#include "engine/core/scene/Lifetime.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/ui/ItemUI.h"

namespace game {

// One inventory category, set up in data on the inventory panel:
//   {"GOCategory": "Pages/Props", "Items": ["Pages/Props/Crate", ...], "Tab": "Tabs/Props"}
// Tab is optional: the tab's picture, tinted while its category is the current one.
struct ItemCategory {
    ka::Ref<ka::SceneObject> GOCategory;
    std::vector<ka::Ref<ItemUI>> Items;
    ka::Ref<ka::Image> Tab;
};

void ReadField(const ka::Json& j, ItemCategory& v, ka::LoadContext& ctx);
ka::Json WriteField(const ItemCategory& v);

}  // namespace game
