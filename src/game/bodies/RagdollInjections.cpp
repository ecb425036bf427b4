// The human's answers to the five syringes: death and immortality at once, regeneration, acid and
// zombie as one pixel routine per limb, all limbs at the same time.
#include "engine/core/Engine.h"
#include "game/bodies/RagdollItem.h"
#include "game/syringes/PixelRoutines.h"

namespace game {

void RagdollItem::InjectDeadSyringe(SyringeItem& syrininge) {
    _injections.Record(syrininge);
    if (!_isImmortality) Die();
}

void RagdollItem::InjectImmortalitySyringe(SyringeItem& syrininge) {
    _injections.Record(syrininge);
    _isImmortality = true;
}

// A severed limb's picture is made whole again, but the limb stays apart.
void RagdollItem::InjectRegenerationSyringe(SyringeItem& syrininge) {
    _injections.Record(syrininge);
    ClearInjectRoutines();
    _isDead = false;
    for (size_t i = 0; i < _muscles.size(); ++i) {
        Muscle& limb = _muscles[i];
        if (i < _pictures.size() && _pictures[i])
            _injections.Start(*this, PixelRoutines::Regeneration(_pictures[i], limb.CachedPixels, _injectDelay));
        if (i < _cachedForceRotation.size()) limb.Force = _cachedForceRotation[i];
    }
    _hp = 100;
}

void RagdollItem::InjectAcidSyringe(SyringeItem& syrininge) {
    _injections.Record(syrininge);
    ClearInjectRoutines();
    for (const std::shared_ptr<ka::Texture>& picture : _pictures)
        if (picture) _injections.Start(*this, PixelRoutines::Acid(picture, _injectDelay));
}

void RagdollItem::InjectZombieSyringe(SyringeItem& syrininge) {
    _injections.Record(syrininge);
    ClearInjectRoutines();
    const ZombieBite bite{_colorZombie, 0.5f, _colorTreshhold, false, _radiusZombieBlood, _radiusZombieClear,
                          _bloodColorStart, _blooColorEnd};
    for (const std::shared_ptr<ka::Texture>& picture : _pictures)
        if (picture) _injections.Start(*this, PixelRoutines::Zombie(picture, bite, Context().Rng(), _injectDelay));
}

void RagdollItem::ClearInjectRoutines() { _injections.Clear(*this); }

// However many pixels the routines painted since the last frame, each picture goes up once.
void RagdollItem::LateUpdate() { Injections::UploadChanged(_pictures); }

}  // namespace game
