/*
 * Binds the two template flags that the inline getters return; no method changes them afterwards.
 */
#include "game/items/PrimitiveItem.h"
#include "engine/core/reflection/Register.h"

namespace game {

void PrimitiveItem::Declare(ka::Fields<PrimitiveItem>& f) {
    f.Field("_isActive", &PrimitiveItem::_isActive).Field("_isRotationActive", &PrimitiveItem::_isRotationActive);
}

}  // namespace game
