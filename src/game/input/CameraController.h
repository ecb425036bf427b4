#pragma once
#include "engine/core/scene/Component.h"
#include "engine/render/Camera.h"
#include "game/input/IInputable.h"

namespace game {

class InputController;
class UIController;

// Pans the side-on camera with one finger within limits, pinch-zooms with two at the stored
// sensitivity, and follows an item on request. Sits on the main camera's object.
//
// With a map rectangle (_mapMin below _mapMax) the whole view stays on the map at every zoom and
// on every screen shape: the view cannot zoom out past the map, nor show what lies beyond it. With
// _texelsPerUnit the starting zoom is moved to the nearest one at which a texel of the world's
// pictures is a whole number of screen pixels, again when the screen changes height.
class CameraController : public ka::Component, public IInputable {
public:
    void StartTouch(glm::vec2 position) override;
    void TickTouch(glm::vec2 position) override;
    void EndTouch(glm::vec2 position) override;
    void StartDoubleTouch(glm::vec2 position1, glm::vec2 position2) override;
    void TickDoubleTouch(glm::vec2 position1, glm::vec2 position2) override;
    void EndDoubleTouch(glm::vec2 position1, glm::vec2 position2) override;

    void Follow(ka::SceneObject* target);
    void UnFollow();
    bool IsFollowMode() const { return _isFollowMode; }

    static void Declare(ka::Fields<CameraController>& f);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void FitToMap();
    void SnapStartZoom();

    ka::Ref<InputController> _inputController;
    ka::Ref<UIController> _uiController;
    float _maxZoom = 2;
    float _maxUnZoom = 12;
    float _minClampX = -20, _maxClampX = 20;
    float _minClampY = -5, _maxClampY = 15;
    float _speedFollowMode = 0.125f;
    glm::vec2 _startPos{0, 0};
    glm::vec3 _newPosition{0, 0, 0};
    ka::Ref<ka::Camera> _camera;
    glm::vec2 _touchZeroPrevPos{0, 0};
    glm::vec2 _touchOnePrevPos{0, 0};
    float _prevMagnitude = 0;
    float _currentMagnitude = 0;
    float _difference = 0;
    bool _isFollowMode = false;
    ka::Ref<ka::SceneObject> _target;
    glm::vec3 _offset{0, 0, 0};
    glm::vec2 _mapMin{0, 0}, _mapMax{0, 0};
    float _texelsPerUnit = 0;
    float _snappedSize = 0;    // the starting zoom as last snapped; the player has not zoomed while it holds
    float _snappedHeight = 0;  // the screen height it was snapped for
};

}  // namespace game
