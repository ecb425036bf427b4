/*
 * Brings the pause overlay in and out by handing its two panels to OverlayMotion. ShowMenu
 * activates the object, darkens the layer behind and slides the menu in; HideMenu reverses this
 * and deactivates the object last. ShowSettings and HideSettings swap the panels and leave the
 * dimming as it is.
 */
#include "game/menus/MenuPause.h"

#include "engine/core/reflection/Register.h"
#include "engine/core/scene/SceneObject.h"
#include "game/menus/OverlayMotion.h"

namespace game {

void MenuPause::Declare(ka::Fields<MenuPause>& f) {
    f.Field("_fadeColor", &MenuPause::_fadeColor)
        .Field("_fade", &MenuPause::_fade)
        .Field("_movableGuideGO", &MenuPause::_movableGuideGO)
        .Field("_settingsMenuPause", &MenuPause::_settingsMenuPause)
        .Method("ShowMenu", &MenuPause::ShowMenu)
        .Method("HideMenu", &MenuPause::HideMenu)
        .Method("ShowSettings", &MenuPause::ShowSettings)
        .Method("HideSettings", &MenuPause::HideSettings);
}

void MenuPause::ShowMenu() {
    Object().SetActive(true);
    OverlayMotion::Fade(_fade.Get(), _fadeColor);
    OverlayMotion::Enter(_movableGuideGO.Get());
}

void MenuPause::HideMenu() {
    OverlayMotion::Fade(_fade.Get(), ka::Color{0, 0, 0, 0});
    // Leaving from the settings page takes that away too, so the next visit opens on the menu.
    if (_settingsMenuPause && _settingsMenuPause->AnchoredPosition().y != OverlayMotion::HiddenY)
        OverlayMotion::Leave(_settingsMenuPause.Get());
    // The component may be gone before the slide ends, so the completion tests a Ref. A ShowMenu
    // during the slide replaces the move together with this completion, and the reopened menu
    // stays active.
    ka::Ref<MenuPause> self = this;
    OverlayMotion::Leave(_movableGuideGO.Get(), [self] {
        if (self) self->Object().SetActive(false);
    });
}

void MenuPause::ShowSettings() {
    OverlayMotion::Leave(_movableGuideGO.Get());
    OverlayMotion::Enter(_settingsMenuPause.Get());
}

void MenuPause::HideSettings() {
    OverlayMotion::Leave(_settingsMenuPause.Get());
    OverlayMotion::Enter(_movableGuideGO.Get());
}

}  // namespace game
