/*
 * Moves and zooms the main camera: one finger pans it, two fingers zoom it, and a followed object
 * pulls it along. Follow mode makes the touch handlers do nothing, so touch and following do not
 * fight over the position. Panning, zooming and Update each finish with FitToMap, which has the
 * last word on size and place. Awake fetches the camera because Start already works with it.
 */
#include "game/input/CameraController.h"

#include <algorithm>

#include "engine/core/Finite.h"
#include "engine/core/reflection/Register.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Engine.h"
#include "game/core/Settings.h"
#include "game/input/InputController.h"
#include "game/ui/UIController.h"

namespace game {
namespace {
float ZoomSensativity(ka::Engine& engine) {
    const Settings* settings = Settings::Instanse(engine);
    return settings ? settings->ZoomSensativity() : 1.0f;
}
}  // namespace

void CameraController::Declare(ka::Fields<CameraController>& f) {
    f.Field("_inputController", &CameraController::_inputController)
        .Field("_uiController", &CameraController::_uiController)
        .Field("_maxZoom", &CameraController::_maxZoom)
        .Field("_maxUnZoom", &CameraController::_maxUnZoom)
        .Field("_minClampX", &CameraController::_minClampX)
        .Field("_maxClampX", &CameraController::_maxClampX)
        .Field("_minClampY", &CameraController::_minClampY)
        .Field("_maxClampY", &CameraController::_maxClampY)
        .Field("_speedFollowMode", &CameraController::_speedFollowMode)
        .Field("_mapMin", &CameraController::_mapMin)
        .Field("_mapMax", &CameraController::_mapMax)
        .Field("_texelsPerUnit", &CameraController::_texelsPerUnit)
        .State("_startPos", &CameraController::_startPos)
        .State("_newPosition", &CameraController::_newPosition)
        .State("_camera", &CameraController::_camera)
        .State("_touchZeroPrevPos", &CameraController::_touchZeroPrevPos)
        .State("_touchOnePrevPos", &CameraController::_touchOnePrevPos)
        .State("_prevMagnitude", &CameraController::_prevMagnitude)
        .State("_currentMagnitude", &CameraController::_currentMagnitude)
        .State("_difference", &CameraController::_difference)
        .State("_isFollowMode", &CameraController::_isFollowMode)
        .State("_target", &CameraController::_target)
        .State("_offset", &CameraController::_offset)
        .Method("UnFollow", &CameraController::UnFollow);
}

void CameraController::Awake() { _camera = ka::Camera::Main(Context()); }

void CameraController::Start() {
    // Only the depth is kept, so a followed object ends up in the middle of the view with the
    // camera its starting z away.
    _offset = glm::vec3(0, 0, GetTransform().Position().z);
    SnapStartZoom();
    FitToMap();
}

void CameraController::SnapStartZoom() {
    if (!_camera || _texelsPerUnit <= 0) return;
    const float height = _camera->ScreenSize().y;
    if (height == _snappedHeight) return;
    // Once the player has zoomed, the zoom is theirs.
    if (_snappedHeight > 0 && _camera->OrthographicSize != _snappedSize) return;
    // Both get the same value, so the exact comparison above holds until something else changes
    // the size.
    _camera->OrthographicSize = _snappedSize = _camera->WholeTexelSize(_camera->OrthographicSize, _texelsPerUnit);
    _snappedHeight = height;
}

void CameraController::FitToMap() {
    if (!_camera || _mapMax.x <= _mapMin.x || _mapMax.y <= _mapMin.y) return;
    const glm::vec2 screen = _camera->ScreenSize();
    const float aspect = screen.x / std::max(screen.y, 1.0f);
    const glm::vec2 half = (_mapMax - _mapMin) * 0.5f;
    // The size is half the view's height, so the map's half width is divided by the aspect before
    // comparing. A 40 by 20 map at aspect 2 gives min(_maxUnZoom, 10, 10), which is 10 with the
    // default of 12.
    const float widest = std::min({_maxUnZoom, half.y, half.x / aspect});
    if (_camera->OrthographicSize > widest) _camera->OrthographicSize = widest;
    const glm::vec2 view(_camera->OrthographicSize * aspect, _camera->OrthographicSize);
    ka::Transform& camera = _camera->GetTransform();
    const glm::vec3 c = camera.Position();
    // The centre stays half a view from each edge. When the view fills the map, rounding could put
    // the upper bound below the lower, which std::clamp does not allow; the max prevents that.
    const glm::vec2 lo = _mapMin + view, hi = glm::max(lo, _mapMax - view);
    const glm::vec3 fitted(std::clamp(c.x, lo.x, hi.x), std::clamp(c.y, lo.y, hi.y), c.z);
    if (fitted != c) camera.SetPosition(fitted);
}

void CameraController::StartTouch(glm::vec2 position) {
    if (!_isFollowMode) _startPos = position;
}

void CameraController::TickTouch(glm::vec2 position) {
    if (_isFollowMode || !_camera) return;
    ka::Transform& camera = _camera->GetTransform();
    const glm::vec3 c = camera.Position();
    // The finger's world point depends on where the camera is, so this brings the point first
    // touched back under the finger. With the camera at 3, a start at 5 and the finger at 4, the
    // camera goes to 4 and the finger reads 5 again.
    const float x = ka::ClampFinite(c.x + (_startPos.x - position.x), _minClampX, _maxClampX, c.x);
    const float y = ka::ClampFinite(c.y + (_startPos.y - position.y), _minClampY, _maxClampY, c.y);
    _newPosition = glm::vec3(x, y, c.z);
    camera.SetPosition(_newPosition);
    FitToMap();
}

void CameraController::EndTouch(glm::vec2) {}

void CameraController::StartDoubleTouch(glm::vec2, glm::vec2) {}

void CameraController::TickDoubleTouch(glm::vec2 position1, glm::vec2 position2) {
    if (_isFollowMode || !_camera || !_inputController) return;
    MainActions main = _inputController->GetInputBus().Main();
    // A delta goes through the conversion like a screen point: the terms it adds are the same for
    // both fingers and drop out of their distance.
    const glm::vec2 zeroDelta(_camera->ScreenToWorldPoint(main.FirstTouchDelta().ReadValue<glm::vec2>()));
    const glm::vec2 oneDelta(_camera->ScreenToWorldPoint(main.DoubleTouchDelta().ReadValue<glm::vec2>()));
    _touchZeroPrevPos = position1 - zeroDelta;
    _touchOnePrevPos = position2 - oneDelta;
    _prevMagnitude = glm::length(_touchZeroPrevPos - _touchOnePrevPos);
    _currentMagnitude = glm::length(position2 - position1);
    _difference = _currentMagnitude - _prevMagnitude;
    // Spreading the fingers gives a positive difference and a smaller size, which is a closer
    // view. Going from 4 to 5 units apart at sensitivity 1 in a 0.02 s frame takes 0.02 off the
    // size.
    const float size = _camera->OrthographicSize - _difference * ZoomSensativity(Context()) * Context().Time().UnscaledDeltaTime();
    _camera->OrthographicSize = ka::ClampFinite(size, _maxZoom, _maxUnZoom, _camera->OrthographicSize);
    FitToMap();
}

void CameraController::EndDoubleTouch(glm::vec2 position1, glm::vec2) {
    // Panning stood still during the pinch; without a new start point the next TickTouch would
    // make the camera jump.
    if (!_isFollowMode) _startPos = position1;
}

void CameraController::Follow(ka::SceneObject* target) {
    // A null target also turns follow mode on; the next Update finds no target and turns it off
    // again.
    _isFollowMode = true;
    _target = target;
    if (target) GetTransform().SetPosition(target->GetTransform().Position() + _offset);
}

void CameraController::UnFollow() {
    _target = nullptr;
    _isFollowMode = false;
}

void CameraController::Update() {
    if (_target) {
        ka::Transform& own = GetTransform();
        const glm::vec3 here = own.Position();
        // Each frame covers a share of the remaining gap: at 0.125 a gap of 8 becomes 7, then
        // 6.125. A share above 1 would overshoot.
        own.SetPosition(here + (_target->GetTransform().Position() + _offset - here) * std::clamp(_speedFollowMode, 0.0f, 1.0f));
    } else if (_isFollowMode) {
        // Follow mode without a target means the followed object is gone. UnFollow clears both
        // together, so only this path has to tell the interface to hide its button.
        _target = nullptr;
        _isFollowMode = false;
        if (_uiController) _uiController->OnClickHideFollowButton();
    }
    SnapStartZoom();
    FitToMap();
}

}  // namespace game
