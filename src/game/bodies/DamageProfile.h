#pragma once
#include "game/bodies/WoundPainter.h"

namespace game {

// What sets one kind of ragdoll's wounds apart from another's. The wounding itself (where a
// wound lands, the order of its steps, the rings it paints, the death rule) is one piece for
// every ragdoll; only these values differ.
struct DamageProfile {
    WoundRing::Test ringTest;  // which pixels bullets, bruises, burns and blasts may paint
    int bulletCost;
    int headBulletCost;  // a shot at the limb named "Head"
    bool wideHoles;      // a bullet hole of up to three pixels, or the struck pixel alone
    float blastBlood;    // the squared pixel radii of a blast's stain and of the hole inside it
    float blastCut;
    int burnCost;  // health a flame call takes
};

// Flesh: only its opaque pixels bleed, the head is where a shot kills, a blast tears it open.
inline constexpr DamageProfile humanDamage{WoundRing::Test::Opaque, 10, 100, true, 25, 16, 3};
// Metal plate: every drawn pixel dents, the head is as hard as the rest, a blast punches a pinhole.
inline constexpr DamageProfile robotDamage{WoundRing::Test::NotBlank, 2, 2, false, 9, 1, 1};

}  // namespace game
