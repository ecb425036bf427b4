#pragma once
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/MenuPause.h"
#include "game/menus/VideoGuide.h"

namespace game {

class Item;

// The buttons and panels around the scene: inventory and connections panels sliding in and out,
// pause/play, the slow-motion icon, the activate buttons and the stop-following button; and the
// ways off the play screen: the pause menu with its settings, the video guide (opened by itself on
// the first run), the rate link and the exit, with the badge counting down to the next advert.
class UIController : public ka::Component {
public:
    void ShowActivateButton(Item* item);
    void HideActivateButton(Item* item);
    void ShowFollowButton();
    void OnClickHideFollowButton();

    void OnClick();
    void OnClickSlowMotion();
    void OnClickPausePhysics();
    void OnClickPlayPhysics();
    void OnClickOpenInventory();
    void OnClickCloseInventory();
    void OnClickOpenInventoryMerge();
    void OnClickCloseInventoryMerge();
    void OnClickSetMerge(ka::Image* frame);

    void OnClickPauseMenu();
    void OnClickResume();
    void OnClickSettings();
    void OnClickCloseSettings();
    void OnClickShowGuide();
    void OnClickCloseGuide();
    // Only an http(s) address is ever opened, through the platform's opener.
    void OnClickRateUp(const std::string& url);
    void OnClickExit();

    static void Declare(ka::Fields<UIController>& f);

protected:
    void Start() override;

private:
    void RefreshAdsCounter();

    // A material button in data names its frame by its place in _frameMergeItems.
    void OnClickSetMergeIndex(int index);

    ka::Ref<ka::RectTransform> _inventory;
    ka::Ref<ka::Button> _closeInventory;
    ka::Ref<ka::Button> _openInventory;
    ka::Ref<ka::RectTransform> _inventoryMerge;
    ka::Ref<ka::Button> _openInventoryMerge;
    ka::Ref<ka::Button> _closeInventoryMerge;
    std::vector<ka::Ref<ka::Image>> _frameMergeItems;
    ka::Color _colorCurrentSetItem{1, 0.8f, 0.2f, 1};
    ka::Ref<ka::Button> _leftActivateButton;
    ka::Ref<ka::Button> _rightActivateButton;
    ka::Ref<ka::RectTransform> _leftActivateButtonRT;
    ka::Ref<ka::RectTransform> _rightActivateButtonRT;
    ka::Ref<ka::Button> _pauseButton;
    ka::Ref<ka::Button> _playButton;
    ka::Ref<ka::Image> _iconSlowMotion;
    ka::Color _colorSlowMotion{1, 0.8f, 0.2f, 1};
    bool _isEnableSlowMo = false;
    ka::Ref<ka::Button> _cameraFollow;
    ka::Ref<VideoGuide> _guide;
    ka::Ref<MenuPause> _menuPause;
    ka::Ref<ka::SceneObject> _adsCounter;
    ka::Ref<ka::Text> _textAdsCounter;
};

}  // namespace game
