#include "game/core/Game.h"

#include "engine/core/Engine.h"
#include "engine/core/reflection/Register.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/EventBus.h"
#include "game/core/Settings.h"
#include "game/items/Item.h"

namespace game {
namespace {
void SetMode(ka::Engine& engine, ka::SimulationMode mode) {
    if (ka::PhysicsWorld* world = engine.Find<ka::PhysicsWorld>()) world->SetMode(mode);
}

float SlowScaleTime(ka::Engine& engine) {
    const Settings* settings = Settings::Instanse(engine);
    return settings ? settings->ScaleTime() : 1.0f;
}
}  // namespace

void Game::Declare(ka::Fields<Game>& f) {
    f.Field("_cameraSettings", &Game::_cameraSettings)
        .State("_startFixedDeltaTime", &Game::_startFixedDeltaTime)
        .State("_startTimeScale", &Game::_startTimeScale)
        .State("_isSlowMoEnable", &Game::_isSlowMoEnable)
        .Method("OnClickStopPhysics", &Game::OnClickStopPhysics)
        .Method("OnClickPlayPhysics", &Game::OnClickPlayPhysics)
        .Method("OnClickSlowMotion", &Game::OnClickSlowMotion);
}

void Game::Awake() {
    SetMode(Context(), ka::SimulationMode::FixedUpdate);
    _startFixedDeltaTime = Context().Time().FixedDeltaTime();
    _startTimeScale = Context().Time().TimeScale();
    OnChangePP();
    EventBus& bus = EventBus::Of(Context());
    _ppListener = bus.OnChangePP.Add(this, &Game::OnChangePP);
    _tsListener = bus.OnChangeScaleTime.Add(this, &Game::OnChangeTS);
    if (ka::PhysicsWorld* world = Context().Find<ka::PhysicsWorld>()) _lostListener = world->BodyLost.Add(this, &Game::OnBodyLost);
}

// The clock and the physics outlive the scene: one left paused or in slow motion must not hand
// that to the next scene (the menu, or a map that would then start frozen).
void Game::OnDestroy() {
    EventBus& bus = EventBus::Of(Context());
    bus.OnChangePP.Remove(_ppListener);
    bus.OnChangeScaleTime.Remove(_tsListener);
    if (ka::PhysicsWorld* world = Context().Find<ka::PhysicsWorld>()) world->BodyLost.Remove(_lostListener);
    if (_isSlowMoEnable) {
        Context().Time().SetTimeScale(_startTimeScale);
        Context().Time().SetFixedDeltaTime(_startFixedDeltaTime);
    }
    SetMode(Context(), ka::SimulationMode::FixedUpdate);
}

void Game::OnClickStopPhysics() {
    EventBus::Of(Context()).OnChangePhysicsMod.Invoke(ka::SimulationMode::Script);
    SetMode(Context(), ka::SimulationMode::Script);
}

void Game::OnClickPlayPhysics() {
    EventBus::Of(Context()).OnChangePhysicsMod.Invoke(ka::SimulationMode::FixedUpdate);
    SetMode(Context(), ka::SimulationMode::FixedUpdate);
}

void Game::OnClickSlowMotion() {
    if (_isSlowMoEnable) {
        _isSlowMoEnable = false;
        Context().Time().SetTimeScale(_startTimeScale);
        Context().Time().SetFixedDeltaTime(_startFixedDeltaTime);
    } else {
        _isSlowMoEnable = true;
        ApplySlowTimeScale();
    }
}

// A body the physics could not bring back to a number step after step goes the way the player's
// delete goes: the whole item with its parts and connections, announced to whoever listens.
void Game::OnBodyLost(ka::SceneObject& object) {
    if (Item* item = object.GetComponentInParent<Item>()) item->Delete();
    else object.Destroy();
}

void Game::OnChangeTS() {
    // At normal speed a new scale just waits, as the next switch to slow motion reads it afresh.
    if (_isSlowMoEnable) ApplySlowTimeScale();
}

// The fixed step shrinks with the time scale, so slow motion steps as often per real second.
void Game::ApplySlowTimeScale() {
    const float slow = SlowScaleTime(Context());
    Context().Time().SetTimeScale(slow);
    Context().Time().SetFixedDeltaTime(_startFixedDeltaTime * slow);
}

// With no physics world the answer is false, the same as running.
bool Game::IsPhysicsPaused(const ka::Engine& engine) {
    ka::PhysicsWorld* world = engine.Find<ka::PhysicsWorld>();
    return world && world->Mode() == ka::SimulationMode::Script;
}

void Game::OnChangePP() {
    const Settings* settings = Settings::Instanse(Context());
    if (_cameraSettings && settings) _cameraSettings->PostProcessing = settings->PostProcessing();
}

}  // namespace game
