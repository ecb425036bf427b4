/*
 * Hits creatures with bullets, blasts, fire and a falling crate, and checks what that does to
 * their health, their life and their picture. Each test starts from the rabbit that SetUp spawns
 * and leaves alone for half a second. Shoot and Blast call its damage methods directly, so health
 * and pixels are read back at once without running a frame; only the dropped crate needs simulated
 * time to land.
 */
#include "engine/physics/Collider.h"
#include "engine/render/Texture.h"
#include "CreaturesFixture.h"
#include "support/LiveRef.h"

namespace {

using creaturetests::CreaturesFixture;

class LivingDamage : public CreaturesFixture {
protected:
    void SetUp() override {
        CreaturesFixture::SetUp();
        creature = SpawnCreature("Rabbit", {0, 0.3f});
        Seconds(0.5f);
    }
    // The last argument is the shooter's place, here 3 units to the left, so the push goes right.
    void Shoot() { creature->GetDamageFromGun(Middle(*creature), Collider(), Middle(*creature) + glm::vec2(-3, 0.2f)); }
    void Blast() { creature->GetDamageFromTNT(At(*creature) + glm::vec2(-1, 0), Collider()); }
    ka::Collider* Collider() { return creature->GetComponent<ka::Collider>(); }

    testsupport::LiveRef<game::LivingItem> creature = nullptr;
};

// Health is a float of 100 and only the death test turns it into death; immortality spares it.
TEST_F(LivingDamage, TenBulletsOrTwoBlastsKillAndAnImmortalCreatureSurvivesAnyNumberOfBlasts) {
    for (int shot = 1; shot <= 9; ++shot) Shoot();
    EXPECT_FALSE(creature->IsDead());
    // Each bullet takes 10, so nine leave 100 - 90 = 10 and the tenth brings it to zero.
    EXPECT_FLOAT_EQ(creature->Hp(), 10);
    Shoot();
    EXPECT_TRUE(creature->IsDead());
    EXPECT_FALSE(creature->IsHopping());

    game::LivingItem* second = SpawnCreature("Rabbit", {5, 0.3f});
    second->GetDamageFromTNT(At(*second) + glm::vec2(-1, 0), second->GetComponent<ka::Collider>());
    EXPECT_FALSE(second->IsDead()) << "one blast leaves it at 20";
    second->GetDamageFromTNT(At(*second) + glm::vec2(-1, 0), second->GetComponent<ka::Collider>());
    EXPECT_TRUE(second->IsDead());

    game::LivingItem* immortal = SpawnCreature("Rabbit", {-5, 0.3f});
    // The syringe appears far off so that it cannot stick by itself; this call alone injects it.
    immortal->InjectImmortalitySyringe(*Spawn("SyringeImmortality", {30, 5})->GetComponent<game::SyringeItem>());
    for (int blast = 0; blast < 6; ++blast)
        immortal->GetDamageFromTNT(At(*immortal) + glm::vec2(-1, 0), immortal->GetComponent<ka::Collider>());
    EXPECT_FALSE(immortal->IsDead());
    EXPECT_TRUE(immortal->IsHopping());
    // Six blasts of 80 take 100 down to -380.
    EXPECT_LT(immortal->Hp(), -300);
}

TEST_F(LivingDamage, ADeadCreatureStillBleedsBruisesAndBurnsAndItsHealthKeepsFalling) {
    for (int blast = 0; blast < 2; ++blast) Blast();
    ASSERT_TRUE(creature->IsDead());
    const float hp = creature->Hp();
    int changed = Changed(*creature);
    Shoot();
    EXPECT_GT(Changed(*creature), changed) << "a bullet's stain";
    changed = Changed(*creature);
    creature->GetDamageFromFire(Middle(*creature) + glm::vec2(0.15f, 0), Collider());
    EXPECT_GT(Changed(*creature), changed) << "a burn";
    // 10 for the bullet and 5 for the fire, from a health already at 100 - 160 = -60.
    EXPECT_FLOAT_EQ(creature->Hp(), hp - 15);

    // A crate dropped on it bruises it without touching its health.
    changed = Changed(*creature);
    Spawn("Crate", At(*creature) + glm::vec2(0, 3));
    Seconds(1.5f);
    EXPECT_GT(Changed(*creature), changed) << "a bruise";
    EXPECT_FLOAT_EQ(creature->Hp(), hp - 15);
}

// A bullet's stain has a radius of 4 pixels: 16 squared, far wider than a human's.
TEST_F(LivingDamage, ABulletStainsWithinFourPixelsAndPushesTheCreatureAway) {
    // Starts from rest so that the speed read below comes from the bullet.
    BodyOf(*creature).SetVelocity({0, 0});
    Shoot();
    EXPECT_GT(BodyOf(*creature).Velocity().x, 0.5f) << "pushed from the shooter's side";
    EXPECT_GE(Changed(*creature), 20);
    // A disc of radius 4 centred on a pixel covers 49 pixels, its rim included.
    EXPECT_LE(Changed(*creature), 49);
}

}  // namespace
