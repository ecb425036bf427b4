/*
 * Checks that collider shapes keep up with the transform's scale, the collider's own size and
 * offset, and the body they belong to. Each changed scale or size is read back only after a frame
 * has run, through overlap points or world bounds. The last test takes its body and box from a
 * JSON template on disk instead of building them in code.
 */
#include "PhysicsFixture.h"

#include <filesystem>
#include <fstream>

#include "engine/core/assets/AssetRoots.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/internal/Body.h"
#include "engine/physics/internal/Shapes.h"

namespace ka {
namespace {

void ExpectBounds(const Collider& c, glm::vec2 min, glm::vec2 max) {
    const Bounds2D b = c.Bounds();
    EXPECT_NEAR(b.Min.x, min.x, 0.02f);
    EXPECT_NEAR(b.Min.y, min.y, 0.02f);
    EXPECT_NEAR(b.Max.x, max.x, 0.02f);
    EXPECT_NEAR(b.Max.y, max.y, 0.02f);
}

TEST_F(PhysicsTest, MirroredPolygonFacesTheOtherWay) {
    SceneObject* o = engine.CreateObject("Wedge");
    auto* wedge = o->AddComponent<PolygonCollider>();
    wedge->Points = {{0, 0}, {2, 0}, {0, 1}};  // the tall side on the left
    // The slanted side is 1 high at x = 0 and 0 at x = 2. At x = 0.2 it stands at 0.9, above the
    // point's 0.7; at x = 1.6 only at 0.2, below it.
    EXPECT_TRUE(wedge->OverlapPoint({0.2f, 0.7f}));
    EXPECT_FALSE(wedge->OverlapPoint({1.6f, 0.7f}));

    // Mirroring also turns the corners from counter-clockwise to clockwise order, and the shape
    // must still come out solid.
    o->GetTransform().SetLocalScale({-1, 1, 1});
    Run(1);
    EXPECT_TRUE(wedge->OverlapPoint({-0.2f, 0.7f}));
    EXPECT_FALSE(wedge->OverlapPoint({0.2f, 0.7f}));
    EXPECT_EQ(Physics(engine).OverlapPoint({-1.2f, 0.3f}), wedge);
    ExpectBounds(*wedge, {-2, 0}, {0, 1});
}

TEST_F(PhysicsTest, ScaleRebuildsShapesOfBodyAndChildren) {
    SceneObject* body = Box("Body", {0, 0}, {1, 1}, true);
    body->GetComponent<RigidBody>()->Simulated = true;
    SceneObject* arm = engine.CreateObject("Arm", body);
    arm->GetTransform().SetLocalPosition({1, 0, 0});
    auto* capsule = arm->AddComponent<CapsuleCollider>();
    capsule->Size = {0.5f, 1};
    world.SetMode(SimulationMode::Script);
    Run(1);
    ASSERT_EQ(capsule->AttachedRigidBody(), body->GetComponent<RigidBody>());
    EXPECT_EQ(capsule->Internal().fixtures.front()->GetBody(), body->GetComponent<RigidBody>()->Internal().box2d) << "one body";
    ExpectBounds(*capsule, {0.75f, -0.5f}, {1.25f, 0.5f});

    // The parent's scale moves the child as well as stretching it: the capsule's centre goes from
    // x = 1 to 2 and its width from 0.5 to 1, hence 1.5 to 2.5.
    body->GetTransform().SetLocalScale({2, 3, 1});
    Run(1);
    ExpectBounds(*body->GetComponent<Collider>(), {-1, -1.5f}, {1, 1.5f});
    ExpectBounds(*capsule, {1.5f, -1.5f}, {2.5f, 1.5f});
    EXPECT_NEAR(body->GetComponent<RigidBody>()->GetMass(), 1, 1e-5f) << "mass is set, not grown with size";

    body->GetComponent<BoxCollider>()->Size = {0.5f, 0.5f};
    Run(1);
    ExpectBounds(*body->GetComponent<Collider>(), {-0.5f, -0.75f}, {0.5f, 0.75f});
}

TEST_F(PhysicsTest, ColliderInATemplateLoadsAndSimulates) {
    const auto dir = std::filesystem::temp_directory_path() / "ka_physics_templates";
    std::filesystem::create_directories(dir / "templates");
    // The unnamed stream closes at the end of this statement, so the file is complete before
    // anything loads it.
    std::ofstream(dir / "templates" / "PhysCrate.json") << R"({"name":"PhysCrate","components":[
        {"type":"RigidBody","Mass":3,"GravityScale":2},
        {"type":"BoxCollider","Size":[1,0.5],"Friction":0.8,"Offset":[0,0.25]}]})";
    engine.Assets().AddOverlay(dir);
    Floor();
    SceneObject* crate = Instantiate(engine, "PhysCrate", {0, 3});
    ASSERT_NE(crate, nullptr);
    auto* box = crate->GetComponent<BoxCollider>();
    EXPECT_EQ(box->Size, glm::vec2(1, 0.5f));
    EXPECT_NEAR(crate->GetComponent<RigidBody>()->GetMass(), 3, 1e-5f);
    Run(10);
    // Ten steps make 0.2 seconds, whose square is the 0.04. The fall is about 0.39; plain gravity
    // would give half that and miss by more than the tolerance.
    EXPECT_NEAR(crate->GetTransform().Position().y, 3 - 0.5f * 2 * 9.81f * 0.04f, 0.1f) << "twice the gravity";
    Run(200);
    EXPECT_NEAR(crate->GetTransform().Position().y, 0, 0.02f) << "the offset box rests on the floor";
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ka
