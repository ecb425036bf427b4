#pragma once
#include "engine/core/Color.h"
#include "engine/core/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

// The pause menu over a dimmed scene, and the settings page it swaps itself for. Showing it does
// not touch the simulation: the pause button does that.
class MenuPause : public ka::Component {
public:
    void ShowMenu();
    void HideMenu();
    void ShowSettings();
    void HideSettings();

    static void Declare(ka::Fields<MenuPause>& f);

private:
    ka::Color _fadeColor{0, 0, 0, 0.55f};
    ka::Ref<ka::Image> _fade;
    ka::Ref<ka::RectTransform> _movableGuideGO;
    ka::Ref<ka::RectTransform> _settingsMenuPause;
};

}  // namespace game
