// A syringe stuck in a limb (a kinematic child of the limb), joined by rods and a spring to a bat,
// a tyre and a flamethrower that swing from it, then handled through the item menu as a player
// would: resized to the slider's smallest and largest scales, frozen and let go, flipped, the
// human resized under it. Every body stays finite through every frame.
#include <functional>
#include <vector>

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

    // The scene: a human (mirrored or not), a syringe stuck in its torso, joined to three swinging props.
    void StuckAndJoined(bool mirrored) {
        Load("Play");
        Frames(2);
        human = Spawn("Human", {3, 1.5f});
        if (mirrored) human->GetComponent<game::Item>()->Flip();
        Seconds(1);
        syringe = Spawn("SyringeAcid", At(human->Find("Torso")) - glm::vec2(0.3f, 0));
        Frames(3);
        ASSERT_TRUE(syringe->Parent() && syringe->IsChildOf(*human)) << "it stuck in a limb";
        ASSERT_TRUE(Body(syringe)->Kinematic);
        props = {Frozen("Bat", {-3.5f, 4}), Frozen("Tyre", {0, 4.5f}), Frozen("Flamethrower", {-1, 6})};
        Frames(2);
        for (const auto& [material, prop] : {std::pair{"Rod", props[0]}, {"Spring", props[1]}, {"Rod", props[2]}}) {
            Press(material);
            game::Merge* merge = Connect(At(syringe), At(prop));
            ASSERT_NE(merge, nullptr) << material;
            ASSERT_EQ(merge->MainRigidBody(), Body(syringe));
        }
        Press("Close");
        for (ka::SceneObject* prop : props) prop->GetComponent<game::Item>()->Freeze();
        Seconds(0.5f);
    }
    // The menu of the item at a point, opened by a double tap, and one of its buttons pressed.
    void PressInMenuOf(glm::vec2 itemAt, const std::string& button) {
        DoubleTap(itemAt);
        ASSERT_TRUE(Menu().IsOpenItemMenu());
        PressInMenu("Menu/" + button);
        if (Menu().IsOpenItemMenu()) Menu().HideMenuItem();
    }

    std::string bad;
    ka::SceneObject* human = nullptr;
    ka::SceneObject* syringe = nullptr;
    std::vector<ka::SceneObject*> props;  // a bat, a tyre and a flamethrower
};

TEST_F(ScaledSyringe, StuckJoinedAndResizedOverTheSlidersRangeEveryBodyStaysFinite) {
    for (const bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "in a mirrored human" : "in a human");
        StuckAndJoined(mirrored);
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

// What a player may do through the menu to a stuck, joined syringe or to the human holding i
TEST_F(ScaledSyringe, StuckJoinedAndHandledThroughTheMenuEveryBodyStaysFinite) {
    struct Case {
        const char* name;
        std::function<void()> handle;
    };
    const Case cases[] = {
        {"the syringe frozen and let go again",
         [this] {
             for (int i = 0; i < 2; ++i) PressInMenuOf(At(syringe), "Freeze");
         }},
        {"the syringe made small, frozen and let go again",
         [this] {
             ResizeByMenu(At(syringe), 0);
             for (int i = 0; i < 2; ++i) PressInMenuOf(At(syringe), "Freeze");
         }},
        {"the props frozen again, then the syringe made small and large",
         [this] {
             for (ka::SceneObject* prop : props) prop->GetComponent<game::Item>()->Freeze();
             for (const float fraction : {0.0f, 1.0f}) {
                 ResizeByMenu(At(syringe), fraction);
                 Seconds(1);
             }
         }},
        {"the syringe flipped", [this] { PressInMenuOf(At(syringe), "Flip"); }},
        {"the syringe made small and flipped",
         [this] {
             ResizeByMenu(At(syringe), 0);
             PressInMenuOf(At(syringe), "Flip");
         }},
        {"the human made small and large",
         [this] {
             for (const float fraction : {0.0f, 1.0f}) {
                 ResizeByMenu(At(human->Find("Head")), fraction);
                 Seconds(1);
             }
         }},
        {"the human frozen and let go",
         [this] {
             for (int i = 0; i < 2; ++i) PressInMenuOf(At(human->Find("Head")), "Freeze");
         }},
    };
    for (const Case& c : cases) {
        for (const bool mirrored : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (mirrored ? ", in a mirrored human" : ", in a human"));
            StuckAndJoined(mirrored);
            c.handle();
            Seconds(4);
            ASSERT_EQ(bad, "");
        }
    }
}

}  // namespace
