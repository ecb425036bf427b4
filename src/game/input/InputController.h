#pragma once
#include <memory>

#include "engine/core/scene/Component.h"
#include "engine/input/InputCallbackContext.h"
#include "game/input/IInputable.h"
#include "game/input/InputBus.h"

namespace ka {
class Collider;
}  // namespace ka

namespace game {

class CameraController;
class GrabController;
class ItemMenu;
class MergeController;
class SelectController;
class SpawnController;

// Where touches enter the game: decides for every touch which controller gets it, turns finger
// positions into world points, and feeds that controller every frame. A hold on empty space
// starts a box selection.
class InputController : public ka::Component {
public:
    static constexpr float DISTANSE_BOX_SELECTION = 0.5f;
    static constexpr float TouchRayLength = 15;

    InputBus& GetInputBus() { return *_inputBus; }
    IInputable* CurrentController() const { return _currentController; }

    // The world point under a finger, through the main camera as it is now.
    glm::vec2 WorldPoint(glm::vec2 screen) const;
    // The first collider under the finger on the layers of the mask, or none.
    ka::Collider* TouchRay(glm::vec2 screen, int layerMask) const;

    // The connections panel: a material or the delete mode switches the connection tool on, so
    // that it rather than the grab gets touches on items; closing the panel switches it off.
    void OnClickMergeItem(int material);
    void OnClickDeleteMerge();
    void OnClickCloseMergeItem();

    static void Declare(ka::Fields<InputController>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnStartFirstTouch(const ka::InputCallbackContext& context);
    void OnStartSecondTouch(const ka::InputCallbackContext& context);
    void OnCancelFirstTouch(const ka::InputCallbackContext& context);
    void OnCancelSecondTouch(const ka::InputCallbackContext& context);
    void OnDoubleTouch(const ka::InputCallbackContext& context);
    void OnHoldTouch(const ka::InputCallbackContext& context);
    glm::vec2 FirstFinger() const;
    glm::vec2 SecondFinger() const;
    glm::vec2 CameraPosition() const;

    ka::Ref<CameraController> _cameraController;
    ka::Ref<GrabController> _grabController;
    ka::Ref<SelectController> _selectController;
    ka::Ref<ItemMenu> _itemMenu;
    ka::Ref<SpawnController> _spawnController;
    ka::Ref<MergeController> _mergeController;
    std::unique_ptr<InputBus> _inputBus;
    bool _isTouch = false;
    bool _isDoubleTouch = false;
    bool _isTouchItem = false;
    glm::vec2 _startPosCamera{0, 0};
    IInputable* _currentController = nullptr;
    ka::Ref<ka::Component> _currentOwner;  // the component behind _currentController
    bool _isFirstTouchUI = false;
    int _layerMask = -513;
    bool _isMergeConrollerActive = false;
    std::array<ka::ListenerId, 6> _listeners{};
};

}  // namespace game
