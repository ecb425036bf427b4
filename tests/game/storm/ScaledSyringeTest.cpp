// A syringe stuck in a limb (a kinematic child of the limb), joined by rods and a spring to a bat,
// a tyre and a flamethrower that swing from it, then resized through the item menu to the
// slider's smallest and largest scales: every body stays finite through every frame.
#include "engine/loop/GameLoop.h"
#include "game/items/Item.h"
#include "StormFixture.h"

namespace {

class ScaledSyringe : public stormtests::StormFixture {
protected:
    void SetUp() override {
        StormFixture::SetUp();
        runtime->Loop().SetFrameObserver([this] {
            if (bad.empty()) bad = FirstNonFinite();
        });
    }
    void TearDown() override {
        runtime->Loop().SetFrameObserver({});
        StormFixture::TearDown();
    }
    std::string bad;
};

TEST_F(ScaledSyringe, StuckJoinedAndResizedOverTheSlidersRangeEveryBodyStaysFinite) {
    for (const bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "in a mirrored human" : "in a human");
        Load("Play");
        Frames(2);
        ka::SceneObject* human = Spawn("Human", {3, 1.5f});
        if (mirrored) human->GetComponent<game::Item>()->Flip();
        Seconds(1);
        ka::SceneObject* syringe = Spawn("SyringeAcid", At(human->Find("Torso")) - glm::vec2(0.3f, 0));
        Frames(3);
        ASSERT_TRUE(syringe->Parent() && syringe->IsChildOf(*human)) << "it stuck in a limb";
        ASSERT_TRUE(Body(syringe)->Kinematic);
        ka::SceneObject* bat = Frozen("Bat", {-3.5f, 4});
        ka::SceneObject* tyre = Frozen("Tyre", {0, 4.5f});
        ka::SceneObject* flamethrower = Frozen("Flamethrower", {-1, 6});
        Frames(2);
        for (const auto& [material, prop] : {std::pair{"Rod", bat}, {"Spring", tyre}, {"Rod", flamethrower}}) {
            Press(material);
            game::Merge* merge = Connect(At(syringe), At(prop));
            ASSERT_NE(merge, nullptr) << material;
            ASSERT_EQ(merge->MainRigidBody(), Body(syringe));
        }
        Press("Close");
        for (ka::SceneObject* prop : {bat, tyre, flamethrower}) prop->GetComponent<game::Item>()->Freeze();
        Seconds(0.5f);
        // The slider's two ends and back, each given a second to swing.
        for (const float fraction : {0.0f, 1.0f, 0.0f}) {
            ResizeByMenu(At(syringe), fraction);
            Seconds(1);
        }
        EXPECT_NEAR(std::abs(syringe->GetTransform().LossyScale().x), 0.3f, 1e-4f) << "the menu resized it";
        Seconds(3);
        ASSERT_EQ(bad, "");
    }
}

}  // namespace
