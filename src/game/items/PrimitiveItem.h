#pragma once
#include "game/items/Item.h"

namespace game {

// A plain prop with nothing to switch on; whether it offers the activate buttons and aims at a
// second finger is the template's choice.
class PrimitiveItem : public Item {
public:
    bool IsActive() const override { return _isActive; }
    bool IsRotationActive() const override { return _isRotationActive; }
    void Activate() override {}

    static void Declare(ka::Fields<PrimitiveItem>& f);

private:
    bool _isActive = false;
    bool _isRotationActive = false;
};

}  // namespace game
