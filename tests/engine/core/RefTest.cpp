#include <gtest/gtest.h>

#include "engine/core/scene/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/reflection/Register.h"

namespace ka::test {
namespace {

// A type with an IsAlive of its own that means something else (a particle system's says whether
// particles fly): a Ref to it must still follow the component's life.
class Idle : public Component {
public:
    bool IsAlive() const { return false; }
};

TEST(RefTest, FollowsTheTargetsLifeNotAnIsAliveOfItsOwnType) {
    Engine engine;
    RegisterComponent<Idle, Component>(engine.Types(), "Idle");
    SceneObject* object = engine.CreateObject("Idle");
    Ref<Idle> ref = object->AddComponent<Idle>();
    EXPECT_TRUE(ref);
    object->Destroy();
    engine.FlushDestroyed();
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace ka::test
