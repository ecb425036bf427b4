/*
 * Checks the lamp, siren, crate and bin through their components and child objects rather than
 * through drawn pixels. Items are spawned over one stretch of ground, switched through the same
 * methods that the game calls, and read back at once or after simulated time. The bin tests share
 * a fixture that holds the bin and its separate lid, since whatever is done to the bin has to
 * reach both. The hinge tests build on that fixture and run it mirrored and unmirrored.
 */
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/scene/Layers.h"
#include "engine/core/scene/Transform.h"
#include "engine/data/StateDump.h"
#include "game/core/EventBus.h"
#include "game/items/BlinkerItem.h"
#include "game/items/LuminosItem.h"
#include "game/items/PrimitiveItem.h"
#include "game/items/RubbishItem.h"
#include "ItemsFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "support/LiveRef.h"

namespace {

using itemtests::ItemsFixture;

// The ground's top is at y = 0, so the height each test adds to this point is the item's height
// above the ground.
constexpr glm::vec2 field{-12, 0};

class SimpleItems : public ItemsFixture {};

TEST_F(SimpleItems, ALampActivatedTwiceIsBackWhereItStartedAndItsLightFollows) {
    auto* lamp = SpawnAs<game::LuminosItem>("Lamp", field + glm::vec2(0, 0.5f));
    ka::SceneObject* flash = lamp->Object().Find("Flash");
    ASSERT_NE(flash, nullptr);
    // IsActive is already true before the first Activate, so it does not tell whether the lamp is
    // lit; the state of the Flash child does.
    EXPECT_TRUE(lamp->IsActive());
    EXPECT_FALSE(flash->ActiveSelf());
    lamp->Activate();
    EXPECT_TRUE(flash->ActiveSelf());
    lamp->Activate();
    EXPECT_FALSE(flash->ActiveSelf());
}

// How far the beam has turned about the vertical axis, in degrees.
float Turn(const ka::SceneObject& beam) {
    // A turn of angle a about y has y = sin(a/2) and w = cos(a/2), so twice the arctangent gives a
    // back: at 90 degrees both are 0.707, atan2 gives 45 and doubling gives 90. The absolute
    // values make q and -q, which are the same rotation, read alike; they also drop the direction,
    // so the result stays within 0 to 180.
    const glm::quat q = beam.GetTransform().LocalRotation();
    return glm::degrees(2 * std::atan2(std::fabs(q.y), std::fabs(q.w)));
}

TEST_F(SimpleItems, ASirenSpinsOnlyWhileOnAndStartsAgainFromRest) {
    testsupport::LiveRef<game::BlinkerItem> siren = SpawnAs<game::BlinkerItem>("Siren", field + glm::vec2(0, 0.25f));
    testsupport::LiveRef<ka::SceneObject> beam = siren->Object().Find("Beam");
    ASSERT_NE(beam, nullptr);
    EXPECT_FALSE(beam->ActiveSelf());

    siren->Activate();
    EXPECT_TRUE(beam->ActiveSelf());
    EXPECT_TRUE(siren->IsSpinning());
    Seconds(0.25f);
    const float quarterIn = Turn(*beam);
    EXPECT_GT(quarterIn, 20);
    EXPECT_LT(quarterIn, 170);
    Seconds(0.5f);
    EXPECT_GT(Turn(*beam), quarterIn) << "the spin goes on towards half a turn";
    // This brings the total to 1.25 s, so a restart lies between this sample and the one at 0.75
    // s.
    Seconds(0.5f);
    EXPECT_LT(Turn(*beam), quarterIn) << "each second the spin starts again from the start";

    siren->Activate();
    EXPECT_FALSE(beam->ActiveSelf());
    EXPECT_FALSE(siren->IsSpinning());
    EXPECT_EQ(Turn(*beam), 0);
    Seconds(0.5f);
    EXPECT_EQ(Turn(*beam), 0);

    siren->Activate();
    Seconds(0.25f);
    // The same quarter second after switching on gives the same angle as the first time, which
    // fails if the spin resumes from an old phase.
    EXPECT_NEAR(Turn(*beam), quarterIn, 1e-3f);
}

// A bin, a plain crate: activation is offered by neither and changes nothing at all.
class InertActivation : public ItemsFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(InertActivation, ChangesNothing) {
    testsupport::LiveRef<game::Item> item = SpawnAs<game::Item>(GetParam(), field + glm::vec2(0, 0.6f));
    // The item must be at rest before the first dump. No frame runs between the two dumps, so a
    // difference can come only from Activate.
    Seconds(1);
    EXPECT_FALSE(item->IsActive());
    const auto before = ka::DumpObject(item->Object());
    item->Activate();
    EXPECT_EQ(ka::DumpObject(item->Object()), before);
}

INSTANTIATE_TEST_SUITE_P(Kinds, InertActivation, ::testing::Values("Crate", "Bin"));

class Bin : public ItemsFixture {
protected:
    void SetUp() override {
        ItemsFixture::SetUp();
        bin = SpawnAs<game::RubbishItem>("Bin", field + glm::vec2(0, 0.5f));
        lid = bin->Object().Find("Lid");
        ASSERT_NE(lid, nullptr);
    }
    testsupport::LiveRef<game::RubbishItem> bin = nullptr;
    testsupport::LiveRef<ka::SceneObject> lid = nullptr;
};

TEST_F(Bin, FlipMirrorsTheBinAndItsLid) {
    const glm::vec3 binScale = bin->GetTransform().LocalScale(), lidScale = lid->GetTransform().LocalScale();
    bin->Flip();
    EXPECT_EQ(bin->GetTransform().LocalScale(), glm::vec3(-binScale.x, binScale.y, binScale.z));
    EXPECT_EQ(lid->GetTransform().LocalScale(), glm::vec3(-lidScale.x, lidScale.y, lidScale.z));
}

TEST_F(Bin, CollisionsOffAndOnMoveBothParts) {
    const int created = bin->Object().Layer();
    bin->Collision();
    // IsCollision reads true while collisions are switched off, that is, while the parts are on
    // the NoCollision layer.
    EXPECT_TRUE(bin->IsCollision());
    const int off = Context().LayerNames().NameToLayer("NoCollision");
    EXPECT_EQ(bin->Object().Layer(), off);
    EXPECT_EQ(lid->Layer(), off);
    bin->Collision();
    EXPECT_EQ(bin->Object().Layer(), created);
    EXPECT_EQ(lid->Layer(), created);
}

TEST_F(Bin, DeleteAnnouncesTheBinThenTheLid) {
    std::vector<ka::SceneObject*> announced;
    // The handler writes to a local vector by reference, so it has to be removed before the test
    // returns.
    const auto id = game::EventBus::Of(Context()).OnDestroySceneObject.Add([&](ka::SceneObject& o) { announced.push_back(&o); });
    ka::SceneObject* object = &bin->Object();
    ka::Ref<ka::SceneObject> lidRef(lid);
    bin->Delete();
    // Delete announces both parts before it returns. The addresses are compared here, ahead of the
    // frame after which the lid is gone.
    EXPECT_EQ(announced, (std::vector<ka::SceneObject*>{object, lid}));
    Frames(1);
    EXPECT_FALSE(lidRef);
    game::EventBus::Of(Context()).OnDestroySceneObject.Remove(id);
}

TEST_F(Bin, ShadowSelectionAndPlacementTreatBothParts) {
    auto* binSprite = bin->GetComponent<ka::SpriteRenderer>();
    auto* lidSprite = lid->GetComponent<ka::SpriteRenderer>();
    // A grey lid shows whether the shadow changes only the alpha: if it wrote a whole white
    // colour, red would go from 0.5 to 1.
    lidSprite->Color = {0.5f, 0.5f, 0.5f, 1};
    bin->OnSpawnShadow();
    for (ka::SceneObject* part : {&bin->Object(), &*lid}) {
        EXPECT_FALSE(part->GetComponent<ka::RigidBody>()->Simulated) << part->Name();
        EXPECT_FALSE(part->GetComponent<ka::Collider>()->Enabled()) << part->Name();
        EXPECT_NEAR(part->GetComponent<ka::SpriteRenderer>()->Color.a, 125.0f / 255.0f, 1e-6f) << part->Name();
    }
    EXPECT_EQ(lidSprite->Color.r, 0.5f) << "the lid keeps its own colour";

    bin->OnSpawn();
    for (ka::SceneObject* part : {&bin->Object(), &*lid}) {
        EXPECT_TRUE(part->GetComponent<ka::RigidBody>()->Simulated) << part->Name();
        EXPECT_TRUE(part->GetComponent<ka::Collider>()->Enabled()) << part->Name();
        EXPECT_EQ(part->GetComponent<ka::SpriteRenderer>()->Color.a, 1) << part->Name();
    }

    bin->OnSelect();
    EXPECT_EQ(binSprite->Color, ka::Color(0, 1, 0, 1));
    EXPECT_EQ(lidSprite->Color, ka::Color(0, 1, 0, 1));
    bin->OnDeselect();
    // Deselecting sets white rather than putting back an earlier colour: the lid that was grey at
    // the start ends up white too.
    EXPECT_EQ(binSprite->Color, ka::Color::White());
    EXPECT_EQ(lidSprite->Color, ka::Color::White());
}

// Mirrored or not, the lid sits on the bin, opens about the back edge and falls shut again.
class BinHinge : public Bin, public ::testing::WithParamInterface<bool> {};

TEST_P(BinHinge, HoldsTheLidOnTheBin) {
    if (GetParam()) bin->Flip();
    Seconds(1);
    const glm::vec2 closed = lid->GetTransform().Position2D() - bin->GetTransform().Position2D();
    EXPECT_NEAR(closed.x, 0, 0.05f);
    EXPECT_NEAR(closed.y, 0.56f, 0.05f);
    // The point is given in the bin's own space so that it follows the flip, and the push lands on
    // the end away from the hinge in both runs.
    const glm::vec2 freeEnd(bin->GetTransform().TransformPoint({0.35f, 0.56f, 0}));
    lid->GetComponent<ka::RigidBody>()->AddImpulseAtPosition({0, 0.6f}, freeEnd);
    Seconds(0.2f);
    // The remainder brings the angle into -180 to 180, so 350 counts as 10 degrees open, and the
    // absolute value lets one range serve both facings.
    const float opened = std::fabs(std::remainder(lid->GetTransform().Angle(), 360.0f));
    EXPECT_GT(opened, 20) << "the lid opens about its hinge";
    EXPECT_LT(opened, 115);
    Seconds(3);
    const glm::vec2 after = lid->GetTransform().Position2D() - bin->GetTransform().Position2D();
    EXPECT_NEAR(glm::distance(after, closed), 0, 0.05f) << "and falls shut again";
}

INSTANTIATE_TEST_SUITE_P(Facings, BinHinge, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Mirrored" : "AsMade"; });

}  // namespace
