#pragma once
// Creatures on the long floor of the bodies' yard (its top at y = 0).
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Texture.h"
#include "game/creatures/LivingItem.h"
#include "game/syringes/SyringeItem.h"
#include "support/GameTest.h"
#include "support/LiveRef.h"

namespace creaturetests {

class CreaturesFixture : public testsupport::GameTest {
protected:
    std::filesystem::path Overlay() const override { return KA_TEST_DIR "/game/creatures/assets"; }
    void SetUp() override {
        GameTest::SetUp();
        Load("Meadow");
        Frames(1);
    }

    game::LivingItem* SpawnCreature(const std::string& name, glm::vec2 at, float rotation = 0) {
        ka::SceneObject* object = Spawn(name, at, rotation);
        const testsupport::LiveRef<game::LivingItem> creature = object ? object->GetComponent<game::LivingItem>() : nullptr;
        EXPECT_TRUE(creature) << name;
        Frames(1);  // Start: the hop routine and the private picture
        return creature;
    }
    static ka::RigidBody& BodyOf(game::LivingItem& creature) { return *creature.GetComponent<ka::RigidBody>(); }
    static glm::vec2 At(game::LivingItem& creature) { return creature.GetTransform().Position2D(); }
    // The middle of its collider, where a finger takes it.
    static glm::vec2 Middle(game::LivingItem& creature) { return BodyOf(creature).WorldCenterOfMass(); }

    static bool Blank(const ka::Color& c) { return c.r + c.g + c.b + c.a < 1e-4f; }
    // Pixels of the picture that differ from the creature's pristine ones.
    static int Changed(const game::LivingItem& creature) {
        const std::vector<ka::Color> now = creature.Picture()->GetPixels();
        int count = 0;
        for (size_t i = 0; i < now.size(); ++i) count += now[i] == creature.CachedPixels()[i] ? 0 : 1;
        return count;
    }
};

}  // namespace creaturetests
