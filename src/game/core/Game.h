#pragma once
#include "engine/core/scene/Component.h"
#include "engine/core/scene/Signal.h"
#include "engine/render/Camera.h"

namespace ka {
class Engine;
class SceneObject;
}

namespace game {

// Simulation time of the play scene: running or paused (the physics mode), normal speed or slow
// motion (time scale and fixed step together), and the camera's post-processing switch.
class Game : public ka::Component {
public:
    void OnClickStopPhysics();
    void OnClickPlayPhysics();
    void OnClickSlowMotion();
    void OnChangeTS();
    void OnChangePP();

    bool IsSlowMoEnable() const { return _isSlowMoEnable; }
    // The physics stands still (script-stepped): controllers then move things by hand.
    static bool IsPhysicsPaused(const ka::Engine& engine);

    static void Declare(ka::Fields<Game>& f);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ApplySlowTimeScale();
    void OnBodyLost(ka::SceneObject& object);

    ka::Ref<ka::Camera> _cameraSettings;
    float _startFixedDeltaTime = 0;
    float _startTimeScale = 0;
    bool _isSlowMoEnable = false;
    ka::ListenerId _ppListener = 0;
    ka::ListenerId _tsListener = 0;
    ka::ListenerId _lostListener = 0;
};

}  // namespace game
