#pragma once
// A long flat floor (its top at y = 0, on the "Wall" layer) under a camera with the router and the
// grab controller, and helpers to spawn humans standing on it and to reach their limbs.
#include <string>

#include "engine/core/scene/SceneObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RigidBody.h"
#include "game/bodies/RagdollItem.h"
#include "support/GameTest.h"
#include "support/LiveRef.h"

namespace bodytests {

// The soles of a standing human are this far below its origin, the hips.
constexpr float hipHeight = 0.875f;

class BodiesFixture : public testsupport::GameTest {
protected:
    std::filesystem::path Overlay() const override { return KA_TEST_DIR "/game/bodies/assets"; }
    void SetUp() override {
        GameTest::SetUp();
        Load("BodyYard");
        Frames(1);
    }

    game::RagdollItem* SpawnHuman(glm::vec2 feet, const std::string& name = "Human") {
        ka::SceneObject* object = Spawn(name, feet + glm::vec2(0, hipHeight + 0.01f));
        const testsupport::LiveRef<game::RagdollItem> body = object ? object->GetComponent<game::RagdollItem>() : nullptr;
        EXPECT_TRUE(body) << name;
        Frames(1);  // Start: the commands, the private pictures, the joint cache
        return body;
    }

    static const game::Muscle& Limb(const game::RagdollItem& body, const std::string& name) {
        for (const game::Muscle& limb : body.Muscles())
            if (limb.IsNamed(name)) return limb;
        ADD_FAILURE() << "no limb " << name;
        return body.Muscles().front();
    }
    static ka::SceneObject& LimbObject(const game::RagdollItem& body, const std::string& name) {
        return Limb(body, name).Body->Object();
    }
    static glm::vec2 At(const game::RagdollItem& body, const std::string& name) {
        return LimbObject(body, name).GetTransform().Position2D();
    }
    static int SeveredLimbs(const game::RagdollItem& body) {
        int count = 0;
        for (const game::Muscle& limb : body.Muscles()) count += limb.IsTurnOff ? 1 : 0;
        return count;
    }
    // The farthest any limb has got from the hips: a limb flying off shows here.
    static float Spread(const game::RagdollItem& body) {
        float far = 0;
        for (const game::Muscle& limb : body.Muscles())
            far = std::max(far, glm::distance(limb.Body->Position(), At(body, "BodyCenter")));
        return far;
    }
};

}  // namespace bodytests
