#include <string>
#include <vector>

#include "engine/core/reflection/LoadError.h"
#include "engine/data/Template.h"
#include "engine/render/Texture.h"
#include "game/bodies/RagdollRobotItem.h"
#include "game/weapons/GunArmsItem.h"
#include "BodiesFixture.h"
#include "support/LiveRef.h"

namespace {

using bodytests::BodiesFixture;
using game::Muscle;
using game::RagdollItem;

class Robot : public BodiesFixture {
protected:
    RagdollItem* SpawnRobot(glm::vec2 feet) {
        RagdollItem* body = SpawnHuman(feet, "Robot");
        EXPECT_NE(dynamic_cast<game::RagdollRobotItem*>(body), nullptr);
        return body;
    }
    static glm::vec2 CentreOf(const Muscle& limb) { return limb.Body->GetTransform().Position2D(); }
    static void Shoot(RagdollItem& body, const Muscle& limb) {
        body.GetDamageFromGun(CentreOf(limb), limb.Collider.Get(), CentreOf(limb) - glm::vec2(5, 0));
    }
    // The four ways a limb's picture is hurt where it stands, each at the limb's centre but the
    // blast, which comes from three units above and paints where its ray meets the limb.
    enum class Hurt { Bullet, Bruise, Burn, Blast };
    static void Apply(Hurt hurt, RagdollItem& body, const Muscle& limb) {
        switch (hurt) {
            case Hurt::Bullet: Shoot(body, limb); break;
            case Hurt::Bruise: body.GetForce(limb.Collider.Get(), CentreOf(limb)); break;
            case Hurt::Burn: body.GetDamageFromFire(CentreOf(limb), limb.Collider.Get()); break;
            case Hurt::Blast: body.GetDamageFromTNT(CentreOf(limb) + glm::vec2(0, 3), limb.Collider.Get()); break;
        }
    }
    static std::vector<ka::Color> Pixels(RagdollItem& body, const Muscle& limb) { return body.PictureOf(limb)->GetPixels(); }
    // Pixels that differ from `before`: all of them, or only those cut out (fully transparent).
    static int Changed(const std::vector<ka::Color>& before, const std::vector<ka::Color>& now, bool cutOnly = false) {
        int changed = 0;
        for (size_t i = 0; i < now.size(); ++i)
            changed += now[i] != before[i] && (!cutOnly || now[i] == ka::Color::Clear());
        return changed;
    }
};

TEST_F(Robot, AFreshRobotDiesOnTheFiftiethBulletOrHundredthFlameWhereverItIsHit) {
    struct Case {
        Robot::Hurt hurt;
        int fatal;  // the call that kills
    };
    float x = -9;
    for (const Case c : {Case{Hurt::Bullet, 50}, Case{Hurt::Burn, 100}}) {
        for (const char* limbName : {"Head", "TopLeg", "Torso"}) {
            RagdollItem* body = SpawnRobot({x, 0});
            x += 3;
            const Muscle& limb = Limb(*body, limbName);
            for (int i = 1; i < c.fatal; ++i) Apply(c.hurt, *body, limb);
            EXPECT_EQ(body->Hp(), 100 - (c.fatal - 1) * (100 / c.fatal)) << limbName;
            EXPECT_FALSE(body->IsDead()) << limbName << ": a shot at the head costs what any shot costs";
            Apply(c.hurt, *body, limb);
            EXPECT_TRUE(body->IsDead()) << limbName << " after " << c.fatal;
            for (const Muscle& m : body->Muscles()) EXPECT_EQ(m.Force, 0);
        }
    }
}

TEST_F(Robot, ABlastOrLosingTheHeadKillsAtOnceLosingAnArmDoesNot) {
    RagdollItem* blasted = SpawnRobot({-4, 0});
    const Muscle& chest = Limb(*blasted, "Torso");
    blasted->GetDamageFromTNT(CentreOf(chest) + glm::vec2(0, 3), chest.Collider.Get());
    EXPECT_TRUE(blasted->IsDead());
    EXPECT_EQ(blasted->Hp(), 100) << "a blast leaves health alone";

    testsupport::LiveRef<RagdollItem> headless = SpawnRobot({0, 0});
    const Muscle& head = Limb(*headless, "Head");
    const std::vector<ka::Color> torsoBefore = Pixels(*headless, Limb(*headless, "Torso"));
    head.Hinge->Destroy();
    Frames(2);
    EXPECT_TRUE(head.IsTurnOff);
    EXPECT_TRUE(headless->IsDead());
    EXPECT_GT(Changed(head.CachedPixels, Pixels(*headless, head)), 0) << "the stump on the head";
    EXPECT_GT(Changed(torsoBefore, Pixels(*headless, Limb(*headless, "Torso"))), 0) << "the stump on the neck";

    testsupport::LiveRef<RagdollItem> oneArmed = SpawnRobot({4, 0});
    Limb(*oneArmed, "LowArm").Hinge->Destroy();
    Frames(2);
    EXPECT_TRUE(Limb(*oneArmed, "LowArm").IsTurnOff);
    EXPECT_FALSE(oneArmed->IsDead());
}

// Metal shows its wounds on every pixel that is drawn at all, also on see-through ones, where flesh
// bleeds only on opaque pixels. The head is made see-through (alpha 0.25) before each hurt.
TEST_F(Robot, EveryHurtPaintsSeeThroughPixelsOfARobotAndNoneOfAHuman) {
    float x = -10;
    for (const Hurt hurt : {Hurt::Bullet, Hurt::Bruise, Hurt::Burn, Hurt::Blast}) {
        for (const char* kind : {"Robot", "Human"}) {
            RagdollItem* body = SpawnHuman({x, 0}, kind);
            x += 2.5f;
            const Muscle& head = Limb(*body, "Head");
            std::vector<ka::Color> seeThrough = Pixels(*body, head);
            for (ka::Color& c : seeThrough)
                if (c != ka::Color::Clear()) c.a = 0.25f;
            body->PictureOf(head)->SetPixels(seeThrough);
            body->PictureOf(head)->Apply();
            seeThrough = Pixels(*body, head);  // as the picture keeps them

            Apply(hurt, *body, head);
            // A bullet hole cuts whatever it strikes; only paint counts here.
            const int painted = Changed(seeThrough, Pixels(*body, head)) - Changed(seeThrough, Pixels(*body, head), true);
            if (std::string(kind) == "Robot") {
                EXPECT_GT(painted, 0) << kind << " hurt " << static_cast<int>(hurt);
            } else {
                EXPECT_EQ(painted, 0) << kind << " hurt " << static_cast<int>(hurt);
            }
        }
    }
}

// Thirty bullets at one point: a robot loses the one pixel struck, a human a few around it. A blast
// punches a pinhole of radius 1 in a ring of radius 3 into a robot (at most the 29 pixels of that
// disc change), where it cuts a hole of radius 4 into a human.
TEST_F(Robot, ABulletHoleInARobotIsTheStruckPixelAloneAndABlastARingOfThree) {
    struct Case {
        const char* kind;
        bool robot;
    };
    float x = -4;
    for (const Case c : {Case{"Robot", true}, Case{"Human", false}}) {
        RagdollItem* body = SpawnHuman({x, 0}, c.kind);
        x += 4;
        const Muscle& torso = Limb(*body, "Torso");
        for (int i = 0; i < 30; ++i) Shoot(*body, torso);
        const int holes = Changed(torso.CachedPixels, Pixels(*body, torso), true);
        if (c.robot) {
            EXPECT_EQ(holes, 1) << c.kind;
        } else {
            EXPECT_GT(holes, 1) << c.kind;
        }

        const Muscle& head = Limb(*body, "Head");
        Apply(Hurt::Blast, *body, head);
        const int blasted = Changed(head.CachedPixels, Pixels(*body, head));
        const int cut = Changed(head.CachedPixels, Pixels(*body, head), true);
        EXPECT_GT(blasted, 0) << c.kind;
        if (c.robot) {
            EXPECT_LE(blasted, 29) << c.kind;
            EXPECT_LE(cut, 5) << c.kind << ": a pinhole of radius 1";
        } else {
            EXPECT_GT(cut, 5) << c.kind;
        }
    }
}

// The robot's own object stays where it was spawned while its limbs go wherever they are flung:
// the map's limits still go by the limbs.
TEST_F(Robot, TheCameraFollowsTheRobotsOwnObjectButItIsDeletedWhenItsLimbsArePastTheMap) {
    testsupport::LiveRef<RagdollItem> robot = SpawnRobot({-2, 0});
    RagdollItem* human = SpawnHuman({2, 0});
    EXPECT_EQ(robot->CameraFollow(), &robot->Object());
    EXPECT_EQ(human->CameraFollow(), &LimbObject(*human, "Torso"));

    const ka::Ref<ka::SceneObject> object = &robot->Object();
    for (const Muscle& limb : robot->Muscles()) limb.Body->SetPosition(limb.Body->Position() + glm::vec2(0, -150));
    Frames(2);
    EXPECT_FALSE(object) << "deleted";
}

TEST_F(Robot, ItStandsHalfAMinuteAndHoldsAndDropsABatLikeAHuman) {
    testsupport::LiveRef<RagdollItem> body = SpawnRobot({0, 0});
    testsupport::LiveRef<game::GunArmsItem> bat = Spawn("Bat", {0.9f, 0.1f})->GetComponent<game::GunArmsItem>();
    for (int second = 0; second < 30; ++second) {
        Seconds(1);
        ASSERT_GT(At(*body, "Head").y, At(*body, "BodyCenter").y + 0.6f) << "at " << second << " s";
    }
    EXPECT_NEAR(At(*body, "BodyCenter").x, 0, 0.3f) << "it stands where it was put";

    body->Activate();
    ASSERT_EQ(body->ClaimedGun(), bat);
    EXPECT_EQ(bat->Object().Parent(), LimbObject(*body, "LowArm").Find("Hold"));
    body->Activate();
    EXPECT_EQ(body->ClaimedGun(), nullptr);
    EXPECT_EQ(bat->Object().Tag(), "Gun");
}

// The human's clips drive the robot's legs: they name the RagdollItem it is.
TEST_F(Robot, ItWalksAlongAndSitsDownByTheHumansPoses) {
    auto run = [](RagdollItem& body, const char* command) {
        for (const auto& c : body.AdditionalCommand())
            if (c->UIName() == command) c->Execute();
    };
    testsupport::LiveRef<RagdollItem> walker = SpawnRobot({-8, 0});
    testsupport::LiveRef<RagdollItem> sitter = SpawnRobot({6, 0});
    Seconds(1);
    const float start = At(*walker, "BodyCenter").x;
    const float standing = At(*sitter, "BodyCenter").y;
    run(*walker, "Walk Animation");
    run(*sitter, "Sit Animation");
    for (int i = 0; i < 40; ++i) {
        Seconds(0.1f);
        ASSERT_GT(At(*walker, "Head").y, At(*walker, "BodyCenter").y + 0.4f) << "fell over while walking";
    }
    EXPECT_GE(At(*walker, "BodyCenter").x - start, 1.5f) << "four seconds of walking";
    EXPECT_LT(At(*sitter, "BodyCenter").y, standing - 0.25f) << "seated";
    EXPECT_GT(At(*sitter, "Head").y, At(*sitter, "BodyCenter").y + 0.4f) << "upright from the hips";
}

TEST_F(Robot, AnOutfitThrownOnItsHeadDressesTheWholeRobot) {
    testsupport::LiveRef<RagdollItem> body = SpawnRobot({0, 0});
    ka::Ref<ka::SceneObject> pickup = Spawn("OutfitPolice", {0, 2.6f});
    Seconds(1.5f);
    EXPECT_EQ(body->CurrentClothesType(), game::ClotheType::Police);
    EXPECT_TRUE(LimbObject(*body, "TopLeg").Find("Police")->ActiveSelf());
    EXPECT_FALSE(pickup) << "used up";
}

TEST_F(Robot, ARobotLimbThatReportsToAHumanBodyIsRefusedAtLoad) {
    try {
        ka::TemplateLibrary::Of(Context()).Get("RobotBoneOnHuman");
        ADD_FAILURE() << "taken";
    } catch (const ka::LoadError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("templates/RobotBoneOnHuman.json"), std::string::npos) << message;
        EXPECT_NE(message.find("_ragdoll"), std::string::npos) << message;
        EXPECT_NE(message.find("not a RagdollRobotItem"), std::string::npos) << message;
    }
}

}  // namespace
