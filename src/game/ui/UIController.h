#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

class Item;

// The buttons and panels around the scene: inventory and connections panels sliding in and out,
// pause/play, the slow-motion icon, the activate buttons and the stop-following button.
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

    static void Declare(ka::Fields<UIController>& f);

private:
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
};

}  // namespace game
