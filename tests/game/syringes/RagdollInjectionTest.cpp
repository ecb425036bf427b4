/*
 * Injects a standing human by calling the body's Inject methods directly, with no needle entering
 * a limb, and checks what each effect does to life, muscle forces and limb pictures. Painting
 * effects run as routines over time, so a test injects, lets a number of pauses pass, then reads
 * the pixels and compares them with CachedPixels, each limb's picture as it was before. The order
 * of injections matters: immortality has to precede death, and a later painting effect replaces
 * the one in progress.
 */
#include <cmath>
#include <vector>

#include "engine/render/Texture.h"
#include "SyringesFixture.h"
#include "support/LiveRef.h"

namespace {

using syringetests::SyringesFixture;

// The time one routine step is taken to last, so a wait of 20 * pause is one second, or about 20
// pixels on each limb.
constexpr float pause = 0.05f;

class RagdollInjection : public SyringesFixture {
protected:
    void SetUp() override {
        SyringesFixture::SetUp();
        body = SpawnHuman({0, 0});
        syringe = Spare();
    }
    ka::Texture& Picture(const char* limb) { return *body->PictureOf(Limb(*body, limb)); }
    // Pixels that were transparent from the start are subtracted too, so the sum reaches 0 exactly
    // when every limb is blank.
    int OpaqueLeft() {
        int count = 0;
        for (const game::Muscle& limb : body->Muscles())
            count += PixelCount(*body->PictureOf(limb)) - BlankPixels(*body->PictureOf(limb));
        return count;
    }

    testsupport::LiveRef<game::RagdollItem> body = nullptr;
    testsupport::LiveRef<game::SyringeItem> syringe = nullptr;
};

TEST_F(RagdollInjection, DeathKillsUnlessImmortalAndImmortalityStillTakesTheOthers) {
    body->InjectImmortalitySyringe(*syringe);
    body->InjectDeadSyringe(*syringe);
    EXPECT_FALSE(body->IsDead());
    EXPECT_GT(Limb(*body, "Torso").Force, 0);
    body->InjectZombieSyringe(*syringe);
    EXPECT_EQ(body->GetInjections().Routines().size(), body->Muscles().size());
    // One syringe object serves all three calls, so injections are counted, not syringes, and the
    // death that immortality refused counts as well.
    EXPECT_EQ(body->GetInjections().SyringeCount(), 3u);

    game::RagdollItem* mortal = SpawnHuman({4, 0});
    mortal->InjectDeadSyringe(*syringe);
    EXPECT_TRUE(mortal->IsDead());
    EXPECT_EQ(mortal->Hp(), 100) << "death by syringe leaves the health alone";
    for (const game::Muscle& limb : mortal->Muscles()) EXPECT_EQ(limb.Force, 0);
}

// One pixel per pause, row by row from the bottom, on every limb at once.
TEST_F(RagdollInjection, AcidClearsEachLimbPixelByPixelFromTheBottomRow) {
    ka::Texture& torso = Picture("Torso");
    body->InjectAcidSyringe(*syringe);
    Seconds(20 * pause);
    const std::vector<ka::Color> now = torso.GetPixels();
    // Counts the unbroken run of blank pixels from index 0, the start of the bottom row; a gap in
    // the clearing would end it early.
    size_t cleared = 0;
    while (cleared < now.size() && Blank(now[cleared])) ++cleared;
    EXPECT_GE(cleared, 12u);
    EXPECT_LE(cleared, 22u);
    // The pixel at index cleared ended the run and is not compared; with 20 cleared, the check
    // starts at 21.
    for (size_t i = cleared + 1; i < now.size(); ++i)
        EXPECT_EQ(now[i].a, Limb(*body, "Torso").CachedPixels[i].a) << "pixel " << i << " cleared out of turn";

    Seconds(LongestRoutine(*body, pause));
    EXPECT_EQ(OpaqueLeft(), 0);
    EXPECT_FALSE(body->IsDead()) << "acid leaves life and strength alone";
    EXPECT_NE(Limb(*body, "Torso").Collider.Get(), nullptr);
}

TEST_F(RagdollInjection, ZombieCastsBluelessPixelsHalfwayAndBitesAHoleRingedWithBlood) {
    const ka::Color zombie{0.45f, 0.62f, 0.32f, 1};  // the human's, from its template
    const float threshold = 168.0f / 255.0f;
    body->InjectZombieSyringe(*syringe);
    Seconds(LongestRoutine(*body, pause));
    int holes = 0, blood = 0, cast = 0;
    for (const game::Muscle& limb : body->Muscles()) {
        const std::vector<ka::Color> now = body->PictureOf(limb)->GetPixels();
        for (size_t i = 0; i < now.size(); ++i) {
            const ka::Color& was = limb.CachedPixels[i];
            // Skipped before holes are counted, or the transparent surround of a limb would pass
            // for bites.
            if (Blank(was)) {
                EXPECT_TRUE(Blank(now[i]));
                continue;
            }
            if (Blank(now[i])) {
                ++holes;
                continue;
            }
            const ka::Color half = ka::Color::Lerp(was, zombie, 0.5f);
            const bool isCast = std::abs(now[i].r - half.r) < 0.01f && std::abs(now[i].g - half.g) < 0.01f &&
                                std::abs(now[i].b - half.b) < 0.01f;
            // A cast pixel cannot pass for blood: half of the zombie colour alone gives it at
            // least 0.31 green.
            const bool isBlood = now[i].r > 0.3f && now[i].g < 0.1f && now[i].b < 0.1f;
            if (was.a > 0.3f && was.b <= threshold) {
                EXPECT_TRUE(isCast || isBlood) << "pixel " << i;
            } else if (!isBlood) {
                // Reached by faint pixels too, those with alpha of 0.3 or less, which must also
                // stay exactly as they were.
                EXPECT_EQ(now[i], was) << "pixel " << i << " has too much blue to be cast";
            }
            cast += isCast ? 1 : 0;
            blood += isBlood ? 1 : 0;
        }
    }
    EXPECT_GT(cast, 100);
    EXPECT_GT(holes, 0);
    EXPECT_GT(blood, 0) << "the hole is ringed with blood";
    // A disc of radius 3 covers 29 pixels (7 + 2*5 + 2*5 + 2*1 by rows), so this allows one hole
    // per limb at most.
    EXPECT_LE(holes, 29 * static_cast<int>(body->Muscles().size())) << "each hole has a radius of 3";
}

// A later regeneration, acid or zombie cuts the routines before it short; what they painted stays.
TEST_F(RagdollInjection, ALaterRoutineStopsTheEarlierOneWherePaintedPixelsStay) {
    body->InjectAcidSyringe(*syringe);
    Seconds(30 * pause);
    // Taken before the zombie starts; its bite can only add blank pixels, hence at least this many
    // afterwards.
    const int cleared = BlankPixels(Picture("Torso"));
    body->InjectZombieSyringe(*syringe);
    Seconds(LongestRoutine(*body, pause));
    EXPECT_GE(BlankPixels(Picture("Torso")), cleared) << "cleared pixels are blank: the zombie passes them by";
    EXPECT_LT(BlankPixels(Picture("Torso")), PixelCount(Picture("Torso"))) << "the acid stopped";

    body->InjectZombieSyringe(*syringe);
    Seconds(10 * pause);
    body->InjectAcidSyringe(*syringe);
    // Had the interrupted zombie's routines been kept, there would be two for each muscle.
    EXPECT_EQ(body->GetInjections().Routines().size(), body->Muscles().size()) << "only the acid's routines are kept";
    Seconds(LongestRoutine(*body, pause));
    EXPECT_EQ(OpaqueLeft(), 0);
}

TEST_F(RagdollInjection, RegenerationRaisesTheDeadAndRepaintsEveryPixelButLeavesSeveredLimbsApart) {
    const game::Muscle& arm = Limb(*body, "LowArm");
    arm.Hinge->Destroy();
    Frames(2);
    ASSERT_TRUE(arm.IsTurnOff);
    body->InjectAcidSyringe(*syringe);
    body->InjectDeadSyringe(*syringe);
    // Death by syringe and acid leave the health alone, so the shot is there to give the health
    // check below something to restore.
    body->GetDamageFromGun(At(*body, "Torso"), Limb(*body, "Torso").Collider.Get(), At(*body, "Torso") - glm::vec2(3, 0));
    Seconds(40 * pause);
    ASSERT_TRUE(body->IsDead());

    body->InjectRegenerationSyringe(*syringe);
    EXPECT_FALSE(body->IsDead());
    EXPECT_EQ(body->Hp(), 100);
    EXPECT_EQ(Limb(*body, "Torso").Force, 30) << "strengths come back from the body's start values";
    Seconds(5 * pause);
    EXPECT_LT(BlankPixels(Picture("Head")), PixelCount(Picture("Head"))) << "painted back from the bottom row";
    Seconds(LongestRoutine(*body, pause));
    // Covers the severed arm as well: it is repainted like the others, though not joined again.
    for (const game::Muscle& limb : body->Muscles())
        EXPECT_EQ(body->PictureOf(limb)->GetPixels(), limb.CachedPixels) << limb.Body->Object().Name();
    EXPECT_TRUE(arm.IsTurnOff);
    EXPECT_EQ(arm.Hinge.Get(), nullptr) << "a severed limb stays apart";
}

}  // namespace
