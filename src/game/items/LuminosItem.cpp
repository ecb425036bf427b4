/*
 * Keeps the light object's active state equal to one flag: Activate toggles it, and ShowFlash
 * applies it both then and at Awake; without a light, only the flag changes.
 */
#include "game/items/LuminosItem.h"
#include "engine/core/reflection/Register.h"

namespace game {

void LuminosItem::Declare(ka::Fields<LuminosItem>& f) {
    f.Field("_isRotationActive", &LuminosItem::_isRotationActive)
        .Field("_flash", &LuminosItem::_flash)
        .State("_isActivate", &LuminosItem::_isActivate);
}

void LuminosItem::Awake() {
    Item::Awake();
    ShowFlash();
}

void LuminosItem::Activate() {
    _isActivate = !_isActivate;
    ShowFlash();
}

void LuminosItem::ShowFlash() {
    if (_flash) _flash->SetActive(_isActivate);
}

}  // namespace game
