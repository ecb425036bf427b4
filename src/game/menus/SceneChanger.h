#pragma once
#include <functional>
#include <string>

#include "engine/core/scene/Component.h"
#include "engine/ui/Image.h"

namespace game {

// Covers every scene change with a fade to black and back, on its own interface that outlives the
// scenes. One instance serves each engine's whole run; copies in later scenes remove themselves.
class SceneChanger : public ka::Component {
public:
    // The one serving in this engine, or null.
    static SceneChanger* Instanse(ka::Engine& engine);
    static constexpr float FadeDuration = 0.5f;

    // True until the main menu has started once in this run.
    bool IsFirstOpenMainMenu = true;

    // Once started a change runs to its end; a second call during it is not another change.
    void ChangeScene(const std::string& sceneName);
    bool IsChanging() const { return _isChanging; }

    static void Declare(ka::Fields<SceneChanger>& f);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void FadeTo(float alpha, std::function<void()> done);

    ka::Ref<ka::Image> _fade;
    bool _isChanging = false;
};

}  // namespace game
