#pragma once
#include "engine/core/scene/Lifetime.h"
#include "engine/core/scene/SceneObject.h"
#include "game/items/Item.h"

namespace game {

// A lamp: activating it switches its light on and off.
class LuminosItem : public Item {
public:
    bool IsActive() const override { return true; }
    bool IsRotationActive() const override { return _isRotationActive; }
    void Activate() override;

    static void Declare(ka::Fields<LuminosItem>& f);

protected:
    // The light matches the starting state even when the template left it showing.
    void Awake() override;

private:
    void ShowFlash();

    bool _isRotationActive = false;
    ka::Ref<ka::SceneObject> _flash;
    bool _isActivate = false;
};

}  // namespace game
