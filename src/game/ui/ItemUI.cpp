/*
 * Binds the button's template and its two flags to their data keys.
 */
#include "game/ui/ItemUI.h"

#include "engine/core/reflection/Register.h"

namespace game {

void ItemUI::Declare(ka::Fields<ItemUI>& f) {
    f.Field("_template", &ItemUI::_template).Field("IsAdsItem", &ItemUI::IsAdsItem).Field("FlipItem", &ItemUI::FlipItem);
}

}  // namespace game
