/*
 * Injects syringes into animals and follows what that does to their picture, hopping and life. One
 * test lets a syringe stick and empty itself, two call the Inject methods directly with a spare
 * one, and the last dresses an animal from a pickup. The effects on the picture are painted by
 * routines over many frames, so a check made too early would see a half-painted picture; the waits
 * are therefore derived from the picture's size.
 */
#include <cmath>
#include <vector>

#include "engine/render/Texture.h"
#include "game/syringes/SyringeItem.h"
#include "CreaturesFixture.h"
#include "support/LiveRef.h"

namespace {

using creaturetests::CreaturesFixture;

class LivingInjection : public CreaturesFixture {
protected:
    void SetUp() override {
        CreaturesFixture::SetUp();
        creature = SpawnCreature("Rabbit", {0, 0.3f});
        ka::SceneObject* spare = Spawn("SyringeDeath", {30, 5});
        // One syringe serves all the direct injections: the Inject method called picks the effect,
        // not the template the syringe came from.
        syringe = spare->GetComponent<game::SyringeItem>();
        syringe->Freeze();
    }
    // Transparent pixels count too; a picture of 1200 pixels would make AllPixels wait 20.5
    // seconds.
    int Pixels() const { return creature->Picture()->Width() * creature->Picture()->Height(); }
    // One pixel a frame at most, as routines are resumed once per frame.
    float AllPixels() const { return static_cast<float>(Pixels()) / 60.0f + 0.5f; }

    testsupport::LiveRef<game::LivingItem> creature = nullptr;
    testsupport::LiveRef<game::SyringeItem> syringe = nullptr;
};

TEST_F(LivingInjection, ASyringeSticksInAnAnimalAndInjectsOnceEmptied) {
    testsupport::LiveRef<ka::SceneObject> object = Spawn("SyringeZombie", At(*creature) + glm::vec2(-0.3f, 0.05f));
    testsupport::LiveRef<game::SyringeItem> stuck = object->GetComponent<game::SyringeItem>();
    Frames(2);
    EXPECT_EQ(object->Parent(), &creature->Object());
    // The injection comes only once the syringe is empty, so the wait has to outlast the emptying.
    Seconds(3.2f);
    EXPECT_TRUE(stuck->IsInject());
    EXPECT_EQ(creature->GetInjections().SyringeCount(), 1u);
    EXPECT_EQ(creature->GetInjections().Routines().size(), 1u);
}

TEST_F(LivingInjection, DeathStopsTheHoppingAndRegenerationBringsItBackPixelByPixel) {
    creature->InjectAcidSyringe(*syringe);
    Seconds(AllPixels());
    for (const ka::Color& c : creature->Picture()->GetPixels()) ASSERT_TRUE(Blank(c));
    creature->InjectDeadSyringe(*syringe);
    EXPECT_TRUE(creature->IsDead());
    EXPECT_FALSE(creature->IsHopping());
    // Neither the acid nor the death syringe takes health: this death is a state of its own,
    // unlike one from damage.
    EXPECT_FLOAT_EQ(creature->Hp(), 100);

    creature->InjectRegenerationSyringe(*syringe);
    EXPECT_FALSE(creature->IsDead());
    EXPECT_TRUE(creature->IsHopping());
    Seconds(1);
    // Painted back from the bottom row: a run of restored pixels, then the rest still blank.
    const std::vector<ka::Color> now = creature->Picture()->GetPixels();
    size_t restored = 0;
    while (restored < now.size() && now[restored] == creature->CachedPixels()[restored]) ++restored;
    // One second has 60 frames, so at one pixel a frame about 60 are expected.
    EXPECT_GE(restored, 50u);
    EXPECT_LE(restored, 101u) << "at most one pixel per 0.01 s";
    Seconds(AllPixels());
    EXPECT_EQ(Changed(*creature), 0);
}

TEST_F(LivingInjection, ZombieTintsEveryOpaquePixelWhateverItsColourAndBitesAHoleOfRadiusTen) {
    const ka::Color zombie{0.45f, 0.62f, 0.32f, 1};  // the rabbit's, from its template
    creature->InjectZombieSyringe(*syringe);
    Seconds(AllPixels());
    const std::vector<ka::Color> now = creature->Picture()->GetPixels();
    const int width = creature->Picture()->Width();
    std::vector<glm::ivec2> holes;
    int cast = 0;
    for (size_t i = 0; i < now.size(); ++i) {
        const ka::Color& was = creature->CachedPixels()[i];
        if (Blank(was)) continue;
        if (Blank(now[i])) {
            // Pixels are stored row by row: with a width of 40, index 85 is column 5 of row 2.
            holes.push_back({static_cast<int>(i) % width, static_cast<int>(i) / width});
            continue;
        }
        // The tint goes 60% of the way to the zombie colour: a white pixel's red becomes 1 - 0.6 *
        // 0.55 = 0.67.
        const ka::Color tinted = ka::Color::Lerp(was, zombie, 0.6f);
        const bool isCast = std::abs(now[i].r - tinted.r) < 0.01f && std::abs(now[i].g - tinted.g) < 0.01f &&
                            std::abs(now[i].b - tinted.b) < 0.01f;
        const bool isBlood = now[i].r > 0.3f && now[i].g < 0.1f && now[i].b < 0.1f;
        EXPECT_TRUE(isCast || isBlood) << "pixel " << i;
        cast += isCast ? 1 : 0;
    }
    EXPECT_GT(cast, 0);
    // Two pixels of one round hole of radius 10 are at most its diameter, 20, apart.
    for (const glm::ivec2& a : holes)
        for (const glm::ivec2& b : holes) EXPECT_LE(glm::distance(glm::vec2(a), glm::vec2(b)), 20.0f);
}

TEST_F(LivingInjection, AnOutfitPickupDressesAnAnimal) {
    testsupport::LiveRef<game::LivingItem> dressed = SpawnCreature("SteadyHopper", {6, 0.3f});
    Spawn("OutfitPolice", At(*dressed) + glm::vec2(0, 1.2f));
    Seconds(1);
    EXPECT_EQ(dressed->CurrentClothesType(), game::ClotheType::Police);
    EXPECT_TRUE(dressed->Object().Find("Cap")->ActiveSelf());
}

}  // namespace
