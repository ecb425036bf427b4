#include "game/core/Settings.h"

#include "engine/core/Engine.h"
#include "engine/core/Register.h"
#include "engine/core/SceneObject.h"
#include "engine/store/KeyValueStore.h"

namespace game {
namespace {
constexpr const char* firstTimeKey = "FIRSTTIME";
constexpr const char* zoomKey = "ZOOMSENSATIVITY";
constexpr const char* scaleTimeKey = "SCALETIME";
constexpr const char* soundKey = "SOUND";
constexpr const char* postProcessingKey = "PP";

}  // namespace

ka::KeyValueStore& Settings::Store() const { return Context().Get<ka::KeyValueStore>(); }

void Settings::Declare(ka::Fields<Settings>& f) {
    f.Field("StartZoomSensativity", &Settings::StartZoomSensativity)
        .Field("StartScaleTime", &Settings::StartScaleTime)
        .Field("StartSound", &Settings::StartSound)
        .Field("StartPostProcessing", &Settings::StartPostProcessing)
        .State("_cachedSound", &Settings::_cachedSound)
        .State("_cachedScaleTime", &Settings::_cachedScaleTime)
        .State("_cachedZoomSensativity", &Settings::_cachedZoomSensativity)
        // What the settings screen's sliders and toggle call.
        .Method("SetZoomSensativity", &Settings::SetZoomSensativity)
        .Method("SetScaleTime", &Settings::SetScaleTime)
        .Method("SetSound", &Settings::SetSound)
        .Method("SetPostProcessing", &Settings::SetPostProcessing);
}

void Settings::Awake() {
    if (Instanse && Instanse->IsAlive()) {
        Object().Destroy();
        return;
    }
    Instanse = this;
    Object().DontDestroyOnLoad();
}

void Settings::Start() {
    if (Instanse != this) return;
    _cachedZoomSensativity = Store().GetFloat(zoomKey, StartZoomSensativity);
    _cachedSound = Store().GetFloat(soundKey, StartSound);
    _cachedScaleTime = Store().GetFloat(scaleTimeKey, StartScaleTime);
}

void Settings::OnDestroy() {
    if (Instanse == this) Instanse = nullptr;
}

bool Settings::IsFirstTimePlay() const { return Store().GetInt(firstTimeKey, 1) != 0; }

void Settings::SetIsFirstTimePlay(bool value) {
    Store().SetInt(firstTimeKey, value ? 1 : 0);
    Store().Save();
}

void Settings::SetZoomSensativity(float value) {
    Store().SetFloat(zoomKey, value);
    Store().Save();
    _cachedZoomSensativity = value;
}

void Settings::SetScaleTime(float value) {
    Store().SetFloat(scaleTimeKey, value);
    Store().Save();
    _cachedScaleTime = value;
}

void Settings::SetSound(float value) {
    Store().SetFloat(soundKey, value);
    Store().Save();
    _cachedSound = value;
}

bool Settings::PostProcessing() const { return Store().GetInt(postProcessingKey, StartPostProcessing ? 1 : 0) != 0; }

void Settings::SetPostProcessing(bool value) {
    Store().SetInt(postProcessingKey, value ? 1 : 0);
    Store().Save();
}

}  // namespace game
