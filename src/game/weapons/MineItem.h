#pragma once
#include "engine/physics/CollisionListener.h"
#include "game/weapons/TNTItem.h"

namespace game {

// A charge that goes off when anything at all comes into its trigger region.
class MineItem : public TNTItem, public ka::CollisionListener {
public:
    void Activate() override;
    void OnTriggerEnter2D(ka::Collider& other) override;

    static void Declare(ka::Fields<MineItem>& f);

private:
    std::string _clickSound;
};

}  // namespace game
