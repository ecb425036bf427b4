// A stuck syringe is on its own layer, which meets only walls: the barrel that sticks out of a limb
// is no ledge, so a small box dropped on it falls past to the floor.
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "SyringesFixture.h"

namespace {

using syringetests::SyringesFixture;

class StuckSyringe : public SyringesFixture {};

TEST_F(StuckSyringe, ABoxDroppedOnItsBarrelFallsPastItToTheFloor) {
    game::RagdollItem* body = SpawnHuman({0, 0});
    Frames(1);
    const glm::vec2 head = At(*body, "Head");
    game::SyringeItem* syringe = SpawnSyringe("SyringeImmortality", head);  // the barrel sticks out to the left
    ASSERT_NE(syringe, nullptr);
    Frames(2);
    ASSERT_TRUE(syringe->GetComponent<ka::RigidBody>()->Kinematic) << "it went in";
    const glm::vec2 barrel = syringe->GetTransform().Position2D() - glm::vec2(0.15f, 0);

    ka::SceneObject* box = Context().CreateObject("Box");
    box->GetTransform().SetPosition({barrel + glm::vec2(0, 0.6f), 0});
    box->GetTransform().SetLocalScale({0.1f, 0.1f, 1});
    auto* fall = box->AddComponent<ka::RigidBody>();
    box->AddComponent<ka::BoxCollider>();
    Seconds(1.5f);
    EXPECT_LT(box->GetTransform().Position2D().y, barrel.y - 0.4f) << "it came to rest on the barrel";
    EXPECT_LT(glm::distance(syringe->GetTransform().Position2D(), barrel + glm::vec2(0.15f, 0)), 0.1f)
        << "nor did it knock the syringe out of the head";
    EXPECT_NEAR(fall->Velocity().y, 0, 0.5f) << "come to rest below";
}

}  // namespace
