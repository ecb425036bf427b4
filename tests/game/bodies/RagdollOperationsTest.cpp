/*
 * Applies the editing commands to a body (poses, flip, collision, resize, freeze, shadow, tint and
 * delete) and checks that they reach the limbs as well as the body's own object. Most effects are
 * read straight after the call; frames run only where falling, turning or standing is the point.
 * Several commands are toggles, so the same call is made again to check the way back.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/scene/Layers.h"
#include "game/core/EventBus.h"
#include "BodiesFixture.h"
#include "support/LiveRef.h"

namespace {

using bodytests::BodiesFixture;

class Operations : public BodiesFixture {
protected:
    // Returns copies in limb order, so the scales before and after a command can be compared as
    // whole lists.
    static std::vector<glm::vec3> Scales(const game::RagdollItem& body) {
        std::vector<glm::vec3> scales;
        for (const game::Muscle& limb : body.Muscles()) scales.push_back(limb.Body->GetTransform().LocalScale());
        return scales;
    }
    static ka::Animator& AnimatorOf(game::RagdollItem& body) { return *body.GetComponent<ka::Animator>(); }
    // The hold point is a child of the lower arm, so its local scale and angle are relative to
    // that arm.
    static ka::Transform& Hold(const game::RagdollItem& body) { return LimbObject(body, "LowArm").Find("Hold")->GetTransform(); }
};

TEST_F(Operations, TheMenuListsStopSitAndWalkAndTheyCrossFadeTheBodysPose) {
    game::RagdollItem* body = SpawnHuman({0, 0});
    std::vector<std::string> names;
    for (const auto& command : body->AdditionalCommand()) {
        names.push_back(command->UIName());
        EXPECT_FALSE(command->IsSliderCommand());
        EXPECT_EQ(command->Value(), 0);
    }
    // The order matters as much as the names, because the tests here pick commands by index: 0
    // stops, 1 sits, 2 walks.
    ASSERT_EQ(names, (std::vector<std::string>{"Stop Animation", "Sit Animation", "Walk Animation"}));
    const auto& commands = body->AdditionalCommand();
    commands[2]->Execute();
    EXPECT_TRUE(AnimatorOf(*body).IsInState("Walk"));
    commands[2]->Execute();
    EXPECT_TRUE(AnimatorOf(*body).IsInState("Walk")) << "pressed again, the same state";
    commands[1]->Execute();
    EXPECT_TRUE(AnimatorOf(*body).IsInState("SitRight"));
    commands[0]->Execute();
    EXPECT_TRUE(AnimatorOf(*body).IsInState("Idle"));
}

TEST_F(Operations, FlippingASeatedBodySitsItTheOtherWayAndLeavesOtherPosesAlone) {
    game::RagdollItem* body = SpawnHuman({0, 0});
    const auto& commands = body->AdditionalCommand();
    commands[1]->Execute();
    body->Flip();
    EXPECT_LT(body->FlipX(), 0);
    // The sitting pose has a version for each side, so the flip itself must switch it without the
    // command being pressed again.
    EXPECT_TRUE(AnimatorOf(*body).IsInState("SitLeft"));
    commands[1]->Execute();
    EXPECT_TRUE(AnimatorOf(*body).IsInState("SitLeft")) << "sit follows the facing";
    commands[2]->Execute();
    body->Flip();
    EXPECT_TRUE(AnimatorOf(*body).IsInState("Walk"));
    commands[0]->Execute();
    body->Flip();
    EXPECT_TRUE(AnimatorOf(*body).IsInState("Idle"));
}

TEST_F(Operations, TwoFlipsRestoreEveryLimbAndKeepTheHoldPointTurnedDown) {
    testsupport::LiveRef<game::RagdollItem> body = SpawnHuman({0, 0});
    const std::vector<glm::vec3> start = Scales(*body);
    body->Flip();
    // A flip mirrors each limb by making its own x scale negative.
    for (const game::Muscle& limb : body->Muscles()) EXPECT_LT(limb.Body->GetTransform().LocalScale().x, 0);
    EXPECT_LT(Hold(*body).LocalScale().x, 0);
    body->Flip();
    EXPECT_EQ(Scales(*body), start);
    EXPECT_GT(Hold(*body).LocalScale().x, 0);
    // The angle may be stored as -90 or 270; adding 90 and folding by 360 gives 0 for both.
    EXPECT_NEAR(std::remainder(Hold(*body).LocalAngle() + 90, 360.0f), 0, 1e-3f);
    Seconds(2);
    EXPECT_EQ(SeveredLimbs(*body), 0);
    EXPECT_GT(At(*body, "Head").y, At(*body, "BodyCenter").y + 0.5f) << "a flipped body stands as well";
}

TEST_F(Operations, CollisionsToggleEveryLimbsLayerAndBack) {
    game::RagdollItem* body = SpawnHuman({0, 0});
    const int own = body->Object().Layer();
    const int none = Context().LayerNames().NameToLayer("NoCollision");
    // Three presses in a row: the first takes the limbs off their own layer, the second puts them
    // back, and the third shows that the toggle still works after a full round.
    for (const int expected : {none, own, none}) {
        body->Collision();
        for (const game::Muscle& limb : body->Muscles()) EXPECT_EQ(limb.Body->Object().Layer(), expected);
        // IsCollision is true while collisions are switched off, that is, while the limbs are on
        // the "NoCollision" layer.
        EXPECT_EQ(body->IsCollision(), expected == none);
    }
}

TEST_F(Operations, ResizingScalesEveryLimbAndCancellingKeepsTheFacing) {
    game::RagdollItem* body = SpawnHuman({0, 0});
    body->Flip();
    body->StartResize();
    body->Resize(1.5f);
    // The body was flipped first, so a size of 1.5 must give an x scale of -1.5. Converting to two
    // components leaves z out of the comparison.
    for (const glm::vec3& s : Scales(*body)) EXPECT_EQ(glm::vec2(s), glm::vec2(-1.5f, 1.5f));
    body->CancelResize();
    // Cancelling returns to size 1 but keeps the minus sign, so the body does not turn round.
    for (const glm::vec3& s : Scales(*body)) EXPECT_EQ(glm::vec2(s), glm::vec2(-1, 1));
    EXPECT_EQ(body->DefaultScale(), 1);
}

TEST_F(Operations, AFrozenBodyKeepsItsLimbsInPlaceButStillTurnsThemTowardTheirTargets) {
    testsupport::LiveRef<game::RagdollItem> body = SpawnHuman({0, 3});
    Frames(3);
    body->Freeze();
    EXPECT_TRUE(body->IsFreeze());
    const glm::vec2 head = At(*body, "Head");
    body->Muscles()[0].TargetRotation = 40;  // the hips
    Seconds(1);
    EXPECT_LT(glm::distance(At(*body, "Head"), head), 0.05f) << "pinned in mid-air";
    // The hips do not get all the way to 40, since the limbs hinged to them are held in place;
    // more than 10 is enough to show that the balance step still runs.
    EXPECT_GT(Limb(*body, "BodyCenter").Body->Rotation(), 10) << "turned toward 40 against the pinned limbs around it";
    body->Freeze();
    Seconds(1);
    // The body was spawned three units up, so it has room to drop by more than one unit.
    EXPECT_LT(At(*body, "Head").y, head.y - 1) << "unfrozen, it falls";
}

TEST_F(Operations, TheShadowAndTheTintActOnEveryLimb) {
    game::RagdollItem* body = SpawnHuman({0, 0});
    body->OnSpawnShadow();
    for (const game::Muscle& limb : body->Muscles()) {
        EXPECT_FALSE(limb.Body->Simulated);
        EXPECT_FALSE(limb.Collider->Enabled());
        EXPECT_NEAR(limb.Renderer->Color.a, 125.0f / 255.0f, 1e-5f);
    }
    // Spawning has to undo the shadow's switched-off physics and colliders before selection adds
    // its tint.
    body->OnSpawn();
    body->OnSelect();
    for (const game::Muscle& limb : body->Muscles()) {
        EXPECT_TRUE(limb.Body->Simulated);
        EXPECT_TRUE(limb.Collider->Enabled());
        // The green is fully opaque, so the shadow's half-transparent alpha must be gone as well.
        EXPECT_EQ(limb.Renderer->Color, (ka::Color{0, 1, 0, 1}));
    }
    body->OnDeselect();
    for (const game::Muscle& limb : body->Muscles()) EXPECT_EQ(limb.Renderer->Color, ka::Color::White());
}

TEST_F(Operations, DeletingAnnouncesTheBodyAndEachLimbOnce) {
    game::RagdollItem* body = SpawnHuman({0, 0});
    std::vector<std::string> announced;
    const auto id = game::EventBus::Of(Context()).OnDestroySceneObject.Add([&](ka::SceneObject& o) { announced.push_back(o.Name()); });
    body->Delete();
    // The listener holds a reference to the local list, so it is removed before that list goes out
    // of scope.
    game::EventBus::Of(Context()).OnDestroySceneObject.Remove(id);
    // The body is announced first, then its limbs in list order. Comparing whole lists also
    // catches a limb that is announced twice or left out.
    std::vector<std::string> expected{"Human"};
    for (const game::Muscle& limb : body->Muscles()) expected.push_back(limb.Body->Object().Name());
    EXPECT_EQ(announced, expected);
}

}  // namespace
