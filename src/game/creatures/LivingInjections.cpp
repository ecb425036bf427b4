// The creature's answers to the five syringes: as the human's, on its one picture, with its own
// pause per pixel and its own zombie cast; death and regeneration stop and restart its hopping.
#include "engine/core/Engine.h"
#include "game/creatures/LivingItem.h"
#include "game/syringes/PixelRoutines.h"

namespace game {

void LivingItem::InjectDeadSyringe(SyringeItem& syrininge) {
    _injections.Record(syrininge);
    if (_isImmortality) return;
    _isDead = true;
    StopLiving();
}

void LivingItem::InjectImmortalitySyringe(SyringeItem& syrininge) {
    _injections.Record(syrininge);
    _isImmortality = true;
}

void LivingItem::InjectRegenerationSyringe(SyringeItem& syrininge) {
    _injections.Record(syrininge);
    ClearInjectRoutines();
    _isDead = false;
    if (_picture) _injections.Start(*this, PixelRoutines::Regeneration(_picture, _cachedPixels, _injectDelay));
    _hp = 100;
    StartLiving();
}

void LivingItem::InjectAcidSyringe(SyringeItem& syrininge) {
    _injections.Record(syrininge);
    ClearInjectRoutines();
    if (_picture) _injections.Start(*this, PixelRoutines::Acid(_picture, _injectDelay));
}

// Every pixel with some body to it is cast, whatever its colour.
void LivingItem::InjectZombieSyringe(SyringeItem& syrininge) {
    _injections.Record(syrininge);
    ClearInjectRoutines();
    const ZombieBite bite{_colorZombie, 0.6f, 2.0f, true, _radiusZombieBlood, _radiusZombieClear, _bloodColorStart,
                          _blooColorEnd};
    if (_picture) _injections.Start(*this, PixelRoutines::Zombie(_picture, bite, Context().Rng(), _injectDelay));
}

void LivingItem::ClearInjectRoutines() { _injections.Clear(*this); }

}  // namespace game
