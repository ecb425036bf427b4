#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/time/Routine.h"
#include "engine/core/reflection/TemplateRef.h"
#include "game/weapons/GunArmsItem.h"

namespace ka {
class Collider;
}

namespace game {

// A rocket launcher: one rocket when activated, one every `_timePerShoot` while it is held with a
// second finger down. It is held as a bat is; rockets fired while it is held pass through the
// holder, as they always pass through the launcher itself.
class RPGItem : public GunArmsItem {
public:
    bool IsActive() const override { return true; }
    bool IsRotationActive() const override { return true; }
    void Activate() override;
    void StartDoubleTouch(glm::vec3 position) override;
    void EndDoubleTouch() override;
    void EndFirstouch() override;
    void Claim(const std::vector<Muscle*>& muscles, ILiftable& liftable) override;

    bool IsFiring() const { return static_cast<bool>(_routine); }

    static void Declare(ka::Fields<RPGItem>& f);

protected:
    void Awake() override;

private:
    void Fire();
    void StopShooting();
    ka::Routine Shoot();

    ka::TemplateRef _bullet;
    float _timePerShoot = 0.5f;
    ka::RoutineHandle _routine;
    // The last holder's limbs, kept after it lets go; only read while held.
    std::vector<ka::Ref<ka::Collider>> _muscle;
    ka::Ref<ka::AudioSource> _audio;
    std::string _launchSound;
};

}  // namespace game
