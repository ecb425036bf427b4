/*
 * Spawns ragdolls on the yard's floor and checks how they change clothes, first by setting an
 * outfit directly and then by dropping pickups on them. An outfit is a named child object on each
 * limb that is checked, and wearing it means that child is active while the others are hidden. The
 * pickup tests let physics run for a second or two and then check the recorded outfit and whether
 * the pickup still exists.
 */
#include "game/bodies/ClothItem.h"
#include "BodiesFixture.h"
#include "support/LiveRef.h"

namespace {

using bodytests::BodiesFixture;
using game::ClotheType;

class Outfit : public BodiesFixture {
protected:
    // The bare name, without the prefix, is also the name of the outfit's child object on a limb,
    // so one string serves for both the spawn and the check.
    ka::SceneObject* Throw(const std::string& outfit, glm::vec2 at) { return Spawn("Outfit" + outfit, at); }
};

TEST_F(Outfit, WearingAnOutfitShowsItsPicturesOnEveryLimbAndHidesTheRest) {
    game::RagdollItem* body = SpawnHuman({0, 0});
    EXPECT_EQ(body->CurrentClothesType(), ClotheType::None);
    body->SetCloth(ClotheType::Police);
    EXPECT_EQ(body->CurrentClothesType(), ClotheType::Police);
    for (const char* limb : {"Head", "Torso", "BodyCenter", "TopLeg", "TopLeg (1)", "TopArm", "TopArm (1)"}) {
        EXPECT_TRUE(LimbObject(*body, limb).Find("Police")->ActiveSelf()) << limb;
        EXPECT_FALSE(LimbObject(*body, limb).Find("Doctor")->ActiveSelf()) << limb;
    }
    body->SetCloth(ClotheType::Doctor);
    EXPECT_FALSE(LimbObject(*body, "Torso").Find("Police")->ActiveSelf());
    EXPECT_TRUE(LimbObject(*body, "Torso").Find("Doctor")->ActiveSelf());
    // An outfit the body does not have: every outfit hidden, the record unchanged.
    body->SetCloth(ClotheType::None);
    EXPECT_FALSE(LimbObject(*body, "Torso").Find("Doctor")->ActiveSelf());
    EXPECT_EQ(body->CurrentClothesType(), ClotheType::Doctor);
}

TEST_F(Outfit, EveryPickupDressesTheBodyItTouchesAndIsUsedUp) {
    const std::pair<const char*, ClotheType> outfits[] = {
        {"Costume", ClotheType::Costume}, {"Firefighter", ClotheType::Firefighter}, {"Prison", ClotheType::Prison},
        {"Army", ClotheType::Army},       {"Farmer", ClotheType::Farmer},           {"ProtectCostume", ClotheType::ProtectCostume},
        {"Police", ClotheType::Police},   {"Doctor", ClotheType::Doctor}};
    // Bodies stand 3.5 apart, from -14 to 10.5 for the eight outfits, which keeps each pickup over
    // its own human.
    float x = -14;
    for (const auto& [name, type] : outfits) {
        testsupport::LiveRef<game::RagdollItem> body = SpawnHuman({x, 0});
        // Held through a Ref because the pickup is destroyed during the wait; the Ref then tests
        // false.
        ka::Ref<ka::SceneObject> pickup = Throw(name, {x, 2.6f});  // falls on the head
        Seconds(1.5f);
        EXPECT_EQ(body->CurrentClothesType(), type) << name;
        // The pickup lands on the head, so a dressed leg shows that the outfit spread beyond the
        // limb it touched.
        EXPECT_TRUE(LimbObject(*body, "TopLeg").Find(name)->ActiveSelf()) << name << ": the whole body is dressed";
        EXPECT_FALSE(pickup) << name << " is used up";
        x += 3.5f;
    }
}

TEST_F(Outfit, APickupThatMeetsItsOwnOutfitOrAnythingElseStays) {
    testsupport::LiveRef<game::RagdollItem> body = SpawnHuman({0, 0});
    // Dressed before the pickup falls, so the contact finds the same outfit already worn.
    body->SetCloth(ClotheType::Army);
    ka::Ref<ka::SceneObject> same = Throw("Army", {0, 2.6f});
    // The other two pickups fall 4 units to either side of the human, one onto bare floor and one
    // onto the bat.
    ka::Ref<ka::SceneObject> onFloor = Throw("Police", {4, 0.6f});
    Spawn("Bat", {-4, 0.2f});
    ka::Ref<ka::SceneObject> onBat = Throw("Doctor", {-4, 1});
    Seconds(2);
    EXPECT_TRUE(same);
    EXPECT_TRUE(onFloor);
    EXPECT_TRUE(onBat);
    // Neither Police nor Doctor may have reached the body from where it lies.
    EXPECT_EQ(body->CurrentClothesType(), ClotheType::Army);
}

}  // namespace
