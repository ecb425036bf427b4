#pragma once
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/scene/Lifetime.h"
#include "engine/core/time/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "game/items/Item.h"

namespace game {

// A charge that blasts a while after it is lit: by its activate button, and, where its template
// says so, by a bullet or by another blast. Lit once; later attempts do nothing.
class TNTItem : public Item {
public:
    bool IsActive() const override { return true; }
    bool IsRotationActive() const override { return false; }
    void Activate() override;
    void GetDamageFromGun(glm::vec2 point, ka::Collider* collider, glm::vec2 raycastSource) override;
    void GetDamageFromTNT(glm::vec2 positionTNT, ka::Collider* collider) override;
    void Delete() override;

    bool IsLit() const { return static_cast<bool>(_explosionRoutine); }

    static void Declare(ka::Fields<TNTItem>& f);

protected:
    void Awake() override;
    // The sweep, centred on the explosive.
    void ExplosionPhysics();
    // Starts the routine unless the explosive is already lit.
    void Light(ka::Routine routine);
    // The moment of the blast: the effect, the explosive out of the world and out of sight (and
    // `alsoHide` with it), the sweep, and the end announced so that nothing holds on to it.
    void Blast(ka::SceneObject* alsoHide);
    // Deleting the explosive ends its routine at once; the object itself goes at the end of the
    // frame, and a wait ending before then must not blast.
    bool IsGone() const { return Object().IsDestroying(); }

    ka::Ref<ka::SceneObject> _chika;
    int _timeExplosion = 3;
    float _radiusExplosion = 0;
    float _explosionForce = 0;
    ka::Ref<ka::ParticleSystem> _explosion;
    bool _isDamageFromTnt = false;
    bool _isDamageFromGun = false;
    ka::RoutineHandle _explosionRoutine;
    ka::Ref<ka::AudioSource> _audio;
    std::string _blastSound;
    float _shake = 1;

    // The delay, then the blast; hideChika: the TNT hides its fuse at the blast, the mine hid its
    // lamp when it was lit.
    ka::Routine Explosion(bool hideChika);
};

}  // namespace game
