#include "game/menus/SceneChanger.h"

#include "engine/core/Engine.h"
#include "engine/core/reflection/Register.h"
#include "engine/core/scene/SceneObject.h"
#include "game/core/SingleInstance.h"
#include "game/ui/UiTweens.h"

namespace game {

void SceneChanger::Declare(ka::Fields<SceneChanger>& f) {
    f.Field("_fade", &SceneChanger::_fade)
        .State("IsFirstOpenMainMenu", &SceneChanger::IsFirstOpenMainMenu)
        .State("_isChanging", &SceneChanger::_isChanging)
        // A button may change the scene itself; its scene's name is checked as the data loads.
        .Method("ChangeScene", &SceneChanger::ChangeScene, ka::NamesAScene);
}

SceneChanger* SceneChanger::Instanse(ka::Engine& engine) { return SingleInstance<SceneChanger>(engine); }

void SceneChanger::Awake() { TakeSingleInstance(*this); }

void SceneChanger::OnDestroy() { ReleaseSingleInstance(*this); }

// The fade runs on real time: a scene left in slow motion must not stretch it, and a time scale
// of nothing must not leave the screen black for good.
void SceneChanger::FadeTo(float alpha, std::function<void()> done) {
    ka::Image* fade = _fade.Get();
    if (!fade) {
        done();
        return;
    }
    UiTweens::Colour(*fade, {0, 0, 0, alpha}, FadeDuration).OnComplete(std::move(done));
}

// While the screen is dark or darkening the fade takes every touch, so nothing of the scene
// being left can be pressed.
void SceneChanger::ChangeScene(const std::string& sceneName) {
    if (_isChanging) return;
    _isChanging = true;
    if (_fade) _fade->RaycastTarget = true;
    FadeTo(1, [this, sceneName] {
        Context().LoadScene(sceneName);
        FadeTo(0, [this] {
            _isChanging = false;
            if (_fade) _fade->RaycastTarget = false;
        });
    });
}

}  // namespace game
