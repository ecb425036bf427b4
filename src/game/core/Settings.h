#pragma once
#include "engine/core/scene/Component.h"

namespace ka {
class Engine;
class KeyValueStore;
}

namespace game {

// The player's settings in the persistent store, with the three numeric ones cached. One instance
// lives in each engine from the first scene to the end of the game; later copies remove themselves.
class Settings : public ka::Component {
public:
    // The one serving in this engine, or null before any scene brought one.
    static Settings* Instanse(ka::Engine& engine);

    float StartZoomSensativity = 1.0f;
    float StartScaleTime = 0.3f;
    float StartSound = 1.0f;
    bool StartPostProcessing = true;

    bool IsFirstTimePlay() const;
    void SetIsFirstTimePlay(bool value);
    float ZoomSensativity() const { return _cachedZoomSensativity; }
    void SetZoomSensativity(float value);
    float ScaleTime() const { return _cachedScaleTime; }
    void SetScaleTime(float value);
    float Sound() const { return _cachedSound; }
    // The volume every game sound plays at: the stored one, or full before any settings exist.
    static float PlayerVolume(ka::Engine& engine);
    void SetSound(float value);
    bool PostProcessing() const;
    void SetPostProcessing(bool value);

    static void Declare(ka::Fields<Settings>& f);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    ka::KeyValueStore& Store() const;

    float _cachedSound = 0;
    float _cachedScaleTime = 0;
    float _cachedZoomSensativity = 0;
};

}  // namespace game
