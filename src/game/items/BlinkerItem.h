#pragma once
#include <glm/glm.hpp>

#include "engine/core/scene/Lifetime.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/items/Item.h"

namespace game {

// A siren light: activating it shows its beam and spins it; seen side-on, a half turn about the
// vertical axis sweeps the beam from one side to the other.
class BlinkerItem : public Item {
public:
    bool IsActive() const override { return false; }
    bool IsRotationActive() const override { return false; }
    void Activate() override;
    bool IsSpinning() const { return _rotateAction.IsActive(); }

    static void Declare(ka::Fields<BlinkerItem>& f);

protected:
    void Awake() override;

private:
    ka::Tween Spin(ka::SceneObject& siren) const;

    ka::Ref<ka::SceneObject> _siren;
    bool _isAvtivation = false;
    ka::Tween _rotateAction;
    glm::vec3 _rotate{0, 180, 0};
};

}  // namespace game
