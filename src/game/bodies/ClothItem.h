#pragma once
#include "engine/physics/CollisionListener.h"
#include "game/bodies/Cloth.h"
#include "game/items/Item.h"

namespace game {

// An outfit pickup: thrown or dragged against a human or an animal, it dresses the whole body in
// its outfit and is used up. Against anything else, or a body already wearing it, it stays where it is.
class ClothItem : public Item, public ka::CollisionListener {
public:
    bool IsActive() const override { return false; }
    bool IsRotationActive() const override { return false; }
    void Activate() override {}

    static void Declare(ka::Fields<ClothItem>& f);

protected:
    void OnCollisionEnter2D(const ka::Collision2D& collision) override;

private:
    template <class Wearer>
    void Dress(Wearer* body);

    ClotheType _clotheType = ClotheType::None;
};

}  // namespace game
