#pragma once
#include "game/syringes/SyringeType.h"

namespace game {

class SyringeItem;

// Which of a body's five answers a substance calls; humans and creatures answer the same five.
class Substance {
public:
    template <class Body>
    static void Inject(Body& body, SyringeType type, SyringeItem& syringe) {
        switch (type) {
            case SyringeType::Dead: body.InjectDeadSyringe(syringe); break;
            case SyringeType::Zombie: body.InjectZombieSyringe(syringe); break;
            case SyringeType::Regen: body.InjectRegenerationSyringe(syringe); break;
            case SyringeType::Acid: body.InjectAcidSyringe(syringe); break;
            case SyringeType::Immortality: body.InjectImmortalitySyringe(syringe); break;
        }
    }
};

}  // namespace game
