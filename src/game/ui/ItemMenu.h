#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/scene/Component.h"
#include "engine/core/scene/Signal.h"
#include "engine/core/reflection/TemplateRef.h"

namespace ka {
class RectTransform;
class Slider;
class Text;
}  // namespace ka

namespace game {

class CameraController;
class ICommand;
class InputController;
class Item;
class SelectController;
class UIController;

// The item context menu: opened by a double tap on an item beside the finger, with the item's
// fixed actions and one button per extra command; its scale and slider panels take its place
// while in use. Closed by a touch elsewhere, by deleting, or when its item goes away.
class ItemMenu : public ka::Component {
public:
    bool IsOpenItemMenu() const { return _isOpenItemMenu; }
    // Opens the menu for the item on the object or its nearest ancestor; nothing without one.
    void ShowMenuItem(ka::SceneObject& object);
    void HideMenuItem();
    Item* CurrentItem() const;

    void OnClickActivate();
    void OnClickDelete();
    void OnClickFollow();
    void OnClickFreeze();
    void OnClickCollision();
    void OnClickResize();
    void OnClickApplyResize();
    void OnClickCancelResize();
    void OnClickFlip();
    void OnAcceptAdditionalSlider();
    void OnCancelAdditionalSlider();

    static void Declare(ka::Fields<ItemMenu>& f);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct CommandButton {
        ka::Ref<ka::SceneObject> button;
        std::weak_ptr<ICommand> command;
        ka::ListenerId listener = 0;
    };

    void OnSliderCommand(ICommand* command);
    void AddCommandButton(const std::shared_ptr<ICommand>& command);
    void RecolourLabels();
    // Freeze or collision: on the whole selection when the item is in it, else on the item.
    void Toggle(void (Item::*toggle)());
    // Puts a panel with its pivot at a point of the menu's area, then inside the visible area.
    void Place(ka::RectTransform& panel, glm::vec2 at) const;
    glm::vec2 TouchPoint() const;
    void OpenSubPanel(ka::RectTransform& panel);
    void ReturnToMenu(ka::RectTransform& panel);
    void ClearCommandButtons();

    ka::Ref<ka::RectTransform> _rectTransformItemMenu;
    ka::Ref<ka::RectTransform> _rectTransformScaleMenu;
    ka::Ref<ka::RectTransform> _rectTransformAdditionalSlider;
    ka::Ref<ka::Slider> _scaleSlider;
    ka::Ref<ka::Slider> _additionalSlider;
    ka::Ref<ka::Text> _additionalTitle;  // the slider panel names the command it sets
    ka::Ref<InputController> _inputController;
    ka::Ref<CameraController> _cameraController;
    ka::Ref<UIController> _uiController;
    ka::Ref<ka::SceneObject> _contentMenu;
    ka::TemplateRef _btnTemplate;
    int _commandColumns = 2;
    float _commandSpacing = 8;
    glm::vec2 _touchOffset{0, 40};  // the menu opens above the finger, so the finger hides none of it
    ka::Ref<SelectController> _selectController;
    ka::Ref<ka::Text> _textCollisionButton;
    ka::Ref<ka::Text> _textFreezeButton;
    ka::Color _colorText{1, 0.78f, 0.3f, 1};

    bool _isOpenItemMenu = false;
    ka::Ref<Item> _clickItem;
    std::vector<CommandButton> _additionalButton;
    bool _isItemSelected = false;
    bool _isScaleMode = false;
    std::weak_ptr<ICommand> _currentSliderCommand;
    float _menuHeight = 0;  // the panel's height without command rows, as the template has it
};

}  // namespace game
