#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/time/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "game/weapons/GunArmsItem.h"

namespace game {

// Burns whatever its nozzle points at, however far: a ray along the aim every `_timePerDamage`
// seconds, and the item hit told twice each time. The flame shows from the first tick that meets
// something and stays until the fire stops. It fires while held with a second finger down, or
// on its own once switched on by its activate command. Held as a bat is.
class FlamethrowerItem : public GunArmsItem {
public:
    bool IsActive() const override { return true; }
    bool IsRotationActive() const override { return true; }
    void Activate() override;
    void StartDoubleTouch(glm::vec3 position) override;
    void EndDoubleTouch() override;
    void EndFirstouch() override;
    void Flip() override;

    bool IsFiring() const { return static_cast<bool>(_routine); }

    static void Declare(ka::Fields<FlamethrowerItem>& f);

protected:
    void Awake() override;

private:
    void StartFire();
    void StopFire();
    // One tick: the ray, the flame, the two burns.
    void Burn();
    ka::Routine Fire();

    float _distanseFire = 1;
    float _timePerDamage = 0.1f;
    ka::Ref<ka::SceneObject> _shotPlace;
    ka::Ref<ka::ParticleSystem> _fire;
    ka::RoutineHandle _routine;
    ka::Ref<Item> _lastShootItem;
    ka::Ref<ka::SceneObject> _lastShootGO;
    ka::Ref<ka::AudioSource> _audio;
    std::string _roarSound;
};

}  // namespace game
