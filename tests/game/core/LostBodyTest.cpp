// A body the physics cannot bring back to a number is handed to the game, which deletes its item
// the way the player's delete does: the whole item, announced once.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/core/EventBus.h"
#include "support/GameTest.h"

namespace game {
namespace {

class LostBodyTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Load("Play");
        Frames(2);
    }
};

TEST_F(LostBodyTest, TheItemOfALostBodyIsDeletedWholeAndAnnouncedOnce) {
    // These references test false once their object is gone, which is what the checks at the end
    // rely on.
    const ka::Ref<ka::SceneObject> crate = Spawn("Crate", {-3, 2});
    const ka::Ref<ka::SceneObject> human = Spawn("Human", {3, 2});
    const ka::Ref<ka::SceneObject> bystander = Spawn("Crate", {0, 2});
    Frames(2);
    ASSERT_TRUE(crate && human && bystander);
    ka::SceneObject* limb = nullptr;
    // Bodies on the human's root object are passed over, so the lost body belongs to a child and
    // deleting the whole human has to be worked out from it.
    for (ka::RigidBody* body : human->GetComponentsInChildren<ka::RigidBody>())
        if (&body->Object() != human.Get()) limb = &body->Object();
    ASSERT_NE(limb, nullptr) << "a human has limbs with bodies of their own";

    std::vector<std::string> announced;
    auto* listener = Context().CreateObject("Listener");
    EventBus::Of(Context()).OnDestroySceneObject.Add(listener, [&](ka::SceneObject& o) { announced.push_back(o.Name()); });
    ka::PhysicsWorld& world = Context().Get<ka::PhysicsWorld>();
    // Raising the event by hand takes the place of a real physics failure, so the test covers only
    // the game's answer to it.
    world.BodyLost.Invoke(*crate);
    world.BodyLost.Invoke(*limb);
    Frames(1);

    EXPECT_FALSE(crate) << "the crate whose body was lost";
    EXPECT_FALSE(human) << "the whole human, not only the limb";
    EXPECT_TRUE(bystander) << "nothing else";
    // The bystander is a crate too, so a count of one also shows that it was not announced.
    EXPECT_EQ(std::count(announced.begin(), announced.end(), "Crate"), 1) << "announced once, as a delete is";
}

}  // namespace
}  // namespace game
