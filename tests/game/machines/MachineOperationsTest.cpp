// What the item menu and the controllers do to a machine reaches every part of it: the body and
// its wheels are made translucent, tinted, let through, frozen and deleted together.
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/EventBus.h"
#include "game/machines/WheelMachineItem.h"
#include "MachinesFixture.h"
#include "support/LiveRef.h"

namespace {

using game::WheelMachineItem;
using machinetests::MachinesFixture;

struct Kind {
    const char* name;
    std::vector<std::string> parts;  // the wheels' objects, wheel 1 first
};
// The order of the wheels matters, as the deletion test compares the announcements with it one by
// one.
const Kind kinds[] = {{"Car", {"Wheel1", "Wheel2"}}, {"MotorWheel", {"Wheel"}}};

class MachineOperations : public MachinesFixture {
protected:
    // Lists the machine's own object first and then its wheels, the same order in which deletion
    // announces them.
    std::vector<ka::SceneObject*> Parts(WheelMachineItem& machine, const Kind& kind) {
        std::vector<ka::SceneObject*> out{&machine.Object()};
        for (const std::string& wheel : kind.parts) out.push_back(machine.Object().Find(wheel));
        return out;
    }
};

TEST_F(MachineOperations, DeletingAnnouncesTheMachineThenEachWheelInOrder) {
    for (const Kind& kind : kinds) {
        WheelMachineItem& machine = Machine<WheelMachineItem>(kind.name, {-10, 1});
        // Gathered before Delete, while the wheels can still be found by name; afterwards only the
        // addresses are compared.
        const std::vector<ka::SceneObject*> parts = Parts(machine, kind);
        std::vector<ka::SceneObject*> announced;
        const ka::ListenerId listener =
            game::EventBus::Of(Context()).OnDestroySceneObject.Add([&](ka::SceneObject& object) { announced.push_back(&object); });
        machine.Delete();
        // The listener refers to this pass's own vector, so it must go before the pass ends, or
        // the next machine's deletion would write to a vector that no longer exists.
        game::EventBus::Of(Context()).OnDestroySceneObject.Remove(listener);
        EXPECT_EQ(announced, parts) << kind.name;
        Frames(1);
    }
}

TEST_F(MachineOperations, TheShadowAndTheSpawnTakeTheWheelsAlong) {
    for (const Kind& kind : kinds) {
        testsupport::LiveRef<WheelMachineItem> machine = &Machine<WheelMachineItem>(kind.name, {-10, 3});
        // Called before any frame runs, so the machine has not begun to fall when its height is
        // noted.
        machine->OnSpawnShadow();
        const float hanging = machine->GetTransform().Position2D().y;
        Seconds(0.5f);
        for (ka::SceneObject* part : Parts(*machine, kind)) {
            EXPECT_FALSE(part->GetComponent<ka::RigidBody>()->Simulated) << part->Name();
            EXPECT_FALSE(part->GetComponent<ka::Collider>()->Enabled()) << part->Name();
            EXPECT_NEAR(part->GetComponent<ka::SpriteRenderer>()->Color.a, 125.0f / 255, 1e-4f) << part->Name();
        }
        // An exact comparison works because a body that is not simulated is not moved by gravity
        // at all, even over half a second.
        EXPECT_EQ(machine->GetTransform().Position2D().y, hanging) << kind.name << ": a shadow hangs where it is";
        machine->OnSpawn();
        Seconds(1);
        for (ka::SceneObject* part : Parts(*machine, kind)) {
            EXPECT_TRUE(part->GetComponent<ka::RigidBody>()->Simulated) << part->Name();
            EXPECT_TRUE(part->GetComponent<ka::Collider>()->Enabled()) << part->Name();
            // White here includes full alpha, so this also shows that the 125/255 translucency of
            // the shadow is gone from the body and the wheels.
            EXPECT_EQ(part->GetComponent<ka::SpriteRenderer>()->Color, ka::Color::White()) << part->Name();
        }
        // It was spawned at a height of 3, so being under 2 after a second means that the bodies
        // really are simulated again.
        EXPECT_LT(machine->GetTransform().Position2D().y, 2) << kind.name << ": placed, it falls to the ground";
        machine->Delete();
        Frames(1);
    }
}

TEST_F(MachineOperations, SelectionTintsAndCollisionTogglesEveryPart) {
    for (const Kind& kind : kinds) {
        WheelMachineItem& machine = Machine<WheelMachineItem>(kind.name, {-10, 1});
        const std::vector<ka::SceneObject*> parts = Parts(machine, kind);
        const int layer = machine.Object().Layer();
        machine.OnSelect();
        for (ka::SceneObject* part : parts)
            EXPECT_EQ(part->GetComponent<ka::SpriteRenderer>()->Color, ka::Color(0, 1, 0, 1)) << part->Name();
        machine.OnDeselect();
        for (ka::SceneObject* part : parts)
            EXPECT_EQ(part->GetComponent<ka::SpriteRenderer>()->Color, ka::Color::White()) << part->Name();

        // Toggles 1 and 3 switch collisions off, 2 and 4 switch them back on. Going round twice
        // shows that the layers are restored in a way that can be repeated, and the even count
        // leaves the machine on its first layer for the check after the loop.
        for (int toggle = 1; toggle <= 4; ++toggle) {
            machine.Collision();
            const bool off = toggle % 2 == 1;
            // IsCollision is true when collisions are off, so it is compared with off and not with
            // its opposite.
            EXPECT_EQ(machine.IsCollision(), off) << kind.name << " toggle " << toggle;
            for (ka::SceneObject* part : parts)
                EXPECT_EQ(Context().LayerNames().LayerToName(part->Layer()), off ? "NoCollision" : "Default") << part->Name() << " toggle " << toggle;
        }
        EXPECT_EQ(machine.Object().Layer(), layer);
        machine.Delete();
        Frames(1);
    }
}

// Mirrored, the wheels come along to the other side and still hold the body up.
TEST_F(MachineOperations, AMirroredCarKeepsItsWheelsUnderIt) {
    testsupport::LiveRef<WheelMachineItem> car = &Machine<WheelMachineItem>("Car", {-10, 0.9f});
    Seconds(1);
    // Noted while wheel 1 is still on the left, behind the body; this is the position that the
    // mirrored one is held against.
    const glm::vec2 wheel1 = car->Object().Find("Wheel1")->GetTransform().Position2D();
    car->Flip();
    Seconds(1);
    const glm::vec2 body = car->GetTransform().Position2D();
    const glm::vec2 flipped = car->Object().Find("Wheel1")->GetTransform().Position2D();
    EXPECT_GT(flipped.x, body.x) << "wheel 1 is now in front, on the right";
    // With the body at -10 and wheel 1 at -10.5 before the flip, the wheel should land at -9.5,
    // giving 0.5 on both sides. The body's position after the flip is used for both distances, so
    // a car that slid sideways by more than 0.1 while flipping would fail as well.
    EXPECT_NEAR(flipped.x - body.x, body.x - wheel1.x, 0.1f);
    EXPECT_NEAR(flipped.y, wheel1.y, 0.1f);
    EXPECT_GT(body.y, 0.4f) << "the body rides on its wheels";
}

}  // namespace
