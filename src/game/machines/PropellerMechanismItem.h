#pragma once
#include "engine/core/scene/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/machines/ThrusterItem.h"

namespace game {

// A propeller: while on, its blade spins (seen side-on, a blade turning about the up axis narrows
// to nothing and widens again mirrored) and it lifts along its up axis.
class PropellerMechanismItem : public ThrusterItem {
public:
    static void Declare(ka::Fields<PropellerMechanismItem>& f);

    // One sweep of the blade from its width to its mirror.
    static constexpr float SpinSeconds = 0.3f;

protected:
    void Awake() override;
    void Show(bool on) override;
    std::shared_ptr<ICommand> PowerCommand() override;

private:
    ka::Ref<ka::SceneObject> _propellerGO;
    ka::Ref<ka::SpriteRenderer> _propellerRenderer;
    ka::Tween _animationPropeller;
};

}  // namespace game
