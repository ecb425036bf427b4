#pragma once
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/time/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "game/items/Item.h"

namespace game {

// A rocket for show: lit once by its activate command, it pushes itself along its own up axis for
// `_timeExplosion` seconds, then bursts into sparks and is gone. The burst pushes and harms nothing.
class FireworkItem : public Item {
public:
    bool IsActive() const override { return true; }
    bool IsRotationActive() const override { return false; }
    void Activate() override;

    bool IsLit() const { return static_cast<bool>(_explosionRoutine); }

    static void Declare(ka::Fields<FireworkItem>& f);

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    ka::Routine Explosion();
    void Burst();

    int _timeExplosion = 3;
    int _force = 0;
    ka::Ref<ka::ParticleSystem> _explosion;
    ka::RoutineHandle _explosionRoutine;
    ka::Ref<ka::ParticleSystem> _trail;
    ka::Ref<ka::AudioSource> _audio;
    std::string _launchSound;
    std::string _burstSound;
};

}  // namespace game
